#!/usr/bin/env bash
# Fails when a C++ source of the repository strays from .clang-format.
# clang-format's output changes between major versions, so the check runs the
# version the sources are formatted with, by its versioned name
# (tools/scripts/install-deps.sh installs it), and refuses any other.
set -euo pipefail
cd "$(dirname "$0")/../.."
WANTED=14
FORMATTER=clang-format-$WANTED
if ! command -v "$FORMATTER" >/dev/null; then
  found=$(clang-format --version 2>/dev/null || echo "none")
  echo "format check: needs clang-format $WANTED ($FORMATTER, package $FORMATTER on Debian 12); found: $found" >&2
  exit 1
fi
version=$("$FORMATTER" --version)
if ! [[ $version =~ version\ $WANTED\. ]]; then
  echo "format check: $FORMATTER reports \"$version\", not version $WANTED" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "format check skipped: not a git checkout"
  exit 0
fi
git ls-files '*.cpp' '*.h' | xargs "$FORMATTER" --dry-run --Werror
