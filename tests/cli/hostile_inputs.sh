#!/usr/bin/env bash
# Hostile inputs and targets at the command line (issue 28): collection files the reader
# recognises nothing in, counts out of range, pack builds onto links, FIFOs and missing
# folders, output to a FIFO and to a full device, files larger than any deck, file names and
# lines with control characters, deck files that are no deck, damaged card lists, UTF-16
# imports, and inputs that must stay bounded. Every run has a time limit: nothing may block.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
fixtures=$(cd "$(dirname "$0")/../fixtures/hostile" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "hostile inputs: $*" >&2; exit 1; }
# Runs the CLI with a time limit: standard output in $tmp/out, standard error in $tmp/err,
# the exit status in $rc (124 when it had to be stopped).
run() { set +e; timeout 20 "$cli" --lang en "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?; set -e; }
expect_rc() { [ "$rc" -eq "$1" ] || fail "$2: exit $rc, expected $1: $(head -c 600 "$tmp/err")"; }

inst="$tmp/inst"
mkdir -p "$inst"
cp "$dist/CardList.dat" "$dist/Vdk2Octgn.txt" "$inst/"
code=$(awk -F'\t' '!/^#/ { print $1; exit }' "$dist/Collection.txt")
[ -n "$code" ] || fail "no collector code in the sample collection"

# --- Item 2: a collection file with nothing the reader recognises is unreadable: message 1,
# no trade list, nothing saved over it; a count out of range is kept as the largest count.
for fixture in collection_utf16.txt collection_garbage.bin collection_no_card_line.txt; do
  cp "$fixtures/$fixture" "$inst/Collection.txt"
  run --data "$inst" collection trade-list
  expect_rc 1 "trade list of $fixture"
  head -1 "$tmp/err" | tr -d '\r' | grep -qx 'Error reading the collection file !' || fail "$fixture: $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "$fixture gave a trade list"
  run --data "$inst" collection save -o "$tmp/saved.txt"
  expect_rc 1 "save of $fixture"
  [ ! -e "$tmp/saved.txt" ] || fail "$fixture: the zeros were saved"
  cmp -s "$fixtures/$fixture" "$inst/Collection.txt" || fail "$fixture changed"
done
printf '%s\t99999999999\t2147483648\r\n' "$code" > "$inst/Collection.txt"
run --data "$inst" collection save -o "$tmp/saved.txt"
expect_rc 0 "save of counts out of range"
grep -q "^$code"$'\t2147483647\t2147483647\r$' "$tmp/saved.txt" || fail "counts out of range: $(grep "^$code" "$tmp/saved.txt")"
cp "$dist/Collection.txt" "$inst/Collection.txt"

# --- Items 3 and 13: a pack is written through a link (mode kept), never into a FIFO, and a
# folder that cannot hold it is named with the system's reason on standard error.
pics="$tmp/pics"
mkdir -p "$pics/packs/real"
: > "$pics/packs/real/LCGPics2.dat"
chmod 600 "$pics/packs/real/LCGPics2.dat"
ln -s real/LCGPics2.dat "$pics/packs/LCGPics2.dat"
run --data "$inst" pack build --pack 3 --origin "$dist/CardImages/" --out "$pics/packs/"
expect_rc 0 "pack build through a link"
[ -L "$pics/packs/LCGPics2.dat" ] || fail "the link was replaced by a file"
[ "$(stat -c %a "$pics/packs/real/LCGPics2.dat")" = 600 ] || fail "the private pack became $(stat -c %a "$pics/packs/real/LCGPics2.dat")"
[ -s "$pics/packs/real/LCGPics2.dat" ] || fail "the pack was not written through the link"
mkdir -p "$pics/fifo"
mkfifo "$pics/fifo/LCGPics2.dat"
run --data "$inst" pack build --pack 3 --origin "$dist/CardImages/" --out "$pics/fifo/"
expect_rc 1 "pack build onto a FIFO"
grep -qx "Unable to write image pack $pics/fifo/LCGPics2.dat : not a regular file" "$tmp/err" || fail "FIFO pack: $(cat "$tmp/err")"
[ -p "$pics/fifo/LCGPics2.dat" ] || fail "the FIFO was replaced"
[ -z "$(find "$pics/fifo" -name '.*')" ] || fail "a temporary file was left"
run --data "$inst" pack build --pack 3 --origin "$dist/CardImages/" --out "$tmp/nowhere/"
expect_rc 1 "pack build into a missing folder"
grep -qx "Unable to write image pack $tmp/nowhere/LCGPics2.dat : No such file or directory" "$tmp/err" \
  || fail "missing folder: $(cat "$tmp/err")"

# --- Item 4: output onto a FIFO is refused at once, never blocks.
mkfifo "$tmp/fifo.out"
deck="$dist/Decks/Twilight Lodge.vdk"
run --data "$dist" deck export "$deck" --format html -o "$tmp/fifo.out"
expect_rc 1 "export onto a FIFO"
grep -q "^Cannot write file $tmp/fifo.out : not a regular file$" "$tmp/err" || fail "FIFO export: $(cat "$tmp/err")"
run --data "$dist" collection save -o "$tmp/fifo.out"
expect_rc 1 "collection onto a FIFO"
run manifest --folder "$dist" -o "$tmp/fifo.out"
expect_rc 1 "manifest onto a FIFO"
[ -p "$tmp/fifo.out" ] || fail "the FIFO was replaced"

# --- Item 7: output that cannot be written is a failure with the system's reason.
for command in "cards" "config show" "collection trade-list" "random 1 2 5" "find $dist/Decks"; do
  set +e
  # shellcheck disable=SC2086
  timeout 20 "$cli" --data "$dist" --lang en $command > /dev/full 2> "$tmp/err"
  rc=$?
  set -e
  expect_rc 1 "$command to /dev/full"
  grep -qx 'Cannot write the standard output: No space left on device' "$tmp/err" || fail "$command: $(cat "$tmp/err")"
done

# --- Item 9: a file larger than any deck is refused with its message, skipped by find with
# a note, and deck diff keeps its meaning: 2, trouble, not 1, different.
decks="$tmp/decks"
mkdir -p "$decks"
cp "$deck" "$decks/a.vdk"
cp "$deck" "$decks/z.vdk"
cp "$deck" "$decks/huge.vdk"
truncate -s 17M "$decks/huge.vdk"
run --data "$dist" deck diff "$decks/a.vdk" "$decks/huge.vdk"
expect_rc 2 "deck diff with a huge file"
grep -qx 'The deck file is too large (more than 16 MB): it cannot be a deck !' "$tmp/err" || fail "huge diff: $(cat "$tmp/err")"
run --data "$dist" find "$decks"
expect_rc 0 "find with a huge file"
[ "$(sort "$tmp/out")" = "$(printf 'a.vdk\nz.vdk')" ] || fail "find: $(cat "$tmp/out")"
grep -qx 'Deck file skipped, too large: huge.vdk' "$tmp/err" || fail "find note: $(cat "$tmp/err")"
rm "$decks/huge.vdk"

# --- Item 10: names and lines from files reach the terminal escaped, one result a line.
cp "$deck" "$decks/two"$'\n'"lines.vdk"
cp "$deck" "$decks/title"$'\e]0;pwned\a'".vdk"
run --data "$dist" find "$decks"
[ "$(wc -l < "$tmp/out")" -eq 4 ] || fail "find printed $(wc -l < "$tmp/out") lines for 4 files"
grep -qx 'two\\nlines.vdk' "$tmp/out" || fail "newline in a name: $(cat "$tmp/out")"
grep -qx 'title\\033]0;pwned\\007.vdk' "$tmp/out" || fail "escape in a name: $(cat "$tmp/out")"
run --data "$dist" deck import "$fixtures/import_escape.txt" --format text -o "$tmp/escape.vdk"
! grep -q $'\e' "$tmp/err" || fail "an escape sequence reached the terminal"
grep -qF 'Line 2 not understood: name \033]0;pwned\007 retitled' "$tmp/err" || fail "import echo: $(cat "$tmp/err")"
printf '[General]\r\nEventDate=20240101\r\nDeckTitle=a\033[2Jb\r\n[Stories]\r\nStoriesCount=0\r\n[Deck]\r\nDeckCount=0\r\n' > "$tmp/title.vdk"
run --data "$dist" deck show "$tmp/title.vdk"
grep -qxF $'General\tDeckTitle\ta\\033[2Jb' "$tmp/out" || fail "deck show: $(cat "$tmp/out")"

# --- Item 11: what keeps a file from being a deck is said.
mkdir "$tmp/folder.vdk"
mkfifo "$tmp/pipe.vdk"
ln -s loop2.vdk "$tmp/loop1.vdk"
ln -s loop1.vdk "$tmp/loop2.vdk"
while IFS='|' read -r file message; do
  run --data "$dist" deck show "$file"
  expect_rc 1 "deck show $file"
  [ "$(cat "$tmp/err")" = "$message" ] || fail "deck show $file: $(cat "$tmp/err")"
done <<EOF
$fixtures/deck_empty.vdk|The deck file is empty !
$fixtures/deck_garbage.vdk|This file is not a deck file !
$fixtures/deck_utf16.vdk|This file is not a deck file !
$tmp/folder.vdk|This is not a regular file (but a folder, a pipe or a device): it cannot be a deck file !
$tmp/pipe.vdk|This is not a regular file (but a folder, a pipe or a device): it cannot be a deck file !
$tmp/loop1.vdk|The deck file cannot be read: Too many levels of symbolic links
$tmp/none.vdk|The deck file does not exist !
EOF
"$cli" --data "$dist" --lang fr deck show "$fixtures/deck_empty.vdk" 2> "$tmp/err" && fail "French empty deck"
[ "$(cat "$tmp/err")" = 'Le fichier de deck est vide !' ] || fail "French: $(cat "$tmp/err")"

# --- Item 12: a card list too short for its length, or whose length is cut short, is damaged.
for fixture in cardlist_3bytes.dat cardlist_short_length.dat; do
  cp "$fixtures/$fixture" "$inst/CardList.dat"
  run --data "$inst" cards
  expect_rc 1 "cards on $fixture"
  grep -qx 'The card list data is damaged' "$tmp/err" || fail "$fixture: $(cat "$tmp/err")"
done
cp "$dist/CardList.dat" "$inst/CardList.dat"

# --- Item 14: an import in UTF-16 is read as UTF-16.
title=$("$cli" --data "$dist" cards --columns Title | awk '!/^\xe2\x80\xa2/ { n[$0]++ } END { for (t in n) if (n[t] == 1) { print t; exit } }')
printf '2x %s\r\n' "$title" | iconv -f UTF-8 -t UTF-16 > "$tmp/utf16.txt"
run --data "$dist" deck import "$tmp/utf16.txt" -o "$tmp/utf16.vdk"
expect_rc 0 "UTF-16 import"
[ ! -s "$tmp/err" ] || fail "UTF-16 import reported: $(cat "$tmp/err")"
[ "$("$cli" --data "$dist" deck show "$tmp/utf16.vdk" | grep -c $'^Deck\t')" -eq 1 ] || fail "UTF-16 import read nothing"

# --- Item 15: the report of an import stops after a few hundred lines, with a count; a huge
# deck title costs what a page shows.
awk 'BEGIN { for (i = 0; i < 100000; i++) print "this line names no card" }' > "$tmp/noise.txt"
printf '1x %s\r\n' "$title" >> "$tmp/noise.txt"
run --data "$dist" deck import "$tmp/noise.txt" --format text -o "$tmp/noise.vdk"
expect_rc 0 "import of a noisy file"
[ "$(wc -l < "$tmp/err")" -le 301 ] || fail "the import report has $(wc -l < "$tmp/err") lines"
tail -1 "$tmp/err" | grep -qx '... and 99700 more line(s) not shown.' || fail "report end: $(tail -1 "$tmp/err")"
python3 - "$tmp/title.vdk" <<'EOF'
import sys
title = 'T' * (15 << 20)
open(sys.argv[1], 'w').write('[General]\r\nEventDate=20240101\r\nDeckTitle=' + title +
                             '\r\n[Stories]\r\nStoriesCount=0\r\n[Deck]\r\nDeckCount=0\r\n')
EOF
start=$(date +%s)
run --data "$dist" deck print "$tmp/title.vdk" -o "$tmp/title.pdf"
expect_rc 0 "print of a deck with a 15 MB title"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "printing a 15 MB title took $(( $(date +%s) - start )) s"
echo ok
