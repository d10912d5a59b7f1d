#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) with warnings as errors
# under the address, undefined-behaviour and float-to-int overflow sanitizers, and runs every
# test through ctest. The build joins each library's and test program's files into units of
# eight (a unity build, about twice as fast from nothing) and keeps line tables only, which is
# all a sanitizer report needs; the debug preset builds file by file for editing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset asan-ubsan -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 > /dev/null
cmake --build --preset asan-ubsan -j"$(nproc)"
ctest --preset asan-ubsan -j"$(nproc)"
