#!/usr/bin/env bash
# Quits pulsarion during a run at random moments, on a private Xvfb, and says how long each
# quit took. Run by hand:
#
#   bench/app/random-quit.sh [BUILD_FOLDER] [TIMES]     (default: build, 20)
#
# Each time: the program starts with every test but Graphics ticked (the real amounts of
# work), "Test", the one-processor notice answered, a random wait of 0 to 25 seconds (well
# into the later processor configurations), then Ctrl+Q. A time counts as failed when the program takes over 2 seconds to end, ends with a
# status other than 0, leaves its processors switched off when it stops the run, or leaves
# a file in its temporary folder. On four processors at most (taskset), when there are more.
set -uo pipefail
build=${1:-build}
times=${2:-20}
app="$build/src/app/pulsarion"
[ -x "$app" ] || { echo "random-quit: no $app (build first)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "random-quit: $tool missing" >&2; exit 2; }
done

work=$(mktemp -d /tmp/pulsarion-quit-XXXXXX)
cp "$app" "$work/pulsarion"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY PULSARION_DISPLAY PULSARION_TEST_COUNTS

cpus=$(nproc)
pin=()
if [ "$cpus" -gt 4 ] && command -v taskset >/dev/null; then
  pin=(taskset -c 0-3)
  cpus=4
fi

# Waits up to $2 seconds for a trace line starting with $1.
wait_for() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -le $deadline ]; do
    grep -q "^$1" "$work/trace" && return 0
    sleep 0.02
  done
  return 1
}

failed=0 worst=0
for i in $(seq "$times"); do
  rm -rf "$work/tmp"
  mkdir -m 700 "$work/tmp"
  PULSARION_APP_TRACE=1 PULSARION_APP_FILE="$work/pulsarion" TMPDIR="$work/tmp" \
    "${pin[@]}" "$work/pulsarion" >"$work/trace" 2>"$work/errors" &
  pid=$!
  wait_for ready 20 || { echo "time $i: the window never came"; failed=$((failed + 1)); kill $pid; continue; }
  sleep 0.2
  main=$(xdotool search --onlyvisible --name '^Pulsarion$' | tail -1)
  xdotool windowfocus --sync "$main" key ctrl+a
  # Graphics off: its box is the first.
  read -r _ _ l t r b < <(grep '^frame cpugraphics' "$work/trace")
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
  xdotool key ctrl+t
  wait_for "alert notice" 10 || { echo "time $i: no notice"; failed=$((failed + 1)); kill $pid; continue; }
  alert=""
  while [ -z "$alert" ]; do
    for id in $(xdotool search --onlyvisible --name '^$'); do
      [ "$id" != "$main" ] && ! xdotool getwindowgeometry "$id" | grep -q 1024x768 && alert=$id
    done
    sleep 0.02
  done
  xdotool windowfocus --sync "$alert" key o
  wait_for "text Testing" 10
  pause=$(awk -v seed="$RANDOM" 'BEGIN { srand(seed); printf "%.2f", rand() * 25 }')
  sleep "$pause"
  status=$(grep '^text Testing' "$work/trace" | tail -1 | cut -c6-)
  start=$(date +%s%N)
  xdotool windowfocus --sync "$main" key ctrl+q
  while kill -0 $pid 2>/dev/null && [ $((($(date +%s%N) - start) / 1000000)) -lt 5000 ]; do
    sleep 0.01
  done
  took=$((($(date +%s%N) - start) / 1000000))
  if kill -0 $pid 2>/dev/null; then
    kill -9 $pid
    echo "time $i: HANG after ${pause} s ($status)"
    failed=$((failed + 1))
    continue
  fi
  wait $pid
  code=$?
  left=$(find "$work/tmp" -type f | wc -l)
  stopped=$(grep '^stopped cpus' "$work/trace" | cut -d' ' -f3)
  verdict=ok
  if [ $code -ne 0 ] || [ $took -gt 2000 ] || [ "$left" -ne 0 ] ||
     { [ -n "$stopped" ] && [ "$stopped" -ne "$cpus" ]; }; then
    verdict=FAILED
    failed=$((failed + 1))
  fi
  [ $took -le $worst ] || worst=$took
  printf 'time %2d: quit %5.2f s into the run (%s): ended in %4d ms, status %d, processors on %s/%d, %d files left: %s\n' \
    "$i" "$pause" "$status" "$took" "$code" "${stopped:-all}" "$cpus" "$left" "$verdict"
done
echo "random-quit: $failed of $times failed; slowest quit $worst ms"
[ $failed -eq 0 ]
