#!/usr/bin/env bash
# deck show / deck filename on deck files made here, the reader's messages for broken ones,
# collection save and trade-list, and every sample deck of the installation.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A small installation: the sample card list and an empty collection (no start-up message).
inst="$tmp/inst"
mkdir -p "$inst"
ln -s "$dist/CardList.dat" "$inst/CardList.dat"
: > "$inst/Collection.txt"
run() { "$cli" --data "$inst" --lang en "$@"; }

mapfile -t ids < <(run cards | cut -f1 | head -3)
[ "${#ids[@]}" -eq 3 ] || { echo "no deck cards in the sample card list" >&2; exit 1; }
a=${ids[0]} b=${ids[1]} c=${ids[2]}

deck="$tmp/deck.vdk"
printf '%s\r\n' ';' '[General]' 'EventName=Spring: Cup' 'PlayerName=Ana' 'DeckTitle=Night/Shift' \
  'EventDate=20240309' 'Team=T' 'Author=Au' 'Email=e@x' 'WebSite=w' 'DeckFormat=F' 'PlayerID=42' \
  '[Domains]' 'DomainsType=investigator' 'DomainsCount=3' 'CardID0=1F11' 'CardID1=1F12' 'CardID2=1F13' \
  '[Stories]' 'StoriesCount=2' 'CardID0=AARLF1' 'CardID1=AARLF2' \
  '[Deck]' 'DeckCount=2' "CardID0=$a" 'Qty0=3' "CardID1=$b" 'Qty1=1' \
  '[Notes]' 'LineCount = 3' 'Line0=first' 'Line1=' 'Line2=third' \
  '[ScratchPad]' 'Count=2' "CardID0=$c" 'CardID1=unknown' > "$deck"

out=$(run deck show "$deck")
expected="General	EventName	Spring: Cup
General	PlayerName	Ana
General	DeckTitle	Night/Shift
General	EventDate	20240309
General	Team	T
General	Author	Au
General	Email	e@x
General	WebSite	w
General	DeckFormat	F
General	PlayerID	42
General	DomainsType	Investigator
Domains	1F11
Domains	1F12
Domains	1F13
Stories	AARLF1
Stories	AARLF2
Deck	$a	3
Deck	$b	1
Notes	first
Notes	
Notes	third
ScratchPad	$c"
if [ "$out" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$out") || true
  echo "deck show: unexpected output" >&2
  exit 1
fi

name=$(run deck filename "$deck" --template '[DATE] - [EVENT] ([TITLE]) [Other]')
[ "$name" = "20240309 - Spring_ Cup (Night_Shift) [Other]" ] || { echo "deck filename gave: $name" >&2; exit 1; }

# A broken deck: the reader's message on standard error, exit status 1, nothing on stdout.
sed "s/^Qty1=1/Qty1=0/" "$deck" > "$tmp/broken.vdk"
expect_failure() {  # expected-message command...
  local want="$1"; shift
  set +e
  "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  set -e
  [ "$rc" -eq 1 ] || { echo "exit status $rc for: $*" >&2; exit 1; }
  [ ! -s "$tmp/out" ] || { echo "output on stdout for: $*" >&2; exit 1; }
  [ "$(cat "$tmp/err")" = "$want" ] || { echo "message '$(cat "$tmp/err")' for: $*" >&2; exit 1; }
}
expect_failure "Invalid deck cards quantity at position 1 !" run deck show "$tmp/broken.vdk"
expect_failure "Quantité de cartes de deck incorrecte à la position 1 !" \
  "$cli" --data "$inst" --lang fr deck show "$tmp/broken.vdk"
sed "s/^CardID1=AARLF2/CardID1=$a/" "$deck" > "$tmp/broken2.vdk"
expect_failure "Invalid story card ID at position 1 !" run deck show "$tmp/broken2.vdk"
printf '[General]\r\nEventDate=2024-03-09\r\n' > "$tmp/broken3.vdk"
expect_failure "Invalid event date !" run deck show "$tmp/broken3.vdk"
expect_failure "The deck file does not exist !" run deck show "$tmp/none.vdk"

# Counts the file cannot back neither hang nor exhaust memory.
printf '%s\r\n' '[General]' 'EventDate=20240309' '[Stories]' 'StoriesCount=2000000000' 'CardID0=AARLF1' \
  '[Deck]' 'DeckCount=0' '[Notes]' 'LineCount=2000000000' 'Line0=x' > "$tmp/huge.vdk"
timeout 20 "$cli" --data "$inst" --lang en deck show "$tmp/huge.vdk" > "$tmp/out"
grep -qx $'Stories\tAARLF1' "$tmp/out"

# Usage errors exit 2.
set +e
run deck 2>/dev/null; rc1=$?
run deck bogus "$deck" 2>/dev/null; rc2=$?
set -e
[ "$rc1" -eq 2 ] && [ "$rc2" -eq 2 ] || { echo "usage errors gave $rc1 $rc2" >&2; exit 1; }

# collection save writes the 74-line header and one line per card; trade-list reads it back.
run collection save -o "$tmp/coll.txt"
cards=$(run cards | wc -l)
stories=$(run cards --stories | wc -l)
lines=$(wc -l < "$tmp/coll.txt")
[ "$(head -74 "$tmp/coll.txt" | grep -c '^#')" -eq 74 ] || { echo "collection header is not 74 lines" >&2; exit 1; }
[ "$lines" -ge $((74 + cards + stories)) ] || { echo "collection has $lines lines" >&2; exit 1; }
code=$(sed -n '75p' "$tmp/coll.txt" | cut -f1)
printf '%s\t3\t1\r\n' "$code" > "$inst/Collection.txt"
trade=$(run collection trade-list)
first=$(sed -n '2p' <<<"$trade")
[ "$(sed -n '1p' <<<"$trade")" = "The cards I have:" ] || { echo "trade list: $trade" >&2; exit 1; }
[[ "$first" == "2 x $code "* ]] || { echo "trade list line: $first" >&2; exit 1; }
[ "$(sed -n '4p' <<<"$trade")" = "The cards I want:" ] || { echo "trade list: $trade" >&2; exit 1; }

# Every sample deck of the installation reads.
if [ -d "$dist/Decks" ]; then
  n=0
  while IFS= read -r -d '' f; do
    "$cli" --data "$dist" deck show "$f" > /dev/null
    n=$((n + 1))
  done < <(find "$dist/Decks" -name '*.vdk' -print0)
  [ "$n" -gt 0 ] || { echo "no sample deck in $dist/Decks" >&2; exit 1; }
fi
echo ok
