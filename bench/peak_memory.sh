#!/usr/bin/env bash
# Peak memory of a game in a window: starts Xvfb with a WIDTHxHEIGHT screen, plays the start of a
# game in each PROGRAM (the menu, the tutorial's first board, a few drags over the board, a pause)
# and prints the process's VmHWM in kB, RUNS times each, the programs taken in turn.
#   bench/peak_memory.sh WIDTHxHEIGHT PROGRAM... (RUNS=N for another count, default 3)
set -euo pipefail
SIZE="${1:?WIDTHxHEIGHT}"
shift
RUNS="${RUNS:-3}"
WORK="$(mktemp -d)"
DISPLAY_NUMBER=$((90 + RANDOM % 100))
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1

cat >"$WORK/script" <<'EOF'
at 1 click MenuPanel/OnStart
at 3 touch down 300 640
at 3.2 touch move 380 640
at 3.4 touch up 380 640
at 5 touch down 200 500
at 5.3 touch move 300 700
at 5.6 touch up 300 700
at 7 key back
at 8 key back
at 9.5 quit
EOF

# The highest VmHWM seen while the program runs.
peak() {
  local pid=$1 kb=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && kb=$now
    sleep 0.05
  done
  echo "$kb"
}

for run in $(seq "$RUNS"); do
  for program in "$@"; do
    rm -rf "$WORK/data"
    DISPLAY=":$DISPLAY_NUMBER" "$program" --no-splash --ads nofill --seed 1 \
      --data-dir "$WORK/data" --script "$WORK/script" >/dev/null 2>&1 &
    echo "$program run $run: $(peak $!) kB"
  done
done
