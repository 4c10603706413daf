#!/usr/bin/env bash
# deck check / stats / probabilities / export on the sample decks of the installation: the
# five export formats of a sample deck (the OCTGN file read back by an XML parser), a card
# title with XML and HTML markup characters, hostile addresses in the HTML page, the
# missing conversion file, and the usage errors.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*" >&2; exit 1; }
run() { "$cli" --data "$dist" --lang en "$@"; }

deck="$dist/Decks/Agency Dragnet.vdk"
[ -f "$deck" ] || fail "no sample deck $deck"
[ -f "$dist/Vdk2Octgn.txt" ] || fail "no Vdk2Octgn.txt in $dist"

# --- deck check: KIND<TAB>TEXT lines; the copies option changes the constructed verdict.
out=$(run deck check "$deck")
bad=$(grep -cvE $'^(warning|failed|reason|card|ok|empty)\t' <<<"$out" || true)
[ "$bad" -eq 0 ] || fail "deck check printed lines of no known kind: $out"
grep -qx $'ok\tConstructed format Ok' <<<"$out" || fail "deck check: $out"
four="$dist/Decks/Four of a Kind.vdk"
if [ -f "$four" ]; then
  run deck check "$four" --max 3 | grep -qx $'failed\tConstructed format is incorrect:' || fail "limit 3 passes"
  run deck check "$four" --max 4 | grep -qx $'ok\tConstructed format Ok' || fail "limit 4 fails"
fi
"$cli" --data "$dist" --lang fr deck check "$deck" | grep -qx $'ok\tFormat construit Ok' || fail "French check"

# --- deck stats: 16 rows of 11 fields, the three labels, the card count.
out=$(run deck stats "$deck")
[ "$(wc -l <<<"$out")" -eq 20 ] || fail "deck stats printed $(wc -l <<<"$out") lines"
rows=$(head -16 <<<"$out" | awk -F'\t' 'NF == 11' | wc -l)
[ "$rows" -eq 16 ] || fail "deck stats rows: $out"
[ "$(sed -n 1p <<<"$out" | cut -f1)" = "Characters count" ] || fail "first row: $out"
[ "$(sed -n 16p <<<"$out" | cut -f1)" = "Total icons" ] || fail "last row: $out"
total=$(sed -n 5p <<<"$out" | cut -f2)
[[ "$(sed -n 17p <<<"$out")" =~ ^x\ 1\ =\ [0-9]+[.,][0-9][0-9]\ %$ ]] || fail "label 1: $(sed -n 17p <<<"$out")"
[ "$(sed -n 20p <<<"$out")" = "Deck cards: $total" ] || fail "card count: $out"

# --- deck probabilities: 11 fields a line; a drawn card counts against its own line.
out=$(run deck probabilities "$deck")
lines=$(wc -l <<<"$out")
[ "$(awk -F'\t' 'NF == 11' <<<"$out" | wc -l)" -eq "$lines" ] || fail "probabilities: $out"
first=$(awk -F'\t' '/^\[Deck\]/{d=1} d && /^CardID0=/{sub(/^CardID0=/,""); sub(/\r$/,""); print; exit}' "$deck")
out2=$(run deck probabilities "$deck" --drawn "$first")
[ "$(sed -n 1p <<<"$out2" | cut -f3)" = 1 ] || fail "drawn copy not counted: $(sed -n 1p <<<"$out2")"
[ "$(sed -n 1p <<<"$out2" | cut -f2)" -eq "$(( $(sed -n 1p <<<"$out" | cut -f2) - 1 ))" ] || fail "remaining"

# --- deck export: the five formats of a sample deck.
# The card-table formats may lose a printing (a card without an OCTGN id, a Lackey title of
# a reprinted card): the file is written, and the read-back says it and exits 1.
exported() { # deck format out
  local s=0
  run deck export "$1" --format "$2" -o "$3" 2> "$tmp/export-err" || s=$?
  [ "$s" -eq 0 ] || { [ "$s" -eq 1 ] && grep -q '^Other printing: ' "$tmp/export-err"; } \
    || fail "$2 export of $1 exits $s: $(cat "$tmp/export-err")"
}
for format in html text spoiler octgn lackey; do
  exported "$deck" "$format" "$tmp/out.$format"
  [ -s "$tmp/out.$format" ] || fail "empty $format export"
  # Every line ends with CR LF.
  [ "$(grep -c $'\r$' "$tmp/out.$format")" -eq "$(wc -l < "$tmp/out.$format")" ] || fail "$format line ends"
done
[ "$(head -1 "$tmp/out.html")" = $'<html>\r' ] || fail "html head"
tail -3 "$tmp/out.html" | grep -q '</body>' || fail "html tail"
grep -q 'Generated&nbsp;by' "$tmp/out.html" || fail "html footer"
grep -q '<big><u>Statistics</u></big>' "$tmp/out.html" || fail "html statistics"
[ "$(head -1 "$tmp/out.text" | cut -f1)" = "Event" ] || fail "text head"
grep -q $'^Total\t' "$tmp/out.text" || fail "text total"
grep -q '^==========  ' "$tmp/out.spoiler" || fail "spoiler headers"
grep -q $'^Story:\r$' "$tmp/out.lackey" || fail "lackey stories"
run deck export "$deck" --format text --separator semicolon -o "$tmp/semi.txt"
[ "$(head -1 "$tmp/semi.txt")" = $'Event;Club Night\r' ] || fail "semicolon: $(head -1 "$tmp/semi.txt")"
run deck export "$deck" --format text --separator custom --custom-separator ' x ' -o "$tmp/custom.txt"
[[ "$(sed -n 2p "$tmp/custom.txt")" == "Date x "* ]] || fail "custom: $(sed -n 2p "$tmp/custom.txt")"
run deck export "$deck" --format text --long-set-names -o "$tmp/long.txt"
grep -q $'^AE F11\t' "$tmp/out.text" && grep -q $'^Arkham Edition F11\t' "$tmp/long.txt" || fail "long set names"

