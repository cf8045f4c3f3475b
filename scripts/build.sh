#!/usr/bin/env bash
# Configures (once) and builds the project. Usage: build.sh [target...]
# VUX_SANITIZE=1 builds with the address and undefined-behaviour sanitizers in build-asan/.
# The build talks on stderr; the build folder is printed on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${VUX_SANITIZE:-0}" = "1" ]; then
  dir=build-asan; extra=(-DVUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVUX_BUILD_BENCH=OFF)
else
  dir=build; extra=()
fi
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${extra[@]}" >&2
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j2 "${targets[@]}" >&2
echo "$dir"
