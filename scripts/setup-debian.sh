#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Versola need, when missing.
# Uses sudo when not root. Pass "run" for what running needs, "test" for everything.
set -euo pipefail

run_packages=(build-essential cmake ninja-build qt6-base-dev fonts-dejavu-core fonts-urw-base35)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb openbox xdotool wmctrl xclip x11-utils imagemagick
               desktop-file-utils appstream lintian man-db groff-base librsvg2-bin
               python3)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
