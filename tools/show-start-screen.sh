#!/usr/bin/env bash
# tools/show-start-screen.sh: shows the start screen under Wine, in a prefix
# of its own (build/run/prefix) with a demo settings key whose installation
# path holds the resident stand-in, so that "Ok!" really starts something.
#
#   With a reachable $DISPLAY the start screen appears there; the script ends
#   when the start screen has ended and, if "Ok!" started it, the stand-in's
#   window ("Lexidrop") has been closed.
#   Without one, the start screen runs on a private Xvfb display and is used
#   as a user would: the show clicked through phase by phase, the mouse
#   resting on a gesture button until its tooltip shows, the middle button
#   chosen, "Ok!" pressed, which starts the stand-in. A screenshot of each
#   step goes to build/run/screenshots/ (or $LEXIDROP_SHOTS), the whole
#   screen to its screen/ folder.
#
# Settings, from the environment:
#   LEXIDROP_SHOTS       where the screenshots go
#   LEXIDROP_SCREEN      the Xvfb screen; default 1024x768x24
#   LEXIDROP_HEADLESS=1  use Xvfb and take screenshots even with a $DISPLAY
#
# Everything it starts (Xvfb, the wineserver and the Wine programs) it stops
# again, also on Ctrl+C or an error.
set -euo pipefail

root=$(cd "$(dirname "$(realpath "$0")")/.." && pwd)
tools=$root/tools
bin=$root/build/win32/bin
run_dir=$root/build/run
prefix=$run_dir/prefix
shots=$(realpath -m "${LEXIDROP_SHOTS:-$run_dir/screenshots}")
screen=${LEXIDROP_SCREEN:-1024x768x24}
title='^Einführung$'

export WINEPREFIX=$prefix
. "$(dirname "$(realpath "$0")")/wine-env.sh"
unset WINESERVER

for program in lexidrop-start.exe lexidrop-resident.exe; do
  if [ ! -f "$bin/$program" ]; then
    echo "$bin/$program is missing: build first (tools/build.sh win32)" >&2
    exit 1
  fi
done

xvfb_pid=
stop_all() {
  if [ -n "${pause_pid:-}" ]; then
    kill "$pause_pid" 2>/dev/null || true
  fi
  # The wineserver and its programs first: it must not outlive its display.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$run_dir/xvfb.pid"
    xvfb_pid=
  fi
}

# Leftovers of a run that was killed: its wineserver and its Xvfb.
stop_leftovers() {
  if [ -f "$prefix/system.reg" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -f "$run_dir/xvfb.pid" ]; then
    local pid
    pid=$(cat "$run_dir/xvfb.pid")
    if grep -q Xvfb "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -f "$run_dir/xvfb.pid"
  fi
}

