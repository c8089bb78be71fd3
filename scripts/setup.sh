#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run Trevanto, when any is missing;
# packages given as arguments are needed too (scripts/setup-fuzz.sh and scripts/setup-windows.sh
# add those of their builds).
# Quick when everything is already there: it only asks dpkg.
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libbenchmark-dev libpugixml-dev libxml2-utils time
  "$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Faltan paquetes: ${missing[*]}" >&2
  echo "Instalelos como administrador con:" >&2
  echo "  sudo sh -c '$install_command'" >&2
  exit 1
fi

echo "Instalando: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
