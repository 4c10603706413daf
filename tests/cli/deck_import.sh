#!/usr/bin/env bash
# deck import / deck diff / collection lacks, and what deck export adds for the card-table
# formats: every sample deck whose cards all have OCTGN ids goes out as OCTGN, Lackey and
# delimited text and comes back with the same cards; a hand-written forum list imports
# with its other lines reported; the OCTGN cards without id and the losses of a read-back
# on standard error; the exit statuses of deck diff.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*" >&2; exit 1; }
run() { "$cli" --data "$dist" --lang en "$@"; }

# ID<TAB>title of every card, to compare decks by title where a format carries titles only.
{ run cards --columns ID,Title; run cards --stories --columns ID,Title; } > "$tmp/titles"
titles_of() { # deck file -> sorted "section title qty" lines of the draw deck and stories
  run deck show "$1" | awk -F'\t' -v T="$tmp/titles" '
    BEGIN { while ((getline l < T) > 0) { split(l, f, "\t"); sub(/^\xe2\x80\xa2/, "", f[2]); t[f[1]] = f[2] } }
    $1 == "Deck" { n[t[$2]] += $3 } $1 == "Stories" { s[t[$2]]++ }
    END { for (k in n) print "deck " k " " n[k]; for (k in s) print "story " k " " s[k] }' | sort
}

# --- Round trips of the sample decks whose cards all have an OCTGN id.
checked=0
while IFS= read -r -d '' deck; do
  run deck export "$deck" --format octgn -o "$tmp/out.o8d" 2> "$tmp/err" || true
  grep -q 'no OCTGN id' "$tmp/err" && continue
  [ "$(run deck show "$deck" | grep -c $'^Deck\t')" -gt 0 ] || continue
  checked=$((checked + 1))
  for format in octgn lackey text; do
    status=0
    run deck export "$deck" --format "$format" -o "$tmp/out.$format" 2> "$tmp/err" || status=$?
    if [ "$format" = lackey ] && [ "$status" -eq 1 ]; then
      # Titles only: a reprinted card comes back as another printing, and the read-back
      # says so; nothing else may differ.
      sed 1d "$tmp/err" | grep -qv '^Other printing: ' && fail "lackey read-back of $deck: $(cat "$tmp/err")"
    elif [ "$status" -ne 0 ]; then
      fail "$format export of $deck failed its read-back: $(cat "$tmp/err")"
    fi
    run deck import "$tmp/out.$format" --format "$format" -o "$tmp/back.vdk" 2> "$tmp/err" \
      || fail "$format import of $deck: $(cat "$tmp/err")"
    [ ! -s "$tmp/err" ] || fail "$format import of $deck reported: $(cat "$tmp/err")"
    if [ "$format" = lackey ]; then
      # Titles only: a reprinted card may come back as another printing of itself.
      [ "$(titles_of "$deck")" = "$(titles_of "$tmp/back.vdk")" ] || fail "lackey round trip of $deck"
    else
      run deck diff "$deck" "$tmp/back.vdk" --cards > "$tmp/diff" \
        || fail "$format round trip of $deck: $(cat "$tmp/diff")"
    fi
  done
done < <(find "$dist/Decks" -name '*.vdk' -print0)
[ "$checked" -ge 2 ] || fail "only $checked sample decks have an OCTGN id for every card"

# --- Without --format the file tells: the OCTGN file came back the same, and the deck
# title comes from the file name.
run deck import "$tmp/out.octgn" -o "$tmp/guessed.vdk"
run deck show "$tmp/guessed.vdk" | grep -qx $'General\tDeckTitle\tout' || fail "title from the file name"

# --- OCTGN cards without an id: listed on standard error, the export still written.
agency="$dist/Decks/Agency Dragnet.vdk"
status=0
run deck export "$agency" --format octgn -o "$tmp/agency.o8d" 2> "$tmp/err" || status=$?
head -1 "$tmp/err" | grep -qx 'These cards have no OCTGN id; OCTGN will refuse the deck:' \
  || fail "no empty-id header: $(cat "$tmp/err")"
# Cards without an id come back by their title: where the title has several printings, as
# another printing, which the read-back reports (issue 28, item 6): exit 1, the card named.
[ "$status" -eq 1 ] || fail "agency octgn export exits $status"
grep -q '^The exported file was read back and differs from the deck:$' "$tmp/err" \
  || fail "agency read-back: $(cat "$tmp/err")"
grep -qx 'Other printing: 3 x The Drowned Rot (2C118) -> The Drowned Rot (EPI26)' "$tmp/err" \
  || fail "agency other printing: $(cat "$tmp/err")"
first=$(sed -n 2p "$tmp/err" | cut -f1)
grep -q "<card qty=\"[0-9]*\" id=\"\">" "$tmp/agency.o8d" || fail "no empty id in the file"
run deck show "$agency" | grep -q $'^Deck\t'"$first"$'\t' || fail "listed card $first not in the deck"

