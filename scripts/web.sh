#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it for a phone on the same network or
# a desktop browser:
#   bash scripts/web.sh            build, then serve on port 8080 (PORT=... for another)
#   bash scripts/web.sh --build    build only
# Installs what is missing first: the libraries the game shares with the desktop build, then
# Emscripten, node and Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh

# Emscripten's optimiser runs under node and needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web -j"${JOBS:-6}"
[ "${1:-}" = "--build" ] && exit 0

port="${PORT:-8080}"
address=$(hostname -I 2>/dev/null | awk '{print $1}')
echo "Serving build/web on port $port:"
echo "  this machine: http://127.0.0.1:$port/"
[ -n "$address" ] && echo "  a phone on the same network: http://$address:$port/"
exec python3 -m http.server "$port" --bind 0.0.0.0 --directory build/web
