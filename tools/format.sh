#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the root .clang-format; with --check, changes nothing and
# fails listing the files that are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--check" ]; then
  # Checked on every core: each file whose formatted text differs is printed.
  mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c '
    for f do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
  if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (run tools/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --style=file -i
fi
