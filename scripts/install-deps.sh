#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, once; quiet when all are there.
set -euo pipefail

packages=(cmake make g++ clang libclang-rt-dev pkg-config libncurses-dev googletest libgtest-dev libgmock-dev
          libbenchmark-dev libvterm-dev tmux faketime dpkg-dev file hledger python3 time strace)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
