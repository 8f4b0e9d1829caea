#!/usr/bin/env bash
# Configures and builds Tallerbox with CMake.
#   scripts/build.sh [release]   -> build/       (RelWithDebInfo, no tests)
#   scripts/build.sh test        -> build-test/  (Debug, warnings are errors, tests and benchmarks)
# Extra arguments after the mode are handed to the CMake configure step.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-release}
if (($# > 0)); then shift; fi

case "$mode" in
    release)
        dir="$ROOT/build"
        opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLERBOX_TESTS=OFF)
        ;;
    test)
        dir="$ROOT/build-test"
        opts=(-DCMAKE_BUILD_TYPE=Debug -DTALLERBOX_WERROR=ON -DTALLERBOX_TESTS=ON -DTALLERBOX_BENCH=ON)
        ;;
    *)
        echo "usage: $0 [release|test] [cmake options...]" >&2
        exit 2
        ;;
esac

# A build directory configured for another source tree (a copied work tree) is thrown away.
if [[ -f "$dir/CMakeCache.txt" ]]; then
    cached_src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$dir/CMakeCache.txt")
    if [[ "$cached_src" != "$ROOT" ]]; then
        echo "build: $dir was configured for '$cached_src'; starting it afresh" >&2
        rm -rf "$dir"
    fi
fi

generator=()
if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null 2>&1; then
    # Only on a fresh directory: CMake refuses to switch generators later.
    generator=(-G Ninja)
fi

# ccache, where it is installed, keeps rebuilds of other work trees of the same source short.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

jobs=$(nproc 2>/dev/null || echo 2)

echo "build: configuring $mode build in $dir" >&2
cmake -S "$ROOT" -B "$dir" "${generator[@]}" "${launcher[@]}" "${opts[@]}" "$@"
echo "build: building with $jobs jobs" >&2
cmake --build "$dir" -j "$jobs"
