#!/usr/bin/env bash
# Runs the cross-built Windows tests and the platform-neutral test programs under wine, in a private prefix below build-windows/
# made once (wineboot) and kept. Wine's output goes to files, never to a pipe: the
# services it starts inherit pipe handles and would hold them open. Exits 77 (skipped)
# when wine or the cross-built tests are missing.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-windows"
TESTS=(test_windows_platform test_windows_com)
if ! command -v wine >/dev/null 2>&1 || [ ! -f "$BUILD/${TESTS[-1]}.exe" ]; then
  echo "Windows tests skipped: wine or the cross-built tests are not there"
  exit 77
fi

export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's server keeps its socket in a folder below TMPDIR that outlives it (and so does
# xvfb-run's): below the build tree, not in the system's temporary folder.
export TMPDIR="$BUILD/wine-tmp"
mkdir -p "$TMPDIR"
# The Chinese locale gives Windows code page 936, which the record's encoding is tested in.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
LOGS="$BUILD/wine-logs"
mkdir -p "$LOGS"
# One run at a time in the prefix; wine gets the lock's descriptor closed (9>&-), since
# its server would keep it open after the run.
exec 9>"$BUILD/wine.lock"
flock 9

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the wine prefix (once)"
  if ! wineboot -i >"$LOGS/wineboot.txt" 2>&1 </dev/null 9>&-; then
    cat "$LOGS/wineboot.txt"
    exit 1
  fi
  timeout 120 wineserver -w 9>&-
fi

# The platform-neutral programs, each without its tests of POSIX-only expectations.
EXPECTATIONS="$ROOT/tests/windows/posix_expectations.txt"
left_out() {
  grep -E "^$1: " "$EXPECTATIONS" | sed 's/^[^:]*: //' | paste -sd: -
}
for exe in "$BUILD"/neutral/test_*.exe; do
  TESTS+=("neutral/$(basename "$exe" .exe)")
done

status=0
for t in "${TESTS[@]}"; do
  filter=()
  excluded="$(left_out "$(basename "$t")")"
  if [ -n "$excluded" ]; then filter=("--gtest_filter=-$excluded"); fi
  timeout 900 wine "$BUILD/$t.exe" "${filter[@]}" >"$LOGS/$(basename "$t").txt" 2>&1 </dev/null 9>&-
  rc=$?
  cat "$LOGS/$(basename "$t").txt"
  if [ "$rc" -ne 0 ]; then
    echo "$t failed (exit $rc)"
    status=1
  fi
done
# The window's tests drive kestrane.exe on a display of their own; wine's processes end
# before the display does. The screenshot is kept in build-windows/.
if [ -f "$BUILD/test_windows_window.exe" ]; then
  t=test_windows_window
  if ! timeout 60 wineserver -w 9>&-; then wineserver -k 9>&-; fi
  (cd "$BUILD" && timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'wine test_windows_window.exe; rc=$?; timeout 60 wineserver -w; exit $rc' \
    >"$LOGS/$t.txt" 2>&1 </dev/null 9>&-)
  rc=$?
  cat "$LOGS/$t.txt"
  if [ "$rc" -ne 0 ]; then
    echo "$t failed (exit $rc)"
    status=1
  fi
fi
# Every process the tests started must end by itself; one left running keeps wine up.
if ! timeout 60 wineserver -w 9>&-; then
  echo "wine processes were left running after the tests"
  wineserver -k 9>&-
  status=1
fi
exit "$status"
