#!/usr/bin/env bash
# tools/show-start-screen.sh: shows the start screen under Wine, in a prefix
# of its own (build/run/prefix) with a demo settings key whose installation
# path holds the resident stand-in, so that "Ok!" really starts something.
#
#   With a reachable $DISPLAY the start screen appears there; the script ends
#   when the start screen has ended and, if "Ok!" started it, the stand-in's
#   window ("Lexidrop") has been closed.
#   Without one, the show plays on a private Xvfb display; screenshots taken
#   while it runs are saved to build/run/screenshots/, and then the start
#   screen is closed with Alt+F4.
#
# Settings, from the environment:
#   LEXIDROP_SHOT_TIMES  seconds after the window appeared at which to take
#                        screenshots; default "1 23 46 65": one in each of
#                        the show's four phases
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
shots=$run_dir/screenshots
shot_times=${LEXIDROP_SHOT_TIMES:-1 23 46 65}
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
  echo "Showing the start screen on $DISPLAY (Alt+F4 closes it)."
  start_wineserver
  wine "$bin/lexidrop-start.exe" </dev/null >"$run_dir/start.log" 2>&1 || true
  sleep 1 # "Ok!" starts the stand-in through the shell, a moment later
  if resident_runs; then
    echo "The resident stand-in runs: close its window \"Lexidrop\" to finish."
    echo "What it received: $prefix/drive_c/Lexidrop/lexidrop-resident.log"
    wineserver -w >/dev/null 2>&1 || true
  fi
}

show_headless() {
  xvfb_pid_file=$run_dir/xvfb.pid
  DISPLAY=$("$tools/xvfb-start" "$xvfb_pid_file" "$screen")
  export DISPLAY
  xvfb_pid=$(cat "$xvfb_pid_file")
  echo "No display to show on: playing the show on Xvfb $DISPLAY ($screen)."
  start_wineserver

  rm -rf "$shots"
  mkdir -p "$shots"
  wine "$bin/lexidrop-start.exe" </dev/null >"$run_dir/start.log" 2>&1 &
  local start_pid=$! window=
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "The start screen did not appear within 30 s; its output: $run_dir/start.log" >&2
    return 1
  fi
  local shown_at geometry n=0 t
  shown_at=$EPOCHREALTIME
  eval "$(xdotool getwindowgeometry --shell "$window")"
  geometry="${WIDTH}x${HEIGHT}+${X}+${Y}"
  for t in $(tr ' ' '\n' <<<"$shot_times" | sort -n); do
    pause "$(awk -v t="$t" -v s="$shown_at" -v now="$EPOCHREALTIME" \
      'BEGIN { d = s + t - now; print (d > 0 ? d : 0) }')"
    n=$((n + 1))
    import -display "$DISPLAY" -window root "$shots/$n-at-${t}s-screen.png"
    import -display "$DISPLAY" -window root -crop "$geometry" +repage \
      "$shots/$n-at-${t}s-window.png"
    echo "  screenshot $n at ${t}s"
  done
  xdotool key alt+F4
  # A start screen that does not end goes with the wineserver in stop_all.
  for _ in $(seq 1 50); do
    kill -0 "$start_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Screenshots of the show (whole screen and the window alone): $shots/"
}

trap stop_all EXIT
trap 'exit 130' INT TERM

prepare
if display_works; then
  show_on_display
else
  show_headless
fi
