#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs every automated test there. The build runs make_guide, so a finding while the
# demo guide is written stops it. Benchmarks are left out: their timings mean nothing here.
set -euo pipefail
cd "$(dirname "$0")/.."
"./scripts/install-deps.sh"
export UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTUDYGUIDE_SANITIZE=ON -DSTUDYGUIDE_BUILD_BENCH=OFF
cmake --build build-asan --parallel "$(nproc)"
cd build-asan
ctest --output-on-failure --parallel "$(nproc)" "$@"
