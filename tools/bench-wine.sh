#!/usr/bin/env bash
# tools/bench-wine.sh [NAME...]: runs every benchmark program of the Win32
# build (build/win32/bin/*-bench.exe), or only the named ones (shaped-paint-
# bench, ...), under Wine and prints their figures, one per line, "name:
# value unit". ./bench calls it after building build/win32.
#
# The run has a Wine session of its own (prefix, wineserver and Xvfb display
# in build/win32/bench-wine), started here and stopped here, so it never
# meets a test run. A new benchmark needs nothing here: name its program
# *-bench.exe, let it print its figures on stdout and its chatter on stderr.
#
#   BENCH_WINE_TIMEOUT  seconds one program may take (default 1800: the full
#                       soak, LEXIDROP_SOAK_CYCLES=10000, takes from 4 to
#                       over 17 minutes, as busy as the machine is)
set -uo pipefail
cd "$(dirname "$(realpath "$0")")/.."

dir=$(realpath -m build/win32/bench-wine)
if ! tools/wine-session start "$dir" >&2; then
  echo "bench-wine: no Wine session" >&2
  exit 1
fi
trap 'tools/wine-session stop "$dir" >/dev/null 2>&1' EXIT INT TERM

. "$dir/env"

programs=()
if [ $# -gt 0 ]; then
  for name in "$@"; do
    programs+=("build/win32/bin/${name%.exe}.exe")
  done
else
  programs=(build/win32/bin/*-bench.exe)
fi

status=0
for program in "${programs[@]}"; do
  if [ ! -f "$program" ]; then
    echo "bench-wine: no $program" >&2
    status=1
    continue
  fi
  # Wine writes the console's line ends as CR LF.
  if ! timeout "${BENCH_WINE_TIMEOUT:-1800}" wine "$program" </dev/null 2>/dev/null | tr -d '\r'; then
    echo "bench-wine: $(basename "$program") failed" >&2
    status=1
  fi
done
exit $status