# --- A read-back that loses cards: two printings of one title in a deck, as Lackey text.
read -r id1 id2 < <(awk -F'\t' '{ n[$2]++; ids[$2] = ids[$2] " " $1 } END { for (t in n) if (n[t] == 2) { print ids[t]; exit } }' \
  <(run cards --columns ID,Title))
[ -n "${id2:-}" ] || fail "no title with two printings"
printf '%s\r\n' '[General]' 'EventDate=20240309' '[Stories]' 'StoriesCount=0' \
  '[Deck]' 'DeckCount=2' "CardID0=$id1" 'Qty0=2' "CardID1=$id2" 'Qty1=1' > "$tmp/printings.vdk"
status=0
run deck export "$tmp/printings.vdk" --format lackey -o "$tmp/printings.txt" 2> "$tmp/err" || status=$?
[ "$status" -eq 1 ] || fail "a lossy export exits $status"
[ -s "$tmp/printings.txt" ] || fail "the lossy export was not written"
grep -q '^The exported file was read back and differs from the deck:$' "$tmp/err" || fail "read-back: $(cat "$tmp/err")"
grep -qE '^(Lost|Changed|Other printing): ' "$tmp/err" || fail "read-back lines: $(cat "$tmp/err")"
run deck export "$tmp/printings.vdk" --format text -o "$tmp/printings-text.txt" || fail "text keeps both printings"

