#!/usr/bin/env bash
# Runs one command on a desktop of its own: an Xvfb server on a display nobody holds, openbox as
# its window manager, and Qt's X11 platform. Used by the tests of what only a real window system
# decides (stacking, focus, the keys' texts, the frame's buttons). Exits with the command's code.
# With --no-window-manager first, the desktop has the X server alone.
set -u
window_manager=1
if [ "${1:-}" = --no-window-manager ]; then
  window_manager=0
  shift
fi
tmp=$(mktemp -d)
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 200; i++)); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
  echo "rundesktop: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$tmp/display")"

if [ "$window_manager" = 0 ]; then
  export QT_QPA_PLATFORM=xcb
  "$@"
  exit $?
fi

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it has named its check window on the root.
for ((i = 0; i < 200; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "rundesktop: openbox did not start" >&2
  cat "$tmp/openbox.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
exit $?
