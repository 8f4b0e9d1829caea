#!/usr/bin/env bash
# Installs what is missing, builds the test build and runs every test (labels unit,
# sqlite, postgresql, desktop) with ctest. A private PostgreSQL server is started for the run and
# always stopped and removed afterwards, whether the tests pass or not.
# Also fails when a C++ file is not formatted with .clang-format (scripts/check-format.sh), and
# when the Debian package cannot be built or its installed program does not start
# (scripts/package.sh, scripts/check-installed.sh). The package is built before the tests: the
# tests labelled "desktop" (tests/desktop/) install it into this machine and try it over the
# accessibility bus; they find it through TALLERBOX_DEB.
# Exits non-zero when any of these failed; the last line sums the run up as "tests: N passed, N failed".
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

bash scripts/install-deps.sh </dev/null
# An unformatted file fails the run, but only at the end, so that the tests still run.
format_rc=0
bash scripts/check-format.sh </dev/null || format_rc=$?
bash scripts/build.sh test </dev/null

# The Debian package: the release build (build/) packed by CPack. An empty TALLERBOX_DEB tells the
# desktop tests that it could not be built (they fail saying so).
package_ok=0
if deb=$(bash scripts/package.sh </dev/null | tail -n 1) && [[ -n "$deb" ]]; then
    package_ok=1
else
    deb=""
    echo "test: ERROR: the Debian package could not be built (scripts/package.sh)" >&2
fi
export TALLERBOX_DEB="$deb"

WORK=$(mktemp -d /tmp/tallerbox-test.XXXXXX)
chmod 755 "$WORK"
PGDIR="$WORK/pg"
cluster_up=0

stop_cluster() {
    local rc=0
    if ((cluster_up)); then
        cluster_up=0
        bash scripts/pg-cluster.sh stop "$PGDIR" || rc=$?
    fi
    return "$rc"
}

# shellcheck disable=SC2317 # called from the EXIT trap
cleanup() {
    stop_cluster || true
    rm -rf -- "$WORK"
}
ctest_pid=""
# On Ctrl-C or a kill, end the running ctest and its tests at once (they run in their
# own process group, see below); the EXIT trap then stops the server.
# shellcheck disable=SC2317 # called from the INT and TERM traps
on_signal() {
    echo "test: $1" >&2
    if [[ -n "$ctest_pid" ]]; then
        kill -TERM -- "-$ctest_pid" 2>/dev/null || true
        wait "$ctest_pid" 2>/dev/null || true
    fi
    exit "$2"
}
trap cleanup EXIT
trap 'on_signal interrupted 130' INT
trap 'on_signal terminated 143' TERM

cluster_up=1
env_lines=$(bash scripts/pg-cluster.sh start "$PGDIR" </dev/null)
eval "$env_lines"
export TALLERBOX_PG_HOST TALLERBOX_PG_PORT TALLERBOX_PG_USER TALLERBOX_PG_PASSWORD
echo "test: PostgreSQL for the tests on $TALLERBOX_PG_HOST:$TALLERBOX_PG_PORT (user $TALLERBOX_PG_USER)" >&2

export QT_QPA_PLATFORM=offscreen

junit="$WORK/ctest-junit.xml"
# ctest runs in the background in a process group of its own (set -m), so that a signal
# reaches the traps above at once and not only after ctest has ended.
set +e
set -m
ctest --test-dir build-test --output-on-failure -j2 --timeout 900 \
    --no-tests=error --output-junit "$junit" </dev/null &
ctest_pid=$!
set +m
wait "$ctest_pid"
ctest_rc=$?
ctest_pid=""
set -e

# The package unpacked into a scratch root and started there with an empty home, on the embedded
# database and as a workstation on the test server (scripts/check-installed.sh). It counts as
# one more test in the summary.
install_result=fail
if ((package_ok)); then
    if bash scripts/check-installed.sh "$deb" build-test/tests/install/plugins </dev/null; then
        install_result=pass
    fi
fi

# Stop the server before the summary so that the summary stays the last line.
stop_rc=0
stop_cluster || stop_rc=$?

summary=$(python3 - "$junit" "$install_result" <<'EOF' || true
import sys, xml.etree.ElementTree as ET
try:
    root = ET.parse(sys.argv[1]).getroot()
except Exception:
    sys.exit(1)
passed = failed = skipped = 0
for case in root.iter("testcase"):
    status = case.get("status", "")
    if case.find("failure") is not None or case.find("error") is not None or status == "fail":
        failed += 1
    elif case.find("skipped") is not None or status in ("notrun", "disabled"):
        skipped += 1
    else:
        passed += 1
if sys.argv[2] == "pass":
    passed += 1
else:
    failed += 1
print(f"{passed} passed, {failed} failed, {skipped} skipped")
EOF
)

status=$ctest_rc
if [[ "$install_result" != pass ]]; then
    echo "test: ERROR: the installed program failed its checks (see check-installed above)" >&2
    ((status != 0)) || status=1
fi
if ((status == 0 && stop_rc != 0)); then
    echo "test: ERROR: the PostgreSQL test server did not stop cleanly" >&2
    status=1
fi
if ((format_rc != 0)); then
    echo "test: ERROR: unformatted source files (see check-format above)" >&2
    ((status != 0)) || status=1
fi
if [[ -z "$summary" ]]; then
    # ctest wrote no report: it did not run (no build, no tests).
    summary="0 passed, 1 failed"
    ((status != 0)) || status=1
fi
echo "tests: $summary"
exit "$status"
