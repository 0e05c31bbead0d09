#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing and we are root.
# ccache is optional: installed along with missing required packages when it is available,
# used by the build when present, never needed.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libpugixml-dev libbenchmark-dev)
optional=(ccache)
isMissing() { ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  if isMissing "$p"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
    for p in "${optional[@]}"; do
      if isMissing "$p"; then
        apt-get install -y -qq "$p" >/dev/null 2>&1 || echo "Optional package $p not installed; building without it."
      fi
    done
  else
    echo "Missing Debian packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
fi
