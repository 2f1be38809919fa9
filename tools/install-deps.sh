#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, where missing.
# Usage: tools/install-deps.sh [extra-package...]
set -euo pipefail
packages=(build-essential cmake qt6-base-dev libpugixml-dev fonts-dejavu-core util-linux "$@")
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
