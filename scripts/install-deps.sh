#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its benchmarks need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-charts-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libxapian-dev libpoppler-cpp-dev libzip-dev
  xapian-omega poppler-utils unzip
  xdg-utils xvfb xauth x11-utils fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
