#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Versola need, when missing.
# Uses sudo when not root. Pass "run" for what running needs, "test" for what the tests need,
# "bench" for that and the programs the benchmarks time Versola against (not needed by CI).
set -euo pipefail

run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev fonts-dejavu-core
              fonts-urw-base35 qt6-wayland)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb openbox fluxbox icewm xdotool wmctrl xclip x11-utils imagemagick
               desktop-file-utils appstream lintian man-db groff-base librsvg2-bin
               shared-mime-info xdg-utils libglib2.0-bin libxml2-utils
               at-spi2-core python3-pyatspi dbus-daemon orca weston wl-clipboard
               python3 unicode-data)
bench_packages=(fortune-mod fortunes time strace libxdamage-dev)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ] || [ "${1:-run}" = bench ]; then
  packages+=("${test_packages[@]}")
fi
if [ "${1:-run}" = bench ]; then
  packages+=("${bench_packages[@]}")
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
