#!/usr/bin/env bash
# Peak memory of the game against the game's bare window, under Xvfb at 540x960. Each program
# runs with tests/memory/memory_probe.c preloaded, which samples /proc/self/status every
# millisecond and prints the peaks at exit: the resident set (which counts the shared libraries
# and the GL driver's code as well) and the anonymous memory (heap and mmap'ed blocks of the
# program, its libraries and the driver). What the game holds beyond the bare window is the last
# column: content, fonts, the driver's copies of shaders, meshes and textures, and the sound
# device when there is one.
#
# The rows: the bare window (one cleared frame); the same with one tiny shader drawn, which shows
# what the driver's shader compiler costs any program that draws; the game's first frame; 600
# frames of the bot playing the first level. The game runs without a sound device (as on a
# machine without sound) and with ALSA's null device, which takes the game's mix as a sound card
# would and plays it nowhere. The device is chosen through a home folder of the run's own whose
# .asoundrc names the default device, so the game is run as a player would run it. Each figure
# is the median of RUNS runs (default 3); the font cache is warmed once first, as a second start
# finds it.
#
#   bash scripts/memory.sh [path/to/build]           (default: the release build, built here)
#   bash scripts/memory.sh --check path/to/build     the budget only: fails when 600 frames,
#                                                    without and with a sound device, hold
#                                                    more than BUDGET_MB (default 16) beyond
#                                                    the bare window
# Exits 77 (skipped) when xvfb-run is not installed or the build has the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
build="${1:-}"
if [ -z "$build" ]; then
  cmake --preset release > /dev/null
  cmake --build --preset release -j"${JOBS:-5}" --target tracer-run bare-window memory_probe
  build=build/release
fi
if ! command -v xvfb-run > /dev/null; then
  echo "memory: xvfb-run is not installed, nothing measured"
  exit 77
fi
if ldd "$build/tracer-run" | grep libasan > /dev/null; then
  echo "memory: a sanitizer build counts the sanitizer's own memory, nothing measured"
  exit 77
fi
probe="$(realpath "$build/tests/libmemory_probe.so")"
game="$build/tracer-run"
bare="$build/tests/bare-window"
runs="${RUNS:-3}"
budget="${BUDGET_MB:-16}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache" MEMORY_WORK="$work"
# The default device of each home: one that no machine has, or ALSA's null device.
mkdir -p "$work/home-none" "$work/home-null"
echo 'pcm.!default { type hw card 99 }' > "$work/home-none/.asoundrc"
echo 'pcm.!default { type null }' > "$work/home-null/.asoundrc"

# Runs a program under Xvfb with the probe and prints its "memory:" line. The first word is
# the sound device: "none" (no sound card, whatever the machine has) or "null".
probe_once() {
  local sound=$1
  shift
  xvfb-run -a -s "-screen 0 540x960x24" env HOME="$work/home-$sound" LD_PRELOAD="$probe" "$@" \
    2>&1 > /dev/null | grep '^memory:'
}

# The median of each figure over $runs runs, in MB: "rss anon".
probe_median() {
  local i lines
  lines=$(for ((i = 0; i < runs; ++i)); do probe_once "$@"; done |
    sed -E 's/.*peak_rss=([0-9]+) peak_anon=([0-9]+).*/\1 \2/')
  local middle=$(((runs + 1) / 2))
  local rss anon
  rss=$(cut -d' ' -f1 <<< "$lines" | sort -n | sed -n "${middle}p")
  anon=$(cut -d' ' -f2 <<< "$lines" | sort -n | sed -n "${middle}p")
  awk -v r="$rss" -v a="$anon" 'BEGIN { printf "%.1f %.1f\n", r / 1024, a / 1024 }'
}

# A fresh data folder each run, so the bot always starts the first level.
game_run() {
  local sound=$1
  shift
  probe_median "$sound" sh -c 'exec "$0" --data-dir "$(mktemp -d -p "$MEMORY_WORK")" "$@"' \
    "$game" "$@"
}

beyond() { awk -v a="$1" -v b="$bare_anon" 'BEGIN { printf "%.1f", a - b }'; }
row() { printf "%-42s %7.1f MB %7.1f MB %11.1f MB\n" "$1" "$2" "$3" "$(beyond "$3")"; }

probe_once none "$game" --data-dir "$work/warm" --frames 1 > /dev/null  # bakes the font cache
read -r bare_rss bare_anon < <(probe_median none "$bare")

if $check; then
  within=true
  for sound in none null; do
    read -r rss anon < <(game_run "$sound" --bot --frames 600)
    extra=$(beyond "$anon")
    echo "memory: bare window ${bare_anon} MB anonymous, 600 frames of play (sound: $sound)" \
      "${anon} MB: ${extra} MB beyond it, budget ${budget} MB"
    awk -v e="$extra" -v b="$budget" 'BEGIN { exit !(e <= b) }' || within=false
  done
  $within
  exit
fi

printf "%-42s %10s %10s %14s\n" "program" "peak RSS" "peak anon" "anon beyond"
row "bare window, one cleared frame" "$bare_rss" "$bare_anon"
read -r rss anon < <(probe_median none "$bare" --triangle)
row "bare window, one shader drawn" "$rss" "$anon"
for sound in none null; do
  read -r rss anon < <(game_run "$sound" --frames 1)
  row "tracer-run --frames 1 (sound: $sound)" "$rss" "$anon"
  read -r rss anon < <(game_run "$sound" --bot --frames 600)
  row "tracer-run --bot --frames 600 (sound: $sound)" "$rss" "$anon"
done
