#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# The lists are one package a line ('#' starts a comment): tools/deps/*.txt hold what the game and its data
# need (enough for ./play.sh), tools/deps/dev/*.txt what tests, benchmarks and the format check add, and
# tools/deps/fuzz/*.txt what the fuzz build adds (only on request: the tests build with g++).
#   --play   only the game's lists
#   --fuzz   the fuzz build's lists as well
#   --list   print the packages that would be considered, one a line, and install nothing
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
play=0
fuzz=0
list=0
for arg in "$@"; do
  case "$arg" in
    --play) play=1 ;;
    --fuzz) fuzz=1 ;;
    --list) list=1 ;;
    *)
      echo "usage: $0 [--play] [--fuzz] [--list]" >&2
      exit 2
      ;;
  esac
done
lists=("$here"/deps/*.txt)
if [ "$play" -eq 0 ]; then lists+=("$here"/deps/dev/*.txt); fi
if [ "$fuzz" -eq 1 ]; then lists+=("$here"/deps/fuzz/*.txt); fi
mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
if [ "$list" -eq 1 ]; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg -s "$pkg" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
