#!/usr/bin/env bash
# Runs a command on a display of its own: a new X server (Xvfb, on a display number that it picks
# free) with a window manager (openbox), on Qt's X11 platform. Both end with the command.
#   with-window-manager.sh command [argument...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xprop xwininfo xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: tools/install-deps.sh installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
mkdir -m 700 "$work/home" "$work/runtime"
xvfb=
wm=
stop_display() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  wm=
  xvfb=
}
trap 'stop_display; rm -rf "$work"' EXIT

# Waits up to 20 s for a condition.
wait_for() {
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  if ! wait_for test -s "$work/display"; then
    echo "The X server did not start." >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
  wm=$!
  if ! wait_for wm_ready; then
    echo "The window manager did not start on $DISPLAY." >&2
    return 1
  fi
}

# A display that another program on the machine upsets while it starts is started once more.
for attempt in 1 2 3; do
  if start_display; then break; fi
  cat "$work/xvfb.log" "$work/openbox.log" >&2
  stop_display
  [ "$attempt" = 3 ] && exit 1
done

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
"$@"
