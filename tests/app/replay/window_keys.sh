#!/usr/bin/env bash
# A match played in a window under Xvfb with the keyboard (xdotool), as a person plays it: PLAY
# by Return in the lobby, then running up the course and jumping with the arrows and Space while
# the first bots finish. The
# run's replay, played headless, must give the same match events, line for line. Skipped (77)
# without Xvfb and xdotool.
#
#   window_keys.sh QUORVIX WORK
set -uo pipefail
quorvix=$1 work=$2
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is missing: skipped"; exit 77; }; done
rm -rf "$work"
mkdir -p "$work"
xvfb_pid= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy

SDL_VIDEODRIVER=x11 "$quorvix" --seed 5 --round-scene Race1 --seconds 72 --log-level info --data-dir "$work/home" \
  --events "$work/recorded.jsonl" >"$work/game.log" 2>&1 &
game_pid=$!
wait_for() {  # a line of the game's log, for at most 60 s
  for _ in $(seq 600); do
    grep -q "$1" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "never in the game's log: $1" >&2
  cat "$work/game.log" >&2
  exit 1
}
wait_for "Scene loaded: Menu"
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1)
xdotool mousemove --window "$window" 640 40  # the pointer over the window gives it the keys
sleep 2
xdotool key Return
wait_for "Scene loaded: Race1"
sleep 5  # the count-down
# Up the course, jumping now and then and stepping aside, until the first bots finish.
xdotool keydown Up
for step in $(seq 12); do
  sleep 2; xdotool key space
  if [ $((step % 4)) -eq 0 ]; then xdotool keydown Left; sleep 0.4; xdotool keyup Left; fi
done
xdotool keyup Up
wait "$game_pid"
status=$?
game_pid=
[ $status -eq 0 ] || { echo "the windowed game exited with $status" >&2; cat "$work/game.log" >&2; exit 1; }

replay=$(ls "$work/home/replays/"*.qvreplay | head -n1)
[ -n "$replay" ] || { echo "no replay was written" >&2; exit 1; }
grep -q '"held":' "$replay" || { echo "the replay holds no keys: the keyboard never reached the game" >&2; exit 1; }
"$quorvix" --headless --log-level error --replay "$replay" --events "$work/played.jsonl" || exit 1
events='"type":"(round_started|rank|round_over|roster_trimmed|match_over)"'
grep -E "$events" "$work/recorded.jsonl" >"$work/recorded.match"
grep -E "$events" "$work/played.jsonl" >"$work/played.match"
grep -q round_started "$work/recorded.match" || { echo "the windowed match never started its round" >&2; exit 1; }
if ! diff "$work/recorded.match" "$work/played.match"; then
  echo "the replay of the windowed match plays differently" >&2
  exit 1
fi
echo "the windowed match and its replay: the same $(wc -l <"$work/recorded.match") match events"
