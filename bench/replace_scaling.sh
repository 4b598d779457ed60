#!/usr/bin/env bash
# How replace scales from 1 to N workers without syncing: replace of header, footer and
# body with --sync off, 1 worker and N workers in PAIRS pairs, each run on a copy of its
# own. What else changes the figure is held the same for every run:
# - the copies are all made (cp -r) and synced before the first run, and then left to
#   settle for SETTLE seconds: ext4 without a journal passes over every inode freed in
#   the last minute (five while its table block is unwritten) when it makes a file, so
#   copies made just after removing others (or runs just after a removal) pay for
#   every file they make in proportion to what was removed before;
# - each copy is read just before its run, so that every run finds its copy in the page
#   cache (copies made long before had dropped out of it);
# - the order alternates (1 then N, then N then 1, ...), and each run is followed by a
#   sync outside the timing, so that no run starts with another's writes pending.
# Prints the file system, every report with the load average before it, then each
# pair's rate with N workers over that with 1, the median and range of each, the same
# rates by the whole process's time (the old files still waiting when the action ends are
# removed before it ends), and each run's processor time a document.
# usage: bench/replace_scaling.sh [CORPUS]
#   (default /tmp/kestrane-corpus-10k, made when missing)
#   BENCH overrides the tool's path, WORK the scratch folder (where the copies go), PAIRS
#   the pairs (default 3), WORKERS the larger count (default: the cores), SETTLE the
#   seconds between the copies' sync and the first run (default 65), KEEP=1 leaves the
#   copies in WORK (removing many files takes the disk's time: remove them later).
set -euo pipefail

CORPUS="${1:-/tmp/kestrane-corpus-10k}"
PAIRS="${PAIRS:-3}"
WORKERS="${WORKERS:-$(nproc)}"
SETTLE="${SETTLE:-65}"
source "$(dirname "${BASH_SOURCE[0]}")/lib_replace.sh"

corpus "$CORPUS" 10000
given="${WORK:-}"
bench_start replace-scaling
if [ "${KEEP:-0}" = 1 ]; then
  trap 'rm -f "$WORK/figures"; echo "copies kept: $WORK/scaling-*"' EXIT
elif [ -n "$given" ]; then
  trap 'rm -rf "$WORK"/scaling-* "$WORK/figures"' EXIT
fi
echo "file system: $(findmnt -n -o FSTYPE,OPTIONS -T "$WORK" || echo '?')"

rm -rf "$WORK"/scaling-*
for ((i = 1; i <= 2 * PAIRS; i++)); do cp -r "$CORPUS" "$WORK/scaling-$i"; done
sync
echo "copies made and synced $(date -u '+%H:%M:%S'), settling ${SETTLE} s"
sleep "$SETTLE"
echo "runs from $(date -u '+%H:%M:%S')"

run() {
  find "$WORK/scaling-$2" -type f -exec cat {} + >/dev/null
  replace_in "$1" "$WORK/scaling-$2" "$3" off
  sync
}
for ((i = 1; i <= PAIRS; i++)); do
  if ((i % 2)); then
    run "one-$i" $((2 * i - 1)) 1
    run "many-$i" $((2 * i)) "$WORKERS"
  else
    run "many-$i" $((2 * i - 1)) "$WORKERS"
    run "one-$i" $((2 * i)) 1
  fi
  echo "ratio-$i $(ratio "$(field many-$i 2)" "$(field one-$i 2)")" >>"$WORK/figures"
done
awk '$7 > 0 { printf "ms-%s %.3f\nwhole-%s %.0f\n", $1, 1000 * $5 / $7, $1, $7 / $6 }' "$WORK/figures" >>"$WORK/figures.ms"
cat "$WORK/figures.ms" >>"$WORK/figures" && rm -f "$WORK/figures.ms"

echo "$WORKERS workers over 1, documents/s (goal >= 6 with 8):"
for ((i = 1; i <= PAIRS; i++)); do
  echo "  pair $i: $(field many-$i 2) / $(field one-$i 2) = $(field ratio-$i 2)"
done
echo "  pairs: $(spread ratio- 2); $(awk '$1 ~ /^ratio-/ && $2 >= 6 { n++ } END { print n + 0 }' "$WORK/figures") of $PAIRS at 6 or more"
echo "  1 worker: $(spread one- 2) documents/s; $WORKERS workers: $(spread many- 2)"
echo "  medians: $(ratio "$(spread many- 2 | cut -d' ' -f2)" "$(spread one- 2 | cut -d' ' -f2)"); means: $(mean many-) / $(mean one-) = $(ratio "$(mean many-)" "$(mean one-)")"
echo "  by the whole process (old files still waiting when the action ends removed before it ends):" \
  "1 worker $(spread whole-one- 2), $WORKERS workers $(spread whole-many- 2) documents/s;" \
  "medians: $(ratio "$(spread whole-many- 2 | cut -d' ' -f2)" "$(spread whole-one- 2 | cut -d' ' -f2)")"
echo "processor time a document, ms (all threads): 1 worker $(spread ms-one- 2), $WORKERS workers $(spread ms-many- 2)"
bench_end
