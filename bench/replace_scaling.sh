#!/usr/bin/env bash
# How replace scales from 1 to N workers without syncing: replace of header, footer and
# body with --sync off on fresh copies of a corpus (copied and synced before each timing),
# 1 worker and N workers one after the other, PAIRS pairs. Prints every report with the
# load average before it and the whole process's seconds after it, then each pair's rate
# with N workers over that with 1, the mean rates' ratio and each run's processor time a
# document.
# usage: bench/replace_scaling.sh [CORPUS]
#   (default /tmp/kestrane-corpus-10k, made when missing)
#   BENCH overrides the tool's path, WORK the scratch folder, PAIRS the pairs (default 3),
#   WORKERS the larger count (default: the cores).
set -euo pipefail

CORPUS="${1:-/tmp/kestrane-corpus-10k}"
PAIRS="${PAIRS:-3}"
WORKERS="${WORKERS:-$(nproc)}"
source "$(dirname "${BASH_SOURCE[0]}")/lib_replace.sh"

corpus "$CORPUS" 10000
bench_start replace-scaling
warm "$CORPUS"
for ((i = 1; i <= PAIRS; i++)); do
  replace "one-$i" "$CORPUS" 1 off
  replace "many-$i" "$CORPUS" "$WORKERS" off
done

echo "$WORKERS workers over 1, documents/s (goal >= 6 with 8):"
for ((i = 1; i <= PAIRS; i++)); do
  echo "  pair $i: $(field many-$i 2) / $(field one-$i 2) = $(ratio "$(field many-$i 2)" "$(field one-$i 2)")"
done
echo "  means: $(mean many-) / $(mean one-) = $(ratio "$(mean many-)" "$(mean one-)")"
echo "processor time a document, ms (all threads):"
awk '{ printf "  %s: %.3f\n", $1, 1000 * $5 / $7 }' "$WORK/figures"
bench_end
