#!/bin/sh
# Runs every benchmark program of build/benchbin; each prints its own lines:
# name, our median, the reference's median, the ratio.
set -e
BUILD=${1:-build}
# Qt warns on every start when the session has no runtime folder (as under CI); give it a private one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; fi
found=0
for b in "$BUILD"/benchbin/bench_*; do
  [ -x "$b" ] || continue
  found=1
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} KOV_HOME="$BUILD/bin" "$b" "$BUILD/bin"
done
[ "$found" = 1 ] || echo "no benchmarks built"