display_works() {
  [ -z "${LEXIDROP_HEADLESS:-}" ] && [ -n "${DISPLAY:-}" ] &&
    timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

# The demo settings key, as a registry file: the key is replaced as a whole,
# so a stale hwndPopupbox or hwndStart of an earlier run cannot name some
# other window now. Gesture: the right mouse button.
write_demo_settings() {
  cat <<'REG' | sed 's/$/\r/' >"$1"
REGEDIT4

[-HKEY_CURRENT_USER\Software\Vintrel\release 1]

[HKEY_CURRENT_USER\Software\Vintrel\release 1]
"szLogin"="anna.beispiel"
"szPassword"="geheim"
"szAlias"="Anna"
"szEmail"="anna@beispiel.de"
"szVerUpdate"="1.0.3"
"bNewPwd"=dword:00000000
"bVirgin"=dword:00000001
"szInstallationPath"="C:\\Lexidrop"
"szPopupFilename"="lexidrop-resident.exe"
"szLearnFilename"="lernen.txt"
"szLastUpdate"="2004-05-01"
"szAutostartPath"="C:\\Lexidrop\\lexidrop-resident.exe"
"szUrlVintrel"="http://www.vintrel.de/"
"bAktualisieren"=dword:00000001
"bImmerspeichern"=dword:00000000
"bAutostart"=dword:00000000
"bWordsend"=dword:00000000
"nMaustaste"=dword:00000001
"bMausshift"=dword:00000000
"nLastMessageID"=dword:00000000
"nLastX"=dword:00000000
"nLastY"=dword:00000000
REG
}

prepare() {
  mkdir -p "$run_dir"
  stop_leftovers
  "$tools/wine-prefix" "$prefix"
  local install=$prefix/drive_c/Lexidrop
  mkdir -p "$install"
  cp "$bin/lexidrop-resident.exe" "$install/"
  rm -f "$install/lexidrop-resident.log"
}

start_wineserver() {
  # Detached from our output, and kept for a moment after the last program
  # so that the programs of this run share it.
  setsid wineserver -p3 </dev/null >/dev/null 2>&1
  write_demo_settings "$run_dir/demo-settings.reg"
  wine regedit /S "$run_dir/demo-settings.reg" </dev/null >/dev/null 2>&1
}

# A sleep that a signal to this script ends at once: bash runs its traps
# only after a foreground command, but interrupts `wait`.
pause_pid=
pause() {
  sleep "$1" &
  pause_pid=$!
  wait "$pause_pid" || true
  pause_pid=
}

resident_runs() {
  local log=$prefix/drive_c/Lexidrop/lexidrop-resident.log
  [ -f "$log" ] && ! tail -n 1 "$log" | grep -q '^EXIT'
}

show_on_display() {
  echo "Showing the start screen on $DISPLAY: a click skips a phase; choose a gesture and press"
  echo "\"Ok!\" to start the resident stand-in, or Alt+F4 to end without starting anything."
  start_wineserver
  wine "$bin/lexidrop-start.exe" </dev/null >"$run_dir/start.log" 2>&1 || true
  sleep 1 # "Ok!" starts the stand-in through the shell, a moment later
  if resident_runs; then
    echo "The resident stand-in runs: close its window \"Lexidrop\" to finish."
    echo "What it received: $prefix/drive_c/Lexidrop/lexidrop-resident.log"
    wineserver -w >/dev/null 2>&1 || true
  fi
}

# shot NAME [WxH+X+Y]: the rectangle (the start window unless given) as
# NAME.png, and the whole screen as screen/NAME.png.
shot() {
  local name=$1 crop=${2:-$geometry}
  import -display "$DISPLAY" -window root "$shots/screen/$name.png"
  import -display "$DISPLAY" -window root -crop "$crop" +repage "$shots/$name.png"
}

# visible_window REGEX SECONDS: prints the first visible window whose name
# matches, waiting up to SECONDS for one; prints nothing if none came.
visible_window() {
  local found= _
  for _ in $(seq 1 $(($2 * 10))); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

click_at() {
  xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1
}

show_headless() {
  xvfb_pid_file=$run_dir/xvfb.pid
  DISPLAY=$("$tools/xvfb-start" "$xvfb_pid_file" "$screen")
  export DISPLAY
  xvfb_pid=$(cat "$xvfb_pid_file")
  echo "No display to show on: playing the start screen on Xvfb $DISPLAY ($screen) as a user would."
  start_wineserver

  mkdir -p "$shots/screen"
  rm -f "$shots"/[0-9]-*.png "$shots"/screen/[0-9]-*.png
  wine "$bin/lexidrop-start.exe" </dev/null >"$run_dir/start.log" 2>&1 &
  local start_pid=$! window
  window=$(visible_window "$title" 30)
  if [ -z "$window" ]; then
    echo "The start screen did not appear within 30 s; its output: $run_dir/start.log" >&2
    return 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
  geometry="${WIDTH}x${HEIGHT}+${X}+${Y}"

  # The show: a click on the picture skips to the next phase.
  pause 1
  shot 1-phase-1
  local phase
  for phase in 2 3 4; do
    click_at 40 60
    pause 1.5
    shot "$phase-phase-$phase"
  done
  echo "  played the show, clicking through its phases; the choice is up"

  # Resting on "rechts" until its tooltip shows, below the button.
  xdotool mousemove "$((X + 80))" "$((Y + 117))"
  local tip
  tip=$(visible_window '^LDPtooltipV1$' 3)
  pause 0.2
  shot 5-tooltip "$((WIDTH + 120))x$((HEIGHT + 12))+$X+$Y"
  if [ -n "$tip" ]; then
    echo "  rested on \"rechts\" until its tooltip showed"
  else
    echo "  rested on \"rechts\", but no tooltip showed" >&2
  fi

  # The middle button: written at once and announced to the resident
  # program (which does not run yet, so nobody hears it).
  click_at 248 117
  xdotool mousemove "$((X + 300))" "$((Y + 60))"
  pause 0.8
  shot 6-chosen
  echo "  chose the middle button"

  click_at 299 173
  for _ in $(seq 1 50); do
    kill -0 "$start_pid" 2>/dev/null || break
    sleep 0.1
  done
  local resident
  resident=$(visible_window '^Lexidrop$' 10)
  if [ -z "$resident" ]; then
    echo "  pressed \"Ok!\", but the resident stand-in did not appear" >&2
    return 1
  fi
  pause 1
  eval "$(xdotool getwindowgeometry --shell "$resident")"
  shot 7-resident "${WIDTH}x${HEIGHT}+${X}+${Y}"
  local log=$prefix/drive_c/Lexidrop/lexidrop-resident.log
  echo "  pressed \"Ok!\": the start screen ended and started the resident stand-in"
  echo "  the stand-in's log: $(head -n 1 "$log" | tr -d '\r')"
  xdotool key --window "$resident" alt+F4 2>/dev/null || true
  echo "Screenshots of each step: $shots/ (the whole screen in screen/)"
}

trap stop_all EXIT
trap 'exit 130' INT TERM

prepare
if display_works; then
  show_on_display
else
  show_headless
fi
