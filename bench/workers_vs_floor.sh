#!/usr/bin/env bash
# The floor, replace and locate on the same corpus with 1, 2, 4 and 8 workers (4 and 8
# where the machine has that many cores), in one run: RUNS rounds of floor, replace, the
# floor's read-and-inflate part (floor --upto inflate) and locate with 1 worker and then
# the same with each further number, floor and replace each on a fresh copy of the corpus
# (copied and synced before the timing). Prints every report line with the load average
# before it, then the median of each figure and the ratios: each number of workers over 1,
# replace over the floor and locate over the read-and-inflate part, a document each, by the
# wall clock and by processor time (which other work on the machine disturbs less).
# usage: bench/workers_vs_floor.sh [CORPUS] [RUNS]
#   BENCH overrides the tool's path, WORK the scratch folder (its copy and figures are
#   removed afterwards; one made here is removed whole), SYNC=off runs replace with
#   --sync off.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
CORPUS="${1:-/tmp/kestrane-corpus-1k}"
RUNS="${2:-5}"
source "$ROOT/bench/lib_scratch.sh"
scratch workers

if [ ! -d "$CORPUS" ]; then
  "$BENCH" corpus "$CORPUS" 1000
fi

FIND='KESTRANE-HEADER-MARK.KESTRANE-FOOTER-MARK.KESTRANE-BODY-MARK'
REPLACE='H-NEW.F-NEW.B-NEW'
MODE='替换页眉、页脚和正文'
KEYWORDS='KESTRANE-BODY-MARK.正文标记'
SYNC="${SYNC:-on}"

fresh_copy() {
  rm -rf "$WORK/copy"
  cp -r "$CORPUS" "$WORK/copy"
  sync
}

# Runs one command, prints its report with the load, and appends "name rate us MiB cpu-us"
# to the figures: documents/s, wall-clock and processor microseconds a document, peak MiB.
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
      if (w[i] == "cpu") cpu = w[i + 1]
      if (w[i] == "memory") mem = w[i + 1]
    }
    printf "%s %.1f %.1f %.1f %.1f\n", name, docs / secs, secs * 1e6 / docs, mem, cpu * 1e6 / docs
  }' >>"$WORK/figures"
}

WORKERS="1 2"
for n in 4 8; do
  if [ "$(nproc)" -ge "$n" ]; then WORKERS="$WORKERS $n"; fi
done

: >"$WORK/figures"
"$BENCH" locate "$CORPUS" --keywords "$KEYWORDS" >/dev/null 2>&1  # warm the page cache
for ((i = 0; i < RUNS; i++)); do
  for workers in $WORKERS; do
    fresh_copy
    run "floor-$workers" "$BENCH" floor "$WORK/copy" --workers "$workers"
    fresh_copy
    run "replace-$workers" "$BENCH" replace "$WORK/copy" --find "$FIND" --replace "$REPLACE" --mode "$MODE" \
      --workers "$workers" --sync "$SYNC"
    run "inflate-$workers" "$BENCH" floor "$CORPUS" --upto inflate --workers "$workers"
    run "locate-$workers" "$BENCH" locate "$CORPUS" --keywords "$KEYWORDS" --workers "$workers"
  done
done

# median NAME COLUMN: the median of a column (2 documents/s, 3 us a document, 4 MiB, 5 cpu
# us a document) over the runs of one name.
median() {
  awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/figures" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
runs() { awk -v n="$1" '$1 == n { printf " %.0f", $2 }' "$WORK/figures"; }

echo "medians of $RUNS runs:"
for workers in $WORKERS; do
  for action in floor replace inflate locate; do
    name="$action-$workers"
    printf '  %-10s %5.0f documents/s, %6.1f us a document, cpu %6.1f us a document, %5.1f MiB  (documents/s:%s)\n' \
      "$name" "$(median "$name" 2)" "$(median "$name" 3)" "$(median "$name" 5)" "$(median "$name" 4)" "$(runs "$name")"
  done
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for workers in $WORKERS; do
  [ "$workers" = 1 ] && continue
  echo "$workers workers over 1, documents/s: floor $(ratio "$(median floor-$workers 2)" "$(median floor-1 2)")," \
    "replace $(ratio "$(median replace-$workers 2)" "$(median replace-1 2)")," \
    "locate $(ratio "$(median locate-$workers 2)" "$(median locate-1 2)")"
done
echo "replace over the floor, a document: wall clock $(ratio "$(median replace-1 3)" "$(median floor-1 3)")" \
  "with 1 worker, $(ratio "$(median replace-2 3)" "$(median floor-2 3)") with 2;" \
  "processor time $(ratio "$(median replace-1 5)" "$(median floor-1 5)") (goal <= 1.5)"
echo "locate over read and inflate, a document: wall clock $(ratio "$(median locate-1 3)" "$(median inflate-1 3)")" \
  "with 1 worker, $(ratio "$(median locate-2 3)" "$(median inflate-2 3)") with 2;" \
  "processor time $(ratio "$(median locate-1 5)" "$(median inflate-1 5)") (goal <= 1.2)"
uptime
