#!/usr/bin/env bash
# The result screen's REPLAY button writes the match and plays it in a process of its own: a
# headless match is played once to learn when its result screen shows, then again with a press of
# the button there; the replay started by the press plays to its end. (The player qualifies in
# every round, so no revive offer holds game time back from the real time the press counts in.)
#
#   watch_again.sh QUORVIX WORK
set -euo pipefail
quorvix=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
match=(--headless --autopilot --matches 1 --round-scene Race1 --seed 3 --seconds 400 --log-level info)
"$quorvix" "${match[@]}" --data-dir "$work/first" --events "$work/first.jsonl" >/dev/null 2>&1
shown=$(grep -m1 '"name":"GameFinish"' "$work/first.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/')
[ -n "$shown" ] || { echo "the first run never reached the result screen" >&2; exit 1; }
# The first match raises the level: its panel is closed first. The headless runner presses on 8 s
# after the screen shows; the level-up panel is up by 5 s.
awk -v t="$shown" 'BEGIN { print t + 5.5, "press Interface/LevelUp/Ok"; print t + 7, "press Interface/NextGame/WatchAgain" }' \
  >"$work/press.txt"
"$quorvix" "${match[@]}" --data-dir "$work/second" --input-script "$work/press.txt" 2>&1
