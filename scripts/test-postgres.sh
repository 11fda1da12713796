# Sourced by scripts/test: a throw-away PostgreSQL cluster on loopback for the leaderboard server's
# storage tests, in a temporary folder, stopped and removed when the script exits. PostgreSQL will
# not run as root, so as root the cluster runs as the postgres user (or nobody) in a folder it owns.
# When it cannot start, the tests are told nothing and say that they skip PostgreSQL.

test_postgres_dir=""
test_postgres_as=()

stop_test_postgres() {
  [ -n "$test_postgres_dir" ] || return 0
  "${test_postgres_as[@]}" "$test_postgres_bin/pg_ctl" -D "$test_postgres_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$test_postgres_dir"
  test_postgres_dir=""
}

start_test_postgres() {
  test_postgres_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$test_postgres_bin" ] || [ ! -x "$test_postgres_bin/initdb" ]; then
    echo "scripts/test: no PostgreSQL server is installed; its storage tests will be skipped"
    return 1
  fi
  test_postgres_dir=$(mktemp -d "${TMPDIR:-/tmp}/quorvix-postgres.XXXXXX")
  trap stop_test_postgres EXIT
  if [ "$(id -u)" -eq 0 ]; then
    local user=postgres
    id -u "$user" >/dev/null 2>&1 || user=nobody
    chown "$user" "$test_postgres_dir"
    test_postgres_as=(runuser -u "$user" --)
  fi
  if ! "${test_postgres_as[@]}" "$test_postgres_bin/initdb" -D "$test_postgres_dir/data" -A trust -U quorvix \
      -E UTF8 --no-sync >"$test_postgres_dir/initdb.log" 2>&1; then
    echo "scripts/test: PostgreSQL's initdb failed; its storage tests will be skipped:"
    tail -n 5 "$test_postgres_dir/initdb.log"
    stop_test_postgres
    return 1
  fi
  local port attempt
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    # A cluster for tests only: nothing in it needs to survive a crash.
    if "${test_postgres_as[@]}" "$test_postgres_bin/pg_ctl" -D "$test_postgres_dir/data" -l "$test_postgres_dir/server.log" \
        -w -t 30 -o "-c listen_addresses=127.0.0.1 -p $port -k $test_postgres_dir -c fsync=off -c max_connections=300" \
        start >/dev/null 2>&1; then
      export QUORVIX_TEST_POSTGRES="host=127.0.0.1 port=$port user=quorvix dbname=postgres"
      echo "scripts/test: PostgreSQL for the storage tests on 127.0.0.1:$port"
      return 0
    fi
  done
  echo "scripts/test: PostgreSQL would not start; its storage tests will be skipped:"
  tail -n 5 "$test_postgres_dir/server.log" 2>/dev/null
  stop_test_postgres
  return 1
}
