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
