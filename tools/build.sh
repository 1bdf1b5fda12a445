#!/usr/bin/env bash
# tools/build.sh [native|asan|win32|fuzz]...: configures and builds the
# named presets of CMakePresets.json (each in build/NAME); all four without
# arguments. NAME:TARGET,TARGET builds only those targets (and what they
# need) of one, as ./run and ./release do: win32:lexidrop-setup. What CMake
# says goes to build/NAME.configure.log and build/NAME.build.log, and to
# the terminal only when it failed.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
jobs=$(nproc 2>/dev/null || echo 2)

build_one() {
  local name=${1%%:*} targets=()
  if [[ $1 == *:* ]]; then
    IFS=, read -r -a targets <<<"${1#*:}"
    targets=(--target "${targets[@]}")
  fi
  # Always configured: folders and sources are picked up as they appear,
  # and a configured tree takes about a second.
  cmake --preset "$name" >"build/$name.configure.log" 2>&1 || {
    cat "build/$name.configure.log" >&2
    return 1
  }
  echo "building $name"
  cmake --build --preset "$name" -j "$jobs" "${targets[@]}" >"build/$name.build.log" 2>&1 || {
    grep -E -A3 'error|Error' "build/$name.build.log" | head -60 >&2
    return 1
  }
}

mkdir -p build
[ $# -gt 0 ] || set -- native asan win32 fuzz
for b in "$@"; do
  build_one "$b"
done
