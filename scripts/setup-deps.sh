#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet.
#   scripts/setup-deps.sh play   what building and running the game needs
#   scripts/setup-deps.sh test   that, plus what the whole test suite needs
set -euo pipefail

want=${1:-test}
packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev libfreetype-dev
          libfontconfig-dev fonts-dejavu-core librsvg2-dev libstb-dev)
if [ "$want" = test ]; then
  # .NET's serializer (save compatibility), a display for window tests, clang for the fuzzer,
  # clang-format and clang-tidy for the checks.
  packages+=(mono-mcs mono-runtime xvfb xauth clang libclang-rt-dev clang-format clang-tidy)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
