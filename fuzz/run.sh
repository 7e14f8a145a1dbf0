#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for a bounded time, starting from the seed corpora.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-60}"
QX_WITH_FUZZ=1 "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQX_SANITIZE=ON -DQX_BUILD_TESTS=OFF -DQX_BUILD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" > /dev/null
cmake --build "$build" --target fuzz-script fuzz-expression

# No fill of new blocks and a smaller quarantine: both cost far more per input than they
# find in a short run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_malloc_fill_size=0:quarantine_size_mb=32
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in fuzz-script fuzz-expression; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$root"/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  [ "$target" = fuzz-script ] && cp -n "$root/examples/sample.xml" "$corpus"/ 2>/dev/null || true
  echo "== $target for ${seconds}s"
  # The parser prints every parse error of every input: the target's own output goes
  # nowhere (the fuzzer and the sanitizers keep their own copy of it), and writing those
  # lines no longer costs each run.
  # A feature seen 32 times is no longer rare: with the default of 255, the scheduler's
  # bookkeeping of rare features takes most of each run of a script, halving the inputs
  # tried per second.
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -close_fd_mask=3 -entropic_feature_frequency_threshold=32 -print_final_stats=1 "$corpus" 2>&1 |
    grep -v -E '# Uses: [0-9]+$' | tail -n 40  # without the dictionary the fuzzer recommends
done
