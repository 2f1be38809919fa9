#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# TW_SANITIZE=ON turns on the address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build-test"
[ "${TW_SANITIZE:-OFF}" = ON ] && build="$root/build-asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_SANITIZE="${TW_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
