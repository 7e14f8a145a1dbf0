#!/usr/bin/env bash
# Runs the example host as a user would (see tests/CMakeLists.txt): its schema found by its
# own place, its options, the README's scripts, what each kind of output gets, file names
# that are bytes, and that no failed or interrupted run leaves anything where the output was.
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

# Outputs: what the host owns (a regular file, or a name nothing bears yet, reached through
# symbolic links) is replaced whole; anything else is written in place, and a write it
# refuses fails the run. Every device, pipe and link here is the test's own.
rm -f out.xml
run one.xml expected.xml
expect 0 "the script of one object"

what="standard output, named -"
run one.xml -
expect 0 "$what"
cmp -s out.txt expected.xml || fail "$what: standard output is not the script"
says "wrote 1 object to standard output" "$what"
only one.xml broken.xml expected.xml

what="a link to the host's standard output, a pipe"
ln -s /proc/self/fd/1 to-stdout
"$host" one.xml to-stdout 2> err.txt | cat > piped.xml
status=${PIPESTATUS[0]}
err="$(cat err.txt)"
expect 0 "$what"
cmp -s piped.xml expected.xml || fail "$what: the pipe did not get the script"
[ -L to-stdout ] || fail "$what: the link was replaced"
rm -f to-stdout piped.xml

what="a pipe"
mkfifo out.fifo
# The guard ends the reader should nothing ever write to the pipe.
timeout 60 cat out.fifo > from-fifo.xml &
reader=$!
run one.xml out.fifo
expect 0 "$what"
wait "$reader"
cmp -s from-fifo.xml expected.xml || fail "$what: the reader did not get the script"
[ -p out.fifo ] || fail "$what: no longer a pipe"
rm -f out.fifo from-fifo.xml

what="a device"
if mknod null-device c 1 3 2> mknod.txt && mknod full-device c 1 7 2>> mknod.txt &&
  (printf x > null-device) 2>> mknod.txt; then
  run one.xml null-device
  expect 0 "$what"
  says "wrote 1 object to null-device" "$what"
  [ -c null-device ] || fail "$what: no longer a device"
  what="a device that refuses every write, as a full disk does"
  run one.xml full-device
  expect 1 "$what"
  says "writing full-device failed; what it received is not a whole script" "$what"
  says "No space left on device" "$what"
  [ -c full-device ] || fail "$what: no longer a device"
else
  echo "skipped: $what: no device of the test's own can be made here ($(cat mknod.txt))"
fi
rm -f null-device full-device mknod.txt
only one.xml broken.xml expected.xml

what="a socket, refused before anything runs"
if command -v python3 > err.txt && python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("out.sock")'; then
  run one.xml out.sock
  expect 1 "$what"
  says "cannot write out.sock: it is a socket" "$what"
  case "$err" in *executing*) fail "$what: executed a script first" ;; esac
  [ -S out.sock ] || fail "$what: no longer a socket"
else
  echo "skipped: $what: no python3 here to make one"
fi
rm -f out.sock
only one.xml broken.xml expected.xml

what="a link to a regular file"
echo kept > target.xml
ln -s target.xml link.xml
run one.xml link.xml
expect 0 "$what"
[ -L link.xml ] || fail "$what: no longer a link"
cmp -s target.xml expected.xml || fail "$what: the target is not the script"
what="a link to a name nothing bears yet"
ln -s new-target.xml dangling.xml
run one.xml dangling.xml
expect 0 "$what"
[ -L dangling.xml ] || fail "$what: no longer a link"
cmp -s new-target.xml expected.xml || fail "$what: the target is not the script"
what="a loop of links, refused before anything runs"
ln -s loop-b.xml loop-a.xml
ln -s loop-a.xml loop-b.xml
run one.xml loop-a.xml
expect 1 "$what"
says "cannot write loop-a.xml: Too many levels of symbolic links" "$what"
case "$err" in *executing*) fail "$what: executed a script first" ;; esac
only one.xml broken.xml expected.xml target.xml link.xml new-target.xml dangling.xml loop-a.xml loop-b.xml
rm -f target.xml link.xml new-target.xml dangling.xml loop-a.xml loop-b.xml

