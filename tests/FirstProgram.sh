#!/usr/bin/env bash
# Runs the README's first program as the README says, and checks that the README shows the
# program as it is: that it builds in code what examples/shop.xml declares, that the change
# script then does to it what the host does to the script, and that a failed execution
# writes nothing.
# Usage: tests/FirstProgram.sh PROGRAM HOST SOURCE_DIR WORK_DIR
set -uo pipefail
program="$(realpath "$1")"
host="$(realpath "$2")"
source="$(realpath "$3")"
work="$4"
schema="$source/schema/quorvex.xsd"
change="$source/examples/shop-change.xml"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The README's C++ block is the program, byte for byte.
awk '/^```cpp$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$source/README.md" > shown.cpp
cmp -s shown.cpp "$source/examples/first-program.cpp" ||
  fail "the README's program differs from examples/first-program.cpp:"$'\n'"$(diff shown.cpp "$source/examples/first-program.cpp")"

"$program" "$schema" "$change" before.xml after.xml 2> err.txt ||
  fail "the program failed:"$'\n'"$(cat err.txt)"
"$host" "$source/examples/shop.xml" shop.xml 2> /dev/null || fail "the host failed on shop.xml"
"$host" "$source/examples/shop.xml" "$change" shop-changed.xml 2> /dev/null || fail "the host failed on the change"
cmp -s before.xml shop.xml || fail "the program's repository is not what shop.xml declares:"$'\n'"$(diff before.xml shop.xml)"
cmp -s after.xml shop-changed.xml ||
  fail "the change did not do what it does to shop.xml:"$'\n'"$(diff after.xml shop-changed.xml)"

# A change that cannot be read fails the program and leaves the second script unwritten.
rm -f after.xml
"$program" "$schema" missing.xml before.xml after.xml 2> err.txt
status=$?
[ "$status" -eq 1 ] || fail "a missing change script gave status $status, not 1"
grep -q "missing.xml cannot be read" err.txt || fail "a missing change script is not named:"$'\n'"$(cat err.txt)"
[ ! -e after.xml ] || fail "a failed change still wrote its result"

"$program" "$schema" "$change" before.xml > /dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "three files gave status $status, not 2"

cd / && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "The README's first program runs as it says."
exit $((failures > 0))
