#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds into build/.
# Sourced by ./run and ./test; quiet and quick when everything is already there.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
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
  libgtest-dev libgmock-dev            # the tests
  libreoffice-writer                   # the office suite that replaces in .doc files (the GUI-
                                       #   capable one: the no-GUI build crashed on comments)
  libreoffice-dev                      # its UNO SDK: cppumaker, the C++ headers and libraries
  fonts-wqy-microhei                   # a CJK face, so every Chinese text is drawn
  fonts-dejavu-core                    # the fixed-width face of the results pane
  fonts-noto-core fonts-noto-mono      # a usual desktop's faces (Noto Sans Mono as monospace),
  fonts-noto-cjk                       #   so the tests see what a common setup draws with
  locales                              # localedef, for the zh_CN locales the window tests use
  xvfb xauth                           # a display for trying the window headless
  antiword                             # a second, independent .doc reader the tests check edits with
)

# The Windows console tool and its tests; without them only that part is skipped.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix           # cross-building it (posix threads: std::mutex)
  googletest                           # GoogleTest's sources, built for Windows
  wine wine64                          # running its tests against the stand-in Word
  locales                              # the Chinese locale that gives wine code page 936
)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
mapfile -t missing < <(missing_of "${PACKAGES[@]}")
mapfile -t missing_windows < <(missing_of "${WINDOWS_PACKAGES[@]}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]} + ${#missing_windows[@]})); then
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq || true
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ((${#missing_windows[@]})); then
  echo "Installing: ${missing_windows[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing_windows[@]}" >/dev/null ||
    echo "The Windows tools could not be installed; the Windows build and its tests are skipped"
fi
cd "$ROOT"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja >/dev/null
fi
# Show only what matters: warnings, errors and their context, not the progress lines.
set +e
cmake --build build -- -j"$(nproc)" | grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- '
status=${PIPESTATUS[0]}
set -e
exit "$status"

