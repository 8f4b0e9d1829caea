#!/usr/bin/env bash
# Installs a Tallerbox package into a scratch root and starts the installed program as a new
# user would, offscreen, with an empty home:
#   scripts/check-installed.sh PACKAGE.deb PROBE_PLUGINS
# PROBE_PLUGINS is the folder with generic/libtallerboxprobe.so (build-test/tests/install/plugins),
# the plugin that answers the first start's new-company window and reports the main window.
#
# 1. The package: its files in their places, its dependencies.
# 2. The embedded database: the program creates the system database under the empty home and
#    shows its main window.
# 3. With TALLERBOX_PG_HOST/_PORT/_USER/_PASSWORD set (a superuser, as scripts/test.sh gives):
#    a workstation set up as docs/server.md says (the role made with the document's SQL, the
#    machine settings written as the document's settings file) starts against that server, once
#    from its settings file and once with the command-line options; the system database is then
#    on the server and owned by that role, and nothing was written to the embedded one.
# Every check that fails is named; the exit status is non-zero if any failed.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
(($# == 2)) || {
    echo "usage: $0 PACKAGE.deb PROBE_PLUGINS" >&2
    exit 2
}
deb=$(realpath -- "$1")
probe=$(realpath -- "$2")
[[ -f "$deb" ]] || { echo "check-installed: ERROR: no package $deb" >&2; exit 2; }
[[ -f "$probe/generic/libtallerboxprobe.so" ]] ||
    { echo "check-installed: ERROR: no probe plugin in $probe/generic (build the test build)" >&2; exit 2; }

WORK=$(mktemp -d /tmp/tallerbox-installed.XXXXXX)
trap 'rm -rf -- "$WORK"' EXIT
failed=0
log() { printf 'check-installed: %s\n' "$*" >&2; }
bad() {
    log "FAILED: $*"
    failed=1
}

# ---- 1. the package -----------------------------------------------------------------------
dest="$WORK/root"
dpkg -x "$deb" "$dest"
for f in usr/bin/tallerbox usr/libexec/tallerbox/tallerbox-tablazatolvaso \
    usr/share/tallerbox/hatter-kv-uj.jpg usr/share/tallerbox/help/index.htm \
    usr/share/applications/hu.korvelline.tallerbox.desktop usr/share/doc/tallerbox/copyright \
    usr/share/metainfo/hu.korvelline.tallerbox.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/hu.korvelline.tallerbox.svg \
    usr/share/icons/hicolor/48x48/apps/hu.korvelline.tallerbox.png \
    usr/share/icons/hicolor/256x256/apps/hu.korvelline.tallerbox.png; do
    [[ -s "$dest/$f" ]] || bad "the package has no /$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6core6 libqt6widgets6 libsqlite3-0 qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql \
    qt6-translations-l10n fonts-urw-base35 libfreexl1 liborcus-0.17-0 libexpat1; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depends" || bad "the package does not depend on $d (Depends: $depends)"
done
program="$dest/usr/bin/tallerbox"

# The spreadsheet reader the program starts for every import answers from where it is installed:
# a file that is no workbook comes back as a refusal in its answer's form.
reader="$dest/usr/libexec/tallerbox/tallerbox-tablazatolvaso"
if [[ -x "$reader" ]]; then
    printf 'not a workbook\n' >"$WORK/nem-munkafuzet.xls"
    answer=$(LD_LIBRARY_PATH= "$reader" 1 0 "" 1000 10 10 -- "$WORK/nem-munkafuzet.xls" | head -c 4 || true)
    [[ "$answer" == TBT1 ]] || bad "the installed spreadsheet reader did not answer (got '$answer')"
else
    bad "the spreadsheet reader is not executable"
fi

# The command-line tool beside the program, its manual page and the scheduled backup's units:
# installed, not enabled (the package links them into no target), and well-formed as systemd
# reads them. The verification runs on the unpacked package with this machine's own units beside
# it (the targets they name), so the command line's program is the packaged one; any complaint fails.
for f in usr/bin/tallerbox-parancs usr/share/man/man1/tallerbox-parancs.1.gz \
    usr/lib/systemd/system/tallerbox-mentes.service usr/lib/systemd/system/tallerbox-mentes.timer; do
    [[ -s "$dest/$f" ]] || bad "the package has no /$f"
done
if [[ -n "$(find "$dest" -path '*/systemd/system/*.wants/*' -print -quit)" ]]; then
    bad "the package enables a unit by itself"
fi
if [[ -x "$dest/usr/bin/tallerbox-parancs" ]]; then
    help=$(LD_LIBRARY_PATH= "$dest/usr/bin/tallerbox-parancs" mentes --help 2>&1) ||
        bad "the installed tallerbox-parancs --help failed: $help"
    grep -q "Használat: tallerbox-parancs mentes" <<<"$help" || bad "tallerbox-parancs gives no Hungarian help: $help"
fi
if command -v systemd-analyze >/dev/null 2>&1 && [[ -d /lib/systemd/system ]]; then
    for u in /lib/systemd/system/*; do
        [[ -e "$dest/usr/lib/systemd/system/${u##*/}" ]] || cp -P "$u" "$dest/usr/lib/systemd/system/" 2>/dev/null || true
    done
    verify=$(systemd-analyze verify --man=no --root="$dest" tallerbox-mentes.service tallerbox-mentes.timer 2>&1) &&
        [[ -z "$verify" ]] || bad "systemd-analyze verify refuses the scheduled backup's units: $verify"
