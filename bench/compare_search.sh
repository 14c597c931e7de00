#!/usr/bin/env bash
# The materials search against Xapian's own tools, on one generated guide of 2,000 web pages
# (Windows-1251, no charset), 200 PDFs and 200 .docx files in 20 lessons:
#   indexing it afresh            against  omindex (xapian-omega) on the same folder
#   re-checking it unchanged      against  a `find` listing of the folder
#   one search (50 best hits with snippets), median and worst over many
# Prints the medians of several runs and their ratios. Usage: bench/compare_search.sh [runs]
# (default 3). omindex reads PDFs through pdftotext and .docx through unzip.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
tool=build/bench/search_tool
[ -x "$tool" ] || cmake --build build --target search_tool >/dev/null
for needed in omindex pdftotext unzip; do
    command -v "$needed" >/dev/null || { echo "$needed is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/guide-search-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
materials="$scratch/Материалы"
"$tool" guide "$materials" 2000 200 200
echo "guide: $(find "$materials" -name '*.htm' | wc -l) pages, $(find "$materials" -name '*.pdf' | wc -l) PDFs," \
     "$(find "$materials" -name '*.docx' | wc -l) .docx, $(du -sh "$materials" | cut -f1)"

now() { date +%s%N; }
# Runs a command and prints its wall time in milliseconds.
timed() {
    local start end
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

ours_index=() omindex_times=() ours_check=() find_times=()
for ((i = 0; i < runs; i++)); do
    rm -rf "$scratch/ours" "$scratch/omega"
    cat "$materials"/*/* >/dev/null # both start from a warm page cache
    if ((i % 2)); then
        omindex_times+=("$(timed omindex --db "$scratch/omega" --url / "$materials")")
        ours_index+=("$(timed "$tool" index "$materials" "$scratch/ours")")
    else
        ours_index+=("$(timed "$tool" index "$materials" "$scratch/ours")")
        omindex_times+=("$(timed omindex --db "$scratch/omega" --url / "$materials")")
    fi
    for ((j = 0; j < 5; j++)); do
        ours_check+=("$(timed "$tool" index "$materials" "$scratch/ours")")
        find_times+=("$(timed find "$materials")")
    done
done
"$tool" index "$materials" "$scratch/ours" | grep -q "read=0 unchanged=2400 removed=0" ||
    { echo "the re-check read files again" >&2; exit 1; }

report() {
    local label=$1 ours=$2 theirs=$3 tool_name=$4
    awk -v l="$label" -v o="$ours" -v t="$theirs" -v n="$tool_name" \
        'BEGIN {printf "%-22s ours %7.0f ms   %-8s %7.0f ms   ratio %.2f\n", l, o, n, t, o / t}'
}
echo "medians of $runs runs:"
report "indexing afresh" "$(printf '%s\n' "${ours_index[@]}" | median)" \
    "$(printf '%s\n' "${omindex_times[@]}" | median)" "omindex"
report "re-check unchanged" "$(printf '%s\n' "${ours_check[@]}" | median)" \
    "$(printf '%s\n' "${find_times[@]}" | median)" "find"
echo -n "one search:            "
"$tool" search "$materials" "$scratch/ours" 25 информации байтов процессором "память программы" \
    computer ёмкость "алгоритм команды данных" сеть "Процессор" "системы счисления"
