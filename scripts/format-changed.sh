#!/usr/bin/env bash
# Formats with clang-format every C++ file changed since the revision named in tools/format-base:
# committed since, staged, unstaged or new (deleted files are skipped). These are the files the
# suite's format check reads. --list prints them instead, one a line, relative to the tree's top.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | --list) ;;
  *) echo "usage: $0 [--list]" >&2; exit 2 ;;
esac
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$(pwd -P)" ]; then
  echo "$PWD is not a git checkout: no change to format" >&2
  exit 3
fi
base=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' tools/format-base | head -n 1 | tr -d '[:space:]')
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "tools/format-base names \"$base\", which this checkout does not have (a shallow clone? git fetch --unshallow)" >&2
  exit 3
fi
# NUL-separated from git, so that no name comes quoted.
changed=$(git diff --name-only -z --no-renames --diff-filter=d "$base" -- | tr '\0' '\n')
added=$(git ls-files -z --others --exclude-standard | tr '\0' '\n')
files=$(printf '%s\n%s\n' "$changed" "$added" | grep -E '\.(c|cc|cpp|h|hpp)$' | sort -u || true)
if [ "${1:-}" = --list ]; then
  [ -z "$files" ] || printf '%s\n' "$files"
elif [ -n "$files" ]; then
  printf '%s\n' "$files" | tr '\n' '\0' | xargs -0 -n 16 -P "$(nproc)" clang-format -i
fi