else
    log "systemd-analyze is not installed: the units are not verified"
fi

# ---- starting the installed program -------------------------------------------------------
# A screen large enough that the first show warns of nothing.
screen="$WORK/screen.json"
echo '{"screens":[{"name":"probe","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' >"$screen"

# start NAME SYSCONF [ARGS...]: starts the program with an empty home of its own and SYSCONF as
# the machine settings folder (XDG_CONFIG_DIRS: SYSCONF/KORVELLINE/Tallerbox.conf stands for
# /etc/xdg/KORVELLINE/Tallerbox.conf). Fails unless the main window came up.
start() {
    local name=$1 sysconf=$2 home out rc=0
    shift 2
    home="$WORK/$name/home"
    out="$WORK/$name/output"
    mkdir -p "$home" "$sysconf" "$WORK/$name/run"
    chmod 700 "$WORK/$name/run"
    env -i PATH=/usr/bin:/bin HOME="$home" USER="${USER:-tallerbox}" LC_ALL=C.UTF-8 \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
        XDG_CONFIG_DIRS="$sysconf" XDG_DATA_DIRS="$dest/usr/share:/usr/share" \
        XDG_RUNTIME_DIR="$WORK/$name/run" \
        QT_QPA_PLATFORM="offscreen:configfile=$screen" \
        QT_PLUGIN_PATH="$probe" QT_QPA_GENERIC_PLUGINS=tallerboxprobe \
        timeout -k 10 300 "$program" "$@" </dev/null >"$out" 2>&1 || rc=$?
    if ((rc != 0)) || ! grep -q '^tallerbox-probe: main window shown' "$out"; then
        bad "$name: the installed program did not show its main window (status $rc); its output:"
        sed 's/^/    /' "$out" >&2
        return 1
    fi
    log "$name: $(grep '^tallerbox-probe: main window shown' "$out")"
}

# ---- 2. the embedded database -----------------------------------------------------------
if start embedded "$WORK/embedded/etc-xdg"; then
    sysdb="$WORK/embedded/home/.local/share/KORVELLINE/Tallerbox/KORVELLINE/kv_tallerbox_rendszer.sqlite"
    [[ -s "$sysdb" ]] || bad "embedded: no system database at $sysdb"
fi

