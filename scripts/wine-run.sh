#!/usr/bin/env bash
# Runs a Windows console program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENT...].
# PREFIX is the Wine prefix to use, created on first use. Wine's own debugging output is off,
# the prefix is created without the optional .NET and HTML engines, which nothing here needs,
# and Wine adds no menu entries to the desktop of the user.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "Uso: $0 PREFIJO_WINE PROGRAMA [ARGUMENTO...]" >&2
  exit 2
fi

prefix=$(realpath -m "$1")
shift

loader=/usr/lib/wine/wine64
if [ ! -x "$loader" ]; then
  echo "No se encuentra $loader: ejecute scripts/setup-windows.sh" >&2
  exit 2
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Creating a prefix takes some seconds and must happen once: programs started together (CTest
# runs tests in parallel) wait here for the first to finish it.
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$loader" wineboot --init >/dev/null 2>&1
      /usr/lib/wine/wineserver64 --wait
    fi
  ) 9>"$prefix.lock"
fi

exec "$loader" "$@"
