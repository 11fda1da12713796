#!/usr/bin/env bash
# Records a headless match, plays its replay back headless and requires the same match events
# (round starts, ranks, outcomes, the trimmed roster, the result and its rewards), line for line,
# times included.
#
#   same_events.sh QUORVIX WORK MATCH [game options...]
# MATCH is which of the run's matches to play back (1 for the first); the game options make the
# recorded run (seed, --matches, --round-scene ...).
set -euo pipefail
quorvix=$1 work=$2 match=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
"$quorvix" --headless --autopilot --log-level error --data-dir "$work/home" --events "$work/recorded.jsonl" "$@" >/dev/null
mapfile -t replays < <(ls "$work/home/replays/"*.qvreplay 2>/dev/null)
if [ ${#replays[@]} -lt "$match" ]; then
  echo "only ${#replays[@]} replays were written, match $match has none" >&2
  exit 1
fi
"$quorvix" --headless --log-level error --replay "${replays[$((match - 1))]}" --events "$work/played.jsonl"

match_lines() {  # the lines of one match of an events file
  grep -E '"type":"(round_started|rank|round_over|roster_trimmed|match_over)"' "$1" |
    awk -v want="$2" 'BEGIN { n = 1 } n == want { print } /"type":"match_over"/ { n++ }'
}
match_lines "$work/recorded.jsonl" "$match" >"$work/recorded.match"
match_lines "$work/played.jsonl" 1 >"$work/played.match"
if [ ! -s "$work/recorded.match" ]; then
  echo "the recorded run has no events of match $match" >&2
  exit 1
fi
if ! diff "$work/recorded.match" "$work/played.match" >"$work/difference"; then
  echo "the replay plays differently:" >&2
  head -20 "$work/difference" >&2
  exit 1
fi
echo "the same $(wc -l <"$work/recorded.match") match events in the replay"
