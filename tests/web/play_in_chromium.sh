#!/usr/bin/env bash
# The web test of ctest: brings build/web up to date, then plays it in headless Chromium
# (tests/web/play_in_chromium.mjs). Exits 77, which ctest reports as skipped, with the reason
# when the tools or the web build are not there; CI installs and builds them first.
set -uo pipefail
cd "$(dirname "$0")/../.."

for tool in emcc node chromium; do
  if ! command -v "$tool" > /dev/null; then
    echo "web test skipped: $tool is not installed (bash scripts/install-web-deps.sh)"
    exit 77
  fi
done
if [ ! -f build/web/build.ninja ]; then
  echo "web test skipped: no web build yet (bash scripts/web.sh --build)"
  exit 77
fi
NODE_PATH=/usr/share/nodejs cmake --build --preset web -j"${JOBS:-6}" > /dev/null || {
  echo "web test: the web build failed (bash scripts/web.sh --build shows why)"
  exit 1
}
exec node tests/web/play_in_chromium.mjs build/web "$@"
