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
  fonts-wqy-microhei                   # a CJK face, so every Chinese text is drawn
  fonts-dejavu-core                    # the fixed-width face of the results pane
  fonts-noto-core fonts-noto-mono      # a usual desktop's faces (Noto Sans Mono as monospace),
  fonts-noto-cjk                       #   so the tests see what a common setup draws with
  locales                              # localedef, for the zh_CN locales the window tests use
  xvfb xauth                           # a display for trying the window headless
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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

