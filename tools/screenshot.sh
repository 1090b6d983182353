#!/usr/bin/env bash
# Opens the program on a private Xvfb display, saves a screenshot of its window and prints
# the window's size in device pixels.
# Usage: tools/screenshot.sh [build-dir] [out.png]
# Extra environment passes through to the program, e.g. QT_SCALE_FACTOR=2. EXPECT_SIZE=WxH
# makes the script fail unless the window is that size; CROP=WxH+X+Y saves that part of the
# screen instead of the window. Needs xvfb, x11-utils and imagemagick; installs them when
# run as root.
set -euo pipefail
build=${1:-build}
out=${2:-screenshot.png}
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  [ "$(id -u)" = 0 ] || { echo "please install: ${need[*]}" >&2; exit 1; }
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp &
xvfb=$!
program=
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
"$build/main/apparent-dip" &
program=$!

# The program's top-level window is the one of its class that has a title.
window= size=
for _ in $(seq 100); do
  read -r window size < <(xwininfo -root -tree |
    awk '/\("apparent-dip" "apparent-dip"\)/ && match($0, /[0-9]+x[0-9]+\+/) {
           print $1, substr($0, RSTART, RLENGTH - 1); exit }') || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
sleep 0.5  # the first paint follows the map
echo "window $window: $size device pixels"

if [ -n "${CROP:-}" ]; then
  import -window root -crop "$CROP" "$out"
else
  import -window "$window" "$out"
fi
echo "saved $out"
if [ -n "${EXPECT_SIZE:-}" ] && [ "$size" != "$EXPECT_SIZE" ]; then
  echo "expected a window of $EXPECT_SIZE device pixels, found $size" >&2
  exit 1
fi
