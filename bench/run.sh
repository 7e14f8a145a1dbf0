#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it: N and 10N objects (N=50000 unless given).
# Usage: bench/run.sh [N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target quorvex-bench
"$build/bench/quorvex-bench" --objects "${1:-50000}"
