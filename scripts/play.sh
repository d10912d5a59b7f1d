#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it. Extra arguments go
# to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DTRACER_TESTS=OFF -DTRACER_BENCH=OFF > /dev/null
cmake --build --preset release -j"$(nproc)" --target tracer-run
exec ./build/release/tracer-run "$@"
