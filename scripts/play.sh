#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it. Extra arguments go
# to the game (try --help). Like the test command it builds in unity units, faster from nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DTRACER_TESTS=OFF -DTRACER_BENCH=OFF -DCMAKE_UNITY_BUILD=ON > /dev/null
cmake --build --preset release -j"$(nproc)" --target tracer-run
exec ./build/release/tracer-run "$@"
