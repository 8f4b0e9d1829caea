#!/usr/bin/env bash
# Builds the fuzz target of spreadsheet reading (fuzz/tablazat_fuzz.cpp) with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (Debian: clang-14, libclang-rt-14-dev) in
# build-fuzz/, and runs it from the committed corpus (fuzz/korpusz) in a scratch folder:
#   scripts/fuzz.sh [RUNS] [FOLDER] [JOBS]
#       RUNS executions, 1000000 unless given; the inputs the run found are kept in FOLDER when
#       given (a scratch folder else); JOBS processes (1 unless given) share the executions and
#       the folder, each writing its log to fuzz-N.log in the current folder.
# A crash leaves its input as crash-* in the current folder; add it to fuzz/korpusz once fixed,
# so that the test suite replays it.
# Memory: the target reads with a 64 MB limit on unpacked parts, so no single allocation of it
# needs more than a few times that; -malloc_limit_mb=512 stops the run at the allocation that
# breaks the limit, with its stack and the input that made it. Without it only -rss_limit_mb
# (2048, the process's peak) would stop it, up to a second later, naming whatever input runs
# then. AddressSanitizer's quarantine (256 MB of freed memory held back to catch a use after
# free) is most of a run's steady 400-550 MB and keeps its default.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-1000000}
jobs=${3:-1}
dir="$ROOT/build-fuzz"
generator=()
if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
cmake -S "$ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTALLERBOX_TESTS=OFF -DTALLERBOX_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -Wno-unknown-warning-option"
cmake --build "$dir" -j2 --target tallerbox_fuzz_tablazat
if [[ -n "${2:-}" ]]; then
    work=$2
    mkdir -p "$work"
else
    work=$(mktemp -d /tmp/tallerbox-fuzz.XXXXXX)
    trap 'rm -rf -- "$work"' EXIT
fi
cp "$ROOT"/fuzz/korpusz/* "$work/"
parallel=()
if ((jobs > 1)); then
    parallel=(-jobs="$jobs" -workers="$jobs")
fi
"$dir/fuzz/tallerbox_fuzz_tablazat" -runs=$((runs / jobs)) "${parallel[@]}" -max_len=65536 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 \
    -timeout=20 -print_final_stats=1 "$work"
