#!/usr/bin/env bash
# The replays folder keeps the newest ten: with ten older replays in it, a run that plays (part
# of) a match leaves ten, its own among them, and the oldest gone; other files stay. The replay
# keeps the preferences but the leaderboard account, whose token stays on the machine.
#
#   kept_ten.sh QUORVIX PREFS_SEED WORK
set -euo pipefail
quorvix=$1 prefs_seed=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home/replays"
"$prefs_seed" "$work/home" LEADERBOARD_ACCOUNT=424242 TOTAL_COIN=77
for day in 01 02 03 04 05 06 07 08 09 10; do
  echo "an older replay" >"$work/home/replays/match-202601${day}-120000-000-1.qvreplay"
done
echo "not a replay" >"$work/home/replays/notes.txt"
# The run ends in its first round: the match it leaves unfinished is kept as far as it went.
"$quorvix" --headless --autopilot --seed 4 --matches 1 --seconds 25 --log-level error --data-dir "$work/home"
mapfile -t kept < <(cd "$work/home/replays" && ls -- *.qvreplay)
[ ${#kept[@]} -eq 10 ] || { echo "${#kept[@]} replays kept, not 10: ${kept[*]}" >&2; exit 1; }
[ ! -e "$work/home/replays/match-20260101-120000-000-1.qvreplay" ] || { echo "the oldest replay is still there" >&2; exit 1; }
[ -e "$work/home/replays/match-20260102-120000-000-1.qvreplay" ] || { echo "a replay among the newest ten went" >&2; exit 1; }
[ -e "$work/home/replays/notes.txt" ] || { echo "a file that is no replay went" >&2; exit 1; }
newest=${kept[9]}
head -c 200 "$work/home/replays/$newest" | grep -q '"replay":"quorvix"' || { echo "the newest, $newest, is not this run's" >&2; exit 1; }
head -n1 "$work/home/replays/$newest" | grep -q '\["TOTAL_COIN","i",77\]' || { echo "the preferences are not in the replay" >&2; exit 1; }
if head -n1 "$work/home/replays/$newest" | grep -q LEADERBOARD_ACCOUNT; then
  echo "the leaderboard account went into the replay" >&2
  exit 1
fi
"$quorvix" --headless --log-level error --replay "$work/home/replays/$newest"
echo "ten replays kept, the oldest removed, this run's $newest playable"
