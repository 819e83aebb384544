#!/usr/bin/env bash
# The game's package list (install-deps.sh --play) holds no test, benchmark or format package, still holds
# what building the game needs, and the full list is the game's plus the development lists; the fuzz build's
# compiler comes only with --fuzz, so the tests never need clang.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../../.." && pwd)}
fail=0
mapfile -t play < <("$root/tools/install-deps.sh" --play --list)
mapfile -t full < <("$root/tools/install-deps.sh" --list)
mapfile -t dev < <(cat "$root"/tools/deps/dev/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)

in_list() {
  local wanted=$1
  shift
  local pkg
  for pkg in "$@"; do [ "$pkg" = "$wanted" ] && return 0; done
  return 1
}

for pkg in "${play[@]}"; do
  case "$pkg" in
    *gtest* | *gmock* | googletest | *benchmark* | clang-format* | xvfb | xauth | ccache | libexpat1-dev | libpixman-1-dev)
      echo "the play list holds the development package $pkg" >&2
      fail=1
      ;;
  esac
  if in_list "$pkg" "${dev[@]}"; then
    echo "$pkg is on both the play and a development list" >&2
    fail=1
  fi
done
for pkg in g++ cmake ninja-build pkg-config libsdl2-dev fonts-dejavu-core libgl1-mesa-dri; do
  in_list "$pkg" "${play[@]}" || { echo "the play list lacks $pkg" >&2; fail=1; }
done
for pkg in "${play[@]}" "${dev[@]}"; do
  in_list "$pkg" "${full[@]}" || { echo "the full list lacks $pkg" >&2; fail=1; }
done
[ "${#full[@]}" -eq $((${#play[@]} + ${#dev[@]})) ] || { echo "the full list holds more than play + dev" >&2; fail=1; }
mapfile -t fuzz < <("$root/tools/install-deps.sh" --fuzz --list)
in_list clang "${full[@]}" && { echo "the full list holds clang, which only the fuzz build needs" >&2; fail=1; }
for pkg in clang libclang-rt-dev "${full[@]}"; do
  in_list "$pkg" "${fuzz[@]}" || { echo "the --fuzz list lacks $pkg" >&2; fail=1; }
done
if "$root/tools/install-deps.sh" --bogus > /dev/null 2>&1; then
  echo "an unknown option was accepted" >&2
  fail=1
fi
exit "$fail"
