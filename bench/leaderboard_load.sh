#!/usr/bin/env bash
# The leaderboard server under load: a throw-away PostgreSQL cluster on loopback, quorvix-server on
# it pinned to one core, and bench_leaderboard_load as a separate client process on the other
# cores. Run from the repository after a release build:
#   bench/leaderboard_load.sh [build/release] [load options, e.g. --seconds 10 --threads 16]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift || true
. scripts/test-postgres.sh
start_test_postgres >/dev/null || { echo "PostgreSQL would not start"; exit 1; }
work=$(mktemp -d)
server_pid=""
finish() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
  stop_test_postgres
}
trap finish EXIT
# A keyword address is what libpq also takes; the server wants the URI form.
read -r host port user <<<"$(sed -E 's/host=([^ ]*) port=([^ ]*) user=([^ ]*).*/\1 \2 \3/' <<<"$QUORVIX_TEST_POSTGRES")"
taskset -c 0 "$build/src/server/quorvix-server" --port 0 --db "postgresql://$user@$host:$port/postgres" \
  --rate 1000000 --log-level warning >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do grep -q '^listening on' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
server_port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.out")
[ -n "$server_port" ] || { cat "$work/server.err"; exit 1; }
echo "quorvix-server on core 0 (PostgreSQL engine), port $server_port; load from cores 1-$(($(nproc) - 1))"
taskset -c "1-$(($(nproc) - 1))" "$build/bench/bench_leaderboard_load" --port "$server_port" "$@"
