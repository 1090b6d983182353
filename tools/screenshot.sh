#!/usr/bin/env bash
# Opens the program on a private Xvfb display and saves a screenshot of the screen.
# Usage: tools/screenshot.sh [build-dir] [out.png]   (extra environment passes through,
# e.g. QT_SCALE_FACTOR=2). Needs xvfb and imagemagick; installs them when run as root.
set -euo pipefail
build=${1:-build}
out=${2:-screenshot.png}
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  [ "$(id -u)" = 0 ] || { echo "please install: ${need[*]}" >&2; exit 1; }
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$build/app/apparent-dip" &
program=$!
sleep 2
DISPLAY=$display import -window root -crop "${CROP:-520x300+0+0}" "$out"
echo "saved $out"
