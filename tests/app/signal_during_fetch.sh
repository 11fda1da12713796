#!/usr/bin/env bash
# A remote-values server that drips its answer must not keep the game from ending: a signal (or,
# in a window, the quit it turns into) during the fetch ends the game at once.
#   signal_during_fetch.sh QUORVIX DRIPPING_CONSOLE WORK SIGNAL [game arguments...]
set -uo pipefail
# Job control on: without it the game, started in the background, would ignore SIGINT.
set -m
game=$1 console=$2 work=$3 signal=$4
shift 4
readonly ending_limit_seconds=15
rm -rf "$work" && mkdir -p "$work"
"$console" >"$work/console.out" 2>"$work/console.err" &
console_pid=$!
trap 'kill "$console_pid" 2>/dev/null' EXIT
for _ in $(seq 50); do
  grep -q '^listening on' "$work/console.out" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/console.out")
[ -n "$port" ] || { echo "the dripping console did not start"; cat "$work/console.err"; exit 1; }

"$game" --seconds 600 --data-dir "$work/home" --remote-config "http://127.0.0.1:$port/console.json" "$@" \
  >"$work/game.log" 2>&1 &
game_pid=$!
# Signal once the fetch is under way: the server has sent the answer's head.
for _ in $(seq 100); do
  grep -q "Fetching data" "$work/game.log" 2>/dev/null && break
  sleep 0.1
done
sleep 1
kill "-$signal" "$game_pid"
signalled_at=$(date +%s%3N)
for _ in $(seq $((ending_limit_seconds * 10))); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  kill -KILL "$game_pid"
  echo "FAIL: the game still ran ${ending_limit_seconds} s after SIG$signal during a dripping fetch"
  tail -20 "$work/game.log"
  exit 1
fi
wait "$game_pid"
status=$?
took_ms=$(( $(date +%s%3N) - signalled_at ))
echo "ok: the game ended ${took_ms} ms after SIG$signal (exit $status) while the console was still dripping"