# The OCTGN deck is UTF-8 XML that a parser reads, with ids from the conversion file.
python3 - "$tmp/out.octgn" <<'EOF'
import sys, xml.etree.ElementTree as ET
raw = open(sys.argv[1], 'rb').read()
raw.decode('utf-8')
root = ET.fromstring(raw)
assert root.tag == 'deck', root.tag
sections = root.findall('section')
assert [s.get('name') for s in sections] == ['Story Deck', 'Draw Deck'], sections
cards = root.findall('.//card')
assert cards and all(c.get('qty').isdigit() for c in cards)
assert any(c.get('id') for c in cards), 'no card got an id'
EOF

# --- A card list whose card titles hold markup characters: the exports escape them.
inst="$tmp/inst"
mkdir -p "$inst"
cp "$dist/Vdk2Octgn.txt" "$inst/"
: > "$inst/Collection.txt"
id=$(python3 - "$dist/CardList.dat" "$inst/CardList.dat" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
lines = zlib.decompress(data[4:]).split(b'\r\n')
for i, line in enumerate(lines[1:], 1):
    f = line.split(b'\t')
    # A character of an extension that the conversion file maps to a prefix.
    if len(f) >= 28 and f[13] == b'Character' and int(f[1]) >= 13 and int(f[1]) != 32:
        f[10] = b'Salt & <Iron> \x93Q\x94'
        f[11] = b''
        lines[i] = b'\t'.join(f)
        print(f[0].decode())
        break
text = b'\r\n'.join(lines)
open(sys.argv[2], 'wb').write(struct.pack('<i', len(text)) + zlib.compress(text))
EOF
)
[ -n "$id" ] || fail "no LCG character in the sample card list"
printf '%s\r\n' '[General]' 'EventName=Cup' 'PlayerName=Ana' 'DeckTitle=T' 'EventDate=20240309' \
  'Email=a"><script>alert(1)</script>' 'WebSite=javascript:alert(1)' \
  '[Domains]' 'DomainsType=' '[Stories]' 'StoriesCount=0' \
  '[Deck]' 'DeckCount=1' "CardID0=$id" 'Qty0=2' > "$tmp/markup.vdk"
"$cli" --data "$inst" --lang en deck export "$tmp/markup.vdk" --format octgn -o "$tmp/markup.o8d"
python3 - "$tmp/markup.o8d" <<'EOF'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
cards = root.findall(".//section[@name='Draw Deck']/card")
assert len(cards) == 1, cards
assert cards[0].text == 'Salt & <Iron> \u201cQ\u201d', repr(cards[0].text)
assert cards[0].get('qty') == '2'
assert len(cards[0].get('id')) == 36, cards[0].get('id')
EOF
"$cli" --data "$inst" --lang en deck export "$tmp/markup.vdk" --format html -o "$tmp/markup.htm"
grep -q 'Salt&nbsp;&amp;&nbsp;&lt;Iron&gt;' "$tmp/markup.htm" || fail "html title escaping"
! grep -qi '<script' "$tmp/markup.htm" || fail "a script tag reached the page"
! grep -qi 'href="javascript' "$tmp/markup.htm" || fail "a script link reached the page"
grep -q '<td valign="Top">javascript:alert(1)</td>' "$tmp/markup.htm" || fail "web site text"

# --- No conversion file: the missing-file message, exit 1, no file.
rm "$inst/Vdk2Octgn.txt"
set +e
"$cli" --data "$inst" --lang en deck export "$tmp/markup.vdk" --format octgn -o "$tmp/none.o8d" 2> "$tmp/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "missing conversion file gave exit $rc"
[ ! -e "$tmp/none.o8d" ] || fail "a file was written without conversion file"
# The message holds a CR LF line break, as the program's message box shows it.
[ "$(tr -d '\r' < "$tmp/err")" = 'The "Vdk2Octgn.txt" conversion file is missing.
Export to OCTGN format is not possible.' ] || fail "message: $(cat "$tmp/err")"

# --- Usage errors exit 2; an unreadable deck exits 1.
set +e
run deck export "$deck" --format pdf -o "$tmp/x" 2>/dev/null; rc1=$?
run deck export "$deck" --format html 2>/dev/null; rc2=$?
run deck check "$deck" --max 5 2>/dev/null; rc3=$?
run deck probabilities "$deck" --drawn NOSUCHCARD 2>/dev/null; rc4=$?
run deck stats "$tmp/none.vdk" 2>/dev/null; rc5=$?
set -e
[ "$rc1$rc2$rc3$rc4$rc5" = "22221" ] || fail "exit statuses $rc1 $rc2 $rc3 $rc4 $rc5"

# --- Every sample deck goes through the reports, its OCTGN deck through the parser.
n=0
while IFS= read -r -d '' f; do
  run deck check "$f" > /dev/null
  run deck stats "$f" > /dev/null
  run deck probabilities "$f" > /dev/null
  exported "$f" octgn "$tmp/all.octgn"
  python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' "$tmp/all.octgn"
  n=$((n + 1))
done < <(find "$dist/Decks" -name '*.vdk' -print0)
[ "$n" -gt 0 ] || fail "no sample deck"
echo ok
