#!/usr/bin/env bash
# Builds the Debian package of Tallerbox: installs what is missing, makes the release build
# (build/, the folder run.sh uses) and packs it with CPack.
#   scripts/package.sh   -> build/tallerbox_<version>_<arch>.deb; its path is the last line on stdout
# Install it with `apt install ./build/tallerbox_*.deb` (see docs/install.md).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$ROOT/scripts/install-deps.sh" </dev/null >&2
bash "$ROOT/scripts/build.sh" release </dev/null >&2

rm -f -- "$ROOT"/build/tallerbox_*.deb
echo "package: packing with CPack" >&2
(cd "$ROOT/build" && cpack -G DEB </dev/null) >&2

shopt -s nullglob
debs=("$ROOT"/build/tallerbox_*.deb)
if ((${#debs[@]} != 1)); then
    echo "package: ERROR: CPack made ${#debs[@]} package(s) in $ROOT/build, expected one" >&2
    exit 1
fi
echo "package: $(dpkg-deb -f "${debs[0]}" Package Version Architecture | paste -sd' ')" >&2
echo "package: depends on $(dpkg-deb -f "${debs[0]}" Depends)" >&2
echo "${debs[0]}"
