#!/usr/bin/env bash
# A private, throw-away PostgreSQL cluster for the tests.
#
#   scripts/pg-cluster.sh start DIR
#       Creates DIR (it must not exist or be empty, and every folder above it must be
#       traversable by the postgres user, e.g. `mktemp -d` under /tmp, then chmod 755),
#       initialises a cluster in DIR/data with superuser "sa", starts it on 127.0.0.1 on a
#       free port (unix socket in DIR, log in DIR/log) and prints on stdout
#           export TALLERBOX_PG_HOST=127.0.0.1 TALLERBOX_PG_PORT=<port> TALLERBOX_PG_USER=sa TALLERBOX_PG_PASSWORD=...
#       so that a caller can `eval "$(scripts/pg-cluster.sh start DIR)"`.
#       The port is also written to DIR/port and the line to DIR/env.
#
#   scripts/pg-cluster.sh stop DIR
#       Stops that server (pg_ctl -m fast) and removes DIR.
#
# As root the server runs as the postgres OS user; otherwise as the current user.
# Every failure exits non-zero and shows the end of the server's log.
set -euo pipefail

SUPERUSER=sa
PASSWORD=Qxmeplodrivk7
MARKER=.tallerbox-pg-cluster

# Explicit options are used throughout; libpq variables from the caller must not interfere.
unset PGDATA PGHOST PGHOSTADDR PGPORT PGUSER PGPASSWORD PGPASSFILE PGDATABASE PGSERVICE \
      PGSERVICEFILE PGOPTIONS PGSSLMODE PGTZ PGCLIENTENCODING || true

log() { printf 'pg-cluster: %s\n' "$*" >&2; }
die() { printf 'pg-cluster: ERROR: %s\n' "$*" >&2; exit 1; }

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}

show_tail() { # file [lines]
    local f=$1 n=${2:-40}
    if [[ -s "$f" ]]; then
        printf -- '----- last %s lines of %s -----\n' "$n" "$f" >&2
        tail -n "$n" -- "$f" >&2 || true
        printf -- '-----\n' >&2
    fi
}

