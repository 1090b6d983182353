#!/usr/bin/env bash
# The start-up benchmark of the Windows window under wine: bench/startup.py's method
# (exec to the map of the top-level window, VmRSS after it settles) with the window
# program against startup_baseline_win32, a bare Win32 window of the same size with one
# label. Both run through wine in the private prefix of tools/wine-session.sh.
#   bench/startup_windows.sh PROGRAM.exe BASELINE.exe [startup.py options]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
baseline=$(realpath "$2")
shift 2
wrappers=$(mktemp -d "${TMPDIR:-/tmp}/startup-windows.XXXXXX")
trap 'rm -rf "$wrappers"' EXIT
# startup.py starts one executable; wine keeps its process id through its execs.
for name in program baseline; do
  printf '#!/bin/sh\nexec wine "%s"\n' "${!name}" > "$wrappers/$name"
  chmod +x "$wrappers/$name"
done
# startup.py watches for a top-level window that is not override-redirect: the prefix
# lets a window manager manage wine's windows, as on a desktop.
"$here/../tools/wine-session.sh" sh -c '
  wine reg delete "HKCU\Software\Wine\X11 Driver" /v Managed /f >/dev/null 2>&1 || true
  wineserver -w
  wrappers=$1
  shift
  exec python3 "$0/startup.py" --no-build --program "$wrappers/program" --baseline "$wrappers/baseline" "$@"
' "$here" "$wrappers" "$@"
