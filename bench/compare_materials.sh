#!/usr/bin/env bash
# DeleteFolderTree against `rm -rf` and the program folder copy against `cp -r`, side by
# side on identical trees of 20,000 files in 1,000 folders (18,000 for the copy, which
# leaves hidden files out). Prints the median times of several runs and their ratios.
# Usage: bench/compare_materials.sh [runs] (default 7).
# With SYNC=1 the disk is flushed before each timing, so the times include the journal
# writes of a cold deletion; by default the trees stay in the page cache and the times
# are mostly the work of the program itself (the stricter comparison).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
tool=build/bench/materials_tool
[ -x "$tool" ] || cmake --build build --target materials_tool >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/guide-compare-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$tool" tree "$scratch/template" 1000 20 512
echo "tree: $(find "$scratch/template" -type f | wc -l) files in" \
     "$(find "$scratch/template" -mindepth 1 -type d | wc -l) folders"
# The program copy leaves hidden files out, so both copies start from a tree without them.
cp -r "$scratch/template" "$scratch/visible"
find "$scratch/visible" -name '.*' -type f -delete

now() { date +%s%N; }
settle() { if [ "${SYNC:-0}" = 1 ]; then sync; fi; }
# Runs a command and prints its wall time in milliseconds.
timed() {
    local start end
    start=$(now)
    "$@"
    end=$(now)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

rm_times=() ours_delete=() cp_times=() ours_copy=()
for ((i = 0; i < runs; i++)); do
    # Deletion: two identical copies, deleted one after the other (order alternates).
    cp -r "$scratch/template" "$scratch/a"
    cp -r "$scratch/template" "$scratch/b"
    settle
    if ((i % 2)); then
        rm_times+=("$(timed rm -rf "$scratch/a")")
        ours_delete+=("$(timed "$tool" delete "$scratch/b")")
    else
        ours_delete+=("$(timed "$tool" delete "$scratch/b")")
        rm_times+=("$(timed rm -rf "$scratch/a")")
    fi
    # Copy: the template into two empty folders.
    mkdir -p "$scratch/cp" "$scratch/ours"
    settle
    if ((i % 2)); then
        cp_times+=("$(timed cp -r "$scratch/visible" "$scratch/cp/")")
        ours_copy+=("$(timed "$tool" copy "$scratch/visible" "$scratch/ours")")
    else
        ours_copy+=("$(timed "$tool" copy "$scratch/visible" "$scratch/ours")")
        cp_times+=("$(timed cp -r "$scratch/visible" "$scratch/cp/")")
    fi
    diff -r "$scratch/cp/visible" "$scratch/ours/visible" >/dev/null ||
        { echo "the copies differ" >&2; exit 1; }
    rm -rf "$scratch/cp" "$scratch/ours"
done

report() {
    local label=$1 ours=$2 theirs=$3 tool_name=$4
    awk -v l="$label" -v o="$ours" -v t="$theirs" -v n="$tool_name" \
        'BEGIN {printf "%-18s ours %6.0f ms   %-7s %6.0f ms   ratio %.2f\n", l, o, n, t, o / t}'
}
echo "medians of $runs runs (SYNC=${SYNC:-0}):"
report "DeleteFolderTree" "$(printf '%s\n' "${ours_delete[@]}" | median)" \
    "$(printf '%s\n' "${rm_times[@]}" | median)" "rm -rf"
report "folder copy" "$(printf '%s\n' "${ours_copy[@]}" | median)" \
    "$(printf '%s\n' "${cp_times[@]}" | median)" "cp -r"
