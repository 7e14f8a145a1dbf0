#!/usr/bin/env bash
# Installs the library into a temporary prefix (moved once installed, so nothing may
# depend on where it was installed) and uses it as a user would: runs the installed host
# on the sample without --schema, compiles every installed header on its own, and builds
# and runs the consumer example (examples/consumer) once through the CMake package and
# once through pkg-config. Last, configures the consumer with the library as a part of it
# and GoogleTest out of reach.
# Usage: scripts/test-consumer.sh [BUILD_DIR]   (an existing build keeps its options)
# CMAKE_BUILD_PARALLEL_LEVEL=N limits the builds and compilations to N at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-install}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

"$root/scripts/install-deps.sh"
configure=(-S "$root" -B "$build")
[ -f "$build/CMakeCache.txt" ] || configure+=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BUILD_TESTS=OFF)
cmake "${configure[@]}" > /dev/null
cmake --build "$build" --target quorvex quorvex-roundtrip

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/staged" > /dev/null
mv "$work/staged" "$work/prefix"
prefix="$work/prefix"
fail() { echo "test-consumer: $*" >&2; exit 1; }

echo "== the installed host, with the installed schema"
"$prefix/bin/quorvex-roundtrip" "$root/examples/sample.xml" "$work/sample.xml" 2> "$work/host.log" ||
  { cat "$work/host.log" >&2; fail "the installed host failed"; }
cmp -s "$root/examples/sample.xml" "$work/sample.xml" || fail "the installed host changed the sample"
! grep -qF "$root/schema" "$prefix/bin/quorvex-roundtrip" || fail "the installed host names the source tree's schema"

pc="$(dirname "$(find "$prefix" -name quorvex.pc | head -n 1)")"
export PKG_CONFIG_PATH="$pc${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
cxx="${CXX:-c++}"

echo "== every installed header compiles on its own, without a warning"
# shellcheck disable=SC2046
(cd "$prefix/include/quorvex" && find . -name '*.h' | sed 's|^\./||') |
  xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} sh -c 'printf "#include \"%s\"\n" "$1" | "$2" $3 -Wall -Wextra -Werror -fsyntax-only -x c++ - ||
    { echo "  in $1" >&2; exit 255; }' _ {} "$cxx" "$(pkg-config --cflags quorvex)"

echo "== the consumer through find_package"
cmake -S "$root/examples/consumer" -B "$work/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/with-cmake" > /dev/null
"$work/with-cmake/quorvex-consumer"

echo "== the consumer through pkg-config"
# shellcheck disable=SC2046
"$cxx" -o "$work/quorvex-consumer" "$root/examples/consumer/consumer.cpp" $(pkg-config --cflags quorvex) \
  -DQX_SCHEMA="\"$(pkg-config --variable=schemadir quorvex)/quorvex.xsd\"" \
  $(pkg-config --libs quorvex) -Wl,-rpath,"$(pkg-config --variable=libdir quorvex)"
"$work/quorvex-consumer"

echo "== the library as a part of the consumer, without GoogleTest"
cmake -S "$root/examples/consumer" -B "$work/embedded" -G Ninja -DQUORVEX_SOURCE_DIR="$root" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON > "$work/embedded.log" 2>&1 ||
  { cat "$work/embedded.log" >&2; fail "the library cannot be configured as a part of another project"; }
echo "The installed package works with find_package and with pkg-config."
