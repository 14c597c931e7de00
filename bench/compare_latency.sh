#!/usr/bin/env bash
# The time a user waits after each action, on the program's real windows with the real
# browser plugin, beside a bare Qt program doing the same where one exists, on one virtual
# X server. Each run is a fresh program (bench/action_latency: see it for what every action
# starts and ends on); one run of each is thrown away first to warm the file cache and the
# search index, then the program and the bare one take turns. Prints the median and the
# worst of RUNS runs and the ratios of the medians.
#   bench/compare_latency.sh [RUNS] [ROWS]   (9 by default; after ./test.sh)
# ROWS, an extended regular expression, keeps only the rows whose names match it.
# Goals: "Ввод" to the start page <= 1.15 x the bare engine program; every other action
# <= 100 ms median, or <= 1.2 x its bare equivalent.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
rows=${2:-}
build=build

if [ -z "${DISPLAY:-}" ] || [ -z "${COMPARE_UNDER_XVFB:-}" ]; then
    export COMPARE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cmake --build "$build" --target action_latency bare_actions search_tool guide >/dev/null
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
export XDG_RUNTIME_DIR=$(mktemp -d)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/latency-XXXXXX")
trap 'rm -rf "$XDG_RUNTIME_DIR" "$scratch"' EXIT
# Chromium's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

tool=$build/bench/action_latency
bare=$build/bench/bare_actions
plugins=$build/guide
# Three copies of the demo guide: one with the tests and the journal, one with 10,000 files
# in 500 folders added to its materials, one whose materials are the search benchmark's.
guide_copy() {
    cp -r "$build/guide" "$scratch/$1"
    rm -f "$scratch/$1/Project1" "$scratch/$1"/*.so
}
guide_copy main && "$tool" prepare "$scratch/main"
guide_copy tree && "$tool" tree "$scratch/tree/Материалы"
guide_copy search && rm -rf "$scratch/search/Материалы" &&
    "$build/bench/search_tool" guide "$scratch/search/Материалы" 2000 200 200 >/dev/null
page="$scratch/main/Материалы/Урок 1. Информация и её измерение/Что такое информация.html"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
worst() { sort -n | tail -1; }
# once COMMAND...: the figure (ms=) of one run of the command.
once() {
    local out
    out=$("$@" 2>/dev/null) || { echo "failed: $*" >&2; "$@" >&2 || true; exit 1; }
    sed -n 's/^ms=//p' <<<"$out"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "met" : "MISSED"}'; }

printf '%-44s %8s %8s %8s %8s %6s  %s\n' "median and worst of $runs runs, ms" "median" "worst" \
    "bare" "bare max" "ratio" "goal"
# row NAME GOAL_RATIO PROGRAM COMMAND...; the bare program's command, if any, in the array
# bare_cmd.
row() {
    local name=$1 goal=$2 ours=() theirs=() o_med o_max b_med b_max r i
    shift 2
    [[ -z $rows ]] || grep -Eq -- "$rows" <<<"$name" || return 0
    # One run of each thrown away; then the program and the bare one take turns, so that a
    # busy moment of the machine falls on both.
    once "$@" >/dev/null
    [ ${#bare_cmd[@]} -eq 0 ] || once "${bare_cmd[@]}" >/dev/null
    for ((i = 0; i < runs; i++)); do
        ours+=("$(once "$@")")
        [ ${#bare_cmd[@]} -eq 0 ] || theirs+=("$(once "${bare_cmd[@]}")")
    done
    o_med=$(printf '%s\n' "${ours[@]}" | median); o_max=$(printf '%s\n' "${ours[@]}" | worst)
    if [ ${#bare_cmd[@]} -gt 0 ]; then
        b_med=$(printf '%s\n' "${theirs[@]}" | median)
        b_max=$(printf '%s\n' "${theirs[@]}" | worst)
        r=$(ratio "$o_med" "$b_med")
        printf '%-44s %8s %8s %8s %8s %6s  <= %s x bare %s\n' "$name" "$o_med" "$o_max" \
            "$b_med" "$b_max" "$r" "$goal" "$(verdict "$r" "$goal")"
        echo "   runs: ${ours[*]} | bare: ${theirs[*]}"
    else
        printf '%-44s %8s %8s %8s %8s %6s  <= 100 ms %s\n' "$name" "$o_med" "$o_max" "" "" "" \
            "$(verdict "$o_med" 100)"
        echo "   runs: ${ours[*]}"
    fi
}
bare_cmd=("$bare" engine "$scratch/main/hello.html")
row "\"Ввод\" -> start page loaded" 1.15 "$tool" enter "$scratch/main" "$plugins"
row "  the same without the preload at the login" 1.15 \
    env LATENCY_NO_PRELOAD=1 "$tool" enter "$scratch/main" "$plugins"
bare_cmd=("$bare" second "$scratch/main/hello.html" "$page")
row "double click on a page -> page loaded" 1.2 "$tool" lesson "$scratch/main" "$plugins"
bare_cmd=()
row "pick -> first question (25 questions)" "" "$tool" pick25 "$scratch/main" "$plugins"
row "pick -> first question (100,000 questions)" "" "$tool" pick100000 "$scratch/main" "$plugins"
row "answer -> next question" "" "$tool" answer "$scratch/main" "$plugins"
bare_cmd=("$bare" menu)
row "right click -> content menu" 1.2 "$tool" menu "$scratch/main" "$plugins"
bare_cmd=()
row "\"Добавить урок\" -> tree (10,000 files)" "" "$tool" addlesson "$scratch/tree" "$plugins"
row "results window (100,000 records)" "" "$tool" results "$scratch/main" "$plugins"
row "search (2,000 pages, 200 PDF, 200 Word)" "" "$tool" search "$scratch/search" "$plugins"
