#!/usr/bin/env bash
# Frames per second of a round with its round-1 field (fifty characters on most maps, ten on
# Soccer), 1280 x 720 in a window on this machine's renderer, beside glmark2's phong shading scene
# on the same virtual display. The ratio makes the figure comparable between machines; the target
# is 0.6 or more.
#
#   bench/frame_rate_ratio.sh [ROUND_SCENE]   (default Race1)
#
# QUORVIX_BUILD_DIR picks the release build folder (default: the release preset's build/release).
# QUORVIX_RACE_SECONDS sets the game seconds to play (default 45: "GO!" comes at about 14 s).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps

target_ratio=0.6
map=${1:-Race1}
race_seconds=${QUORVIX_RACE_SECONDS:-45}
build=${QUORVIX_BUILD_DIR:-}
if [ -z "$build" ]; then
  cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
  build=build/release
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
fi
cmake --build "$build" --target quorvix
game=$build/src/app/quorvix

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# Neither side waits for a vertical blank: both draw as fast as the renderer allows.
export vblank_mode=0

reference_fps() {
  local out
  out=$(glmark2-es2 -b shading:shading=phong 2>&1) || { echo "$out" >&2; return 1; }
  grep -oP 'FPS: \K[0-9.]+' <<<"$out" | head -n 1
}

# The reference runs before and after the game, so that load on a shared machine shows as a spread
# instead of silently skewing the ratio.
reference_before=$(reference_fps)
game_out=$(SDL_AUDIODRIVER=dummy "$game" --autopilot --matches 1 --round-scene "$map" --seed 3 \
  --seconds "$race_seconds" --report-fps --data-dir "$work/home" 2>&1) || {
  echo "$game_out" >&2
  echo "the game run failed" >&2
  exit 1
}
reference_after=$(reference_fps)

# One line per round played: "Round 1 (Race1) frames per second: 131.2 (...)"; the first round counts.
game_fps=$(grep -oP '^Round [0-9]+ \(.*\) frames per second: \K[0-9.]+' <<<"$game_out" | head -n 1 || true)
if [ -z "$game_fps" ]; then
  echo "$game_out" >&2
  echo "the game reported no frame rate of a running round" >&2
  exit 1
fi

grep -oP 'GL: \K.*' <<<"$game_out" | head -n 1 | sed 's/^/Renderer: /'
echo "glmark2-es2 -b shading:shading=phong: $reference_before FPS before the game, $reference_after after"
grep -oP '^Round [0-9]+ \(.*\) frames per second: \K.*' <<<"$game_out" | head -n 1 |
  sed "s/^/$map round 1, 1280 x 720: /"
awk -v game="$game_fps" -v before="$reference_before" -v after="$reference_after" -v target="$target_ratio" 'BEGIN {
  reference = (before + after) / 2
  ratio = game / reference
  verdict = (ratio >= target) ? "met" : "NOT met"
  printf "Ratio: %.2f (%.1f / %.1f); target %.1f: %s\n", ratio, game, reference, target, verdict
}'
