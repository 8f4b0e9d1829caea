#!/usr/bin/env bash
# Installs the Debian 12 packages Tallerbox needs to build, test and run.
# Only what is missing is installed; `apt-get update` runs only then.
# Works as root, or through sudo for any other user.
set -euo pipefail

PACKAGES=(
    # tool chain
    build-essential cmake ninja-build pkg-config git
    # the source's formatting is checked by the test command
    clang-format
    # Qt 6.4 and its database drivers
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    libqt6sql6-sqlite libqt6sql6-psql
    qt6-charts-dev qt6-svg-dev qt6-pdf-dev
    qt6-translations-l10n qt6-l10n-tools
    # libraries
    libsqlite3-dev libpq-dev libxlsxwriter-dev libfreexl-dev liborcus-dev libexpat1-dev zlib1g-dev libbenchmark-dev libgl-dev
    # fonts for printed reports
    fonts-urw-base35
    # database server for the PostgreSQL-labelled tests
    postgresql
    # test helpers
    python3 python3-openpyxl python3-xlwt poppler-utils
    # a virtual display for headless machines
    xvfb xauth
    # the desktop tests (tests/desktop): a session bus and the accessibility bus, the driver
    # over AT-SPI, key presses and clicks (XTest), screenshots, the company database read back
    dbus-x11 at-spi2-core python3-pyatspi xdotool imagemagick sqlite3
    # the installation: icon rendering, desktop entry and AppStream checks, the Debian package
    librsvg2-bin desktop-file-utils appstream dpkg-dev file
)

log() { printf 'install-deps: %s\n' "$*" >&2; }

missing=()
for pkg in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    log "all ${#PACKAGES[@]} packages are installed"
    exit 0
fi

log "missing: ${missing[*]}"

if [[ "$(id -u)" -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    log "ERROR: not root and sudo is not available; install as root: apt-get install ${missing[*]}"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
    "${missing[@]}" </dev/null

# Verify: a package that apt-get could not install must not pass silently.
still=()
for pkg in "${missing[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "installed" ]] || still+=("$pkg")
done
if ((${#still[@]} > 0)); then
    log "ERROR: still missing after apt-get install: ${still[*]}"
    exit 1
fi
log "installed: ${missing[*]}"
