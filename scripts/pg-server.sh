#!/usr/bin/env bash
# A throwaway PostgreSQL server for tests and demos: initdb into a temporary folder,
# listening on a Unix socket and on 127.0.0.1 at a free port. Sourced; call
# r01_pg_start, then read R01_PG_URI; r01_pg_stop removes everything.

r01_pg_bindir() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$d" ] || { echo "PostgreSQL server binaries not found" >&2; return 1; }
  echo "$d"
}

r01_pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

r01_free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

r01_pg_start() {
  local bin
  bin=$(r01_pg_bindir)
  R01_PG_DIR=$(mktemp -d /tmp/r01-pg.XXXXXX)
  chmod 755 "$R01_PG_DIR"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || useradd --system --home "$R01_PG_DIR" postgres
    chown postgres: "$R01_PG_DIR"
  fi
  r01_pg_as_owner "$bin/initdb" -D "$R01_PG_DIR/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$R01_PG_DIR/initdb.log" 2>&1 \
    || { cat "$R01_PG_DIR/initdb.log" >&2; return 1; }
  local port
  for _ in 1 2 3 4 5; do
    port=$(r01_free_port)
    if r01_pg_as_owner "$bin/pg_ctl" -D "$R01_PG_DIR/data" -l "$R01_PG_DIR/server.log" -w -t 60 \
        -o "-p $port -k $R01_PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null; then
      R01_PG_PORT=$port
      # The superuser reaches the server through the socket (trust); every TCP login on
      # 127.0.0.1 must give its password.
      R01_PG_URI="postgresql:///postgres?host=$R01_PG_DIR&port=$port&user=postgres"
      export R01_PG_DIR R01_PG_PORT R01_PG_URI
      return 0
    fi
  done
  cat "$R01_PG_DIR/server.log" >&2
  return 1
}

r01_pg_stop() {
  [ -n "${R01_PG_DIR:-}" ] || return 0
  local bin
  bin=$(r01_pg_bindir)
  r01_pg_as_owner "$bin/pg_ctl" -D "$R01_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$R01_PG_DIR"
  R01_PG_DIR=""
}

# The servers beside the throwaway one that the PostgreSQL tests of pooling, replication
# and TLS use. Each takes the first server's socket folder and port (from r01_pg_start,
# or the host= and port= of R01_TEST_PG), makes everything in a new temporary folder,
# prints "FOLDER PORT" and leaves the process running; r01_pg_extra_stop FOLDER ends it
# and removes the folder.

r01_pg_extra_folder() {
  local dir
  dir=$(mktemp -d /tmp/r01-pgx.XXXXXX) || return 1
  chmod 755 "$dir"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"
  echo "$dir"
}

