#!/bin/sh
# Runs every benchmark program of build/benchbin; each prints its own lines:
# name, our median, the reference's median, the ratio.
set -e
BUILD=${1:-build}
found=0
for b in "$BUILD"/benchbin/bench_*; do
  [ -x "$b" ] || continue
  found=1
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} KOV_HOME="$BUILD/bin" "$b" "$BUILD/bin"
done
[ "$found" = 1 ] || echo "no benchmarks built"
