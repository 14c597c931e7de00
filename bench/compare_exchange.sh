#!/usr/bin/env bash
# Times importing and exporting a bank of 100,000 questions (GIFT, Moodle XML) against
# `cat file > /dev/null` of the very same bytes, in one run. An import is the whole step
# the catalogue takes (read, decode, tell the format, read the questions into the records
# of the test, write the test and its work file); an export reads the test, checks it
# and writes the bank a piece at a time.
# The program replaces the test file (and an export its file) durably: written to a
# temporary file, flushed to the disk (fsync), renamed, folder flushed. The "no fsync"
# lines write the same bytes with a plain write instead, to show what the flushing costs.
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
"$bench" --benchmark_filter=BM_Export/Gift/ --benchmark_min_time=0 >/dev/null 2>&1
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
row() { # label, benchmark, cat time
    awk -v label="$1" -v t="$(bench_median "$2")" -v c="$3" \
        'BEGIN { printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", label, t, t / c }'
}
printf '%-36s %9.2f ms\n' "cat bank.gift > /dev/null" "$gift_ms"
row "import GIFT" BM_Import/Gift "$gift_ms"
row "import GIFT, no fsync" BM_Import/GiftUnsynced "$gift_ms"
row "export GIFT" BM_Export/Gift "$gift_ms"
row "export GIFT, no fsync" BM_Export/GiftUnsynced "$gift_ms"
printf '%-36s %9.2f ms\n' "cat bank.xml > /dev/null" "$xml_ms"
row "import Moodle XML" BM_Import/MoodleXml "$xml_ms"
row "import Moodle XML, no fsync" BM_Import/MoodleXmlUnsynced "$xml_ms"
row "export Moodle XML" BM_Export/MoodleXml "$xml_ms"
row "export Moodle XML, no fsync" BM_Export/MoodleXmlUnsynced "$xml_ms"
