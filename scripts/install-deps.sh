#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run Quindra.
# Idempotent: when every package is present it only checks and returns.
#   scripts/install-deps.sh          build and run dependencies
#   scripts/install-deps.sh --test   also what the tests need (fuzzing, valgrind, the npm peer, X server)
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  zlib1g-dev libfreetype-dev libfontconfig-dev libgcrypt20-dev fonts-liberation fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(clang libclang-rt-14-dev valgrind xvfb xauth xdotool desktop-file-utils appstream)
  packages+=(openbox dbus at-spi2-core libatspi2.0-dev libx11-dev libxfixes-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian; only their commands matter.
if [[ "${1:-}" == "--test" ]]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
