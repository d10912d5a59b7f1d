#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) with warnings as errors
# and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug > /dev/null
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"
