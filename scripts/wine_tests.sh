#!/usr/bin/env bash
# Runs the cross-built Windows tests and the platform-neutral test programs under wine, each
# part in a private prefix of its own below build-windows/, made once (wineboot) and kept:
#   scripts/wine_tests.sh programs   the Windows tests and the neutral programs
#                                    (prefix build-windows/wineprefix)
#   scripts/wine_tests.sh window     the window's tests, on a display of their own
#                                    (prefix build-windows/wineprefix-window)
#   scripts/wine_tests.sh [all]      both, one after the other
# ctest runs the two parts side by side (each registers its own stand-in servers, so they
# must not share a prefix). Wine's output goes to files, never to a pipe: the services it
# starts inherit pipe handles and would hold them open. Exits 77 (skipped) when wine or the
# cross-built tests are missing.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-windows"
PART="${1:-all}"
case "$PART" in
  all) "$0" programs; first=$?; "$0" window; second=$?
       if [ "$first" -eq 77 ] && [ "$second" -eq 77 ]; then exit 77; fi
       if [ "$first" -ne 0 ] && [ "$first" -ne 77 ]; then exit "$first"; fi
       if [ "$second" -ne 0 ] && [ "$second" -ne 77 ]; then exit "$second"; fi
       exit 0 ;;
  programs) PREFIX_NAME=wineprefix ;;
  window) PREFIX_NAME=wineprefix-window ;;
  *) echo "usage: scripts/wine_tests.sh [programs|window|all]" >&2; exit 2 ;;
esac
TESTS=(test_windows_platform test_windows_com)
if ! command -v wine >/dev/null 2>&1 || [ ! -f "$BUILD/${TESTS[-1]}.exe" ]; then
  echo "Windows tests skipped: wine or the cross-built tests are not there"
  exit 77
fi
if [ "$PART" = window ] && [ ! -f "$BUILD/test_windows_window.exe" ]; then
  echo "Windows window tests skipped: build-windows/test_windows_window.exe is not there"
  exit 77
fi

export WINEPREFIX="$BUILD/$PREFIX_NAME" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
exec 9>"$WINEPREFIX.lock"
flock 9

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the wine prefix $PREFIX_NAME (once)"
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
if [ "$PART" = window ]; then TESTS=(); fi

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
if [ "$PART" = window ]; then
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
