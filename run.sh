#!/usr/bin/env bash
# Builds the program and starts it on the demo guide in build/guide/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
exec ./build/guide/Project1 "$@"
