#!/usr/bin/env bash
# tomewright-cli markup and card: renderings of card markup and card spoilers.
# $1: the installation folder (dist) holding tomewright-cli and the sample card list.
set -u
DIST=${1:?usage: card_texts.sh DIST}
CLI="$DIST/tomewright-cli"
fail=0

check() {  # name expected actual
    if [[ "$2" != "$3" ]]; then
        echo "FAIL $1"; echo "  expected: $(printf '%q' "$2")"; echo "  actual:   $(printf '%q' "$3")"
        fail=1
    fi
}

check plain "Action: Draw a card. Then... 2A icons" \
    "$("$CLI" markup plain 'Action:[bold] Draw a card.[br]Then... 2[arcane] icons')"
check bbcode $'[b]Action:[/b] Draw a card.\nThen... 2:arcane: icons' \
    "$("$CLI" markup bbcode 'Action:[bold] Draw a card.[br]Then... 2[arcane] icons')"
check html '<b>&Eacute;t&eacute;</b>&nbsp;[Arcane]<br><i><font color="#404040">x</font></i>' \
    "$("$CLI" markup html 'Été[bold] [arcane][br]x[flavor]')"
check tab-and-unclosed "ab [bold" "$("$CLI" markup plain $'a\tb [bold')"

"$CLI" markup rtf x >/dev/null 2>&1; check markup-usage 2 $?
"$CLI" --data "$DIST" card X --spoiler long >/dev/null 2>&1; check spoiler-usage 2 $?
"$CLI" --data "$DIST" card "no such card" >/dev/null 2>&1; check unknown-card 1 $?

# A card of the sample installation, in both languages.
id=$("$CLI" --data "$DIST" cards --columns ID 2>/dev/null | head -n 1)
if [[ -n "$id" ]]; then
    fr=$("$CLI" --data "$DIST" --lang fr card "$id" --spoiler bbcode)
    en=$("$CLI" --data "$DIST" --lang en card "$id" --spoiler bbcode)
    check bbcode-title "[size=14]" "$(head -n 1 <<<"$fr" | cut -c1-9)"
    grep -q '^\[u\]Coût\[/u\] \[b\]' <<<"$fr" || { echo "FAIL bbcode-fr cost line"; fail=1; }
    grep -q '^\[u\]Cost\[/u\] \[b\]' <<<"$en" || { echo "FAIL bbcode-en cost line"; fail=1; }
    grep -q 'Illustrateur' <<<"$fr" || { echo "FAIL bbcode-fr illustrator"; fail=1; }
    full=$("$CLI" --data "$DIST" --lang fr card "$id")
    grep -q '^Citation : ' <<<"$full" || { echo "FAIL full-fr flavour line"; fail=1; }
else
    echo "FAIL no card listed by the sample installation"; fail=1
fi
exit $fail
