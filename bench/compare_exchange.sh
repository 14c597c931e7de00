#!/usr/bin/env bash
# Times importing and exporting a bank of 100,000 questions (GIFT, Moodle XML) against
# `cat file > /dev/null` of the very same bytes, in one run. An import is the whole step
# the catalogue takes (read, decode, tell the format, parse, sort, write the test and its
# work file); an export reads the test, checks it and writes the bank.
# Caches are warm; every figure is the median of several repetitions.
#
#   bench/compare_exchange.sh            (REPS=5 by default; BUILD=build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
REPS=${REPS:-5}

cmake --build "$BUILD" --target bench_exchange >/dev/null
case $BUILD in
/*) export EXCHANGE_BENCH_DIR=${EXCHANGE_BENCH_DIR:-$BUILD/bench-data/exchange} ;;
*) export EXCHANGE_BENCH_DIR=${EXCHANGE_BENCH_DIR:-$PWD/$BUILD/bench-data/exchange} ;;
esac
mkdir -p "$EXCHANGE_BENCH_DIR"
bench=$BUILD/bench/bench_exchange
gift=$EXCHANGE_BENCH_DIR/bank.gift
xml=$EXCHANGE_BENCH_DIR/bank.xml

# The benchmark makes its inputs on first use; then read them once to warm the cache.
"$bench" --benchmark_filter=NONE >/dev/null 2>&1 || true
"$bench" --benchmark_filter=BM_ExportGift --benchmark_min_time=0 >/dev/null 2>&1
cat "$gift" "$xml" >/dev/null

gift_runs=()
xml_runs=()
time_cat() {
    local s e
    for ((r = 0; r < REPS; r++)); do
        s=$EPOCHREALTIME; cat "$gift" >/dev/null; e=$EPOCHREALTIME
        gift_runs+=("${s/./} ${e/./}")
        s=$EPOCHREALTIME; cat "$xml" >/dev/null; e=$EPOCHREALTIME
        xml_runs+=("${s/./} ${e/./}")
    done
}
median_ms() { # reads "start end" pairs in microseconds
    awk '{ print ($2 - $1) / 1000 }' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

time_cat
results=$("$bench" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
time_cat # again after the benchmark, so drift in between counts on both sides

bench_median() { # the median real time (ms) of one benchmark
    echo "$results" | awk -F, -v name="\"$1/" '
        index($1, name) == 1 && $1 ~ /_median"$/ { print $3 }'
}
gift_ms=$(printf '%s\n' "${gift_runs[@]}" | median_ms)
xml_ms=$(printf '%s\n' "${xml_runs[@]}" | median_ms)

printf 'Inputs: %s (%s bytes), %s (%s bytes); %s repetitions, medians.\n' \
    "$gift" "$(stat -c %s "$gift")" "$xml" "$(stat -c %s "$xml")" "$REPS"
awk -v gcat="$gift_ms" -v xcat="$xml_ms" -v gi="$(bench_median BM_ImportGift)" \
    -v xi="$(bench_median BM_ImportMoodleXml)" -v ge="$(bench_median BM_ExportGift)" \
    -v xe="$(bench_median BM_ExportMoodleXml)" 'BEGIN {
    printf "%-36s %9.2f ms\n", "cat bank.gift > /dev/null", gcat
    printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", "import GIFT", gi, gi / gcat
    printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", "export GIFT", ge, ge / gcat
    printf "%-36s %9.2f ms\n", "cat bank.xml > /dev/null", xcat
    printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", "import Moodle XML", xi, xi / xcat
    printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", "export Moodle XML", xe, xe / xcat
}'
