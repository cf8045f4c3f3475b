#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (and ASan/UBSan) and fuzzes it, growing a scratch
# corpus seeded from the one in the repository.
# Usage: fuzz/fuzz.sh <target> [seconds]     e.g. fuzz/fuzz.sh strfilter 60
# Targets are the vux_fuzz_corpus entries of fuzz/CMakeLists.txt; each needs its sources below.
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1; seconds=${2:-60}
case $target in
  strfilter) sources="fuzz/strfilter/FuzzStrFilter.cpp strtable/vuxStrTypes.cpp strtable/vuxStrFilter.cpp" ;;
  dates) sources="fuzz/dates/FuzzDates.cpp pickers/PickUtils.cpp pickers/VUXRoutines.cpp" ;;
  specfile) sources="fuzz/specfile/FuzzSpecFile.cpp query/vuxEUQGTables.cpp query/vuxEUQGFile.cpp $(ls strtable/*.cpp platform/data/*.cpp)" ;;
  sqltranslate) sources="fuzz/sqltranslate/FuzzSqlTranslate.cpp engine/*.cpp platform/data/*.cpp"; libs=-lsqlite3 ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
out=build-fuzz; mkdir -p "$out/corpus_$target"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Iplatform/core -Iplatform/data -Istrtable -Ipickers -Iquery -Iengine \
  $sources platform/core/*.cpp ${libs:-} -o "$out/fuzz_$target"
"$out/fuzz_$target" -max_total_time="$seconds" -max_len=512 "$out/corpus_$target" "fuzz/$target/corpus"
