#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (and ASan/UBSan) and fuzzes it, growing its corpus.
# Usage: fuzz/fuzz.sh <target> [seconds]     e.g. fuzz/fuzz.sh strfilter 60
# Targets are the vux_fuzz_corpus entries of fuzz/CMakeLists.txt (strfilter, dates, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1; seconds=${2:-60}
out=build-fuzz; mkdir -p "$out"
sources=$(sed -n "s/^vux_fuzz_corpus($target SOURCES \(.*\) DEPS.*/\1/p" fuzz/CMakeLists.txt)
includes=$(for dir in platform/core platform/data strtable pickers; do printf -- '-I%s ' "$dir"; done)
libs=(platform/core/*.cpp strtable/vuxStr*.cpp pickers/PickUtils.cpp pickers/VUXRoutines.cpp)
existing=(); for f in "${libs[@]}"; do [ -f "$f" ] && existing+=("$f"); done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined $includes \
  $(for s in $sources; do printf 'fuzz/%s ' "$s"; done) "${existing[@]}" -o "$out/fuzz_$target"
mkdir -p "$out/corpus_$target"
"$out/fuzz_$target" -max_total_time="$seconds" -max_len=256 "$out/corpus_$target" "fuzz/$target/corpus"
