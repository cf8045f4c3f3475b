#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
program=vuxgallery
dir=$(scripts/build.sh "$program" | tail -n 1)
exec "$dir/bin/$program" "$@"
