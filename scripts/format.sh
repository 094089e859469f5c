#!/usr/bin/env bash
# The C++ files of the tree and Debian 12's clang-format (.clang-format at the top):
#   scripts/format.sh           formats them in place (cmake --build build --target format)
#   scripts/format.sh --check   changes nothing; fails when any file is not so formatted
set -euo pipefail
cd "$(dirname "$0")/.."
how=(-i)
[ "${1:-}" != --check ] || how=(--dry-run --Werror)
find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format "${how[@]}"
