#!/usr/bin/env bash
# The floor, replace and locate on the same corpus with 1 and with 2 workers, in one run:
# RUNS rounds of floor, replace and locate with 1 worker and then the same with 2, floor
# and replace each on a fresh copy of the corpus (copied and synced before the timing).
# Prints every report line with the load average before it, then the median of each
# figure and the ratios: 2 workers over 1, replace over the floor per document, and
# locate over the floor's read-and-inflate part per document.
# usage: bench/workers_vs_floor.sh [CORPUS] [RUNS]
#   BENCH overrides the tool's path, WORK the scratch folder for the copies (removed after).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
CORPUS="${1:-/tmp/kestrane-corpus-1k}"
RUNS="${2:-5}"
WORK="${WORK:-$(mktemp -d /tmp/kestrane-workers-XXXXXX)}"
trap 'rm -rf "$WORK"' EXIT

if [ ! -d "$CORPUS" ]; then
  "$BENCH" corpus "$CORPUS" 1000
fi

FIND='KESTRANE-HEADER-MARK.KESTRANE-FOOTER-MARK.KESTRANE-BODY-MARK'
REPLACE='H-NEW.F-NEW.B-NEW'
MODE='替换页眉、页脚和正文'
KEYWORDS='KESTRANE-BODY-MARK.正文标记'

fresh_copy() {
  rm -rf "$WORK/copy"
  cp -r "$CORPUS" "$WORK/copy"
  sync
}

# Runs one command, prints its report with the load, and appends "name value ..." to the
# figures file: documents/s, seconds per document in microseconds, peak MiB and, for the
# floor, its read-and-inflate part per document.
run() {
  local name=$1; shift
  local load report
  load=$(cut -d' ' -f1 /proc/loadavg)
  report=$("$@" 2>&1 >/dev/null | grep -v '^notice' | tr '\n' ' ')
  echo "load $load  $name: $report"
  awk -v name="$name" -v r="$report" 'BEGIN {
    n = split(r, w, /[ ,;]+/)
    for (i = 1; i <= n; ++i) {
      if (w[i] == "documents") docs = w[i + 1]
      if (w[i] == "seconds") secs = w[i + 1]
      if (w[i] == "memory") mem = w[i + 1]
      if (w[i] == "inflate") inflate = w[i + 1]
    }
    printf "%s %.1f %.1f %.1f %s\n", name, docs / secs, secs * 1e6 / docs, mem, inflate == "" ? 0 : inflate
  }' >>"$WORK/figures"
}

: >"$WORK/figures"
"$BENCH" locate "$CORPUS" --keywords "$KEYWORDS" >/dev/null 2>&1  # warm the page cache
for ((i = 0; i < RUNS; i++)); do
  for workers in 1 2; do
    fresh_copy
    run "floor-$workers" "$BENCH" floor "$WORK/copy" --workers "$workers"
    fresh_copy
    run "replace-$workers" "$BENCH" replace "$WORK/copy" --find "$FIND" --replace "$REPLACE" --mode "$MODE" \
      --workers "$workers"
    run "locate-$workers" "$BENCH" locate "$CORPUS" --keywords "$KEYWORDS" --workers "$workers"
  done
done

# median NAME COLUMN: the median of a column (2 rate, 3 us a document, 4 MiB, 5 floor's
# read and inflate us) over the runs of one name.
median() {
  awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/figures" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
runs() { awk -v n="$1" '$1 == n { printf " %.0f", $2 }' "$WORK/figures"; }

echo "medians of $RUNS runs:"
for workers in 1 2; do
  for action in floor replace locate; do
    name="$action-$workers"
    printf '  %-10s %6.0f documents/s, %6.1f us a document, %5.1f MiB  (documents/s of each run:%s)\n' \
      "$name" "$(median "$name" 2)" "$(median "$name" 3)" "$(median "$name" 4)" "$(runs "$name")"
  done
done
awk -v f1="$(median floor-1 2)" -v f2="$(median floor-2 2)" -v r1="$(median replace-1 2)" \
    -v r2="$(median replace-2 2)" -v l1="$(median locate-1 2)" -v l2="$(median locate-2 2)" \
    -v inflate="$(median floor-1 5)" 'BEGIN {
  printf "2 workers over 1: floor %.2f, replace %.2f, locate %.2f (goal >= 1.8)\n", f2 / f1, r2 / r1, l2 / l1
  printf "replace over the floor a document: %.2f with 1 worker, %.2f with 2 (goal <= 1.5)\n", f1 / r1, f2 / r2
  printf "locate (1 worker, %.1f us a document) over the floor read and inflate part (%.1f us): %.2f (goal <= 1.2)\n",
    1e6 / l1, inflate, 1e6 / l1 / inflate
}'
uptime
