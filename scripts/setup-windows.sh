#!/usr/bin/env bash
# Prepares the Windows cross build: installs the Debian packages it needs when any is missing
# (the MinGW-w64 cross compiler, Wine to run the result, the GoogleTest sources) and fetches
# the pugixml sources once from Debian's own source package into build-deps/, which git
# ignores. Quick when everything is already there: it only asks dpkg and looks for a file.
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(dpkg-dev g++-mingw-w64-x86-64-posix wine64 googletest)
deps_folder=build-deps
pugixml_folder="$deps_folder/pugixml"

# The machine's own Debian archive as a deb-src line: the first enabled "deb" entry for this
# release's suite, in either format apt reads (one-line .list files and deb822 .sources files).
# Its signing key stays the one the machine trusts for that archive.
debian_source_line() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || return 1
  awk -v codename="$codename" '
    function emit(uri, key) {
      if (key != "") print "deb-src [signed-by=" key "] " uri " " codename " main"
      else print "deb-src " uri " " codename " main"
      found = 1
      exit
    }
    function stanza_done(   n, i, suites) {
      if (types ~ /(^| )deb( |$)/ && enabled != "no") {
        n = split(suite_list, suites, " ")
        for (i = 1; i <= n; i++)
          if (suites[i] == codename) emit(first_uri, signed_by)
      }
      types = ""; suite_list = ""; first_uri = ""; signed_by = ""; enabled = ""
    }
    FNR == 1 { stanza_done() }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { stanza_done(); next }
      if ($0 ~ /^#/) next
      field = tolower($1)
      $1 = ""
      sub(/^ +/, "")
      if (field == "types:") types = $0
      else if (field == "uris:") { split($0, uris, " "); first_uri = uris[1] }
      else if (field == "suites:") suite_list = $0
      else if (field == "signed-by:") signed_by = $0
      else if (field == "enabled:") enabled = tolower($0)
      next
    }
    /^deb[ \t]/ {
      key = ""
      if (match($0, /\[[^]]*\]/)) {
        options = substr($0, RSTART + 1, RLENGTH - 2)
        if (match(options, /signed-by=[^ ]+/)) key = substr(options, RSTART + 10, RLENGTH - 10)
        sub(/\[[^]]*\]/, "")
      }
      if ($3 == codename) emit($2, key)
    }
    END { if (!found) stanza_done() }
  ' "${files[@]}"
}

# apt-get with a private source list, index folder and cache, so that the machine's apt
# configuration and its package lists stay untouched. It downloads as the user running the
# script: apt's own download user may not reach a folder inside the checkout.
private_apt() {
  local apt_folder=$1
  shift
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_folder/sources.list" \
    -o Dir::Etc::SourceParts="$apt_folder/sources.list.d" \
    -o Dir::State::Lists="$apt_folder/lists" \
    -o Dir::Cache="$apt_folder/cache" \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

fetch_pugixml() {
  if [ -f "$pugixml_folder/src/pugixml.cpp" ]; then
    return 0
  fi
  local source_line
  if ! source_line=$(debian_source_line) || [ -z "$source_line" ]; then
    echo "No se encuentra el archivo de Debian en la configuracion de apt (/etc/apt/sources.list*)" >&2
    exit 1
  fi
  echo "Descargando las fuentes de pugixml: $source_line"
  mkdir -p "$deps_folder"
  fetch_folder=$(mktemp -d "$deps_folder/fetch.XXXXXX")
  trap 'rm -rf "$fetch_folder"' EXIT
  local work apt_folder
  work=$(realpath "$fetch_folder")
  apt_folder=$work/apt
  mkdir -p "$apt_folder/sources.list.d" "$apt_folder/lists/partial" \
    "$apt_folder/cache/archives/partial"
  echo "$source_line" >"$apt_folder/sources.list"
  private_apt "$apt_folder" update -qq
  (cd "$work" && private_apt "$apt_folder" source -qq pugixml)
  local unpacked
  unpacked=$(find "$work" -mindepth 2 -maxdepth 3 -path '*/src/pugixml.cpp' -print -quit)
  if [ -z "$unpacked" ]; then
    echo "Las fuentes de pugixml descargadas no contienen src/pugixml.cpp" >&2
    exit 1
  fi
  rm -rf "$pugixml_folder"
  mv "$(dirname "$(dirname "$unpacked")")" "$pugixml_folder"
}

# The packages of the Linux build too: the comparison of the two executables needs it.
scripts/setup.sh "${packages[@]}"
fetch_pugixml
