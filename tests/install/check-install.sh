#!/bin/sh
# Installs the build into a scratch prefix and validates the desktop entry and metainfo.
set -eu
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.zvl.QuineMcCluskey
test -x "$prefix/bin/zvl"
test -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for s in 16 32 48 64 128 256; do test -f "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png"; done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
echo "install: ok"
