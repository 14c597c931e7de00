#!/usr/bin/env bash
# Installs into a staging folder (DESTDIR) and starts the installed launcher as a new user
# would: a fresh home folder, no guide named. The user's guide must appear in the
# documents folder, made from the shipped demo guide, and the login window must show.
# Runs under a virtual X server (xvfb-run), where the windows can be listed.
# Usage: staged_start.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
program=
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
mkdir -m 700 "$work/home" "$work/runtime"
launcher="$work/stage/usr/bin/study-guide"

"$launcher" --version | grep -qx 'Электронное учебное пособие [0-9.]*' || fail "--version"

HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME= XDG_DATA_HOME= \
  "$launcher" >"$work/program.log" 2>&1 &
program=$!

guide="$work/home/Documents/Электронное учебное пособие"
# The windows on screen (mapped) with the login's caption, the program's title, and the
# login's height: a message box carries the same caption but is far smaller. The student
# window has the caption and size too but is made hidden, so one is expected.
shown_logins() {
  local id info count=0
  for id in $(xwininfo -root -tree 2>/dev/null | grep '"Электронное учебное пособие"' |
    awk '{print $1}'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    if grep -q 'Map State: IsViewable' <<<"$info" &&
      [ "$(awk '/Height:/ {print $2}' <<<"$info")" -ge 400 ]; then
      count=$((count + 1))
    fi
  done
  echo "$count"
}
for _ in $(seq 150); do
  if [ "$(shown_logins)" -ge 1 ]; then
    shown=yes
    break
  fi
  kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended"; }
  sleep 0.2
done
[ "${shown:-}" = yes ] || { cat "$work/program.log" >&2; fail "no login window"; }
windows=$(shown_logins)
[ "$windows" -eq 1 ] || fail "$windows windows with the login's caption on screen, not one"

[ -d "$guide" ] || fail "no guide in the documents folder"
diff -r "$work/stage/usr/share/study-guide/guide" "$guide" ||
  fail "the user's guide differs from the shipped demo guide"
ls -A "$work/home/Documents" | grep -qv '^Электронное учебное пособие$' &&
  fail "something besides the guide was left in the documents folder"
echo "staged start ok: the login shows, the guide holds $(find "$guide" | wc -l) entries"
