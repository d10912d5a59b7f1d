#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12, beyond scripts/install-deps.sh:
# Emscripten to build the page, node to run its tools and the test, Chromium to play it headless.
# Only what is missing is installed; run as root or with sudo available.
set -euo pipefail

packages=(emscripten nodejs chromium python3)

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
