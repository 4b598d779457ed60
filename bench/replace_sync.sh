#!/usr/bin/env bash
# What syncing costs replace, and how replace scales from 1 to 8 workers: replace of
# header, footer and body on fresh copies of a corpus (copied and synced before each
# timing), with --sync on and --sync off one after the other, PAIRS8 pairs with 8 workers
# and PAIRS1 pairs with 1 worker; then one synced run of each on the small corpus for peak
# memory. Prints every report with the load average before it and the whole process's
# seconds after it (old files still being removed when the action ends are removed before
# the process ends), then each pair's synced rate over its unsynced one, 8 workers'
# unsynced rate over 1 worker's, and peak memory.
# usage: bench/replace_sync.sh [CORPUS] [SMALL_CORPUS]
#   (defaults /tmp/kestrane-corpus-10k and /tmp/kestrane-corpus-1k, made when missing)
#   BENCH overrides the tool's path, WORK the scratch folder, PAIRS8 and PAIRS1 the pairs
#   (default 3 and 2).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
CORPUS="${1:-/tmp/kestrane-corpus-10k}"
SMALL="${2:-/tmp/kestrane-corpus-1k}"
PAIRS8="${PAIRS8:-3}"
PAIRS1="${PAIRS1:-2}"
WORK="${WORK:-$(mktemp -d /tmp/kestrane-replace-sync-XXXXXX)}"
mkdir -p "$WORK"
trap 'rm -rf "$WORK/copy" "$WORK/figures"' EXIT

[ -d "$CORPUS" ] || "$BENCH" corpus "$CORPUS" 10000
[ -d "$SMALL" ] || "$BENCH" corpus "$SMALL" 1000

echo "$(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# replace NAME CORPUS WORKERS SYNC: one run on a fresh copy; appends
# "name documents/s MiB seconds cpu process-seconds" to the figures.
replace() {
  local name=$1 corpus=$2 workers=$3 sync=$4 load report start
  rm -rf "$WORK/copy"
  cp -r "$corpus" "$WORK/copy"
  sync
  load=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s.%N)
  report=$("$BENCH" replace "$WORK/copy" --find 'KESTRANE-HEADER-MARK.KESTRANE-FOOTER-MARK.KESTRANE-BODY-MARK' \
    --replace 'H-NEW.F-NEW.B-NEW' --mode '替换页眉、页脚和正文' --workers "$workers" --sync "$sync" \
    2>&1 >/dev/null | grep -v '^notice' | tr '\n' ' ')
  report="$report process $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }') s"
  echo "load $load  $name: $report"
  awk -v name="$name" -v r="$report" 'BEGIN {
    n = split(r, w, /[ ,;:]+/)
    for (i = 1; i <= n; ++i) {
      if (w[i] == "documents/s") rate = w[i + 1]
      if (w[i] == "seconds") secs = w[i + 1]
      if (w[i] == "cpu") cpu = w[i + 1]
      if (w[i] == "memory") mem = w[i + 1]
      if (w[i] == "process") proc = w[i + 1]
    }
    printf "%s %s %s %s %s %s\n", name, rate, mem, secs, cpu, proc
  }' >>"$WORK/figures"
}

: >"$WORK/figures"
"$BENCH" floor "$CORPUS" --upto inflate >/dev/null 2>&1  # the corpus in the page cache
for ((i = 1; i <= PAIRS8; i++)); do
  replace "on-8-$i" "$CORPUS" 8 on
  replace "off-8-$i" "$CORPUS" 8 off
done
for ((i = 1; i <= PAIRS1; i++)); do
  replace "on-1-$i" "$CORPUS" 1 on
  replace "off-1-$i" "$CORPUS" 1 off
done
replace "small-on-8" "$SMALL" 8 on
replace "small-on-1" "$SMALL" 1 on

field() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/figures"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "synced over unsynced, documents/s (goal >= 0.85 with 8 workers, >= 0.9 with 1):"
for ((i = 1; i <= PAIRS8; i++)); do
  echo "  8 workers, pair $i: $(field on-8-$i 2) / $(field off-8-$i 2) = $(ratio "$(field on-8-$i 2)" "$(field off-8-$i 2)")" \
    "(whole processes: $(field on-8-$i 6) s / $(field off-8-$i 6) s)"
done
for ((i = 1; i <= PAIRS1; i++)); do
  echo "  1 worker, pair $i: $(field on-1-$i 2) / $(field off-1-$i 2) = $(ratio "$(field on-1-$i 2)" "$(field off-1-$i 2)")" \
    "(whole processes: $(field on-1-$i 6) s / $(field off-1-$i 6) s)"
done
mean() { awk -v p="$1" 'index($1, p) == 1 { s += $2; n++ } END { printf "%.0f", s / n }' "$WORK/figures"; }
echo "unsynced, 8 workers over 1 (goal >= 6), mean documents/s: $(mean off-8-) / $(mean off-1-) = $(ratio "$(mean off-8-)" "$(mean off-1-)")"
echo "peak memory, MiB: 8 workers $(field small-on-8 3) (small) against $(field on-8-1 3) (large);" \
  "1 worker $(field small-on-1 3) against $(field on-1-1 3)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
