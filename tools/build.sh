#!/usr/bin/env bash
# tools/build.sh [native|asan|win32|fuzz]...: configures (once) and builds
# the named build folders below build/; all four without arguments.
# NAME:TARGET,TARGET builds only those targets (and what they need) of one,
# as ./run and ./release do: win32:lexidrop-setup.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
jobs=$(nproc 2>/dev/null || echo 2)

configure() {
  local dir=$1
  shift
  # Always configured: folders and sources are picked up as they appear,
  # and a configured tree takes about a second.
  cmake -S . -B "build/$dir" "$@" >"build/$dir.configure.log" 2>&1 || {
    cat "build/$dir.configure.log" >&2
    return 1
  }
}

build_one() {
  local targets=()
  if [[ $1 == *:* ]]; then
    IFS=, read -r -a targets <<<"${1#*:}"
    targets=(--target "${targets[@]}")
    set -- "${1%%:*}"
  fi
  case $1 in
  native) configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
  asan) configure asan -DCMAKE_BUILD_TYPE=Debug -DLEXIDROP_SANITIZE=ON ;;
  win32) configure win32 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake ;;
  fuzz) configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DLEXIDROP_FUZZ=ON ;;
  *) echo "unknown build: $1" >&2; return 2 ;;
  esac
  echo "building $1"
  cmake --build "build/$1" -j "$jobs" "${targets[@]}" >"build/$1.build.log" 2>&1 || {
    grep -E -A3 'error|Error' "build/$1.build.log" | head -60 >&2
    return 1
  }
}

mkdir -p build
[ $# -gt 0 ] || set -- native asan win32 fuzz
for b in "$@"; do
  build_one "$b"
done
