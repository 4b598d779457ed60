#!/usr/bin/env bash
# Installs what a purpose needs (Debian packages), then configures and builds into build/.
#   scripts/setup.sh window   what ./run needs: the window's build and its libraries and
#                             fonts; builds only the program (and what it links)
#   scripts/setup.sh package  the window's, and the tools that make and check the .deb
#   scripts/setup.sh [all]    everything ./test needs; builds everything
# Quiet and quick when everything is already there.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PURPOSE="${1:-all}"

# Building and running the window.
WINDOW_PACKAGES=(
  cmake ninja-build g++ pkg-config     # the build
  qt6-base-dev                         # the window, dialogs and notices
  qt6-translations-l10n                # Qt's own Chinese texts: "确定", the directory chooser
  libzip-dev                           # reading and rewriting .docx packages
  libdeflate-dev                       # fast whole-part inflation when reading them
  libisal-dev                          # fast deflation of the parts replacement rewrites
  libpugixml-dev                       # the XML inside them
  libgsf-1-dev                         # the OLE2 compound file that holds a .doc's streams
  libicu-dev                           # Unicode case folding for replacement
  libssl-dev                           # MD5 (libcrypto) for the record signature
  fonts-wqy-microhei                   # a CJK face, so every Chinese text is drawn
  fonts-dejavu-core                    # the fixed-width face of the results pane
)

# The office suite for the .doc files the built-in path does not replace; optional: without
# its SDK the program is built without that backend (cmake/office_sdk.cmake).
OFFICE_PACKAGES=(
  libreoffice-writer                   # the office (the GUI-capable one: the no-GUI build
                                       #   crashed on comments)
  libreoffice-dev                      # its UNO SDK: cppumaker, the C++ headers and libraries
)

# Making the Debian package and checking it (scripts/package.sh).
PACKAGING_PACKAGES=(
  dpkg-dev                             # dpkg-shlibdeps, dpkg-gencontrol
  librsvg2-bin                         # rsvg-convert: the icon's PNG from its SVG
  lintian                              # the package's checks
  desktop-file-utils                   # desktop-file-validate
)

# The tests.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev            # GoogleTest
  fonts-noto-core fonts-noto-mono      # a usual desktop's faces (Noto Sans Mono as monospace),
  fonts-noto-cjk                       #   so the tests see what a common setup draws with
  locales                              # localedef, for the zh_CN locales the window tests use
  xvfb xauth                           # a display for the package's window test
  x11-utils xdotool                    # finding that window on it
  libglib2.0-bin                       # gio launch: starting it through its desktop entry
  antiword                             # a second, independent .doc reader the tests check edits with
)

# The Windows tool and its tests; without them only that part is skipped.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix           # cross-building it (posix threads: std::mutex)
  libz-mingw-w64-dev                   # zlib for Windows, under the libzip built for it
  dpkg-dev                             # dpkg-source, which unpacks the libraries' Debian sources
  googletest                           # GoogleTest's sources, built for Windows
  wine wine64                          # running its tests against the stand-in Word
  locales                              # the Chinese locale that gives wine code page 936
)

# The fuzz targets ./test runs for 30 s each (scripts/fuzz.sh); without them only that part
# is skipped.
FUZZ_PACKAGES=(
  clang                                # the fuzz build (libFuzzer, the sanitizers)
  libclang-rt-dev                      # libFuzzer's and the sanitizers' runtime libraries
)

case "$PURPOSE" in
  window) needed=("${WINDOW_PACKAGES[@]}"); optional=() ;;
  package) needed=("${WINDOW_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"); optional=() ;;
  all)
    needed=("${WINDOW_PACKAGES[@]}" "${OFFICE_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    optional=("${WINDOWS_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}")
    ;;
  *) echo "usage: scripts/setup.sh [window|package|all]" >&2; exit 2 ;;
esac

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
mapfile -t missing < <(missing_of "${needed[@]}")
mapfile -t missing_optional < <(missing_of "${optional[@]}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]} + ${#missing_optional[@]})); then
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq || true
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The optional lists are not needed by this build (only by the Windows build and the fuzz
# build after it), so they are installed while it runs: most of an install is waiting for
# the download and the disk.
optional_install=""
if ((${#missing_optional[@]})); then
  echo "Installing, beside the build: ${missing_optional[*]}"
  {
    $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing_optional[@]}" >/dev/null ||
      echo "The Windows or fuzzing tools could not be installed; what needs them is skipped"
  } </dev/null &
  optional_install=$!
fi

cd "$ROOT"
# The window alone configures a new build/ without the tests; ./test turns them on (and
# looks for the office's SDK again) in a build/ that has them off.
if [ "$PURPOSE" = all ]; then
  if [ ! -f build/build.ninja ] || ! grep -q '^KESTRANE_TESTS:BOOL=ON' build/CMakeCache.txt ||
    grep -q '^KESTRANE_WITH_OFFICE_BUILT:INTERNAL=OFF' build/CMakeCache.txt; then
    cmake -S . -B build -G Ninja -DKESTRANE_TESTS=ON >/dev/null
  fi
  targets=()
else
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DKESTRANE_TESTS=OFF >/dev/null
  fi
  targets=(--target kestrane)
fi
# Show only what matters: warnings, errors and their context, not the progress lines.
set +e
cmake --build build "${targets[@]}" -- -j"$(nproc)" | grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- '
status=${PIPESTATUS[0]}
if [ -n "$optional_install" ]; then wait "$optional_install"; fi
set -e
exit "$status"
