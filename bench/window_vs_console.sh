#!/usr/bin/env bash
# "搜索定位" in the window on Windows against the console tool, under wine: PAIRS pairs of
# alternating runs in one Xvfb session, with one wine server kept up between the runs so
# that neither pays for starting it, after one warm-up run of the console (page cache).
# Each console line gives its own action seconds and processor time and its whole process
# (wine's start of the program included); each window line gives the click to the notice
# being shown and the start and locate together (the span to set beside the console's
# whole process). Then the window's start alone, three times. Load before and after.
# usage: bench/window_vs_console.sh [DIR] [KEYWORDS] [PAIRS]
#   DIR defaults to /tmp/corpus21/docs (made with `build/kestrane-bench corpus DIR 10000`
#   when missing); the cross-built tools and the wine prefix of scripts/wine_tests.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="${1:-/tmp/corpus21/docs}"
KEYWORDS="${2:-正文标记}"
PAIRS="${3:-3}"
BUILD="$ROOT/build-windows"
if [ ! -d "$DIR" ]; then "$ROOT/build/kestrane-bench" corpus "$DIR" 10000; fi

export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINDIR_ARG="Z:${DIR//\//\\}" KEYWORDS PAIRS
echo "date $(date -u '+%Y-%m-%d %H:%M:%S UTC'), cores $(nproc), $(git -C "$ROOT" log --oneline -1)"
echo "load before: $(uptime)"
cd "$BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
wineserver -p10
out=$(mktemp)
timed() {
  local start end
  start=$(date +%s.%N); "$@" >"$out" 2>&1; end=$(date +%s.%N)
  echo "$(grep -v "^notice" "$out" | tr "\n" " ")| whole process $(echo "$end - $start" | bc) s"
}
console() { timed wine kestrane-bench.exe locate "$WINDIR_ARG" --keywords "$KEYWORDS"; }
echo -n "warm-up console: "; console
for i in $(seq 1 "$PAIRS"); do
  echo -n "pair $i console: "; console
  echo -n "pair $i window:  "; timed wine kestrane-window-bench.exe locate "$WINDIR_ARG" "$KEYWORDS"
done
for i in 1 2 3; do echo -n "start $i: "; timed wine kestrane-window-bench.exe start; done
rm -f "$out"
wineserver -w' </dev/null
echo "load after: $(uptime)"