# r01_pgbouncer_start SOCKETDIR PORT MODE: Debian's PgBouncer in pool mode MODE
# (session, transaction or statement) on 127.0.0.1 in front of every database of the
# server. Clients log in with their own PostgreSQL passwords (looked up in pg_shadow);
# PgBouncer reaches the server through its socket.
r01_pgbouncer_start() {
  local socket="$1" server_port="$2" mode="$3" dir port
  command -v pgbouncer >/dev/null || [ -x /usr/sbin/pgbouncer ] || { echo "pgbouncer is not installed" >&2; return 1; }
  dir=$(r01_pg_extra_folder) || return 1
  port=$(r01_free_port) || return 1
  printf '"postgres" ""\n' >"$dir/users.txt"
  cat >"$dir/pgbouncer.ini" <<INI
[databases]
* = host=$socket port=$server_port
[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $port
unix_socket_dir =
auth_type = scram-sha-256
auth_file = $dir/users.txt
auth_user = postgres
pool_mode = $mode
max_client_conn = 200
default_pool_size = 20
logfile = $dir/pgbouncer.log
pidfile = $dir/pgbouncer.pid
INI
  [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"/*
  r01_pg_as_owner "$(command -v pgbouncer || echo /usr/sbin/pgbouncer)" -d "$dir/pgbouncer.ini" >/dev/null 2>&1 \
    || { cat "$dir/pgbouncer.log" >&2 2>/dev/null; return 1; }
  for _ in $(seq 1 200); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && { echo "$dir $port"; return 0; }
    sleep 0.1
  done
  echo "pgbouncer did not start" >&2
  return 1
}

# r01_pg_copy SOCKETDIR PORT FOLDER [PG_BASEBACKUP OPTIONS...]: copies the server into
# FOLDER/data with pg_basebackup, through a replication slot made before the copy starts:
# without one, a checkpoint that another test's work brings about while the copy begins
# can recycle the WAL the copy still needs ("requested WAL segment ... has already been
# removed"). The slot is named in FOLDER/primary-slot, for r01_pg_slot_drop.
r01_pg_copy() {
  local socket="$1" server_port="$2" dir="$3" bin slot
  shift 3
  bin=$(r01_pg_bindir) || return 1
  slot="r01_copy_$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
  printf '%s %s %s\n' "$socket" "$server_port" "$slot" >"$dir/primary-slot"
  # Made here, reserving the WAL from now on: a slot that pg_basebackup makes itself
  # (-C) comes only after the copy's starting point.
  r01_pg_as_owner "$bin/psql" -X -q -h "$socket" -p "$server_port" -U postgres -d postgres \
    -c "select pg_create_physical_replication_slot('$slot', true)" >"$dir/slot.log" 2>&1 \
    || { cat "$dir/slot.log" >&2; rm -f "$dir/primary-slot"; return 1; }
  r01_pg_as_owner "$bin/pg_basebackup" -h "$socket" -p "$server_port" -U postgres -D "$dir/data" -X stream -S "$slot" "$@" \
    >"$dir/basebackup.log" 2>&1 || { cat "$dir/basebackup.log" >&2; r01_pg_slot_drop "$dir"; return 1; }
}

# r01_pg_slot_drop FOLDER: drops the replication slot r01_pg_copy made for FOLDER, if any.
r01_pg_slot_drop() {
  local dir="$1" socket server_port slot bin
  [ -f "$dir/primary-slot" ] || return 0
  read -r socket server_port slot <"$dir/primary-slot"
  bin=$(r01_pg_bindir) || return 1
  r01_pg_as_owner "$bin/psql" -X -q -h "$socket" -p "$server_port" -U postgres -d postgres \
    -c "select pg_drop_replication_slot(slot_name) from pg_replication_slots where slot_name = '$slot'" >/dev/null 2>&1 || true
  rm -f "$dir/primary-slot"
}

# r01_pg_standby_start SOCKETDIR PORT: a hot standby of the server, made with
# pg_basebackup -R (streaming replication), on 127.0.0.1.
r01_pg_standby_start() {
  local socket="$1" server_port="$2" bin dir port
  bin=$(r01_pg_bindir) || return 1
  dir=$(r01_pg_extra_folder) || return 1
  port=$(r01_free_port) || return 1
  # -R: the standby streams from the server through the copy's slot.
  r01_pg_copy "$socket" "$server_port" "$dir" -R || return 1
  r01_pg_as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c hot_standby=on" start >/dev/null \
    || { cat "$dir/server.log" >&2; return 1; }
  echo "$dir $port"
}

# r01_pg_tls_start SOCKETDIR PORT: a server that accepts only TLS on 127.0.0.1, copied
# from the server with pg_basebackup (and promoted), with a certificate for 127.0.0.1
# and localhost signed by a CA made here: FOLDER/ca.crt; FOLDER/other-ca.crt is a CA
# that signed nothing.
r01_pg_tls_start() {
  local socket="$1" server_port="$2" bin dir port
  bin=$(r01_pg_bindir) || return 1
  dir=$(r01_pg_extra_folder) || return 1
  port=$(r01_free_port) || return 1
  (
    cd "$dir" || exit 1
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=R01 test CA" -keyout ca.key -out ca.crt
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=R01 other CA" -keyout other-ca.key -out other-ca.crt
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out server.csr
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >server.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext -out server.crt
    chmod 600 server.key
  ) >"$dir/openssl.log" 2>&1 || { cat "$dir/openssl.log" >&2; return 1; }
  [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"/*
  # A server of its own: the slot is not needed once the copy is made.
  r01_pg_copy "$socket" "$server_port" "$dir" || return 1
  r01_pg_slot_drop "$dir"
  # TCP logins only over TLS; the socket stays for the test's superuser.
  r01_pg_as_owner sed -i 's/^host /hostssl /' "$dir/data/pg_hba.conf"
  r01_pg_as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c ssl=on -c ssl_cert_file=$dir/server.crt -c ssl_key_file=$dir/server.key" start >/dev/null \
    || { cat "$dir/server.log" >&2; return 1; }
  echo "$dir $port"
}

# r01_pg_extra_stop FOLDER: ends what r01_pgbouncer_start, r01_pg_standby_start or
# r01_pg_tls_start made there and removes the folder.
r01_pg_extra_stop() {
  local dir="$1" bin
  case "$dir" in /tmp/r01-pgx.*) ;; *) return 1 ;; esac
  if [ -f "$dir/pgbouncer.pid" ]; then
    kill "$(cat "$dir/pgbouncer.pid")" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$(cat "$dir/pgbouncer.pid" 2>/dev/null)" 2>/dev/null || break; sleep 0.1; done
  fi
  if [ -d "$dir/data" ]; then
    bin=$(r01_pg_bindir)
    r01_pg_as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  r01_pg_slot_drop "$dir"
  rm -rf "$dir"
}