# --- A forum list: what is understood is imported, every other line is reported.
lantern=$(run cards --columns ID,Title | awk -F'\t' '{ n[$2]++; id[$2] = $1 } END { for (t in n) if (n[t] == 1 && t !~ /^\xe2\x80\xa2/) { print id[t] "\t" t; exit } }')
lid=${lantern%%$'\t'*} ltitle=${lantern#*$'\t'}
printf '%s\r\n' "Here is my deck, comments welcome" "" "[b]Characters (5)[/b]" \
  "3x [b]${ltitle}[/b]" "2 Nothing Like This Card" "0x ${ltitle}" "" "Stories:" > "$tmp/forum.txt"
run deck import "$tmp/forum.txt" --format text -o "$tmp/forum.vdk" 2> "$tmp/err"
expected="Line 1 not understood: Here is my deck, comments welcome
Line 5, unknown card: 2 Nothing Like This Card
Line 6, wrong quantity: 0x ${ltitle}"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "forum report: $(cat "$tmp/err")"
[ "$(run deck show "$tmp/forum.vdk" | grep $'^Deck\t')" = $'Deck\t'"$lid"$'\t3' ] || fail "forum deck"
"$cli" --data "$dist" --lang fr deck import "$tmp/forum.txt" -o "$tmp/forum-fr.vdk" 2> "$tmp/err"
[ "$(head -1 "$tmp/err")" = 'Ligne 1 non comprise : Here is my deck, comments welcome' ] || fail "French report"

# --- --suggest: after each line that names no card, its closest titles as ?LINE<TAB>TITLE<TAB>ID
# lines; without it, not one byte more.
long=$(run cards --columns ID,Title | awk -F'\t' '{ n[$2]++; id[$2] = $1 } END { for (t in n) if (n[t] == 1 && length(t) >= 10 && t !~ /^\xe2\x80\xa2/ && t !~ /,/) { print id[t] "\t" t; exit } }')
sid=${long%%$'\t'*} stitle=${long#*$'\t'}
typo="${stitle:0:3}${stitle:4}" # one letter dropped
printf '%s\r\n' "3x ${ltitle}" "2x ${typo}" "1 Zzzzqqqq Xxxxwwww" > "$tmp/typos.txt"
run deck import "$tmp/typos.txt" --format lackey -o "$tmp/typos.vdk" 2> "$tmp/plain"
run deck import "$tmp/typos.txt" --format lackey --suggest -o "$tmp/typos-suggest.vdk" 2> "$tmp/suggest"
! grep -q '^?' "$tmp/plain" || fail "suggestions without --suggest: $(cat "$tmp/plain")"
[ "$(grep -v '^?' "$tmp/suggest")" = "$(cat "$tmp/plain")" ] || fail "--suggest changed the report: $(cat "$tmp/suggest")"
cmp -s "$tmp/typos.vdk" "$tmp/typos-suggest.vdk" || fail "--suggest changed the deck"
[ "$(sed -n 1p "$tmp/suggest")" = "Line 2, unknown card: 2x ${typo}" ] || fail "suggest report: $(cat "$tmp/suggest")"
# The suggestion lines of line 2 follow it, at most three, the card itself among them.
awk 'NR > 1 && /^\?/ { n++ } NR > 1 && !/^\?/ { exit } END { exit !(n >= 1 && n <= 3) }' "$tmp/suggest" \
  || fail "suggestion count: $(cat "$tmp/suggest")"
grep -qxF "?2"$'\t'"${stitle}"$'\t'"${sid}" "$tmp/suggest" || fail "no suggestion of ${stitle}: $(cat "$tmp/suggest")"
grep -qx 'Line 3, unknown card: 1 Zzzzqqqq Xxxxwwww' "$tmp/suggest" || fail "line 3: $(cat "$tmp/suggest")"
! grep -q '^?3' "$tmp/suggest" || fail "a far title got suggestions: $(cat "$tmp/suggest")"
run deck import --help | grep -q -- '--suggest' || fail "--suggest not in the help"

# --- Nothing to import: exit 1, no deck written.
printf 'just words\r\n' > "$tmp/words.txt"
status=0
run deck import "$tmp/words.txt" -o "$tmp/none.vdk" 2> "$tmp/err" || status=$?
[ "$status" -eq 1 ] && [ ! -e "$tmp/none.vdk" ] || fail "nothing imported: status $status"
grep -qx 'No card could be imported.' "$tmp/err" || fail "nothing message: $(cat "$tmp/err")"
status=0
run deck import "$tmp/missing.txt" -o "$tmp/none.vdk" 2> /dev/null || status=$?
[ "$status" -eq 1 ] || fail "missing import file: status $status"
status=0
run deck import "$tmp/words.txt" --format csv -o "$tmp/none.vdk" 2> /dev/null || status=$?
[ "$status" -eq 2 ] || fail "unknown format: status $status"

# --- deck diff: 0 same, 1 different, 2 trouble; --cards leaves the domain kind out.
diff_status() { local s=0; run deck diff "$@" > "$tmp/diff" 2> /dev/null || s=$?; echo "$s"; }
[ "$(diff_status "$agency" "$agency")" = 0 ] && [ ! -s "$tmp/diff" ] || fail "same deck differs"
sed 's/^DomainsType=.*/DomainsType=Mythos/' "$agency" > "$tmp/other-kind.vdk"
[ "$(diff_status "$agency" "$tmp/other-kind.vdk")" = 1 ] || fail "domain kind change not seen"
[ "$(cat "$tmp/diff")" = $'domain\tInvestigator\tMythos' ] || fail "domain line: $(cat "$tmp/diff")"
[ "$(diff_status "$agency" "$tmp/other-kind.vdk" --cards)" = 0 ] || fail "--cards saw the domain"
[ "$(diff_status "$agency" "$tmp/forum.vdk" --cards)" = 1 ] || fail "different decks"
grep -qx "+$lid"$'\t3' "$tmp/diff" || fail "added line: $(cat "$tmp/diff")"
grep -q '^story -' "$tmp/diff" || fail "removed stories: $(cat "$tmp/diff")"
[ "$(diff_status "$agency" "$tmp/missing.vdk")" = 2 ] || fail "missing file"
[ "$(diff_status "$agency")" = 2 ] || fail "one deck only"
printf 'not a deck\r\n' > "$tmp/bad.vdk"
[ "$(diff_status "$tmp/bad.vdk" "$agency")" = 2 ] || fail "unreadable deck"

# --- collection lacks: a deck given twice needs each of its cards twice.
run deck show "$agency" | awk -F'\t' '$1 == "Deck" { n[$2] += 2 * $3 } $1 == "Stories" || $1 == "Domains" { n[$2] += 2 }
  END { for (k in n) print k "\t" n[k] }' | LC_ALL=C sort > "$tmp/needed"
{ run cards --columns ID,OwnedQuantity; run cards --stories --columns ID,OwnedQuantity; } | LC_ALL=C sort > "$tmp/owned"
# Domain cards are in neither list: the collection file has them under their collector code.
expected=$(LC_ALL=C join -t $'\t' "$tmp/needed" "$tmp/owned" | awk -F'\t' '$2 > $3')
actual=$(run collection lacks "$agency" "$agency" | LC_ALL=C sort | LC_ALL=C join -t $'\t' - <(cut -f1 "$tmp/owned"))
[ -n "$expected" ] || fail "the sample collection holds every card twice over"
[ "$actual" = "$expected" ] || fail "lacks: expected
$expected
got
$actual"
[ "$(run collection lacks "$agency" | wc -l)" -le "$(run collection lacks "$agency" "$agency" | wc -l)" ] \
  || fail "two decks lack less than one"
status=0
run collection lacks 2> /dev/null || status=$?
[ "$status" -eq 2 ] || fail "lacks without deck: status $status"

# --- Help of the new sub-commands.
run deck import --help | grep -q '^usage: tomewright-cli deck import' || fail "import help"
run deck diff --help | grep -q '^usage: tomewright-cli deck diff' || fail "diff help"
echo ok
