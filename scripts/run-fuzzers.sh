#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each for a while.
# FUZZ_SECONDS sets the time per target (default 60). Corpora live in tests/fuzz/corpus/<target>.
set -e
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
if [ ! -d tests/fuzz ]; then echo "no fuzz targets yet"; exit 0; fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKOV_FUZZ=ON
cmake --build build-fuzz --target fuzzers
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f" | sed 's/^fuzz_//')
  mkdir -p "tests/fuzz/corpus/$name"
  # New finds go to a scratch folder; only a minimised merge goes back into the kept corpus.
  scratch=$(mktemp -d)
  "$f" -max_total_time="$FUZZ_SECONDS" "$scratch" "tests/fuzz/corpus/$name"
  "$f" -merge=1 "tests/fuzz/corpus/$name" "$scratch" >/dev/null 2>&1 || true
  rm -rf "$scratch"
done
