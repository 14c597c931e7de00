#!/usr/bin/env bash
# Builds the test-file fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer against the core sources, and runs it. Not part of the CMake
# build: that one uses g++ and needs no clang.
#
#   fuzz/run.sh                  10,000,000 executions (RUNS=... to change), then a summary
#   fuzz/run.sh -max_total_time=60     any further libFuzzer options
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${CXX:-clang++-14}
OUT=${OUT:-build/fuzz}
RUNS=${RUNS:-10000000}
mkdir -p "$OUT/corpus"

mapfile -t core_sources < <(find core -name '*.cpp' | sort)
"$CXX" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I. fuzz/fuzz_quiz_file.cpp "${core_sources[@]}" -o "$OUT/fuzz_quiz_file"

# New inputs go to the working corpus in the build folder; fuzz/corpus holds the seeds.
"$OUT/fuzz_quiz_file" -runs="$RUNS" -max_len=4096 -dict=fuzz/quiz_file.dict \
    -artifact_prefix="$OUT/" -print_final_stats=1 "$@" "$OUT/corpus" fuzz/corpus
