#!/usr/bin/env bash
# Checks the include rules (docs/architecture.md, "Include rules") over a tree: the tree given as the
# argument, else this one. Prints file:line and the rule for every include that breaks one and fails when any does:
#   - outside the platform layer (src/, tools/, tests/ but for the layer's and the stand-ins' own tests), no
#     SDL or GL header; bench/ is not checked, its anchors may use them;
#   - the platform layer (Tesmora/) includes nothing from src/, and its headers no SDL or GL header (SDL
#     stays private to the .cpp files that call it);
#   - a platform area includes only the areas its line in tools/include-layers.txt names, and those lines
#     form no cycle; the DEPS of its CMakeLists.txt name exactly the areas it includes.
# Bash and grep only: a fresh machine may lack anything else.
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
cd "$root"
layers=tools/include-layers.txt
failed=0

report() {  # report <file:line:text> <rule>
  local where=${1%%:*}
  local rest=${1#*:}
  echo "${where}:${rest%%:*}: $2" >&2
  failed=1
}

sources=(--include='*.h' --include='*.hpp' --include='*.c' --include='*.cc' --include='*.cpp')
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

# SDL and GL stay inside the platform layer.
for dir in src tools tests; do
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    case $hit in tests/Tesmora/* | tests/Veltrix/*) continue ;; esac
    report "$hit" "SDL or GL header outside the platform layer"
  done < <(grep -rnE "${sources[@]}" "${include}[<\"](SDL|GL/|EGL/|GLES)" "$dir" || true)
done

# The platform layer stands below the framework and its libraries.
libraries="FaynAppFramework|OmbLib|PakLib|BorlLib|ImageLib|Corvane"
if [ -d src ]; then
  for dir in src/*/; do [ -d "$dir" ] && libraries+="|$(basename "$dir")"; done
fi
if [ -d Tesmora ]; then
  while IFS= read -r hit; do
    report "$hit" "the platform layer includes nothing from src/"
  done < <(grep -rnE "${sources[@]}" "${include}[<\"](${libraries})/" Tesmora || true)
  while IFS= read -r hit; do
    report "$hit" "SDL or GL header in a platform-layer header"
  done < <(grep -rnE --include='*.h' --include='*.hpp' "${include}[<\"](SDL|GL/|EGL/|GLES)" Tesmora || true)
fi

# Areas include only the areas below them.
declare -A allowed=()
if [ ! -f "$layers" ]; then
  echo "$layers: missing" >&2
  exit 1
fi
edges=()
while read -r area rest; do
  case $area in '' | '#'*) continue ;; esac
  allowed[$area]=" $rest "
  edges+=("$area" "$area")
  for below in $rest; do edges+=("$below" "$area"); done
done <"$layers"
if ! printf '%s %s\n' "${edges[@]}" | tsort >/dev/null 2>&1; then
  echo "$layers: the areas form a cycle" >&2
  failed=1
fi
if [ -d Tesmora/Sources ]; then
  for dir in Tesmora/Sources/*/; do
    area=$(basename "$dir")
    if [ -z "${allowed[$area]+set}" ]; then
      echo "${dir%/}: the area has no line in $layers" >&2
      failed=1
      continue
    fi
    used=" "
    while IFS= read -r hit; do
      [[ $hit =~ \"([A-Za-z0-9_]+)/ ]] || continue
      target=${BASH_REMATCH[1]}
      [ "$target" = "$area" ] && continue
      [ -d "Tesmora/Sources/$target" ] || continue
      case $used in *" $target "*) ;; *) used+="$target " ;; esac
      case ${allowed[$area]} in *" $target "*) continue ;; esac
      names=$(echo ${allowed[$area]})
      report "$hit" "$area may not include $target (it may include: ${names:-no other area})"
    done < <(grep -rnE "${sources[@]}" "${include}\"[A-Za-z0-9_]+/" "$dir" || true)

    # What the build links follows what the code includes.
    cmake_file=${dir}CMakeLists.txt
    [ -f "$cmake_file" ] || continue
    deps=" "
    for word in $(tr '\n' ' ' <"$cmake_file" | grep -oE 'DEPS[^)]*' | sed 's/PRIVATE.*//'); do
      [[ $word =~ ^Tesmora([A-Za-z0-9_]+)$ ]] && deps+="${BASH_REMATCH[1]} "
    done
    for target in $used; do
      [[ $deps == *" $target "* ]] && continue
      echo "$cmake_file: DEPS lacks Tesmora$target, which the area includes" >&2
      failed=1
    done
    for target in $deps; do
      [[ $used == *" $target "* ]] && continue
      echo "$cmake_file: DEPS names Tesmora$target, which the area does not include" >&2
      failed=1
    done
  done
fi

exit "$failed"
