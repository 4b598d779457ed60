#!/usr/bin/env bash
# Times `kestrane-bench scan DIR` against `find DIR -name '*.doc*'` on the same tree, in one
# run: both warmed once, then RUNS alternating runs of each, each writing its listing to
# /dev/null; prints the median and best wall time of each and the ratio scan / find
# (goal: at most 1.5).
# usage: bench/scan_vs_find.sh [DIR] [ENTRIES] [RUNS]   (BENCH overrides the tool's path)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
DIR="${1:-/tmp/kestrane-tree-100k}"
ENTRIES="${2:-100000}"
RUNS="${3:-7}"

if [ ! -d "$DIR" ]; then
  "$BENCH" tree "$DIR" "$ENTRIES"
fi

now() { date +%s%N; }
run_find() { find "$DIR" -name '*.doc*' >/dev/null; }
run_scan() { "$BENCH" scan "$DIR" --print >/dev/null 2>&1; }  # writes its listing, as find does

run_find; run_scan  # warm the directory cache for both

find_times=(); scan_times=()
for ((i = 0; i < RUNS; i++)); do
  t0=$(now); run_find; t1=$(now); run_scan; t2=$(now)
  find_times+=($(( (t1 - t0) / 1000 ))); scan_times+=($(( (t2 - t1) / 1000 )))
done

stats() {  # prints "median best" in microseconds
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1] }'
}
read -r find_median find_best < <(printf '%s\n' "${find_times[@]}" | stats)
read -r scan_median scan_best < <(printf '%s\n' "${scan_times[@]}" | stats)

entries=$(find "$DIR" -mindepth 1 | wc -l)
echo "tree $DIR: $entries entries, $RUNS runs each"
awk -v fm="$find_median" -v fb="$find_best" -v sm="$scan_median" -v sb="$scan_best" 'BEGIN {
  printf "find: median %.1f ms, best %.1f ms\n", fm / 1000, fb / 1000
  printf "scan: median %.1f ms, best %.1f ms\n", sm / 1000, sb / 1000
  printf "ratio scan/find: median %.2f, best %.2f (goal <= 1.5)\n", sm / fm, sb / fb
}'
