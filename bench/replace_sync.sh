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

CORPUS="${1:-/tmp/kestrane-corpus-10k}"
SMALL="${2:-/tmp/kestrane-corpus-1k}"
PAIRS8="${PAIRS8:-3}"
PAIRS1="${PAIRS1:-2}"
source "$(dirname "${BASH_SOURCE[0]}")/lib_replace.sh"

corpus "$CORPUS" 10000
corpus "$SMALL" 1000
bench_start replace-sync
warm "$CORPUS"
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

echo "synced over unsynced, documents/s (goal >= 0.85 with 8 workers, >= 0.9 with 1):"
for ((i = 1; i <= PAIRS8; i++)); do
  echo "  8 workers, pair $i: $(field on-8-$i 2) / $(field off-8-$i 2) = $(ratio "$(field on-8-$i 2)" "$(field off-8-$i 2)")" \
    "(whole processes: $(field on-8-$i 6) s / $(field off-8-$i 6) s)"
done
for ((i = 1; i <= PAIRS1; i++)); do
  echo "  1 worker, pair $i: $(field on-1-$i 2) / $(field off-1-$i 2) = $(ratio "$(field on-1-$i 2)" "$(field off-1-$i 2)")" \
    "(whole processes: $(field on-1-$i 6) s / $(field off-1-$i 6) s)"
done
echo "unsynced, 8 workers over 1 (goal >= 6), mean documents/s: $(mean off-8-) / $(mean off-1-) = $(ratio "$(mean off-8-)" "$(mean off-1-)")"
echo "peak memory, MiB: 8 workers $(field small-on-8 3) (small) against $(field on-8-1 3) (large);" \
  "1 worker $(field small-on-1 3) against $(field on-1-1 3)"
bench_end
