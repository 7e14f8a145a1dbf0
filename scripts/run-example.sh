#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the example host and runs it on the sample
# script: the sample is executed into an empty repository and written back out.
# Usage: scripts/run-example.sh [INPUT.xml ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A folder of its own: the tests' build in build/ has other options.
build="$root/build-example"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target quorvex-roundtrip

inputs=("$@")
[ ${#inputs[@]} -eq 0 ] && inputs=("$root/examples/sample.xml")
mkdir -p "$root/out"
output="$root/out/roundtrip.xml"
"$build/examples/quorvex-roundtrip" "${inputs[@]}" "$output"
if [ ${#inputs[@]} -eq 1 ] && cmp -s "${inputs[0]}" "$output"; then
  echo "The script was written back unchanged: $output"
else
  echo "Written: $output"
fi
