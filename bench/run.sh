#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it: N and 10N objects (N=50000 unless given).
# The arguments are checked before anything is built. The benchmark's files go to a private
# folder in TMPDIR (else /tmp), removed when the run ends, also when a signal ends it.
# Usage: bench/run.sh [N] [--seed S] [--execute-only] [--chain DEPTH]   (bench/run.sh --help)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"

usage="usage: bench/run.sh [N] [--seed S] [--execute-only] [--chain DEPTH]"
wrong() {
  printf 'bench/run.sh: %s\n%s\nTry '\''bench/run.sh --help'\'' for more information.\n' "$1" "$usage" >&2
  exit 2
}
is_number() { [[ "$1" =~ ^[0-9]+$ ]]; }

options=()
objects=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help)
      cat << EOF
$usage

Builds the benchmark (build-bench/, release mode) and runs it on synthetic repositories
of N and 10N objects, and the renames along a chain of folders 1000 and 3000 deep;
prints one table.

  N               from 1000 to 10000000 (default 50000); also --objects N
  --seed S        the seed of the synthetic repositories (default 7)
  --execute-only  write N objects once, then only execute them (for a profiler)
  --chain DEPTH   only time the renames along a chain of DEPTH folders, on both roads
  --help          print this help and exit

CMAKE_BUILD_PARALLEL_LEVEL limits the cores the build uses.
EOF
      exit 0
      ;;
    --objects | --seed | --chain)
      [ $# -ge 2 ] || wrong "$1 needs a value"
      is_number "$2" || wrong "$1 takes a whole number, not '$2'"
      if [ "$1" = --objects ]; then objects="$2"; else options+=("$1" "$2"); fi
      shift 2
      ;;
    --objects=* | --seed=* | --chain=*)
      value="${1#*=}"
      is_number "$value" || wrong "${1%%=*} takes a whole number, not '$value'"
      if [ "${1%%=*}" = --objects ]; then objects="$value"; else options+=("${1%%=*}" "$value"); fi
      shift
      ;;
    --execute-only)
      options+=(--execute-only)
      shift
      ;;
    -*) wrong "unknown option '$1'" ;;
    *)
      is_number "$1" || wrong "N is a whole number, not '$1'"
      [ -z "$objects" ] || wrong "N is given twice"
      objects="$1"
      shift
      ;;
  esac
done
objects="${objects:-50000}"
# As many digits as 10000000 at most, so that the shell's arithmetic cannot overflow.
if [ ${#objects} -gt 8 ] || [ "$objects" -lt 1000 ] || [ "$objects" -gt 10000000 ]; then
  wrong "N is from 1000 to 10000000, not $objects"
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target quorvex-bench

# The benchmark is this process from here on, so that a signal sent to it reaches the
# benchmark, which removes its private folder and ends.
exec "$build/bench/quorvex-bench" --objects "$objects" "${options[@]}"
