#!/usr/bin/env bash
# Builds the Debian package build/kestrane_<version>_<arch>.deb from build/kestrane and
# checks it with lintian (any error fails). The version is the project's (CMakeLists.txt);
# the library dependencies are computed by dpkg-shlibdeps.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh" package
cd "$ROOT"

VERSION="$(sed -n 's/^project(kestrane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
ARCH="$(dpkg --print-architecture)"
DEB="build/kestrane_${VERSION}_${ARCH}.deb"
MAINTAINER="Kestrane developers <kestrane@example.org>"
WORK="build/package"
STAGE="$WORK/kestrane"
rm -rf "$WORK"
mkdir -p "$STAGE/DEBIAN"

install -D -m 755 build/kestrane "$STAGE/usr/bin/kestrane"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$STAGE/usr/bin/kestrane"
install -D -m 644 packaging/kestrane.desktop "$STAGE/usr/share/applications/kestrane.desktop"
install -D -m 644 packaging/kestrane.svg "$STAGE/usr/share/icons/hicolor/scalable/apps/kestrane.svg"
mkdir -p "$STAGE/usr/share/icons/hicolor/256x256/apps"
rsvg-convert -w 256 -h 256 packaging/kestrane.svg -o "$STAGE/usr/share/icons/hicolor/256x256/apps/kestrane.png"
chmod 644 "$STAGE/usr/share/icons/hicolor/256x256/apps/kestrane.png"
install -D -m 644 packaging/kestrane.1 "$STAGE/usr/share/man/man1/kestrane.1"
gzip -9n "$STAGE/usr/share/man/man1/kestrane.1"
install -D -m 644 packaging/copyright "$STAGE/usr/share/doc/kestrane/copyright"
DATE="$(date -R -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")"
printf 'kestrane (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
  "$VERSION" "$VERSION" "$MAINTAINER" "$DATE" | gzip -9n > "$STAGE/usr/share/doc/kestrane/changelog.gz"
chmod 644 "$STAGE/usr/share/doc/kestrane/changelog.gz"

# dpkg-shlibdeps reads the package's name from a source tree's debian/control.
mkdir -p "$WORK/source/debian"
printf 'Source: kestrane\n\nPackage: kestrane\nArchitecture: any\n' > "$WORK/source/debian/control"
SHLIBS="$(cd "$WORK/source" && dpkg-shlibdeps -O "$ROOT/$STAGE/usr/bin/kestrane" | sed -n 's/^shlibs:Depends=//p')"

# Beside the libraries: Qt's Chinese texts, a Chinese face and the pane's fixed-width one.
DEPENDS="$SHLIBS, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk, fonts-dejavu-core | fonts-noto-mono"
RECOMMENDS=""
# ldd's whole output first: with pipefail, grep -q stopping early can fail the pipe.
LINKED="$(ldd build/kestrane)"
if grep -q libuno_ <<<"$LINKED"; then
  # The office suite takes the .doc files the built-in path does not replace.
  RECOMMENDS="Recommends: libreoffice-writer"
  # The UNO libraries load theirs from the office's program folder, so the program must
  # find them there too (through the symbolic links in the library folder they would not).
  install -D -m 644 packaging/lintian-overrides "$STAGE/usr/share/lintian/overrides/kestrane"
fi
SIZE="$(du -k -s --exclude=DEBIAN "$STAGE" | cut -f1)"
{
  echo "Package: kestrane"
  echo "Version: $VERSION"
  echo "Architecture: $ARCH"
  echo "Maintainer: $MAINTAINER"
  echo "Installed-Size: $SIZE"
  echo "Depends: $DEPENDS"
  [ -n "$RECOMMENDS" ] && echo "$RECOMMENDS"
  echo "Section: editors"
  echo "Priority: optional"
  echo "Description: batch text replacement in Word documents"
  echo " Kestrane lists every .docx and .doc file below a folder, replaces several"
  echo " texts at once in the page header, footer and body of all of them, reports"
  echo " which paragraphs hold given keywords, and appends the results to record.txt."
  echo " Its window is in Chinese."
} > "$STAGE/DEBIAN/control"

dpkg-deb --root-owner-group -Zxz --build "$STAGE" "$DEB" >/dev/null
echo "Built $DEB"
# lintian leaves files of its own in TMPDIR; they stay below the package's work folder.
mkdir -p "$WORK/lintian-tmp"
TMPDIR="$ROOT/$WORK/lintian-tmp" lintian --fail-on error --suppress-tags-from-file /dev/null "$DEB"
