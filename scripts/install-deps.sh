#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need; only what is missing.
set -eu
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev libvulkan-dev libgl-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      clang libclang-rt-dev
      xvfb xdotool imagemagick x11-utils xauth libx11-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
