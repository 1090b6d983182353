#!/usr/bin/env bash
# Runs a command with wine ready in a private, temporary setting: its own wine prefix
# (64-bit, 宋体 substituted by the Song face "AR PL SungtiL GB"), its own Xvfb display,
# wine's debug output off. Nothing outside the prefix changes; the prefix, the display
# and the wine server go when the command ends, whatever its end.
#   tools/wine-session.sh COMMAND [ARG...]
set -euo pipefail

prefix=$(mktemp -d "${TMPDIR:-/tmp}/apparent-dip-wine.XXXXXX")
display_file=$(mktemp "${TMPDIR:-/tmp}/apparent-dip-display.XXXXXX")
xvfb_pid=
cleanup() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$prefix" "$display_file"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number and writes it to the pipe.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko to offer: the programs use neither. No debugger either: a program that
# crashes must end and fail its test, not wait for one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wineboot --init >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 宋体 /d 'AR PL SungtiL GB' /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v SimSun /d 'AR PL SungtiL GB' /f >/dev/null 2>&1
# With no window manager on the display, wine would wait two seconds for one each time a
# window closes; it manages its windows itself instead.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

"$@"
