#!/usr/bin/env bash
# The installer under wine: a silent install for the current user puts the program, its
# Start-menu entry and its Apps entry in place; the installed console program computes one
# case; the silent uninstaller takes all three away again. Needs WINEPREFIX (make test-windows).
#   tests/windows/install_test.sh SETUP.EXE
set -euo pipefail
setup=$1
: "${WINEPREFIX:?run under tools/wine-session.sh}"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\apparent-dip'

fail() { echo "install test: $*" >&2; exit 1; }
windowsToUnix() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

local_app_data=$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')
folder=$(windowsToUnix "$local_app_data\\Programs\\apparent-dip")
programs=$(windowsToUnix "$(wine cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
shortcut="$programs/视倾角计算.lnk"

wine "$setup" /S || fail "the installer exited with $?"
for program in apparent-dip.exe apparent-dip.com; do
  [ -f "$folder/$program" ] || fail "no $folder/$program"
done
[ -f "$folder/README.txt" ] && [ -f "$folder/LICENSE.txt" ] || fail "README.txt or LICENSE.txt missing"
[ -f "$shortcut" ] || fail "no Start-menu entry $shortcut"
wine reg query "$key" /v UninstallString >/dev/null || fail "no Apps entry $key"

expected=$(printf '26.565051177078\t26°33'"'"'54"')
got=$(wine "$folder/apparent-dip.com" calc 120 45 60) || fail "the installed program exited with $?"
[ "$got" = "$expected" ] || fail "the installed program printed '$got', not '$expected'"

# The uninstaller copies itself away and returns at once; its copy removes the folder.
# This test runs alone, so the wine server's last process is that copy.
wine "$folder/uninstall.exe" /S
timeout 120 wineserver -w || true
[ ! -e "$folder" ] || fail "$folder is still there after uninstalling"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there after uninstalling"
if wine reg query "$key" >/dev/null 2>&1; then fail "the Apps entry is still there after uninstalling"; fi
echo "install test: installed, computed one case, uninstalled"