# ---- 3. a workstation on the server, set up as docs/server.md says ------------------------
if [[ -n "${TALLERBOX_PG_HOST:-}" ]]; then
    : "${TALLERBOX_PG_PORT:?}" "${TALLERBOX_PG_USER:?}" "${TALLERBOX_PG_PASSWORD:?}"
    doc="$ROOT/docs/server.md"
    # The first ```sql and ```ini blocks of the document. The test server runs without TLS, so
    # the settings' TLS lines are left out (the encrypted connection has a test of its own).
    block() { awk -v kind="$1" '$0 == "```" kind {on = 1; next} on && /^```/ {exit} on' "$doc"; }
    role_sql=$(block sql)
    settings=$(block ini)
    role=$(sed -nE 's/.*CREATE ROLE ([a-z_]+) .*/\1/p' <<<"$role_sql" | head -n 1)
    [[ -n "$role" && -n "$settings" ]] || bad "server: docs/server.md has no CREATE ROLE (sql) or settings (ini) block"
    password="Munkaallomas-$RANDOM$RANDOM"
    unset PGHOST PGPORT PGUSER PGPASSWORD PGDATABASE PGSERVICE PGOPTIONS || true
    psql_super() {
        PGPASSWORD="$TALLERBOX_PG_PASSWORD" psql -X -q -v ON_ERROR_STOP=1 -h "$TALLERBOX_PG_HOST" \
            -p "$TALLERBOX_PG_PORT" -U "$TALLERBOX_PG_USER" -d postgres "$@" </dev/null
    }
    if [[ -n "$role" ]]; then
        # A clean server: the program's databases and the role from an earlier run go first.
        for db in $(psql_super -A -t -c "SELECT datname FROM pg_database WHERE datname LIKE 'kv\\_tallerbox\\_%'"); do
            psql_super -c "DROP DATABASE \"$db\" WITH (FORCE)"
        done
        psql_super -c "DROP ROLE IF EXISTS $role"
        psql_super -c "$(sed -E "s/PASSWORD '[^']*'/PASSWORD '$password'/" <<<"$role_sql")" ||
            bad "server: the document's SQL failed"

        # The settings file with this server's address, port and the role's password.
        sysconf="$WORK/server/etc-xdg"
        mkdir -p "$sysconf/KORVELLINE"
        sed -E -e "s/^(Adatforrás *= *).*/\\1$TALLERBOX_PG_HOST/" -e "s/^(Port *= *).*/\\1$TALLERBOX_PG_PORT/" \
            -e "s/^(SQLPASS *= *).*/\\1$password/" -e '/^TLS /d' <<<"$settings" >"$sysconf/KORVELLINE/Tallerbox.conf"
        start server "$sysconf" || true

        # A second workstation: only the engine and the port in its settings, the rest given
        # with the command-line options.
        sysconf2="$WORK/server-options/etc-xdg"
        mkdir -p "$sysconf2/KORVELLINE"
        grep -E '^\[|^(Adatbázis motor|Port) *=' "$sysconf/KORVELLINE/Tallerbox.conf" >"$sysconf2/KORVELLINE/Tallerbox.conf"
        start server-options "$sysconf2" "-S$TALLERBOX_PG_HOST" "-U$role" "-P$password" || true

        owner=$(psql_super -A -t -c "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = 'kv_tallerbox_rendszer'")
        [[ "$owner" == "$role" ]] ||
            bad "server: the system database on the server is owned by '${owner:-nobody}', not by $role"
        if compgen -G "$WORK/server*/home/.local/share/KORVELLINE/Tallerbox/*/*.sqlite" >/dev/null; then
            bad "server: a workstation on the server wrote an embedded database"
        fi
    fi
else
    log "no TALLERBOX_PG_HOST: the server workstation is not tried"
fi

if ((failed)); then
    log "the installed program failed its checks"
    exit 1
fi
log "the installed program passed its checks"
