#!/usr/bin/env bash
# Builds the date-expression fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs
# it over the corpus only. Any arguments replace the default run and go to libFuzzer, e.g. a real
# session that grows a scratch corpus from the checked-in one:
#   fuzz/dates/run_corpus.sh -max_total_time=300 /tmp/dates-corpus fuzz/dates/corpus
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/platform/core" -I "$root/pickers" \
  "$here/fuzz_dates.cpp" \
  "$root/platform/core/AnsiString.cpp" "$root/platform/core/Convert.cpp" "$root/platform/core/DateTime.cpp" \
  "$root/pickers/PickUtils.cpp" "$root/pickers/VUXRoutines.cpp" \
  -o "$out/fuzz_dates"
if [ $# -eq 0 ]; then set -- -runs=0 "$here/corpus"; fi
"$out/fuzz_dates" "$@"
