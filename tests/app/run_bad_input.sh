#!/usr/bin/env bash
# One bad-input case over the real binary: prepares a folder of damaged files, runs the game with a
# time limit and checks its exit code and output. A run that outlives the limit is a hang.
#
#   run_bad_input.sh QUORVIX ASSETS WORK EXIT PATTERN [setup...] -- ARGS...
#
# setup, applied in order inside WORK (which starts empty; "assets/..." paths work on a copy of
# ASSETS, which then becomes --assets):
#   --file PATH TEXT      writes TEXT to PATH
#   --nested PATH DEPTH   writes an array nested DEPTH deep
#   --fifo PATH           makes a named pipe nobody writes to
#   --dir PATH            makes a folder
#   --remove PATH         deletes a file
# In ARGS, @WORK@ stands for WORK.
set -uo pipefail
quorvix=$1 assets=$2 work=$3 expected=$4 pattern=$5
shift 5
readonly limit_seconds=120

rm -rf "$work"
mkdir -p "$work"
use_assets=()
prepare_assets() {
  if [ ${#use_assets[@]} -eq 0 ]; then
    cp -r "$assets" "$work/assets"
    use_assets=(--assets "$work/assets")
  fi
}
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  target="$work/$2"
  [[ $2 == assets/* ]] && prepare_assets
  mkdir -p "$(dirname "$target")"
  case $1 in
    --file) printf '%s' "$3" >"$target"; shift 3 ;;
    --nested) head -c "$3" /dev/zero | tr '\0' '[' >"$target"; head -c "$3" /dev/zero | tr '\0' ']' >>"$target"; shift 3 ;;
    --fifo) mkfifo "$target"; shift 2 ;;
    --dir) mkdir -p "$target"; shift 2 ;;
    --remove) rm -f "$target"; shift 2 ;;
    *) echo "run_bad_input.sh: unknown setup $1" >&2; exit 2 ;;
  esac
done
shift
args=()
for arg in "$@"; do args+=("${arg//@WORK@/$work}"); done

timeout --kill-after=5 "$limit_seconds" "$quorvix" "${use_assets[@]}" "${args[@]}" >"$work/output.txt" 2>&1
status=$?
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
  echo "FAIL: still running after ${limit_seconds} s (a hang or a loop): ${args[*]}"
  tail -20 "$work/output.txt"
  exit 1
fi
if [ $status -ne "$expected" ]; then
  echo "FAIL: exit code $status, expected $expected: ${args[*]}"
  tail -20 "$work/output.txt"
  exit 1
fi
if ! grep -Eq -- "$pattern" "$work/output.txt"; then
  echo "FAIL: the output does not say /$pattern/: ${args[*]}"
  tail -20 "$work/output.txt"
  exit 1
fi
echo "ok: exit $status, says /$pattern/"