pg_bindir() {
    local d best=""
    best=$(for d in /usr/lib/postgresql/*/bin; do
        [[ -x "$d/initdb" && -x "$d/pg_ctl" && -x "$d/postgres" ]] && echo "$d"
    done | sort -V | tail -n 1)
    [[ -n "$best" ]] ||
        die "no PostgreSQL server found in /usr/lib/postgresql/*/bin (install the Debian package 'postgresql', e.g. with scripts/install-deps.sh)"
    echo "$best"
}

IS_ROOT=0
[[ "$(id -u)" -eq 0 ]] && IS_ROOT=1

# Runs a command as the cluster's owner, from inside DIR (a folder the owner can enter).
as_owner() { # dir cmd...
    local dir=$1
    shift
    if ((IS_ROOT)); then
        if command -v runuser >/dev/null 2>&1; then
            (cd "$dir" && runuser -u postgres -- "$@")
        else
            (cd "$dir" && su postgres -s /bin/sh -c "$(printf '%q ' "$@")")
        fi
    else
        (cd "$dir" && "$@")
    fi
}

free_port() {
    python3 -c 'import socket
s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()'
}

cmd_start() {
    local dir=$1 bin port pgconf started=0 attempt before quoted
    bin=$(pg_bindir)
    command -v python3 >/dev/null 2>&1 || die "python3 is needed to find a free port"

    if [[ -e "$dir" && ! -d "$dir" ]]; then
        die "$dir exists and is not a directory"
    fi
    if [[ -d "$dir" ]]; then
        [[ -z "$(ls -A -- "$dir")" ]] || die "$dir is not empty; give a new or empty directory"
    else
        mkdir -p -- "$dir" || die "cannot create $dir"
    fi
    dir=$(cd "$dir" && pwd -P)
    : >"$dir/$MARKER"
    chmod 755 "$dir"

    if ((IS_ROOT)); then
        getent passwd postgres >/dev/null || die "there is no 'postgres' OS user (install the Debian package 'postgresql')"
        chown postgres: "$dir" "$dir/$MARKER"
        if ! runuser -u postgres -- test -x "$dir" -a -w "$dir" 2>/dev/null; then
            die "the postgres user cannot reach $dir: every folder above it must be traversable (make it with mktemp -d under /tmp and chmod 755)"
        fi
    fi

    # The unix socket path is limited to 107 bytes.
    if (($(printf '%s/.s.PGSQL.65535' "$dir" | wc -c) > 107)); then
        die "$dir is too long for a unix socket path; use a shorter directory (e.g. under /tmp)"
    fi

    log "PostgreSQL binaries: $bin ($("$bin/postgres" --version))"

    # initdb with the superuser's password from a file that only the owner can read.
    local pwfile="$dir/pwfile"
    (umask 077 && printf '%s\n' "$PASSWORD" >"$pwfile")
    ((IS_ROOT)) && chown postgres: "$pwfile"
    if ! as_owner "$dir" "$bin/initdb" -D "$dir/data" \
        --encoding=UTF8 --locale=C.UTF-8 \
        --auth-local=trust --auth-host=scram-sha-256 \
        -U "$SUPERUSER" --pwfile="$pwfile" --no-sync \
        >"$dir/initdb.log" 2>&1; then
        rm -f -- "$pwfile"
        show_tail "$dir/initdb.log"
        die "initdb failed in $dir/data"
    fi
    rm -f -- "$pwfile"

    quoted=${dir//\'/\'\'}
    pgconf="$dir/data/postgresql.conf"
    cat >>"$pgconf" <<EOF

# ---- private test cluster, written by scripts/pg-cluster.sh ----
listen_addresses = '127.0.0.1'
unix_socket_directories = '$quoted'
unix_socket_permissions = 0700
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

    : >"$dir/log"
    ((IS_ROOT)) && chown postgres: "$dir/log"

    # A port found free may be taken before the server binds it (another cluster
    # starting at the same moment): then try another one.
    for attempt in 1 2 3 4 5; do
        port=$(free_port) || die "could not find a free port on 127.0.0.1"
        before=$(wc -l <"$dir/log")
        log "starting on 127.0.0.1:$port (attempt $attempt)"
        if as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 60 \
            -o "-c listen_addresses=127.0.0.1 -p $port" start >"$dir/pg_ctl.log" 2>&1; then
            started=1
            break
        fi
        if tail -n +"$((before + 1))" "$dir/log" | grep -qiE 'could not bind|address already in use|could not create any TCP/IP sockets'; then
            log "port $port was taken meanwhile; trying another one"
            as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
            continue
        fi
        break
    done
    if ((!started)); then
        show_tail "$dir/pg_ctl.log" 20
        show_tail "$dir/log" 40
        as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
        die "the PostgreSQL server in $dir did not start"
    fi

    # It must answer over TCP with the password, as the tests will connect.
    local answer
    if ! answer=$(PGPASSWORD="$PASSWORD" PGCONNECT_TIMEOUT=10 "$bin/psql" -X -A -t -q \
        -h 127.0.0.1 -p "$port" -U "$SUPERUSER" -d postgres \
        -c 'select 1' 2>&1 </dev/null) || [[ "$answer" != "1" ]]; then
        printf '%s\n' "$answer" >&2
        show_tail "$dir/log" 40
        as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
        die "the server on 127.0.0.1:$port does not accept $SUPERUSER with its password"
    fi

    local line="export TALLERBOX_PG_HOST=127.0.0.1 TALLERBOX_PG_PORT=$port TALLERBOX_PG_USER=$SUPERUSER TALLERBOX_PG_PASSWORD=$PASSWORD"
    printf '%s\n' "$port" >"$dir/port"
    printf '%s\n' "$line" >"$dir/env"
    log "running: 127.0.0.1:$port, data in $dir/data, log in $dir/log"
    printf '%s\n' "$line"
}

cmd_stop() {
    local dir=$1 bin rc=0 pid
    if [[ ! -e "$dir" ]]; then
        log "$dir does not exist: nothing to stop"
        return 0
    fi
    [[ -d "$dir" ]] || die "$dir is not a directory"
    dir=$(cd "$dir" && pwd -P)
    [[ -f "$dir/$MARKER" ]] || die "$dir was not made by '$0 start'; leaving it alone"

    if [[ -f "$dir/data/postmaster.pid" ]]; then
        bin=$(pg_bindir)
        if as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >"$dir/pg_ctl.log" 2>&1; then
            log "stopped the server in $dir"
        else
            rc=1
            show_tail "$dir/pg_ctl.log" 20
            show_tail "$dir/log" 20
            log "a fast stop failed; stopping immediately"
            if ! as_owner "$dir" "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 30 stop >/dev/null 2>&1; then
                pid=$(head -n 1 "$dir/data/postmaster.pid" 2>/dev/null || true)
                if [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then
                    log "killing postmaster $pid"
                    kill -KILL "$pid" 2>/dev/null || true
                    sleep 1
                fi
            fi
        fi
    fi

    rm -rf -- "$dir"
    [[ ! -e "$dir" ]] || die "could not remove $dir"
    log "removed $dir"
    ((rc == 0)) || die "the server in $dir did not stop cleanly"
}

(($# == 2)) || usage
case "$1" in
    start) cmd_start "$2" ;;
    stop) cmd_stop "$2" ;;
    *) usage ;;
esac
