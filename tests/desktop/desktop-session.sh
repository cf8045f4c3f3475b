#!/usr/bin/env bash
# Runs a command inside a fresh X session as a user's desktop has it: Xvfb at 1366 x 768 with the
# openbox window manager, Qt on its xcb platform. Usage: desktop-session.sh <command> [args...]
# Needs xvfb, openbox, xdotool and x11-utils (scripts/setup.sh installs them).
set -euo pipefail
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 1; }
done

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$displayfile"
}
trap cleanup EXIT

# Waits up to ten seconds for a condition.
wait_for() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
wait_for test -s "$displayfile"
export DISPLAY=":$(head -n 1 "$displayfile")"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is running once it has announced itself on the root window.
wait_for bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'

export QT_QPA_PLATFORM=xcb
"$@"