# File names are bytes: names that are no text in any encoding work as well as others.
for name in $'caf\xe9' $'\xff\xfe' $'caf\xc3\xa9'; do
  what="files named by bytes: $(printf %q "$name")"
  mkdir "schema $name"
  cp "$source"/schema/*.xsd "schema $name/"
  cp one.xml "$name.xml"
  run --schema "schema $name/quorvex.xsd" "$name.xml" "out $name.xml"
  expect 0 "$what"
  cmp -s "out $name.xml" expected.xml || fail "$what: the output is not the script"
  says "wrote 1 object to out $name.xml" "$what"
  only one.xml broken.xml expected.xml "schema $name" "$name.xml" "out $name.xml"
  rm -rf "schema $name" "$name.xml" "out $name.xml"
done

# Signals: a run that one ends leaves no temporary file and the old output as it was; one
# its parent asks it to ignore is ignored. The host waits on an input that is a pipe
# meanwhile, its temporary file made.
temporary_made() {
  local _
  for _ in $(seq 100); do
    [ -n "$(compgen -G 'out.xml.*')" ] && return 0
    sleep 0.1
  done
  return 1
}
ulimit -c 0  # no core file from the signals that leave one
mkfifo pipe.xml
for signal in HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM XCPU XFSZ VTALRM PROF SYS RTMIN; do
  what="a run ended by SIG$signal"
  echo kept > out.xml
  # The shell would start it with SIGINT and SIGQUIT ignored: their defaults are asked for.
  env --default-signal "$host" pipe.xml out.xml 2> err.txt &
  pid=$!
  temporary_made || fail "$what: no temporary file beside the output"
  kill -s "$signal" "$pid"
  { wait "$pid"; status=$?; } 2>> err.txt  # the shell's note of how it ended
  err="$(cat err.txt)"
  case "$signal" in
    # Under the sanitizers their handler, which ends the run its own way, has the last word.
    ILL | TRAP | BUS | FPE | SEGV | SYS) [ "$status" -ne 0 ] || fail "$what: status 0" ;;
    *) expect $((128 + $(kill -l "$signal"))) "$what" ;;
  esac
  [ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
  only one.xml broken.xml expected.xml pipe.xml out.xml
done

what="a run whose parent ignores SIGHUP, as nohup does"
echo kept > out.xml
env --ignore-signal=HUP "$host" pipe.xml out.xml 2> err.txt &
pid=$!
temporary_made || fail "$what: no temporary file beside the output"
kill -s HUP "$pid"
# The guard ends the writer should the run have ended.
timeout 60 sh -c 'cat one.xml > pipe.xml'
wait "$pid"
status=$?
err="$(cat err.txt)"
expect 0 "$what"
cmp -s out.xml expected.xml || fail "$what: the output is not the script"

what="a run that grows its file beyond the size limit"
echo kept > out.xml
{
  (
    ulimit -f 8
    exec "$host" "$sample" out.xml
  ) 2> err.txt
  status=$?
} 2>> err.txt
err="$(cat err.txt)"
expect $((128 + $(kill -l XFSZ))) "$what"
[ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
only one.xml broken.xml expected.xml pipe.xml out.xml
rm -f pipe.xml

# Processes started without standard input, output or error: no file the host opens takes
# their place, so nothing it says lands in the output. Standard output that is closed is
# no output to write to.
for closed in 0 1 2 012 1-; do
  what="standard descriptor(s) ${closed%-} closed"
  target=out.xml
  [ "$closed" = 1- ] && target=- && what="$what, the output standard output"
  echo kept > out.xml
  rm -f err.txt
  case "$closed" in
    0) "$host" one.xml "$target" <&- > out.txt 2> err.txt ;;
    1 | 1-) "$host" one.xml "$target" >&- 2> err.txt ;;
    2) "$host" one.xml "$target" > out.txt 2>&- ;;
    012) "$host" one.xml "$target" <&- >&- 2>&- ;;
  esac
  status=$?
  err="$(cat err.txt 2> /dev/null)"
  if [ "$target" = - ]; then
    expect 1 "$what"
    says "cannot write standard output: Bad file descriptor" "$what"
    [ "$(cat out.xml)" = kept ] || fail "$what: out.xml was changed"
  else
    expect 0 "$what"
    cmp -s out.xml expected.xml || fail "$what: the output is not the script: $(head -c 200 out.xml)"
  fi
  only one.xml broken.xml expected.xml out.xml
done
rm -f out.xml

# Inputs that are pipes are read once, whole, whichever side comes first; a pipe's writer
# is never hung up on. Every wait is bounded, and no writer outlives its case.
asleep() {  # asleep PID: the program timeout PID runs waits (on a pipe, here), within a bounded time
  local _ child
  [ -e "/proc/$1/task/$1/children" ] || return 0  # a system that does not tell: it may not be waiting yet
  for _ in $(seq 100); do
    child="$(cat "/proc/$1/task/$1/children" 2> /dev/null)"
    [ -n "$child" ] && [ "$(cut -d' ' -f3 "/proc/${child%% *}/stat" 2> /dev/null)" = S ] && return 0
    sleep 0.1
  done
  return 1
}
mkdir piped-schema
cp "$source"/schema/*.xsd piped-schema/
for case in "input writer-first" "input writer-after" "schema writer-first" "schema writer-after"; do
  read -r piped order <<< "$case"
  what="a pipe as the $piped, its $order"
  if [ "$piped" = input ]; then
    mkfifo in.fifo
    fifo=in.fifo content="$sample" args=(in.fifo out.xml)
  else
    rm piped-schema/quorvex.xsd
    mkfifo piped-schema/quorvex.xsd
    fifo=piped-schema/quorvex.xsd content="$source/schema/quorvex.xsd"
    args=(--schema piped-schema/quorvex.xsd "$sample" out.xml)
  fi
  if [ "$order" = writer-first ]; then
    timeout 30 sh -c 'cat "$1" > "$2"' - "$content" "$fifo" &
    writer=$!
    timeout 30 "$host" "${args[@]}" > out.txt 2> err.txt
    status=$?
  else
    timeout 30 "$host" "${args[@]}" > out.txt 2> err.txt &
    pid=$!
    asleep "$pid" || fail "$what: the host never waited for the writer"
    timeout 30 sh -c 'cat "$1" > "$2"' - "$content" "$fifo" &
    writer=$!
    wait "$pid"
    status=$?
  fi
  wait "$writer"
  written=$?
  err="$(cat err.txt)"
  expect 0 "$what"
  [ "$written" -eq 0 ] || fail "$what: the writer ended with status $written"
  cmp -s out.xml "$sample" || fail "$what: the output is not the script read"
  rm -f in.fifo out.xml
  [ "$piped" = schema ] && rm piped-schema/quorvex.xsd && cp "$source/schema/quorvex.xsd" piped-schema/
  only one.xml broken.xml expected.xml piped-schema
done

what="a pipe as the schema, with two inputs"
rm piped-schema/quorvex.xsd
mkfifo piped-schema/quorvex.xsd
timeout 30 sh -c 'cat "$1" > "$2"' - "$source/schema/quorvex.xsd" piped-schema/quorvex.xsd &
writer=$!
timeout 30 "$host" --schema piped-schema/quorvex.xsd "$source/examples/shop.xml" "$source/examples/shop-change.xml" \
  out.xml > out.txt 2> err.txt
status=$?
wait "$writer"
err="$(cat err.txt)"
expect 0 "$what"
says "wrote 6 objects to out.xml" "$what"
rm -rf piped-schema out.xml

for how in "standard input, a pipe" "standard input, a file" "a process substitution"; do
  what="$how"
  case "$how" in
    "standard input, a pipe") cat "$sample" | timeout 30 "$host" /dev/stdin out.xml > out.txt 2> err.txt ;;
    "standard input, a file") timeout 30 "$host" /dev/stdin out.xml < "$sample" > out.txt 2> err.txt ;;
    *) timeout 30 "$host" <(cat "$sample") out.xml > out.txt 2> err.txt ;;
  esac
  status=$?
  err="$(cat err.txt)"
  expect 0 "$what"
  cmp -s out.xml "$sample" || fail "$what: the output is not the script read"
  rm -f out.xml
  only one.xml broken.xml expected.xml
done

# Output names as long as the system allows, new and replaced; the temporary file's name
# stays within that limit too.
for length in 200 248 249 250 254 255; do
  name="$(printf "%${length}s" | tr ' ' n)"
  for existing in new replaced; do
    what="an output name of $length bytes, $existing"
    [ "$existing" = replaced ] && echo kept > "$name"
    run one.xml "$name"
    expect 0 "$what"
    cmp -s "$name" expected.xml || fail "$what: the output is not the script"
    only one.xml broken.xml expected.xml "$name"
  done
  rm -f "$name"
done
what="an output name of 256 bytes"
run one.xml "$(printf '%256s' | tr ' ' n)"
expect 1 "$what"
says "File name too long" "$what"
case "$err" in *executing*) fail "$what: executed a script first" ;; esac
only one.xml broken.xml expected.xml

what="as root, an output owned by another user"
if [ "$(id -u)" -eq 0 ]; then
  echo kept > owned.xml
  chown 4321:4322 owned.xml
  chmod 640 owned.xml
  run one.xml owned.xml
  expect 0 "$what"
  cmp -s owned.xml expected.xml || fail "$what: the output is not the script"
  [ "$(stat -c '%u:%g %a' owned.xml)" = "4321:4322 640" ] ||
    fail "$what: owner, group and mode are $(stat -c '%u:%g %a' owned.xml)"
  rm -f owned.xml
else
  echo "skipped: $what: not run as root"
fi

# The schema and the files it includes are never an output, however they are named: a run
# would spoil every later one. An input may be the output: inputs are read whole first.
mkdir own-schema
cp "$source"/schema/*.xsd own-schema/
ln -s own-schema/quorvex.xsd schema-link.xsd
ln -s own-schema/physical.xsd part-link.xsd
ln -s input.xml input-link.xml
cp one.xml input.xml
for case in "own-schema/quorvex.xsd 1" "own-schema/physical.xsd 1" "schema-link.xsd 1" "part-link.xsd 1" \
  "own-schema/../own-schema/variables.xsd 1" "input.xml 0" "input-link.xml 0"; do
  read -r target expected <<< "$case"
  what="an output that is $target"
  run --schema own-schema/quorvex.xsd input.xml "$target"
  expect "$expected" "$what"
  if [ "$expected" -eq 1 ]; then
    says "cannot write $target: it is the schema or a file the schema includes" "$what"
    case "$err" in *executing*) fail "$what: executed a script first" ;; esac
  fi
  for xsd in "$source"/schema/*.xsd; do
    cmp -s "$xsd" "own-schema/${xsd##*/}" || fail "$what: ${xsd##*/} was changed"
  done
  [ "$expected" -eq 1 ] || cmp -s "$target" expected.xml || fail "$what: the output is not the script"
  [ -L input-link.xml ] || fail "$what: the link was replaced"
  rm -f input-link.xml
  ln -s input.xml input-link.xml
  cp one.xml input.xml
  only one.xml broken.xml expected.xml own-schema schema-link.xsd part-link.xsd input-link.xml input.xml
done
rm -rf own-schema schema-link.xsd part-link.xsd input-link.xml input.xml

# A byte-order mark names the encoding; a declaration that contradicts it is refused with
# its line, and the output is left as it was.
for case in "utf8-bom iso-8859-1 Caf\xc3\xa9 1" "utf8-bom US-ASCII Cafe 1" "utf16-bom iso-8859-1 Cafe 1" \
  "utf8-bom UTF-8 Caf\xc3\xa9 0"; do
  read -r mark declared name expected <<< "$case"
  what="a $mark before a declaration of $declared"
  text="$(printf '<?xml version="1.0" encoding="%s"?>\n<Repository>\n<DECLARE>\n<LDAPServer name="%b"/>\n</DECLARE>\n</Repository>' "$declared" "$name")"$'\n'
  if [ "$mark" = utf8-bom ]; then
    printf '\xef\xbb\xbf%s' "$text" > marked.xml
  else
    printf '\xff\xfe' > marked.xml
    printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE >> marked.xml
  fi
  echo kept > out.xml
  run marked.xml out.xml
  expect "$expected" "$what"
  if [ "$expected" -eq 1 ]; then
    says "line no 1 :The encoding $declared contradicts the byte-order mark" "$what"
    [ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
  else
    grep -q 'LDAPServer name="Caf'$'\xe9''"' out.xml || fail "$what: the name is not read as UTF-8"
  fi
  only one.xml broken.xml expected.xml marked.xml out.xml
done
rm -f marked.xml out.xml

# Outputs the kernel names for this process's descriptors (/dev/stdout, /dev/fd/N,
# /proc/self/fd/N) are written through the descriptor, in place, as "-" is: a file opened
# for appending is appended to, and a deleted one gets the script. An output that is the
# very file standard error goes to is refused before anything runs.
for case in "/dev/stdout 1 append" "/dev/fd/3 3 truncate" "/proc/self/fd/3 3 append" "/proc/self/fd/3 3 deleted"; do
  read -r target fd how <<< "$case"
  what="$target on a file the caller holds, $how"
  echo earlier > held.txt
  inode="$(stat -c %i held.txt)"
  case "$how" in
    append) eval "\"\$host\" one.xml \"\$target\" $fd>> held.txt 2> err.txt" ;;
    truncate) eval "\"\$host\" one.xml \"\$target\" $fd> held.txt 2> err.txt" ;;
    deleted)
      exec 4< held.txt
      rm held.txt
      "$host" one.xml "$target" 3> /proc/self/fd/4 2> err.txt
      ;;
  esac
  status=$?
  err="$(cat err.txt)"
  expect 0 "$what"
  says "wrote 1 object to $target" "$what"
  case "$how" in
    append) { echo earlier; cat expected.xml; } > want.txt ;;
    *) cp expected.xml want.txt ;;
  esac
  if [ "$how" = deleted ]; then
    cmp -s /proc/self/fd/4 want.txt || fail "$what: the deleted file did not get the script"
    exec 4<&-
  else
    cmp -s held.txt want.txt || fail "$what: held.txt is not what it should be"
    [ "$(stat -c %i held.txt)" = "$inode" ] || fail "$what: held.txt was replaced, not written"
  fi
  only one.xml broken.xml expected.xml held.txt want.txt
  rm -f held.txt want.txt
