#!/usr/bin/env bash
# Makes the README's screenshots again (docs/screenshots/) from the demo guide: the login,
# the student window with a lesson open, a question, the results, the teacher's content
# menu. Runs the windows on a virtual X server with the real browser engine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then ./scripts/build.sh; fi
cmake --build build --target make_screenshots
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$runtime" \
  QT_LOGGING_RULES=qt.webenginecontext.info=false \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/autotests/make_screenshots build/demo-guide/guide build/guide docs/screenshots
