#!/usr/bin/env bash
# Makes the README's pictures from the real programs on a desktop as a user has it (Xvfb at
# 1366 x 768 with the openbox window manager, tests/desktop/desktop-session.sh): the main window's
# two pages, a drop-down list open at its cell, and the component gallery. Writes them to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${VUX_SHOTS_BIN:-}" ]; then
  scripts/setup.sh
  dir=$(scripts/build.sh vuxdemo vuxgallery | tail -n 1)
  VUX_SHOTS_BIN="$PWD/$dir/bin" exec tests/desktop/desktop-session.sh "$0"
fi

# Inside the session from here on.
bin=$VUX_SHOTS_BIN
# Waits up to ten seconds for a condition.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
# The screen, once its pixels have stopped changing (the program has painted).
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
# Clicks at a point of the window's client area, where the X server shows it.
click() {
  local x y
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  xdotool mousemove --sync $((x + $1)) $((y + $2)) click 1
}
windows_of() { xdotool search --onlyvisible --pid "$1" | wc -l; }

"$bin/vuxdemo" & program=$!
wait_for xdotool search --onlyvisible --name "^Form1$"
window=$(xdotool search --onlyvisible --name "^Form1$" | head -n 1)
xdotool mousemove 1300 700
shot docs/vuxdemo.png
click 420 355   # the field cell of the first criteria row drops its list
wait_for test "$(windows_of "$program")" -ge 2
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
