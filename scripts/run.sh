#!/usr/bin/env bash
# Installs what is missing, builds the demonstration program (and its database) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
program=vuxdemo
dir=$(scripts/build.sh "$program" | tail -n 1)
exec "$dir/bin/$program" "$@"
