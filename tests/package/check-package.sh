#!/bin/sh
# Builds the Debian package from a build tree and checks it: lintian, the file list, the
# control fields, and the installed files (unpacked into a scratch root) at work.
#   check-package.sh <build dir> <scratch dir>
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work/cpack" >/dev/null)
deb=$(ls "$work"/cpack/zvl_*.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# lintian: no errors, no warnings left (what stays is overridden with a reason).
code=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 || code=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
[ $code -eq 0 ] || { echo "lintian: errors or warnings"; exit 1; }

# The control fields.
info=$(dpkg-deb --info "$deb")
field() { echo "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = zvl ]
[ "$(field Version)" = 1.0.0.0 ]
[ "$(field Section)" = math ]
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ]
echo "$(field Depends)" | grep -q "libqt6widgets6" || { echo "Depends lacks the Qt 6 widgets library: $(field Depends)"; exit 1; }
for f in fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fonts-comic-neue; do
    echo "$(field Depends)" | grep -q "$f" || { echo "Depends lacks $f"; exit 1; }
done

# The file list: exactly these files.
id=io.github.zvl.QuineMcCluskey
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/files"
{
    echo /usr/bin/zvl
    echo /usr/share/applications/$id.desktop
    echo /usr/share/doc/zvl/changelog.gz
    echo /usr/share/doc/zvl/copyright
    for s in 16 32 48 64 128 256; do echo /usr/share/icons/hicolor/${s}x${s}/apps/$id.png; done
    echo /usr/share/icons/hicolor/scalable/apps/$id.svg
    echo /usr/share/lintian/overrides/zvl
    echo /usr/share/man/man1/zvl.1.gz
    echo /usr/share/man/ru/man1/zvl.1.gz
    echo /usr/share/metainfo/$id.metainfo.xml
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files"

# Unpacked into a scratch root: the program starts and ends cleanly, the desktop files pass.
root="$work/root"
dpkg -x "$deb" "$root"
runtime="$work/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" timeout 10 "$root/usr/bin/zvl" &
pid=$!
sleep 2
kill -0 $pid || { echo "zvl ended at start-up"; exit 1; }
kill -TERM $pid  # closes the window as its close box does
code=0
wait $pid || code=$?
[ $code -eq 0 ] || { echo "zvl ended with status $code"; exit 1; }
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
gzip -t "$root/usr/share/man/man1/zvl.1.gz" "$root/usr/share/man/ru/man1/zvl.1.gz"
echo "package: ok"
