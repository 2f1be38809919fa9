#!/usr/bin/env bash
# Installs what is missing, builds both programs and starts one with the shipped data:
#   tools/run.sh [tarnwick|tarnholm]     (Tarnwick, the editor, by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:-tarnwick}
case "$name" in
  tarnwick|Tarnwick) name=tarnwick ;;
  tarnholm|Tarnholm) name=tarnholm ;;
  *) echo "usage: $0 [tarnwick|tarnholm]" >&2; exit 2 ;;
esac
extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then extra=(xvfb xauth); fi
"$root/tools/install-deps.sh" "${extra[@]}"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
program="$build/$name/$name"
if [ ! -x "$program" ]; then
  echo "The build has no $program."
  exit 1
fi
# The program folder holds the sample builds: Tarnwick lists them at its first start, and
# Tarnholm's list shows them too, since it starts from its own folder.
cd "$build/$name"
if [ ${#extra[@]} -gt 0 ]; then
  echo "No display found: $name runs on a virtual display (xvfb-run)."
  exec xvfb-run -a "$program"
fi
exec "$program"
