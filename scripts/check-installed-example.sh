#!/usr/bin/env bash
# Installs the component library from a build folder into a temporary prefix, builds the program
# in examples/ against the installed package twice (CMake's find_package(vux), then the compiler
# with pkg-config's vux.pc), and runs it for a moment offscreen on the demonstration database.
# Nothing of the source tree is on the example's include or library path.
# Usage: scripts/check-installed-example.sh <build folder>
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# CMake package.
cmake -S "$source_dir/examples" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" "${launcher[@]}" >/dev/null
cmake --build "$work/cmake" >/dev/null

# pkg-config.
pc_dir=$(dirname "$(find "$work/prefix" -name vux.pc)")
export PKG_CONFIG_PATH="$pc_dir"
# shellcheck disable=SC2046 # the flags are words
c++ -o "$work/vuxexample-pc" "$source_dir/examples/main.cpp" $(pkg-config --cflags --libs vux)

check() {
    local program=$1 status=0 output
    output=$(QT_QPA_PLATFORM=offscreen timeout 15 "$program" "$build/bin/Demo.db" 2>&1) || status=$?
    # Still running when the time is up (124), having opened the file and read its rows: the
    # window was up. (The time is generous for a loaded machine and a sanitizer build.)
    if [ "$status" -ne 124 ] || ! grep -Eq '^Companies: [0-9]+ rows$' <<<"$output"; then
        echo "$program ended with $status:"
        echo "$output"
        return 1
    fi
}
check "$work/cmake/vuxexample"
check "$work/vuxexample-pc"
echo "vux $(pkg-config --modversion vux): the example builds and runs against the installed package"
