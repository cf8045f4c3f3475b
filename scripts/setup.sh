#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (the desktop journeys: an X server,
# a window manager, input and screenshots; the server backend: PostgreSQL, whose private cluster
# the tests start with scripts/pg-cluster.sh), only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libqt6sql6-sqlite
  libsqlite3-dev
  postgresql postgresql-contrib libpq-dev
  libhunspell-dev hunspell-en-gb
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb openbox xdotool x11-utils imagemagick
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
