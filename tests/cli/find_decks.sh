#!/usr/bin/env bash
# find: the deck finder's search of a folder tree from the command line: criteria joined by
# AND, text and file-name criteria ignoring case and accents, dates by day, extensions in
# any case, sub-folders and a link loop, the four-criteria limit and bad arguments.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

inst="$tmp/inst"
mkdir -p "$inst"
ln -s "$dist/CardList.dat" "$inst/CardList.dat"
: > "$inst/Collection.txt"
run() { "$cli" --data "$inst" --lang en "$@"; }
fail() { echo "find: $*" >&2; exit 1; }

mapfile -t ids < <(run cards | cut -f1 | head -2)
[ "${#ids[@]}" -eq 2 ] || fail "no deck cards in the sample card list"
a=${ids[0]} b=${ids[1]}

# deck FILE EVENT PLAYER CARD...: a deck file with those fields and one copy of each card.
deck() {
  local file=$1 event=$2 player=$3; shift 3
  mkdir -p "$(dirname "$file")"
  {
    printf '%s\r\n' '[General]' "EventName=$event" "PlayerName=$player" 'EventDate=20240309' \
      '[Stories]' 'StoriesCount=1' 'CardID0=AARLF1' '[Deck]' "DeckCount=$#"
    local n=0
    for id in "$@"; do printf '%s\r\n' "CardID$n=$id" "Qty$n=1"; n=$((n + 1)); done
  } > "$file"
}

root="$tmp/decks"
deck "$root/spring.vdk" "Coupe d'$(printf '\xc9t\xe9')" "Ana" "$a" "$b"
deck "$root/sub/AUTUMN.VDK" "Autumn Cup" "Bo" "$a"
deck "$root/sub/deeper/Winter.Vdk" "Winter" "ana" "$b"
deck "$root/sub/notes.txt" "Autumn Cup" "Bo" "$a"
printf '[General]\r\nEventDate=bad\r\n' > "$root/broken.vdk"
ln -s "$root" "$root/sub/deeper/loop"
touch -d '2024-03-09 12:00' "$root/spring.vdk"
touch -d '2024-03-10 00:30' "$root/sub/AUTUMN.VDK"
touch -d '2024-03-08 23:30' "$root/sub/deeper/Winter.Vdk"

check() { # check EXPECTED ARGS...: sorted output of find
  local expected=$1; shift
  local out
  out=$(run find "$root" "$@" | LC_ALL=C sort | tr '\n' ' ')
  [ "$out" = "$expected" ] || fail "find $* gave '$out', expected '$expected'"
}

check 'spring.vdk sub/AUTUMN.VDK sub/deeper/Winter.Vdk '
check 'spring.vdk sub/deeper/Winter.Vdk ' --player ANA
check 'spring.vdk ' --event ete
check 'spring.vdk sub/AUTUMN.VDK ' --deck-card "$a"
check 'spring.vdk ' --deck-card "$a" --deck-card "$b"
check 'spring.vdk sub/AUTUMN.VDK sub/deeper/Winter.Vdk ' --story AARLF1
check 'sub/deeper/Winter.Vdk ' --file-name winter
check 'sub/AUTUMN.VDK ' --after 20240309
check 'sub/deeper/Winter.Vdk ' --before 20240309
check '' --after 20240309 --before 20240311 --player ana
check '' --event 'autumn' --file-name 'spring'

# Paths relative to the folder given, with or without its final separator.
[ "$(run find "$root/sub/" --event autumn)" = "AUTUMN.VDK" ] || fail "relative path under sub/"

# A folder that does not exist gives no result and no error.
out=$(run find "$tmp/none")
[ -z "$out" ] || fail "a missing folder listed '$out'"

# Usage errors: exit 2.
usage() {
  local status=0
  run find "$@" > /dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "find $* exited $status, expected 2"
}
usage
usage ""
usage "$root" --event a --player b --title c --team d --author e
usage "$root" --deck-card NO-SUCH-CARD
usage "$root" --story "$a"
usage "$root" --after 2024-03-09
usage "$root" --before 20241399
usage "$root" --unknown x
[[ "$(run find --help)" == *"At most four criteria"* ]] || fail "find --help"
echo ok
