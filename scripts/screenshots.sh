#!/usr/bin/env bash
# Captures the README's five moments of the first level under Xvfb at 540x960 into
# docs/screenshots/: the menu, mid-run with bullets and walls, inside a collector, the finish
# zone with its brick walls, and the win panel. Every shot is a fresh start with its own empty
# data folder, replays scripts/shots/run.txt and steps fixed 1/60 s frames, so the same build
# gives the same pictures. Takes about a minute and a half with a release build.
#
#   bash scripts/screenshots.sh [path/to/tracer-run]   (default: the release build, built here)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${1:-}"
if [ -z "$bin" ]; then
  bash scripts/install-deps.sh
  cmake --preset release > /dev/null
  cmake --build --preset release -j"$(nproc)" --target tracer-run
  bin=./build/release/tracer-run
fi
out=docs/screenshots
script=scripts/shots/run.txt
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, frame to capture, input script (empty: none)
shots=(
  "menu 30 -"
  "collector 560 $script"
  "mid-run 764 $script"
  "finish 1705 $script"
  "win 1900 $script"
)

pids=()
for shot in "${shots[@]}"; do
  read -r name frames input <<< "$shot"
  args=(--data-dir "$work/$name" --width 540 --height 960 --screenshot "$out/$name.png"
        --frames "$frames")
  [ "$input" != "-" ] && args+=(--input "$input")
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "${args[@]}" > "$work/$name.log" 2>&1 &
  pids+=("$!")
done
failed=0
for i in "${!pids[@]}"; do
  read -r name _ <<< "${shots[$i]}"
  if ! wait "${pids[$i]}"; then
    echo "screenshots: $name failed:"; cat "$work/$name.log"; failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
for shot in "${shots[@]}"; do
  read -r name _ <<< "$shot"
  echo "$out/$name.png: $(convert "$out/$name.png" -format "%k" info:) colours"
done
