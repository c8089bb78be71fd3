#!/usr/bin/env bash
# Whole conversions of generated input files, measured against the copy floor: for each file,
# the median time of several conversions and of as many copies of the same file with `cp`,
# taken in turns so that the load of the machine weighs on both alike.
#
#   bench/run_benchmark.sh [opciones] [carpeta_de_build]
#     --sizes "20000 100000"   realistic files of these numbers of movements
#     --holders 250000         one movement with this many final holders (0: none)
#     --runs 5                 conversions and copies per file
#     --memory-mb 1024         virtual memory limit of each conversion (0: none)
#     --timeout 120            time limit of each conversion, in seconds (0: none)
#
# The build folder (default: build) must hold a Release build of Trevanto and generate_input.
# Inputs are generated once into <build>/bench-run and kept while the generator is unchanged.
# A conversion that fails, or goes past a limit, is shown as a failure in its row and not
# repeated.
set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C

sizes="20000 100000"
holders=250000
runs=5
memory_mb=1024
timeout_s=120
build=build

fail() {
  echo "run_benchmark: $*" >&2
  exit 1
}

while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift 2 ;;
    --holders) holders="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --memory-mb) memory_mb="$2"; shift 2 ;;
    --timeout) timeout_s="$2"; shift 2 ;;
    -*) fail "opcion desconocida: $1" ;;
    *) build="$1"; shift ;;
  esac
done

for number in $sizes $holders $runs $memory_mb $timeout_s; do
  [[ "$number" =~ ^[0-9]+$ ]] || fail "no es un numero: $number"
done
[ "$runs" -ge 1 ] || fail "--runs debe ser al menos 1"

build=$(cd "$build" 2>/dev/null && pwd) || fail "no existe la carpeta de build"
converter="$build/app/Trevanto"
generator="$build/bench/generate_input"
if [ ! -x "$converter" ] || [ ! -x "$generator" ]; then
  fail "falta Trevanto o generate_input en $build"
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$build_type" = Release ] || fail "$build es un build '$build_type'; hace falta Release"
[ -x /usr/bin/time ] || fail "falta /usr/bin/time (paquete time; scripts/setup.sh lo instala)"

scratch="$build/bench-run"
workdir="$scratch/run"  # the converter writes its temporary files into the current folder
copy="$scratch/copia.txt"
output="$scratch/salida.xml"
mkdir -p "$workdir"

# Writes the input file for `kind` (movimientos or titulares) and `count`, unless a file made
# by the current generator is already there; prints its path.
input_file() {
  local kind=$1 count=$2
  local file="$scratch/${kind}_${count}.txt"
  if [ ! -s "$file" ] || [ "$generator" -nt "$file" ]; then
    echo "generando $file" >&2
    if [ "$kind" = titulares ]; then
      "$generator" --holders "$count" "$file.parcial"
    else
      "$generator" "$count" "$file.parcial"
    fi
    mv "$file.parcial" "$file"
  fi
  echo "$file"
}

now_us() {
  echo "${EPOCHREALTIME/./}"
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Copies `input` once; sets copy_us.
time_copy() {
  local input=$1 start
  rm -f "$copy"
  start=$(now_us)
  cp "$input" "$copy"
  copy_us=$(($(now_us) - start))
}

# Converts `input` once under the limits; sets convert_us and peak_kb, and failure to the
# reason when the run did not end with "OK".
time_conversion() {
  local input=$1 start status
  rm -f "$output"
  start=$(now_us)
  status=0
  (
    cd "$workdir"
    if [ "$memory_mb" -gt 0 ]; then
      ulimit -v $((memory_mb * 1024))
    fi
    exec /usr/bin/time -f %M -o "$scratch/rss" \
      timeout "$timeout_s" "$converter" "$input" "$output" >"$scratch/stdout" 2>"$scratch/stderr"
  ) || status=$?
  convert_us=$(($(now_us) - start))
  peak_kb=$(tail -n 1 "$scratch/rss")
  failure=""
  if [ "$status" -eq 124 ]; then
    failure="mas de $timeout_s s"
  elif [ "$status" -ne 0 ] || [ "$(tail -n 1 "$scratch/stdout")" != OK ]; then
    failure="codigo $status, $(tail -n 1 "$scratch/stderr")"
    if [ "$memory_mb" -gt 0 ]; then
      failure+="; limite de memoria virtual $memory_mb MB"
    fi
  fi
}

# Measures one input file and prints its row.
measure() {
  local label=$1 movements=$2 input=$3
  local bytes copies=() conversions=() peak=0 round
  bytes=$(stat -c %s "$input")
  failure=""
  for ((round = 1; round <= runs; round++)); do
    echo "midiendo $label: ronda $round de $runs" >&2
    time_copy "$input"
    copies+=("$copy_us")
    time_conversion "$input"
    if [ -n "$failure" ]; then
      break
    fi
    conversions+=("$convert_us")
    peak=$((peak_kb > peak ? peak_kb : peak))
  done
  rm -f "$copy" "$output"

  local copy_s mb
  copy_s=$(awk -v us="$(median "${copies[@]}")" 'BEGIN { print us / 1e6 }')
  mb=$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')
  if [ -n "$failure" ]; then
    printf '%-26s %11d %9.1f  FALLO tras %.1f s, RSS %.0f MB: %s; cp %.3f s\n' "$label" \
      "$movements" "$mb" "$(awk -v us="$convert_us" 'BEGIN { print us / 1e6 }')" \
      "$(awk -v kb="$peak_kb" 'BEGIN { print kb / 1024 }')" "$failure" "$copy_s"
    return
  fi
  awk -v label="$label" -v n="$movements" -v mb="$mb" -v us="$(median "${conversions[@]}")" \
    -v kb="$peak" -v cp="$copy_s" 'BEGIN {
      s = us / 1e6
      rate = sprintf(n / s < 100 ? "%.2f" : "%.0f", n / s)
      printf "%-26s %11d %9.1f %9.2f %11s %8.1f %9.1f %8.3f %8.1f\n",
        label, n, mb, s, rate, mb / s, kb / 1024, cp, s / cp
    }'
}

echo "Trevanto $(git -C "$(dirname "$0")" rev-parse --short HEAD 2>/dev/null || echo '?'), build $build_type," \
  "$runs rondas, $(nproc) nucleos, carga $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Tiempos: medianas de $runs rondas; RSS: el mayor pico. Cada ronda copia el fichero con cp"\
  "y luego lo convierte."
printf '%-26s %11s %9s %9s %11s %8s %9s %8s %8s\n' fichero movimientos "MB" s "mov/s" \
  "MB/s" "RSS MB" "cp s" "conv/cp"
for count in $sizes; do
  input=$(input_file movimientos "$count")
  measure "$count movimientos" "$count" "$input"
done
if [ "$holders" -gt 0 ]; then
  input=$(input_file titulares "$holders")
  measure "1 mov. y $holders titulares" 1 "$input"
fi
echo "Carga al terminar: $(cut -d' ' -f1-3 /proc/loadavg)"
