# What the replace benches share (bench/replace_sync.sh, bench/replace_scaling.sh), sourced
# by them: the tool, the scratch folder and the heading, one timed replace on a fresh copy
# of a corpus, and the arithmetic over the figures it appends.
#   BENCH overrides the tool's path, WORK the scratch folder.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${BENCH:-$ROOT/build/kestrane-bench}"
source "$ROOT/bench/lib_scratch.sh"

# bench_start TAG: the scratch folder (bench/lib_scratch.sh), and the heading: date,
# cores, commit, load.
bench_start() {
  scratch "$1"
  : >"$WORK/figures"
  echo "$(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# corpus DIR COUNT: makes the bench corpus of COUNT documents at DIR when it is missing.
corpus() { [ -d "$1" ] || "$BENCH" corpus "$1" "$2"; }

# warm CORPUS: reads the corpus once, so that it is in the page cache.
warm() { "$BENCH" floor "$1" --upto inflate >/dev/null 2>&1; }

# replace_in NAME DIR WORKERS SYNC: one replace of header, footer and body of the documents
# in DIR as they are; prints the report with the load average before it and the whole
# process's seconds after it (old files still being removed when the action ends are
# removed before the process ends), and appends
# "name documents/s MiB seconds cpu process-seconds documents" to the figures.
replace_in() {
  local name=$1 dir=$2 workers=$3 sync=$4 load report start
  load=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s.%N)
  report=$("$BENCH" replace "$dir" --find 'KESTRANE-HEADER-MARK.KESTRANE-FOOTER-MARK.KESTRANE-BODY-MARK' \
    --replace 'H-NEW.F-NEW.B-NEW' --mode '替换页眉、页脚和正文' --workers "$workers" --sync "$sync" \
    2>&1 >/dev/null | grep -v '^notice' | tr '\n' ' ')
  report="$report process $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }') s"
  echo "load $load  $name: $report"
  awk -v name="$name" -v r="$report" 'BEGIN {
    n = split(r, w, /[ ,;:]+/)
    for (i = 1; i <= n; ++i) {
      if (w[i] == "documents") docs = w[i + 1]
      if (w[i] == "documents/s") rate = w[i + 1]
      if (w[i] == "seconds") secs = w[i + 1]
      if (w[i] == "cpu") cpu = w[i + 1]
      if (w[i] == "memory") mem = w[i + 1]
      if (w[i] == "process") proc = w[i + 1]
    }
    printf "%s %s %s %s %s %s %s\n", name, rate, mem, secs, cpu, proc, docs
  }' >>"$WORK/figures"
}

# replace NAME CORPUS WORKERS SYNC: replace_in on a fresh copy of the corpus, copied and
# synced just before the timing.
replace() {
  rm -rf "$WORK/copy"
  cp -r "$2" "$WORK/copy"
  sync
  replace_in "$1" "$WORK/copy" "$3" "$4"
}

# field NAME COLUMN: one column of the run of that name (2 documents/s, 3 MiB, 4 seconds,
# 5 cpu seconds, 6 process seconds, 7 documents).
field() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$WORK/figures"; }
# mean PREFIX: the mean documents/s of the runs whose names begin with it.
mean() { awk -v p="$1" 'index($1, p) == 1 { s += $2; n++ } END { printf "%.0f", s / n }' "$WORK/figures"; }
# spread PREFIX COLUMN: the median, lowest and highest of one column over the runs whose
# names begin with PREFIX, as "median M (L-H)".
spread() {
  awk -v p="$1" -v c="$2" 'index($1, p) == 1 { print $c }' "$WORK/figures" | sort -g | awk '
    { v[++n] = $1 }
    END { printf "median %s (%s-%s)", n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, v[1], v[n] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

bench_end() { echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"; }
