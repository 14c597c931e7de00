#!/usr/bin/env bash
# Start-up time and memory of Project1 at its login window against a bare Qt Widgets program
# showing one window, in one run on one virtual X server; then the time from "Ввод" to the
# student window's start page and the memory then, with no assistive technology active and
# with one (the engine's renderer accessibility on). Usage: bench/compare_startup.sh [RUNS]   (after ./test.sh)
# Goals: start to the login shown (its first paint) <= 1.3 x bare, memory (PSS of the process tree) <= 1.5 x bare.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=build

if [ -z "${DISPLAY:-}" ] || [ -z "${COMPARE_UNDER_XVFB:-}" ]; then
    export COMPARE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_LOGGING_RULES=qt.webenginecontext.info=false
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Chromium's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

timer=$build/bench/map_timer
bare=$build/bench/bare_window
program=$build/guide/Project1
settle_ms=700

field() { sed -n "s/^$1=//p"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -a bare_ms prog_ms bare_paint prog_paint bare_pss prog_pss bare_rss prog_rss enter_ms
declare -a enter_pss at_ms at_pss
"$timer" 200 "$bare" >/dev/null       # warm the file cache for both
"$timer" 200 "$program" >/dev/null
for ((i = 0; i < runs; i++)); do
    out=$("$timer" $settle_ms "$bare")
    bare_ms+=("$(field map_ms <<<"$out")"); bare_paint+=("$(field paint_ms <<<"$out")")
    bare_pss+=("$(field pss_kb <<<"$out")")
    bare_rss+=("$(field rss_kb <<<"$out")")
    out=$("$timer" $settle_ms "$program")
    prog_ms+=("$(field map_ms <<<"$out")"); prog_paint+=("$(field paint_ms <<<"$out")")
    prog_pss+=("$(field pss_kb <<<"$out")")
    prog_rss+=("$(field rss_kb <<<"$out")")
done
# The login once the plugins are loaded (a second after its first paint, then the
# browser engine's libraries): what the warming costs in memory.
declare -a warm_pss
for ((i = 0; i < runs; i++)); do
    out=$("$timer" 2500 "$program")
    warm_pss+=("$(field pss_kb <<<"$out")")
done
for ((i = 0; i < runs; i++)); do
    out=$("$build/bench/enter_to_start_page" "$build/guide" 2>/dev/null) ||
        { echo "enter_to_start_page failed: $out" >&2; exit 1; }
    enter_ms+=("$(field enter_ms <<<"$out")"); enter_pss+=("$(field pss_kb <<<"$out")")
    # What the program adds to the engine's flags when an assistive technology is active.
    out=$(QTWEBENGINE_CHROMIUM_FLAGS="$QTWEBENGINE_CHROMIUM_FLAGS --force-renderer-accessibility" \
        "$build/bench/enter_to_start_page" "$build/guide" 2>/dev/null) ||
        { echo "enter_to_start_page with renderer accessibility failed: $out" >&2; exit 1; }
    at_ms+=("$(field enter_ms <<<"$out")"); at_pss+=("$(field pss_kb <<<"$out")")
done

m() { printf '%s\n' "$@" | median; }
b_ms=$(m "${bare_ms[@]}"); p_ms=$(m "${prog_ms[@]}")
b_paint=$(m "${bare_paint[@]}"); p_paint=$(m "${prog_paint[@]}")
b_pss=$(m "${bare_pss[@]}"); p_pss=$(m "${prog_pss[@]}")
b_rss=$(m "${bare_rss[@]}"); p_rss=$(m "${prog_rss[@]}")
w_pss=$(m "${warm_pss[@]}")
e_ms=$(m "${enter_ms[@]}"); e_pss=$(m "${enter_pss[@]}")
a_ms=$(m "${at_ms[@]}"); a_pss=$(m "${at_pss[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "met" : "MISSED"}'; }

echo "median of $runs runs, one virtual X server"
printf '%-40s %10s %10s %7s %s\n' "" "bare Qt" "Project1" "ratio" "goal"
r=$(ratio "$p_paint" "$b_paint"); printf '%-40s %10s %10s %7s <= 1.3 %s\n' "start to login shown (first paint), ms" "$b_paint" "$p_paint" "$r" "$(verdict "$r" 1.3)"
r=$(ratio "$p_ms" "$b_ms");  printf '%-40s %10s %10s %7s\n' "start to window mapped (no content yet), ms" "$b_ms" "$p_ms" "$r"
r=$(ratio "$p_pss" "$b_pss"); printf '%-40s %10s %10s %7s <= 1.5 %s\n' "memory at the login, PSS of all, kB" "$b_pss" "$p_pss" "$r" "$(verdict "$r" 1.5)"
r=$(ratio "$p_rss" "$b_rss"); printf '%-40s %10s %10s %7s\n' "memory at the login, RSS of all, kB" "$b_rss" "$p_rss" "$r"
r=$(ratio "$w_pss" "$b_pss"); printf '%-40s %10s %10s %7s\n' "the login with the plugins loaded, PSS, kB" "$b_pss" "$w_pss" "$r"
printf '%-40s %10s %10s\n' "\"Ввод\" to the start page loaded, ms" "" "$e_ms"
printf '%-40s %10s %10s\n' "memory with the start page, PSS of all, kB" "" "$e_pss"
printf '%-40s %10s %10s %7s\n' "" "no AT" "AT active" "ratio"
r=$(ratio "$a_ms" "$e_ms"); printf '%-40s %10s %10s %7s\n' "\"Ввод\" to the start page loaded, ms" "$e_ms" "$a_ms" "$r"
r=$(ratio "$a_pss" "$e_pss"); printf '%-40s %10s %10s %7s\n' "memory with the start page, PSS, kB" "$e_pss" "$a_pss" "$r"
echo "paint runs: bare ${bare_paint[*]} | Project1 ${prog_paint[*]} | enter ${enter_ms[*]} | enter with AT ${at_ms[*]}"
