#!/usr/bin/env bash
# Runs the example host as a user would (see tests/CMakeLists.txt): its schema found by its
# own place, its options, the README's scripts, and that no failed or interrupted run
# leaves anything where the output was.
# Usage: tests/ExampleHost.sh HOST SOURCE_DIR WORK_DIR
set -uo pipefail
host="$1"
source="$2"
work="$3"
sample="$source/examples/sample.xml"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Runs the host; its status, standard output and standard error in status, out and err.
run() {
  "$host" "$@" > out.txt 2> err.txt
  status=$?
  out="$(cat out.txt)"
  err="$(cat err.txt)"
}
expect() {  # expect STATUS WHAT: the last run ended with STATUS
  [ "$status" -eq "$1" ] || fail "$2: status $status, not $1; standard error:"$'\n'"$err"
}
says() {  # says TEXT WHAT: the last run's standard error holds TEXT
  case "$err" in *"$1"*) ;; *) fail "$2: standard error does not say '$1':"$'\n'"$err" ;; esac
}
# Nothing but the given files lies in the work folder: no temporary file was left.
only() {
  local keep=(! -name out.txt ! -name err.txt) name left
  for name in "$@"; do keep+=(! -name "$name"); done
  left="$(find . -mindepth 1 -maxdepth 1 "${keep[@]}" -printf '%f ')"
  [ -z "$left" ] || fail "$what: left behind: $left"
}

what="the sample, with the schema found beside the host"
run "$sample" sample.xml
expect 0 "$what"
cmp -s "$sample" sample.xml || fail "$what: not written back unchanged"
[ -z "$out" ] || fail "$what: wrote to standard output: $out"
says "executing $sample" "$what"
says "wrote 90 objects to sample.xml" "$what"
only sample.xml

what="--schema FILE and --schema=FILE"
run --schema "$source/schema/quorvex.xsd" "$sample" a.xml
expect 0 "$what"
run --schema="$source/schema/quorvex.xsd" "$sample" b.xml
expect 0 "$what"
cmp -s "$sample" b.xml || fail "$what: not written back unchanged"
rm -f a.xml b.xml sample.xml

what="--help"
run --help
expect 0 "$what"
case "$out" in usage:*--schema*) ;; *) fail "$what: no usage on standard output: $out" ;; esac
[ -z "$err" ] || fail "$what: wrote to standard error: $err"

wrong_usage() {
  what="wrong usage: $*"
  run "$@"
  expect 2 "$what"
  says "usage:" "$what"
  [ -z "$out" ] || fail "$what: wrote to standard output"
  case "$err" in *executing*) fail "$what: executed a script" ;; esac
  only
}
wrong_usage --verbose "$sample" out.xml
says "unrecognized option '--verbose'" "$what"
wrong_usage -v "$sample" out.xml
wrong_usage --help=x
wrong_usage "$sample" out.xml --schema
wrong_usage "$sample"
wrong_usage

what="-- ends the options"
cp "$sample" ./-sample.xml
run -- -sample.xml out.xml
expect 0 "$what"
run -sample.xml out.xml
expect 2 "$what (without --)"
rm -f ./-sample.xml out.xml

what="one object"
cat > one.xml << 'EOF'
<?xml version="1.0" encoding="iso-8859-1"?>
<Repository>
<DECLARE>
<LDAPServer name="Directory" hostName="ldap.example.com"/>
</DECLARE>
</Repository>
EOF
run one.xml out.xml
expect 0 "$what"
says "wrote 1 object to out.xml" "$what"
rm -f out.xml

what="the README's change script over the README's script"
run "$source/examples/shop.xml" "$source/examples/shop-change.xml" shop.xml
expect 0 "$what"
grep -q 'PhysicalColumn name="Total"' shop.xml || fail "$what: the declared column is missing"
! grep -q 'name="Notes"' shop.xml || fail "$what: the deleted column is still there"
says "wrote 6 objects to shop.xml" "$what"
cp shop.xml expected.xml
what="a change applied to a script file in its place"
cp "$source/examples/shop.xml" shop.xml
run shop.xml "$source/examples/shop-change.xml" shop.xml
expect 0 "$what"
cmp -s shop.xml expected.xml || fail "$what: not the result written elsewhere"
rm -f shop.xml expected.xml

# Files that cannot be used are found before anything is executed, each named, and the
# output is left as it was.
echo kept > out.xml
what="a missing input"
run one.xml missing.xml out.xml
expect 1 "$what"
says "cannot read missing.xml: No such file or directory" "$what"
what="an input that is a directory"
mkdir folder
run folder out.xml
expect 1 "$what"
says "cannot read folder: Is a directory" "$what"
what="a missing schema"
run --schema no-such.xsd one.xml out.xml
expect 1 "$what"
says "cannot read the schema no-such.xsd" "$what"
what="an output in a missing folder"
run one.xml no-such/out.xml
expect 1 "$what"
says "cannot write no-such/out.xml: No such file or directory" "$what"
what="an output that is a folder"
run one.xml folder
expect 1 "$what"
says "cannot write folder: Is a directory" "$what"
what="a script that fails"
printf '<?xml version="1.0"?>\n<Repository>\n<DECLARE>\n<LDAPServer name="X"\n' > broken.xml
run one.xml broken.xml out.xml
expect 1 "$what"
says "executing broken.xml failed; nothing is written to out.xml" "$what"
[ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
only one.xml broken.xml folder out.xml
case "$(cat err.txt)" in *"executing"*"executing"*) ;; *) fail "$what: not every input was named" ;; esac
rmdir folder

what="a run keeps an existing output's mode"
chmod 640 out.xml
run one.xml out.xml
expect 0 "$what"
[ "$(stat -c %a out.xml)" = 640 ] || fail "$what: mode $(stat -c %a out.xml)"

what="the default schema missing"
mkdir alone
cp "$host" alone/quorvex-roundtrip
run_alone() { ./alone/quorvex-roundtrip "$@" > out.txt 2> err.txt; status=$?; err="$(cat err.txt)"; }
run_alone one.xml out.xml
expect 1 "$what"
says "cannot read the schema /" "$what"
says "--schema FILE" "$what"
case "$err" in *one.xml*) fail "$what: the input is blamed" ;; esac
rm -rf alone

what="a run ended by a signal"
rm -f out.xml
mkfifo pipe.xml
"$host" pipe.xml out.xml 2> /dev/null &
pid=$!
for _ in $(seq 100); do
  compgen -G 'out.xml.*' > /dev/null && break
  sleep 0.1
done
compgen -G 'out.xml.*' > /dev/null || fail "$what: no temporary file beside the output"
kill -TERM "$pid"
wait "$pid"
status=$?
expect 143 "$what"
only one.xml broken.xml pipe.xml
rm -f pipe.xml

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "The example host behaves as the README says."
