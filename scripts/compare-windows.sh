#!/usr/bin/env bash
# Converts the same inputs with the Linux executable and with Trevanto.exe under Wine, each run
# in a scratch folder of its own, and checks that both give the same exit code, the same output
# and the same temporary files, byte for byte. Standard output and standard error may differ
# only in their line ends: a Windows console program ends its lines with CR LF.
#
#   scripts/compare-windows.sh [LINUX_BUILD] [WINDOWS_BUILD]
#
# Both builds must exist (make build windows). The inputs are the shipped example and files of
# the input generator of the Linux build: 0, 1, 101 and 250 movements, one line per record;
# the same records as a single line of 1000-character records; a UTF-8 file with its mark; a
# file cut short before its tail record and one with a zero date, which fail and leave their
# temporary files.
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
linux_build=$(realpath "${1:-build}")
windows_build=$(realpath "${2:-build-windows}")

linux_exe=$linux_build/app/Trevanto
windows_exe=$windows_build/app/Trevanto.exe
generator=$linux_build/bench/generate_input
for required in "$linux_exe" "$windows_exe" "$generator"; do
  if [ ! -x "$required" ] && [ ! -f "$required" ]; then
    echo "Falta $required: construya antes con 'make build windows'" >&2
    exit 2
  fi
done

work=$windows_build/compare
rm -rf "$work"
mkdir -p "$work/inputs"
inputs=$work/inputs

# The records of a line-form file as one line: each record padded with blanks to 1000
# characters, no line ends at all.
single_line() {
  tr -d '\r' <"$1" | awk '{ printf "%-1000s", $0 }' >"$2"
}

cp examples/ejemplo.txt "$inputs/ejemplo.txt"
for movements in 0 1 101 250; do
  "$generator" "$movements" "$inputs/movimientos-$movements.txt"
done
for movements in 1 101; do
  single_line "$inputs/movimientos-$movements.txt" "$inputs/una-linea-$movements.txt"
done
{
  printf '\xEF\xBB\xBF'
  iconv -f CP1252 -t UTF-8 "$inputs/movimientos-101.txt"
} >"$inputs/utf8-101.txt"
head -n -1 "$inputs/movimientos-101.txt" >"$inputs/cortado-101.txt"
# The signing date of the 5th movement (columns 316 to 323) set to zeros: the run stops in its
# group and names the record.
awk '/^41/ && ++movement == 5 { $0 = substr($0, 1, 315) "00000000" substr($0, 324) } { print }' \
  "$inputs/movimientos-101.txt" >"$inputs/fecha-cero-101.txt"

# Runs one converter on one input inside its own folder: salida.xml, the temporary files, and
# what it wrote and returned.
convert() {
  local folder=$1 input=$2
  shift 2
  mkdir -p "$folder"
  local status=0
  (cd "$folder" && "$@" "$input" salida.xml >../"$(basename "$folder")".stdout \
    2>../"$(basename "$folder")".stderr) || status=$?
  echo "$status" >"$folder.status"
}

# Console text of Windows with its CR LF line ends read as LF.
linux_line_ends() {
  sed 's/\r$//' "$1"
}

passed=0
failed=0
for input in "$inputs"/*.txt; do
  name=$(basename "$input" .txt)
  linux=$work/linux/$name
  windows=$work/windows/$name
  convert "$linux" "$input" "$linux_exe"
  convert "$windows" "$input" "$root/scripts/wine-run.sh" "$windows_build/wine" "$windows_exe"
  problems=()
  cmp -s "$linux.status" "$windows.status" ||
    problems+=("codigo de salida $(cat "$linux.status") frente a $(cat "$windows.status")")
  diff -r "$linux" "$windows" >"$work/$name.diff" || problems+=("ficheros distintos ($work/$name.diff)")
  for stream in stdout stderr; do
    linux_line_ends "$windows.$stream" | cmp -s "$linux.$stream" - || problems+=("$stream distinto")
  done
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
    echo "igual: $name (codigo $(cat "$linux.status"))"
  else
    failed=$((failed + 1))
    echo "DISTINTO: $name: ${problems[*]}"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
