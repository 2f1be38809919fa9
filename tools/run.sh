#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick and starts it with the shipped data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then extra=(xvfb xauth); fi
"$root/tools/install-deps.sh" "${extra[@]}"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
program="$build/tarnwick/tarnwick"
if [ ! -x "$program" ]; then
  echo "Tarnwick is not there yet: the build has no $program."
  exit 1
fi
if [ ${#extra[@]} -gt 0 ]; then
  echo "No display found: Tarnwick runs on a virtual display (xvfb-run)."
  exec xvfb-run -a "$program"
fi
exec "$program"