done

what="/dev/stderr while standard error is a file"
"$host" one.xml /dev/stderr 2> err.txt
status=$?
err="$(cat err.txt)"
expect 1 "$what"
says "cannot write /dev/stderr: it is where standard error goes" "$what"
case "$err" in *executing*) fail "$what: executed a script first" ;; esac
[ "$(head -c 5 err.txt)" != "<?xml" ] || fail "$what: the script went into standard error"
only one.xml broken.xml expected.xml

# Links in a sticky folder that anyone may write to are followed only when the caller or the
# folder's owner owns them, whatever fs.protected_symlinks says; another user's file there
# is not replaced by a caller the kernel would refuse the rename. Another user is a
# throwaway numeric uid.
as_other() { setpriv --reuid=4321 --regid=4321 --clear-groups "$@"; }
what="links in a sticky folder"
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null && as_other true 2> /dev/null; then
  mkdir -m 1777 sticky
  mkdir victim
  echo secret > victim/p.txt
  as_other ln -s ../victim/p.txt sticky/planted.xml
  as_other ln -s ../victim/new.txt sticky/dangling.xml
  ln -s ../victim/p.txt sticky/mine.xml
  for case in "planted.xml 1" "dangling.xml 1" "mine.xml 0"; do
    read -r link expected <<< "$case"
    what="a link in a sticky folder: $link"
    run one.xml "sticky/$link"
    expect "$expected" "$what"
    if [ "$expected" -eq 1 ]; then
      says "cannot write sticky/$link: it is a link another user owns in a sticky folder" "$what"
      case "$err" in *executing*) fail "$what: executed a script first" ;; esac
      [ "$(cat victim/p.txt)" = secret ] || fail "$what: the link's target was written"
    else
      cmp -s victim/p.txt expected.xml || fail "$what: the link's target is not the script"
    fi
    [ -L "sticky/$link" ] || fail "$what: no longer a link"
    [ "$(ls victim)" = p.txt ] || fail "$what: victim holds $(ls victim)"
    [ "$(ls -A sticky | tr '\n' ' ')" = "dangling.xml mine.xml planted.xml " ] || fail "$what: sticky holds $(ls -A sticky)"
  done
  what="another user's file in a sticky folder, run as a third user"
  echo kept > sticky/theirs.xml
  chmod 666 sticky/theirs.xml
  cp one.xml sticky/in.xml
  chmod 644 sticky/in.xml
  mkdir other-schema
  cp "$source"/schema/*.xsd other-schema/
  chmod -R a+rX other-schema
  if as_other test -r other-schema/quorvex.xsd && as_other "$host" --help > /dev/null 2>&1; then
    as_other "$host" --schema other-schema/quorvex.xsd sticky/in.xml sticky/theirs.xml > out.txt 2> err.txt
    status=$?
    err="$(cat err.txt)"
    expect 1 "$what"
    says "cannot write sticky/theirs.xml: Operation not permitted" "$what"
    case "$err" in *executing*) fail "$what: executed a script first" ;; esac
    [ "$(cat sticky/theirs.xml)" = kept ] || fail "$what: the file was changed"
    [ "$(ls -A sticky | tr '\n' ' ')" = "dangling.xml in.xml mine.xml planted.xml theirs.xml " ] ||
      fail "$what: sticky holds $(ls -A sticky)"
  else
    echo "skipped: $what: the other user cannot reach the work folder or the host"
  fi
  rm -rf sticky victim other-schema
  only one.xml broken.xml expected.xml
else
  echo "skipped: $what: not root, or no setpriv to be another user"
fi

# A NUL character is no XML: the script fails at its line, though it follows the root
# element, and a pipe is read to its end.
printf '<?xml version="1.0"?>\n<Repository>\n<DECLARE>\n<LDAPServer name="A"/>\n</DECLARE>\n</Repository>\n\0<Repository><DELETE/></Repository>\n' > nul.xml
for from in file fifo; do
  what="a NUL after the root element, from a $from"
  echo kept > out.xml
  if [ "$from" = file ]; then
    run nul.xml out.xml
  else
    mkfifo nul.fifo
    timeout 30 sh -c 'cat nul.xml > nul.fifo; cat nul.xml nul.xml nul.xml > nul.fifo' &
    writer=$!
    run nul.fifo out.xml
    wait "$writer" || fail "$what: the writer ended with status $?"
    rm -f nul.fifo
  fi
  expect 1 "$what"
  says "line no 7 :A NUL character is not accepted in a script" "$what"
  [ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
  only one.xml broken.xml expected.xml nul.xml out.xml
done
what="a file that ends in NULs and nothing else, as a sparse file's hole does"
cp one.xml padded.xml
truncate -s +100000 padded.xml
run padded.xml out.xml
expect 0 "$what"
cmp -s out.xml expected.xml || fail "$what: the output is not the script"
rm -f nul.xml padded.xml out.xml

# Memory running out while a script runs is a failure like any other: under every cap on
# the address space from where the host starts at all to where the run succeeds, it exits
# with 0 and the whole script, or with 1 and the output as it was, never by a signal.
what="a memory sweep"
if ldd "$host" 2> /dev/null | grep -q libasan; then
  echo "skipped: $what: the sanitizers map far more than any cap"
else
  {
    echo '<?xml version="1.0"?>'
    echo '<Repository><DECLARE>'
    seq -f '<LDAPServer name="L%g"/>' 30000
    echo '</DECLARE></Repository>'
  } > many.xml
  run many.xml whole.xml
  expect 0 "$what: uncapped"
  for mb in $(seq 40 3 400); do
    what="a memory sweep: $mb MB"
    echo kept > out.xml
    (ulimit -v $((mb * 1024)) && exec "$host" many.xml out.xml) > out.txt 2> err.txt
    status=$?
    err="$(cat err.txt)"
    case "$err" in *"error while loading shared libraries"*) continue ;; esac  # the host never started
    [ "$status" -le 1 ] || fail "$what: status $status"
    if [ "$status" -eq 0 ]; then
      cmp -s out.xml whole.xml || fail "$what: not the whole script"
      break
    fi
    [ "$(cat out.xml)" = kept ] || fail "$what: the output was changed"
    only one.xml broken.xml expected.xml many.xml whole.xml out.xml
  done
  [ "$status" -eq 0 ] || fail "$what: never succeeded"
  rm -f many.xml whole.xml out.xml
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "The example host behaves as the README says."
