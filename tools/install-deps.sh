#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, where missing.
# Usage: tools/install-deps.sh [extra-package...]
set -euo pipefail
# fonts-wine: the Tahoma the windows are laid out in (the program registers it where the system
# has no Tahoma). xvfb, openbox, xdotool, x11-utils: the tests of what only a window system shows
# run under an X server with a window manager. libxcb-cursor0: Qt's X11 platform needs it from
# Qt 6.5 on (Debian's libqt6gui6 names every other library that platform loads). util-linux:
# setpriv, which runs the tests that need file rights as an unprivileged user. libxcb1-dev: the
# window names that Qt leaves no way to clear (an empty title) are set through xcb.
packages=(build-essential cmake qt6-base-dev libpugixml-dev fonts-dejavu-core fonts-wine
          xvfb openbox xdotool x11-utils libxcb-cursor0 libxcb1-dev util-linux "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
