#!/usr/bin/env bash
# The Debian package on this machine: builds it (scripts/package.sh, lintian included),
# installs it, checks its desktop entry, starts the program through that entry under Xvfb
# as a desktop's menu would and sees its window, in the user's home folder, then removes
# the package and checks that none of its files is left. Exits 77 (skipped) where it may
# not install packages, or where a kestrane package was installed before it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then echo "skipped: installing packages needs root or sudo"; exit 77; fi
  SUDO="sudo -n"
fi
# One package test on the machine at a time: the package is the machine's, not the tree's.
# The lock is a file of the machine's lock folder (/tmp where there is none).
LOCKS=/run/lock
if [ ! -d "$LOCKS" ] || [ ! -w "$LOCKS" ]; then LOCKS=/tmp; fi
exec 9>"$LOCKS/kestrane-package-test.lock"
flock 9
if dpkg-query -W -f='${Status}' kestrane 2>/dev/null | grep -q "install ok installed"; then
  echo "skipped: a kestrane package is installed already and is left as it is"
  exit 77
fi

"$ROOT/scripts/package.sh"
DEB="$(ls -t "$ROOT"/build/kestrane_*_"$(dpkg --print-architecture)".deb | head -n 1)"
APT=($SUDO apt-get -o DPkg::Lock::Timeout=900 -y -qq)
export DEBIAN_FRONTEND=noninteractive

WORK="$(mktemp -d /tmp/kestrane-package-test.XXXXXX)"
cleanup() {
  if [ -n "${PID:-}" ]; then kill "$PID" 2>/dev/null || true; fi
  if dpkg-query -W -f='${Status}' kestrane 2>/dev/null | grep -q "install ok installed"; then
    "${APT[@]}" purge kestrane >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

"${APT[@]}" install --no-install-recommends "$DEB" >/dev/null || fail "the package did not install"
mapfile -t FILES < <(dpkg -L kestrane | while read -r f; do [ -d "$f" ] || echo "$f"; done)
[ "$(command -v kestrane)" = /usr/bin/kestrane ] || fail "kestrane is not /usr/bin/kestrane"
ENTRY=/usr/share/applications/kestrane.desktop
desktop-file-validate "$ENTRY" || fail "the desktop entry does not validate"
for key in '^Name=Kestrane$' '^Name\[zh_CN\]=.' '^Comment\[zh_CN\]=.' '^Categories=(.*;)?Office;' '^Icon=kestrane$'; do
  grep -Eq "$key" "$ENTRY" || fail "the desktop entry has no line matching $key"
done
for icon in /usr/share/icons/hicolor/scalable/apps/kestrane.svg /usr/share/icons/hicolor/256x256/apps/kestrane.png; do
  [ -s "$icon" ] || fail "no icon $icon"
done
# The PNG's header: 256 by 256 pixels.
[ "$(od -An -tx1 -j16 -N8 /usr/share/icons/hicolor/256x256/apps/kestrane.png | tr -d ' \n')" = 0000010000000100 ] ||
  fail "the PNG icon is not 256 px square"

# Started through the entry (GLib's launcher, as a desktop's menu does) from elsewhere: the
# program runs in the home folder, where record.txt is saved.
mkdir -p "$WORK/home" "$WORK/elsewhere"
cat > "$WORK/launch.sh" <<'INNER'
#!/usr/bin/env bash
set -u
cd "$WORK/elsewhere"
gio launch "$ENTRY" || exit 1
WINDOW="$(xdotool search --sync --onlyvisible --name '^Kestrane V1\.0' | head -n 1)"
pid="$(xdotool getwindowpid "$WINDOW")"
echo "pid $pid"
echo "cwd $(readlink "/proc/$pid/cwd")"
echo "exe $(readlink "/proc/$pid/exe")"
xwininfo -id "$WINDOW" | grep -E 'Map State|Width|Height'
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
INNER
chmod +x "$WORK/launch.sh"
export WORK ENTRY
# On the X display, as on a desktop (./test has Qt draw offscreen for the other tests).
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Qt's runtime folder in the test's own folder too, not /tmp/runtime-USER.
mkdir -m 700 "$WORK/runtime"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$WORK/launch.sh" > "$WORK/launch.log" 2>&1 ||
  { cat "$WORK/launch.log"; fail "the window did not appear"; }
cat "$WORK/launch.log"
grep -qx "cwd $WORK/home" "$WORK/launch.log" || fail "the program did not start in the home folder"
grep -qx "exe /usr/bin/kestrane" "$WORK/launch.log" || fail "not the packaged program"
grep -q "Map State: IsViewable" "$WORK/launch.log" || fail "the window is not mapped"
grep -q "Width: 1080" "$WORK/launch.log" && grep -q "Height: 700" "$WORK/launch.log" || fail "the window is not 1080 x 700"

"${APT[@]}" purge kestrane >/dev/null || fail "the package did not remove"
if dpkg-query -W -f='${Status}' kestrane 2>/dev/null | grep -q "installed"; then fail "still installed"; fi
for f in "${FILES[@]}"; do [ ! -e "$f" ] || fail "left behind: $f"; done
echo "package ${DEB##*/}: installed, started, removed; ${#FILES[@]} files, none left"
