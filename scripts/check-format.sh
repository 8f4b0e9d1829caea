#!/usr/bin/env bash
# Fails when a C++ file that git tracks (or is about to track) is not formatted by the
# project's .clang-format, and names each such file. With --fix, formats them instead.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: ERROR: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
if ((${#files[@]} == 0)); then
    echo "check-format: no C++ files found" >&2
    exit 1
fi

if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i -- "${files[@]}"
    exit 0
fi

bad=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if ! clang-format --dry-run --Werror -- "$f" >/dev/null 2>&1; then
        bad+=("$f")
    fi
done

if ((${#bad[@]} > 0)); then
    echo "check-format: ERROR: ${#bad[@]} file(s) not formatted with .clang-format:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    echo "check-format: run 'bash scripts/check-format.sh --fix' and review the change" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted" >&2
