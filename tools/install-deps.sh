#!/usr/bin/env bash
# Installs the Debian packages the game, its data generator and its tests need; does nothing
# when all are there, so a second run is instant.
set -euo pipefail

packages=(
	cmake g++ make pkgconf
	libsdl1.2-dev libsdl-mixer1.2-dev libsdl-net1.2-dev libtinyxml-dev
	libfreetype-dev fonts-dejavu-core libvorbis-dev libogg-dev libespeak-ng-dev espeak-ng-data
	libgtest-dev libbenchmark-dev libsdl-image1.2-dev clang-14 libclang-rt-14-dev
	xvfb xdotool imagemagick
)
if [ "${1:-}" = "--list" ]; then
	printf '%s\n' "${packages[@]}"
	exit 0
fi

missing=()
for p in "${packages[@]}"; do
	dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
