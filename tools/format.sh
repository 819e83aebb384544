#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the root .clang-format; with --check, changes nothing and
# fails listing the files that are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--check" ]; then
  # Checked on every core, many files to a process (a process per file costs far more than the check):
  # each file whose formatted text differs is printed once.
  mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P "$(nproc)" \
    clang-format --style=file --dry-run --Werror 2>&1 |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (run tools/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --style=file -i
fi
