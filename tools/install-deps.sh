#!/usr/bin/env bash
# Installs what the two builds and the Wine tests need on Debian 12, and
# nothing that is already there. Safe to run again and again.
set -euo pipefail

packages=(
  cmake g++ make clang-format clang-tidy
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386 wine64
  xvfb xdotool x11-apps imagemagick
  python3 python3-pil python3-yaml fonts-dejavu-core
  nsis
  # ./release signs with these (a token through the PKCS#11 engine); the
  # release test unpacks the installer with 7-Zip to check every file in it.
  osslsigncode openssl libengine-pkcs11-openssl p7zip-full
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  # dpkg-query knows "name:arch" for foreign packages as well.
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
