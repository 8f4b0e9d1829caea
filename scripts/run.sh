#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts Tallerbox on the
# embedded database. Arguments are handed to the program.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" release

app="$ROOT/build/src/app/tallerbox"
if [[ ! -x "$app" ]]; then
    echo "run: ERROR: $app was not built" >&2
    exit 1
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no DISPLAY or WAYLAND_DISPLAY: starting Tallerbox on a virtual X display (xvfb-run -a); its window will not be visible" >&2
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$app" "$@"
fi
exec "$app" "$@"
