#!/bin/sh
# Installs, through Debian's packages, whatever the build, the program and the tests need
# and the machine does not have yet. Run as root. Safe to run again.
set -eu

PKGS="build-essential cmake ninja-build pkg-config
python3
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-qpa-plugins
libgl-dev
googletest libgtest-dev libbenchmark-dev poppler-utils
libglpk-dev
fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fonts-comic-neue
xvfb xauth openbox xdotool wmctrl x11-utils
desktop-file-utils appstream
dpkg-dev lintian
poppler-utils
clang libclang-rt-14-dev
texlive-latex-recommended texlive-lang-cyrillic texlive-pictures cm-super librsvg2-bin"

missing=""
for p in $PKGS; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "install-deps: installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
else
    echo "install-deps: nothing missing"
fi
