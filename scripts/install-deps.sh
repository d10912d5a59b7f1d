#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its benchmarks need, plus any packages
# named as arguments (scripts/install-web-deps.sh adds the browser build's). Only what is
# missing is installed; run as root or with sudo available.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev libfmt-dev libcli11-dev
  libasound2-dev fonts-dejavu-core
  xvfb xauth imagemagick libgl1-mesa-dri
  clang-format
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
