#!/usr/bin/env bash
# Checks that every tracked C++ file (.h and .cpp under engine, game, app, tools, tests, bench, fuzz and
# server; test fixtures are data and left out) is formatted as the repository's .clang-format says.
# Lists the files that are not and exits 1. With --fix it formats them in place instead.
#
#   scripts/check-format.sh [--fix]
#
# Installs clang-format when it is missing; CLANG_FORMAT names another binary. Different
# clang-format versions format some code differently: CI uses Debian 12's (14).
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case "${1-}" in
    "") ;;
    --fix) fix=true ;;
    --help | -h) sed -n '2,10p' "$0" | cut -c3-; exit 0 ;;
    *) echo "check-format.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

clang_format=${CLANG_FORMAT:-clang-format}
if [[ -z "${CLANG_FORMAT-}" ]]; then scripts/install-deps.sh format; fi
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "check-format.sh: needs a git checkout" >&2; exit 2; }

folders=(engine game app tools tests bench fuzz server)
patterns=()
for folder in "${folders[@]}"; do patterns+=("$folder/*.h" "$folder/*.cpp"); done
mapfile -d '' files < <(git ls-files -z -- "${patterns[@]}" ':!:tests/fixtures/*')
((${#files[@]} > 0)) || { echo "check-format.sh: no C++ file found" >&2; exit 2; }

if $fix; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$clang_format" -i --style=file
    echo "check-format.sh: formatted ${#files[@]} files with $("$clang_format" --version)"
    exit 0
fi

# A file is formatted when clang-format would leave it as it is.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 -P "$(nproc)" sh -c 'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' \
        "$clang_format" | sort)
if ((${#unformatted[@]} > 0)); then
    printf '%s\n' "${unformatted[@]}"
    echo "check-format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted ($("$clang_format" --version));" \
        "run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format.sh: all ${#files[@]} files are formatted"
