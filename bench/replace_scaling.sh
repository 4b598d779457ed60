#!/usr/bin/env bash
# How replace scales from 1 to N workers without syncing: replace of header, footer and
# body with --sync off on fresh copies of a corpus (copied and synced before each timing),
# 1 worker and N workers one after the other, PAIRS pairs. Prints every report with the
# load average before it, then each pair's rate with N workers over that with 1, the mean
# rates' ratio and each run's processor time a document.
# usage: bench/replace_scaling.sh [CORPUS]
#   (default /tmp/kestrane-corpus-10k, made when missing)
#   BENCH overrides the tool's path, WORK the scratch folder, PAIRS the pairs (default 3),
#   WORKERS the larger count (default: the cores).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
CORPUS="${1:-/tmp/kestrane-corpus-10k}"
PAIRS="${PAIRS:-3}"
WORKERS="${WORKERS:-$(nproc)}"
WORK="${WORK:-$(mktemp -d /tmp/kestrane-replace-scaling-XXXXXX)}"
mkdir -p "$WORK"
trap 'rm -rf "$WORK/copy" "$WORK/figures"' EXIT

[ -d "$CORPUS" ] || "$BENCH" corpus "$CORPUS" 10000

echo "$(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# replace NAME WORKERS: one run on a fresh copy; appends "name documents/s cpu documents".
replace() {
  local name=$1 workers=$2 load report
  rm -rf "$WORK/copy"
  cp -r "$CORPUS" "$WORK/copy"
  sync
  load=$(cut -d' ' -f1 /proc/loadavg)
  report=$("$BENCH" replace "$WORK/copy" --find 'KESTRANE-HEADER-MARK.KESTRANE-FOOTER-MARK.KESTRANE-BODY-MARK' \
    --replace 'H-NEW.F-NEW.B-NEW' --mode '替换页眉、页脚和正文' --workers "$workers" --sync off \
    2>&1 >/dev/null | grep -v '^notice' | tr '\n' ' ')
  echo "load $load  $name: $report"
  awk -v name="$name" -v r="$report" 'BEGIN {
    n = split(r, w, /[ ,;:]+/)
    for (i = 1; i <= n; ++i) {
      if (w[i] == "documents") docs = w[i + 1]
      if (w[i] == "documents/s") rate = w[i + 1]
      if (w[i] == "cpu") cpu = w[i + 1]
    }
    printf "%s %s %s %s\n", name, rate, cpu, docs
  }' >>"$WORK/figures"
}

: >"$WORK/figures"
"$BENCH" floor "$CORPUS" --upto inflate >/dev/null 2>&1  # the corpus in the page cache
for ((i = 1; i <= PAIRS; i++)); do
  replace "one-$i" 1
  replace "many-$i" "$WORKERS"
done

field() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/figures"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "$WORKERS workers over 1, documents/s (goal >= 6 with 8):"
for ((i = 1; i <= PAIRS; i++)); do
  echo "  pair $i: $(field many-$i 2) / $(field one-$i 2) = $(ratio "$(field many-$i 2)" "$(field one-$i 2)")"
done
mean() { awk -v p="$1" 'index($1, p) == 1 { s += $2; n++ } END { printf "%.0f", s / n }' "$WORK/figures"; }
echo "  means: $(mean many-) / $(mean one-) = $(ratio "$(mean many-)" "$(mean one-)")"
echo "processor time a document, ms (all threads):"
awk '{ printf "  %s: %.3f\n", $1, 1000 * $3 / $4 }' "$WORK/figures"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
