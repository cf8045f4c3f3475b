#!/usr/bin/env bash
# Takes a screenshot of one of the programs in a virtual display: screenshot.sh <program> <png>
# [seconds to wait]. Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?program name, for example vuxgallery}
out=${2:?output png}
wait=${3:-3}
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb imagemagick" >&2; exit 1; }
done
dir=$(scripts/build.sh "$program" | tail -n 1)
out=$(realpath -m "$out")
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1" & pid=$!
  sleep "$2"
  import -window root "$3"
  kill "$pid"' _ "$dir/bin/$program" "$wait" "$out"
echo "$out"
