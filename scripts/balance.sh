#!/usr/bin/env bash
# The balance report: the bot plays every shipped level (buying between levels) in the release
# build, and the table becomes a plot of earnings, run time and gun power per level.
#   scripts/balance.sh [OUT.svg] [extra simulator options, e.g. --seed 3]
# Writes OUT.svg (default docs/balance.svg) and, beside it, the table as OUT.csv.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/balance.svg}"
shift || true
csv="${out%.svg}.csv"

cmake --preset release > /dev/null
cmake --build --preset release -j6 --target tracer-run > /dev/null
levels=$(grep -o '"Level[0-9]*"' content/build.json | wc -l)
./build/release/tracer-run --simulate --levels "1-$levels" --buy --csv "$csv" "$@"

# Three panels, one per measure, a bar per level: a small SVG writer in awk.
awk -F, '
  NR == 1 { next }
  {
    n++; level[n] = $1; won[n] = $2
    value[1, n] = $4; value[2, n] = $3; value[3, n] = $10
    for (p = 1; p <= 3; p++) if (value[p, n] + 0 > top[p]) top[p] = value[p, n] + 0
  }
  END {
    title[1] = "Earnings per level"; title[2] = "Run time per level (s)"
    title[3] = "Gun power at the end of the run (damage per second)"
    colour[1] = "#56D68A"; colour[2] = "#4FB3FF"; colour[3] = "#F2405A"
    width = 720; panel = 200; left = 60; right = 20; gap = 40
    height = 3 * (panel + gap) + 30
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" ", width, height
    printf "font-family=\"sans-serif\" font-size=\"12\">\n"
    printf "<rect width=\"100%%\" height=\"100%%\" fill=\"#FFFFFF\"/>\n"
    plotWidth = width - left - right
    step = n > 0 ? plotWidth / n : plotWidth
    for (p = 1; p <= 3; p++) {
      y0 = 30 + (p - 1) * (panel + gap)
      base = y0 + panel
      scale = top[p] > 0 ? (panel - 20) / top[p] : 0
      printf "<text x=\"%d\" y=\"%d\" font-size=\"14\" font-weight=\"bold\">%s</text>\n", left, y0 - 8, title[p]
      printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#333\"/>\n", left, base, width - right, base
      printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%.0f</text>\n", left - 6, base - top[p] * scale + 4, top[p]
      printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">0</text>\n", left - 6, base + 4
      for (i = 1; i <= n; i++) {
        h = value[p, i] * scale
        x = left + (i - 1) * step + step * 0.15
        fill = won[i] == 1 ? colour[p] : "#999999"
        printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n", x, base - h, step * 0.7, h, fill
        printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\" font-size=\"10\">%s</text>\n", x + step * 0.35, base + 14, level[i]
      }
    }
    printf "<text x=\"%d\" y=\"%d\" font-size=\"10\" fill=\"#666\">Bars by level; a grey bar is a level the bot lost.</text>\n", left, height - 8
    printf "</svg>\n"
  }' "$csv" > "$out"
echo "balance: wrote $out and $csv"
