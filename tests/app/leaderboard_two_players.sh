#!/usr/bin/env bash
# Two players on two data directories play against one leaderboard server on loopback: each run
# registers its player, the next run's lobby writes the player's record, and the server's top list
# then holds both. Usage: leaderboard_two_players.sh QUORVIX QUORVIX_SERVER WORK_DIR
set -euo pipefail
game=$1 server=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$server" --port 0 --db "sqlite:$work/board.db" --log-level warning >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q '^listening on' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.out")
[ -n "$port" ] || { echo "the server did not start"; cat "$work/server.err"; exit 1; }

ids=()
for player in ana bo; do
  "$game" --headless --seconds 6 --log-level info --data-dir "$work/$player" --leaderboard "http://127.0.0.1:$port" \
    >"$work/$player-1.log" 2>&1
  # The setting holds: the second run needs no --leaderboard.
  "$game" --headless --seconds 6 --log-level info --data-dir "$work/$player" >"$work/$player-2.log" 2>&1
  id=$(sed -n 's/.*tvlog AddUserScore .*userID: \([0-9a-f]*\),.*/\1/p' "$work/$player-2.log" | head -n 1)
  [ -n "$id" ] || { echo "$player wrote no record"; cat "$work/$player-2.log"; exit 1; }
  ids+=("$id")
done
# The token is the player's secret: it never reaches a log.
if grep -q '"token"' "$work"/*.log; then echo "a token reached a log"; exit 1; fi

# The top list over plain HTTP, without any client program.
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /v1/seasons/202205/top?by=trophy HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
top=$(cat <&3)
for id in "${ids[@]}"; do
  grep -q "\"userid\":\"$id\"" <<<"$top" || { echo "player $id is not on the board: $top"; exit 1; }
done
echo "both players on the board: ${ids[*]}"
