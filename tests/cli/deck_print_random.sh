#!/usr/bin/env bash
# random: the generator's published values and its seed and argument errors. deck print: a
# PDF of a sample deck and of a generated 100-line deck, whose pages are those the printout
# computes (42 deck lines on the first page, 43 on the next, the rest on the third), with the
# continuation marks; an unreadable deck and a missing -o.
set -euo pipefail
dist=$(cd "$1" && pwd)
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "deck print / random: $*" >&2; exit 1; }
run() { set +e; "$cli" --data "$dist" --lang en "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?; set -e; }

# --- random: 20000 numbers after the seeds 1802 and 9373, then the published six.
run random 1802 9373 20006
[ "$rc" -eq 0 ] || fail "random exited $rc: $(cat "$tmp/err")"
[ "$(wc -l < "$tmp/out")" -eq 20006 ] || fail "random printed $(wc -l < "$tmp/out") lines"
scaled=$(tail -n 6 "$tmp/out" | awk '{ printf "%d ", $1 * 16777216 }')
[ "$scaled" = "6533892 14220222 7275067 6172232 8354498 10633180 " ] || fail "published values: $scaled"
# 17 significant digits: the printed text reads back as the same double.
head -n 1 "$tmp/out" | grep -qE '^0\.[0-9]{16,17}$|^[0-9]\.[0-9]+e-[0-9]+$' || fail "format: $(head -n 1 "$tmp/out")"
run random 31328 30081 2
[ "$rc" -eq 0 ] && [ "$(wc -l < "$tmp/out")" -eq 2 ] || fail "largest seeds refused"
run random 0 0 0
[ "$rc" -eq 0 ] && [ ! -s "$tmp/out" ] || fail "COUNT 0 printed something"
for seeds in "31329 0" "0 30082" "-1 0"; do
  # shellcheck disable=SC2086
  run random $seeds 1
  [ "$rc" -eq 1 ] || fail "seeds $seeds gave $rc"
  [ "$(cat "$tmp/err")" = "Random generator seed not within the valid range!" ] || fail "seeds $seeds: $(cat "$tmp/err")"
done
for args in "1 2" "1 2 x" "1 2 -3" "1 2 3 4" "1.5 2 3"; do
  # shellcheck disable=SC2086
  run random $args
  [ "$rc" -eq 2 ] || fail "random $args gave $rc"
done

# --- deck print: a sample deck.
pages() { grep -a -c '/Type /Page$\|/Type /Page[^s]' "$1"; }
deck="$dist/Decks/Agency Dragnet.vdk"
run deck print "$deck" -o "$tmp/sample.pdf"
[ "$rc" -eq 0 ] || fail "deck print exited $rc: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "deck print wrote on standard error: $(cat "$tmp/err")"
head -c 5 "$tmp/sample.pdf" | grep -q '%PDF-' || fail "not a PDF"
[ "$(pages "$tmp/sample.pdf")" -eq 1 ] || fail "sample deck pages: $(pages "$tmp/sample.pdf")"
[ "$(ls "$tmp" | sort | tr '\n' ' ')" = "err out sample.pdf " ] || fail "a temporary file was left: $(ls "$tmp")"

# A deck of 100 draw-deck lines, no domain kind and no stories.
"$cli" --data "$dist" --lang en cards --columns ID > "$tmp/all"
head -n 100 "$tmp/all" > "$tmp/ids"
[ "$(wc -l < "$tmp/ids")" -eq 100 ] || fail "not 100 cards in the sample card list"
{
  printf '[General]\r\nDeckTitle=Hundred\r\nEventDate=20240102\r\n[Domains]\r\nDomainsType=\r\nDomainsCount=0\r\n'
  printf '[Stories]\r\nStoriesCount=0\r\n[Deck]\r\nDeckCount=100\r\n'
  i=0
  while read -r id; do printf 'CardID%d=%s\r\nQty%d=1\r\n' "$i" "$id" "$i"; i=$((i + 1)); done < "$tmp/ids"
} > "$tmp/hundred.vdk"
run deck print "$tmp/hundred.vdk" -o "$tmp/hundred.pdf"
[ "$rc" -eq 0 ] || fail "100-line deck exited $rc: $(cat "$tmp/err")"
[ "$(pages "$tmp/hundred.pdf")" -eq 3 ] || fail "100-line deck pages: $(pages "$tmp/hundred.pdf")"
if command -v pdftotext > /dev/null; then
  # Text is selectable: the PDF's text holds the marks and the page numbers.
  for p in 1 2 3; do
    pdftotext -f "$p" -l "$p" -layout "$tmp/hundred.pdf" "$tmp/p$p.txt"
  done
  grep -q '\.\.\./\.\.\.' "$tmp/p1.txt" || fail "no continuation mark on page 1"
  grep -q '\.\.\./\.\.\.' "$tmp/p2.txt" || fail "no continuation mark on page 2"
  grep -q '\.\.\./\.\.\.' "$tmp/p3.txt" && fail "continuation mark on the last page"
  grep -q 'TOTAL *100' "$tmp/p3.txt" || fail "total on page 3: $(cat "$tmp/p3.txt")"
  grep -qE 'Page *3 */ *3' "$tmp/p3.txt" || fail "page numbers: $(cat "$tmp/p3.txt")"
  [ "$(grep -c ' 1x ' "$tmp/p1.txt")" -eq 42 ] || fail "page 1 deck lines: $(grep -c ' 1x ' "$tmp/p1.txt")"
  [ "$(grep -c ' 1x ' "$tmp/p2.txt")" -eq 43 ] || fail "page 2 deck lines: $(grep -c ' 1x ' "$tmp/p2.txt")"
fi

# --- failures: a missing deck file (exit 1, message 99), no -o (usage), an unwritable target.
run deck print "$tmp/none.vdk" -o "$tmp/none.pdf"
[ "$rc" -eq 1 ] || fail "missing deck gave $rc"
[ "$(cat "$tmp/err")" = "The deck file does not exist !" ] || fail "missing deck: $(cat "$tmp/err")"
[ ! -e "$tmp/none.pdf" ] || fail "a PDF was written for a missing deck"
run deck print "$deck"
[ "$rc" -eq 2 ] || fail "no -o gave $rc"
run deck print "$deck" -o "$tmp/no/such/folder/x.pdf"
[ "$rc" -eq 1 ] || fail "unwritable target gave $rc"
exit 0
