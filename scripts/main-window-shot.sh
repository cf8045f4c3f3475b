#!/usr/bin/env bash
# Makes the README's picture of the main window, docs/vuxdemo.png: the real program in a virtual
# display (screenshot.sh), cut to the window, which sits at the display's top left corner.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "convert is missing: apt-get install imagemagick" >&2; exit 1; }
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
scripts/screenshot.sh vuxdemo "$shot" 3 >/dev/null
convert "$shot" -crop 963x527+0+0 +repage docs/vuxdemo.png
echo docs/vuxdemo.png
