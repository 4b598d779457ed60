#!/usr/bin/env bash
# Builds the libraries the Windows program needs and Debian ships no mingw-w64 build of —
# libzip, pugixml and libdeflate — from Debian's own source packages, static, with the
# mingw-w64 toolchain, into build-windows/libraries/ (once per build tree; kept after).
# zlib comes built, from libz-mingw-w64-dev.
#
# The sources come through `apt-get source` with a sources list of our own (a deb-src entry
# for this Debian release) and lists, cache and downloads below build-windows/apt/, so the
# machine's own apt configuration and lists stay as they are. Exits non-zero with a line
# saying why when the sources cannot be had.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-windows"
PREFIX="$BUILD/libraries"
WORK="$BUILD/library-sources"
APT="$BUILD/apt"
PACKAGES=(libzip pugixml libdeflate)
STAMP="$PREFIX/built"

if [ -f "$STAMP" ]; then exit 0; fi
CC=x86_64-w64-mingw32-gcc-posix
CXX=x86_64-w64-mingw32-g++-posix
AR=x86_64-w64-mingw32-ar
if ! command -v "$CXX" >/dev/null 2>&1; then
  echo "Windows libraries not built: the cross compiler $CXX is not installed" >&2
  exit 1
fi
if [ ! -f /usr/x86_64-w64-mingw32/lib/libz.a ]; then
  echo "Windows libraries not built: zlib for mingw-w64 (libz-mingw-w64-dev) is not installed" >&2
  exit 1
fi

# The release this machine runs; its sources are the ones Debian built its own packages from.
. /etc/os-release
RELEASE="${VERSION_CODENAME:-}"
if [ -z "$RELEASE" ]; then
  echo "Windows libraries not built: /etc/os-release names no Debian release" >&2
  exit 1
fi
MIRROR="${KESTRANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/etc/preferences.d" "$WORK" "$PREFIX"
cat >"$APT/etc/sources.list" <<EOF
deb-src $MIRROR $RELEASE main
deb-src $MIRROR $RELEASE-updates main
EOF
APT_OPTIONS=(
  -o Dir::Etc::sourcelist="$APT/etc/sources.list"
  -o Dir::Etc::sourceparts=-
  -o Dir::Etc::preferencesparts="$APT/etc/preferences.d"
  -o Dir::State::Lists="$APT/lists"
  -o Dir::Cache="$APT/cache"
  -o APT::Get::List-Cleanup=0
  # The private folders belong to whoever runs this; apt's download user may not write them.
  -o APT::Sandbox::User="$(id -un)"
  -o Debug::NoLocking=1
)

source_dir() { find "$WORK" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }
have_sources() {
  local p
  for p in "${PACKAGES[@]}"; do [ -n "$(source_dir "$p")" ] || return 1; done
}
if ! have_sources; then
  echo "Fetching the sources of ${PACKAGES[*]} ($RELEASE)"
  if ! apt-get "${APT_OPTIONS[@]}" update -qq >"$APT/update.log" 2>&1 ||
     grep -q '^[EW]:' "$APT/update.log"; then
    cat "$APT/update.log" >&2
    echo "Windows libraries not built: the source package lists of $RELEASE could not be fetched from $MIRROR" >&2
    exit 1
  fi
  rm -rf "$WORK"
  mkdir -p "$WORK"
  if ! (cd "$WORK" && apt-get "${APT_OPTIONS[@]}" source -qq "${PACKAGES[@]}" >"$APT/source.log" 2>&1); then
    cat "$APT/source.log" >&2
    echo "Windows libraries not built: the source packages ${PACKAGES[*]} could not be had from $MIRROR" >&2
    exit 1
  fi
fi

JOBS="$(nproc)"
cmake_static() {  # NAME SOURCE-DIR CMAKE-OPTIONS...
  local name="$1" src="$2"
  shift 2
  echo "Building $name for Windows"
  cmake -S "$src" -B "$WORK/build-$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="/usr/x86_64-w64-mingw32;$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.log" 2>&1 &&
    cmake --build "$WORK/build-$name" -j"$JOBS" >>"$WORK/$name.log" 2>&1 &&
    cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 || {
    tail -n 40 "$WORK/$name.log" >&2
    echo "Windows libraries not built: $name failed to build (log: $WORK/$name.log)" >&2
    exit 1
  }
}

cmake_static pugixml "$(source_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
# Only deflate: the other methods, zip encryption's crypto back ends, tools, tests and
# examples are neither needed nor built.
cmake_static libzip "$(source_dir libzip)" \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include

# libdeflate's own makefile (this version has no cmake build): the static library only.
src="$(source_dir libdeflate)"
echo "Building libdeflate for Windows"
if ! make -C "$src" -j"$JOBS" CC="$CC" AR="$AR" CFLAGS=-O2 libdeflatestatic.lib >"$WORK/libdeflate.log" 2>&1; then
  tail -n 40 "$WORK/libdeflate.log" >&2
  echo "Windows libraries not built: libdeflate failed to build (log: $WORK/libdeflate.log)" >&2
  exit 1
fi
mkdir -p "$PREFIX/lib" "$PREFIX/include"
cp "$src/libdeflatestatic.lib" "$PREFIX/lib/libdeflate.a"
cp "$src/libdeflate.h" "$PREFIX/include/"

for p in "${PACKAGES[@]}"; do
  basename "$(source_dir "$p")"
done >"$STAMP"
echo "Windows libraries built: $(tr '\n' ' ' <"$STAMP")"
