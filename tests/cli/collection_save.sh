#!/usr/bin/env bash
# collection save: the collection written as the program writes it, read back unchanged;
# when the installation's collection file exists but cannot be read, message 1 on standard
# error, exit status 1, and no file written (an existing one left as it was); without any
# collection file, message 1 too, and the empty collection is written.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "collection save: $*" >&2; exit 1; }
# Runs the CLI on an installation folder, keeping standard error in $tmp/err and the exit
# status in $rc.
run() { local data="$1"; shift; set +e; "$cli" --data "$data" --lang en "$@" 2> "$tmp/err"; rc=$?; set -e; }

# A readable collection: written, and the written file reads back to the same file.
inst="$tmp/inst"
mkdir -p "$inst"
cp "$dist/CardList.dat" "$inst/"
printf '# collection\r\n' > "$inst/Collection.txt"
run "$dist" collection save -o "$tmp/first.txt"
[ "$rc" -eq 0 ] || fail "sample installation gave $rc: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "sample installation reported: $(cat "$tmp/err")"
cp "$tmp/first.txt" "$inst/Collection.txt"
run "$inst" collection save -o "$tmp/second.txt"
[ "$rc" -eq 0 ] || fail "read-back gave $rc"
cmp -s "$tmp/first.txt" "$tmp/second.txt" || fail "the saved collection does not read back the same"

# A collection file that cannot be read (a folder at its name): the counts in memory are not
# the user's, so nothing is written.
rm "$inst/Collection.txt"
mkdir "$inst/Collection.txt"
for state in unreadable; do
  printf 'kept' > "$tmp/kept.txt"
  run "$inst" collection save -o "$tmp/kept.txt"
  [ "$rc" -eq 1 ] || fail "$state collection gave $rc"
  head -n 1 "$tmp/err" | tr -d '\r' | grep -qx "Error reading the collection file !" \
    || fail "$state collection: $(cat "$tmp/err")"
  [ "$(cat "$tmp/kept.txt")" = kept ] || fail "$state collection replaced the output file"
  run "$inst" collection save -o "$tmp/new.txt"
  [ "$rc" -eq 1 ] && [ ! -e "$tmp/new.txt" ] || fail "$state collection wrote a new file"
done

# No collection file at all: every count is rightly 0, and that collection is written.
rmdir "$inst/Collection.txt"
run "$inst" collection save -o "$tmp/empty.txt"
[ "$rc" -eq 0 ] || fail "missing collection gave $rc"
head -n 1 "$tmp/err" | tr -d '\r' | grep -qx "Error reading the collection file !" \
  || fail "missing collection: $(cat "$tmp/err")"
[ -e "$tmp/empty.txt" ] || fail "missing collection wrote nothing"
echo ok
