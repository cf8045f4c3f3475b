#!/usr/bin/env bash
# Makes the README's pictures from the real programs on a desktop as a user has it (Xvfb at
# 1366 x 768 with the openbox window manager, tests/desktop/desktop-session.sh): the main window's
# two pages, a drop-down list open at its cell, and the component gallery. Writes them to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=$(scripts/build.sh vuxdemo vuxgallery vux_demo_db | tail -n 1)
exec tests/desktop/desktop-session.sh bash -c '
set -euo pipefail
bin=$1
# Waits up to ten seconds for a condition.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
# The screen, once the pixels have stopped changing (the program has painted).
shot() {
  local previous="" now
  for _ in $(seq 50); do
    now=$(import -window root rgb:- | md5sum)
    [ "$now" = "$previous" ] && break
    previous=$now
    sleep 0.2
  done
  import -window root "$1"
}
# Clicks at a point of the window's client area.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
}

"$bin/vuxdemo" & program=$!
wait_for xdotool search --onlyvisible --name "^Form1$"
window=$(xdotool search --onlyvisible --name "^Form1$" | head -n 1)
xdotool mousemove 1300 700
shot docs/vuxdemo.png
click 420 355   # the field cell of the first criteria row drops its list
wait_for xdotool search --onlyvisible --name "^Pick$"
shot docs/vuxdemo-dropdown.png
xdotool key Escape
click 80 12     # the tab "Queries"
xdotool mousemove 1300 700
shot docs/vuxdemo-queries.png
kill "$program"

"$bin/vuxgallery" & program=$!
wait_for xdotool search --onlyvisible --name "^vux component gallery$"
xdotool mousemove 1300 760
shot docs/gallery.png
kill "$program"
' _ "$dir/bin"
