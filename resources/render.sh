#!/bin/sh
# Renders the pictures drawn as SVG to the PNG and JPEG files the program carries.
# Run after changing an SVG; commit both. Installs its two tools if they are missing.
set -eu
cd "$(dirname "$0")"
for p in librsvg2-bin imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { apt-get update -qq && apt-get install -y -qq --no-install-recommends "$p"; }
done
for g in new minimise about enter solution sheets save open; do
    rsvg-convert -w 32 -h 32 glyphs/$g.svg -o glyphs/$g.png
done
for s in 16 32 48 64 128 256; do
    rsvg-convert -w $s -h $s icons/zvl.svg -o icons/zvl-$s.png
done
cp icons/zvl-32.png icons/zvl.png
rsvg-convert -w 285 -h 115 images/banner.svg -o /tmp/zvl-banner.png
convert /tmp/zvl-banner.png -quality 92 images/banner.jpg
rm -f /tmp/zvl-banner.png
