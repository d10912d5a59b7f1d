#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan and UBSan) and fuzzes each target at once for
# the given number of seconds (300 by default):
#   scripts/fuzz.sh [seconds] [content|scene|prefs ...]
# Each target starts from its seeds (the shipped content, tests/fuzz/corpus) and the kept crash
# inputs, and grows its own corpus in build/fuzz/corpus/<target>. A crash input lands in
# build/fuzz/artifacts/; once fixed, it goes into tests/fuzz/regressions/<target>/ so that the
# ordinary test run replays it. Logs: build/fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-300}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content scene prefs)

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-6}"

out=build/fuzz
mkdir -p "$out/seeds/content" "$out/artifacts" "$out/logs"
# Content seeds: each shipped file alone, marked with its name, and all of them in one input
# (the format of tests/fuzz/content_input.h).
rm -f "$out/seeds/content/"*
all="$out/seeds/content/all-content"
: > "$all"
while IFS= read -r file; do
  name="${file#content/}"
  { printf '==> %s\n' "$name"; cat "$file"; echo; } > "$out/seeds/content/${name//\//_}"
  cat "$out/seeds/content/${name//\//_}" >> "$all"
done < <(find content -name '*.json' | sort)

seeds_content=("$out/seeds/content")
seeds_scene=(content/scenes content/prefabs)
seeds_prefs=(tests/fuzz/corpus/prefs)
# A whole content folder in one input is a good seed but slow to mutate; inputs of one or a few
# files find more per minute.
options_content=(-max_len=16384)
options_scene=()
options_prefs=()

pids=()
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  seeds_var="seeds_${target}[@]"
  options_var="options_${target}[@]"
  regressions=()
  [ -d "tests/fuzz/regressions/$target" ] && regressions=("tests/fuzz/regressions/$target")
  "$out/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 \
    "${!options_var}" "$corpus" "${!seeds_var}" "${regressions[@]}" > "$out/logs/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in "${targets[@]}"; do
  echo "== $target"
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY" "$out/logs/$target.log" || true
done
exit $status
