#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: a temporary folder, listening only on a Unix socket
# inside that folder (no TCP port), stopped and removed at the end.
#
#   pg-cluster.sh start <connection file>   initdb, start, write the connection (libpq key=value)
#                                           to the file and print it
#   pg-cluster.sh stop <connection file>    stop the cluster the file names, remove its folder
#                                           and the file
#
# The superuser "vux" logs in over the socket without a password; every other role must give its
# password (scram-sha-256). Run as root, the server runs as the user "postgres" (the Debian
# package creates it), since PostgreSQL refuses to run as root. A cluster that cannot start fails
# with the server's log on stderr.
set -euo pipefail

fail() { echo "pg-cluster: $*" >&2; exit 1; }

[ $# -eq 2 ] || fail "usage: pg-cluster.sh start|stop <connection file>"
action=$1
connection_file=$2

# The newest server of the Debian layout, else whatever is on the PATH.
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ]; then
  initdb_path=$(command -v initdb) || fail "no PostgreSQL server found (install postgresql)"
  bindir=$(dirname "$initdb_path")
fi

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

folder_of() { sed -n 's/^host=\([^ ]*\) .*/\1/p' "$1"; }

stop_cluster() {
  [ -f "$connection_file" ] || return 0
  local folder
  folder=$(folder_of "$connection_file")
  if [ -n "$folder" ] && [ -d "$folder" ]; then
    # A server that started halfway may not stop cleanly: then it is stopped at once.
    as_server_user "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 ||
      as_server_user "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$folder"
  fi
  rm -f "$connection_file"
}

start_cluster() {
  # A cluster left by a run that was stopped halfway goes first.
  stop_cluster
  local folder
  folder=$(mktemp -d "${TMPDIR:-/tmp}/vux-pg.XXXXXX")
  # The file names the folder from the start, so that whatever fails below takes the cluster
  # and its folder away again (the trap), and a later stop finds them.
  local connection="host=$folder port=5432 user=vux dbname=postgres"
  mkdir -p "$(dirname "$connection_file")"
  echo "$connection" >"$connection_file"
  trap 'status=$?; [ $status -eq 0 ] || stop_cluster; exit $status' EXIT

  # A socket path longer than the system allows (107 bytes) would fail later and less clearly.
  [ ${#folder} -le 80 ] || fail "the temporary folder $folder is too long for a socket path"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$folder"
  chmod 700 "$folder"
  if ! as_server_user "$bindir/initdb" -D "$folder/data" -U vux --auth-local=trust \
      --encoding=UTF8 --locale=C >"$folder/initdb.log" 2>&1; then
    cat "$folder/initdb.log" >&2
    fail "initdb failed"
  fi
  as_server_user tee "$folder/data/pg_hba.conf" >/dev/null <<EOF
local all vux trust
local all all scram-sha-256
EOF
  as_server_user tee -a "$folder/data/postgresql.conf" >/dev/null <<EOF
listen_addresses = ''
unix_socket_directories = '$folder'
port = 5432
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
  if ! as_server_user "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 start >/dev/null; then
    cat "$folder/server.log" >&2 || true
    fail "the server did not start"
  fi
  echo "$connection"
}

case "$action" in
  start) start_cluster ;;
  stop) stop_cluster ;;
  *) fail "usage: pg-cluster.sh start|stop <connection file>" ;;
esac
