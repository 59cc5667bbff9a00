#!/usr/bin/env bash
# Installs the Debian packages Velkie needs to build, run and test, and only
# those that are missing. Safe to run again and again.
#
#   scripts/install-deps.sh [fuzz] [format]
#
# fuzz adds clang and its libFuzzer runtime (scripts/fuzz.sh), format adds
# clang-format (scripts/check-format.sh); both are large and only wanted there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libssl-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libboost-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-wqy-microhei
  libbox2d-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libsqlite3-dev libsodium-dev libespeak-ng-dev espeak-ng-data libpq-dev postgresql
  libtag1-dev lame
  openssl
)
for extra in "$@"; do
  case "$extra" in
    # The runtime is only a recommendation of clang, and recommendations are not installed.
    fuzz) packages+=(clang libclang-rt-dev) ;;
    format) packages+=(clang-format) ;;
    *) echo "install-deps.sh: unknown extra '$extra' (fuzz, format)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
