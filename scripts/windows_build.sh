#!/usr/bin/env bash
# Cross-builds every library for Windows, the console tool (build-windows/kestrane-bench.exe),
# the stand-in word processor and the Windows tests with mingw-w64, when the cross compiler
# is there; without it, says so in one line and builds nothing. The libraries Debian has no
# mingw-w64 build of are built first from its source packages (scripts/windows_libraries.sh).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "Windows build skipped: the cross compiler x86_64-w64-mingw32-g++-posix is not installed"
  exit 0
fi

cd "$ROOT"
"$ROOT/scripts/windows_libraries.sh"
if [ ! -f build-windows/build.ninja ]; then
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
fi
set +e
cmake --build build-windows -- -j"$(nproc)" | grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- '
status=${PIPESTATUS[0]}
set -e
exit "$status"
