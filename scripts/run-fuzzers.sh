#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz and runs each
# on its corpus tests/fuzz/corpus/<target>. A crash, a leak, a timeout or memory above the limit fails
# the script.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_RSS_MB   memory limit per target in MB (default 512)
#   FUZZ_MERGE    1 (default): a minimised merge of new finds goes back into the kept corpus; 0: the
#                 kept corpus is only read (CI)
#   FUZZ_JOBS     build jobs (default: the number of processors)
set -e
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_RSS_MB=${FUZZ_RSS_MB:-512}
FUZZ_MERGE=${FUZZ_MERGE:-1}
FUZZ_JOBS=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -d tests/fuzz ]; then echo "no fuzz targets yet"; exit 0; fi
launcher=
if command -v ccache >/dev/null 2>&1; then launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKOV_FUZZ=ON $launcher
cmake --build build-fuzz --target fuzzers -j "$FUZZ_JOBS"
found=0
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  found=$((found + 1))
  name=$(basename "$f" | sed 's/^fuzz_//')
  mkdir -p "tests/fuzz/corpus/$name"
  # New finds go to a scratch folder; only a minimised merge goes back into the kept corpus.
  scratch=$(mktemp -d)
  echo "== fuzz_$name: ${FUZZ_SECONDS}s"
  if ! "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb="$FUZZ_RSS_MB" -print_final_stats=1 \
      "$scratch" "tests/fuzz/corpus/$name"; then
    rm -rf "$scratch"
    echo "fuzz_$name failed" >&2
    exit 1
  fi
  if [ "$FUZZ_MERGE" = 1 ]; then
    "$f" -merge=1 -rss_limit_mb="$FUZZ_RSS_MB" "tests/fuzz/corpus/$name" "$scratch" >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
done
if [ "$found" -eq 0 ]; then echo "no fuzz target was built" >&2; exit 1; fi
