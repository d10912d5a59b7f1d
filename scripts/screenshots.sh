#!/usr/bin/env bash
# Captures the README's five moments under Xvfb at 540x960 into docs/screenshots/: the menu,
# mid-run with bullets and walls, inside a collector, the finish zone with its brick walls, and
# the win panel. The shots play level 6, the first with every track element, with the bot at
# the controls. Every shot is a fresh start with its own empty data folder and steps fixed
# 1/60 s frames, so the same build gives the same pictures. Takes about a minute with a release
# build.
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
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, frame to capture, who plays (- : nobody, the menu waits for its tap)
shots=(
  "menu 30 -"
  "mid-run 300 bot"
  "collector 700 bot"
  "finish 2400 bot"
  "win 2800 bot"
)

pids=()
for shot in "${shots[@]}"; do
  read -r name frames player <<< "$shot"
  args=(--data-dir "$work/$name" --level 6 --width 540 --height 960 --screenshot "$out/$name.png"
        --frames "$frames")
  [ "$player" = "bot" ] && args+=(--bot)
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
