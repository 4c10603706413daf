#!/usr/bin/env bash
# cards: filters, sort orders and columns of tomewright-cli.
#
# Usage: cards_filters.sh DIST_FOLDER
#
# The exact results are checked on a small installation of its own, written into a temporary
# folder (card list made with python3's zlib). When the sample installation of the build is
# there, a few rules that hold for any card list are checked on it as well.
set -euo pipefail

DIST=${1:?usage: cards_filters.sh DIST_FOLDER}
CLI="$DIST/tomewright-cli"
[ -x "$CLI" ] || { echo "missing $CLI" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/install"
mkdir -p "$DATA"

# Fields: ID, extension, series icon, rarity, number, title key, unique mark, premium level,
# reprint group, steadfast, title, subtitle, faction, type, subtypes, resource kind, cost,
# skill, icons, story icons, keywords, game text, erratum, abilities, legality, arkham mark,
# flavour, illustrator. Titles are Windows-1252 (\xC2 is A circumflex, \x95 the unique mark).
python3 - "$DATA/CardList.dat" <<'EOF'
import struct, sys, zlib
rows = [
    # id    ext  num  unique   title            faction    type          cost  skill
    ("D01", 0,   1,   "\x95",  "Abyss Walker",  "Agency",  "Character",  "2",  "1"),
    ("D02", 0,   2,   "",      "\xC2bime",      "Hastur",  "Support",    "X",  ""),
    ("D03", 0,   3,   "",      "Scab",          "Agency",  "Event",      "",   ""),
    ("D04", 3,   4,   "",      "Cab Driver",    "Agency",  "Character",  "1",  "X"),
    ("D05", 0,   5,   "",      "Obelisk",       "Agency",  "Conspiracy", "0",  ""),
    ("D06", 13,  6,   "",      "Zed",           "Neutral", "Character",  "5",  "3"),
    ("S01", 0,   7,   "",      "Alpha Story",   "Unknown", "Story",      "",   ""),
    ("S02", 0,   8,   "",      "Beta Story",    "Unknown", "Story",      "",   ""),
]
# Further fields of some cards, by field number: 3 rarity, 7 premium level, 8 reprint
# group, 9 steadfast, 14 subtypes, 15 resource kind, 18 icons, 19 story icons, 20 keywords,
# 22 erratum, 23 abilities, 24 legality, 26 flavour, 27 illustrator.
extra = {
    "D01": {8: "1", 9: "A", 14: "Cultist\\Artist", 18: "TTC", 20: "Fast\\Loyal",
            23: "AddArcane\\AddCombat", 24: "Restricted", 26: "A dark night"},
    "D02": {3: "I", 7: "1", 14: "Cultist", 15: "1", 18: "A", 19: "TC", 20: "Fast",
            22: "Errata here", 23: "AddArcane", 27: "John Smith"},
    "D03": {3: "P", 8: "1", 15: "2", 19: "TCA", 24: "No"},
    "D04": {3: "M", 7: "2"},
}
lines = ["HEADER"]
for (cid, ext, num, mark, title, faction, ctype, cost, skill) in rows:
    f = [cid, str(ext), "0", "C", str(num), str(num), mark, "0", "", "", title, "",
         faction, ctype, "", "0", cost, skill, "", "", "", "Text of " + title, "", "",
         "Yes", "No", "", "Someone"]
    for field, value in extra.get(cid, {}).items():
        f[field] = value
    lines.append("\t".join(f))
text = ("\r\n".join(lines) + "\r\n").encode("latin-1")
with open(sys.argv[1], "wb") as out:
    out.write(struct.pack("<I", len(text)) + zlib.compress(text))
EOF

# Owned copies of D01 and D05; every other card is owned 0 times.
printf '# collection\r\nAE C1\t3\t3\r\nAE C5\t1\t0\r\n' > "$DATA/Collection.txt"

fail=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1"
        echo "  expected: $(printf '%s' "$2" | tr '\n' ' ')"
        echo "  actual:   $(printf '%s' "$3" | tr '\n' ' ')"
        fail=1
    else
        echo "ok   $1"
    fi
}
ids() { "$CLI" --data "$DATA" cards --columns ID "$@" | tr '\n' ' ' | sed 's/ $//'; }
status() { set +e; "$CLI" --data "$DATA" cards "$@" >/dev/null 2>&1; echo $?; set -e; }

check "no filter lists the deck cards in load order" "D01 D02 D03 D04 D05 D06" "$(ids)"
check "cost le:2 leaves out X and no cost" "D01 D04 D05" "$(ids --cost le:2)"
check "cost x" "D02" "$(ids --cost x)"
check "cost ge:-1 keeps X and no cost" "D01 D02 D03 D04 D05 D06" "$(ids --cost ge:-1)"
check "skill le:1" "D01" "$(ids --skill le:1)"
check "title at the start folds accents" "D01 D02" "$(ids --title ab --title-start)"
check "title anywhere" "D01 D02 D03 D04" "$(ids --title AB)"
check "title in UTF-8" "D02" "$(ids --title 'âbi')"
check "faction" "D02 D06" "$(ids --faction Hastur,Neutral)"
check "type" "D03 D05" "$(ids --type Event,Conspiracy)"
check "unique" "D01" "$(ids --unique)"
check "sets by code" "D04 D06" "$(ids --sets ap,ASM)"
check "game text" "D06" "$(ids --text 'of zed')"
check "number" "D04" "$(ids --number 4)"
check "owned ge:1" "D01 D05" "$(ids --owned ge:1)"
check "owned le:0 keeps cards not in the collection" "D02 D03 D04 D06" "$(ids --owned le:0)"
check "story owned" "S01 S02" "$(ids --stories --owned eq:0)"
check "filters join by AND" "D04" "$(ids --title ab --cost le:1)"
check "sort Cost puts no number first and X last" "D03 D05 D04 D01 D06 D02" "$(ids --sort Cost)"
check "sort Cost descending" "D02 D06 D01 D04 D05 D03" "$(ids --sort cost:desc)"
check "sort Faction then Title" "D01 D04 D05 D03 D02 D06" "$(ids --sort Faction,Title)"
check "stories" "S01 S02" "$(ids --stories)"
check "story title filter" "S02" "$(ids --stories --title beta)"
check "story sort" "S02 S01" "$(ids --stories --sort CardNumber:desc)"

check "two sub-types mean both" "D01" "$(ids --subtype Cultist --subtype Artist)"
check "one sub-type" "D01 D02" "$(ids --subtype Cultist)"
check "two keywords mean both" "D01" "$(ids --keyword Fast --keyword Loyal)"
check "abilities, any" "D01 D02" "$(ids --ability AddArcane --ability AddCombat)"
check "abilities, all" "D01" "$(ids --ability AddArcane --ability AddCombat --abilities-all)"
check "rarity" "D02" "$(ids --rarity I)"
check "resource normal" "D01 D04 D05 D06" "$(ids --resource normal)"
check "resource transient" "D02" "$(ids --resource transient)"
check "resource zoog" "D03" "$(ids --resource zoog)"
check "story icons are compared exactly" "D02" "$(ids --story-icons TC)"
check "flavour" "D01" "$(ids --flavor NIGHT)"
check "illustrator" "D02" "$(ids --illustrator smith)"
check "info text" "D02" "$(ids --info errata)"
check "errated" "D02" "$(ids --errated)"
check "reedited" "D01 D03" "$(ids --reedited)"
check "legal only" "D01 D02 D04 D05 D06" "$(ids --legal-only)"
check "restricted" "D01" "$(ids --restricted)"
check "no promo" "D01 D02 D04 D05 D06" "$(ids --no-promo)"
check "no premium" "D01 D03 D05 D06" "$(ids --no-premium)"
check "no reedited premium" "D01 D03 D05 D06" "$(ids --no-reedited-premium)"
check "no duplicate premium" "D01 D02 D03 D05 D06" "$(ids --no-duplicate-premium)"
check "non-unique" "D02 D03 D04 D05 D06" "$(ids --non-unique)"
check "steadfast" "D01" "$(ids --steadfast ge:1)"
check "terror icons" "D01" "$(ids --terror eq:2)"
check "terror x lets every card pass" "D01 D02 D03 D04 D05 D06" "$(ids --terror x)"
check "combat icons" "D01" "$(ids --combat ge:1)"
check "arcane icons" "D02" "$(ids --arcane ge:1)"
check "investigation icons" "D01 D02 D03 D04 D05 D06" "$(ids --investigation le:0)"
check "different icons" "D01" "$(ids --different-icons eq:2)"
check "story title at the start" "S01" "$(ids --stories --title alpha --title-start)"

check "columns" "$(printf 'D01\t2\t\xe2\x80\xa2Abyss Walker\tAgency')" \
    "$("$CLI" --data "$DATA" cards --columns ID,Cost,Title,FactionIcon --number 1)"
check "default columns" "3" \
    "$("$CLI" --data "$DATA" cards --number 1 | awk -F'\t' '{print NF}')"

check "browser-only filter refused with --stories" "2" "$(status --stories --cost le:2)"
check "browser-only switch refused with --stories" "2" "$(status --stories --no-premium)"
check "browser-only sub-type refused with --stories" "2" "$(status --stories --subtype Cultist)"
check "browser-only resource refused with --stories" "2" "$(status --stories --resource zoog)"
check "unknown column" "2" "$(status --columns ID,Nope)"
check "unknown sort key" "2" "$(status --sort Price)"
check "five sort levels" "2" "$(status --sort Title,Cost,Skill,Faction,Type)"
check "bad operator" "2" "$(status --cost lt:2)"
check "unknown faction" "2" "$(status --faction Nobody)"
check "unknown set" "2" "$(status --sets ZZ)"

# Rules that hold for any card list, on the sample installation when it is there.
if [ -f "$DIST/CardList.dat" ]; then
    bad=$("$CLI" --data "$DIST" cards --cost le:2 --columns Cost 2>/dev/null |
        awk '$0 !~ /^[0-9]+$/ || $0 > 2 { n++ } END { print n + 0 }')
    check "sample: cost le:2 gives costs 0 to 2 only" "0" "$bad"
    order=$("$CLI" --data "$DIST" cards --sort Cost --columns Cost 2>/dev/null |
        awk '{ if ($0 == "X") v = 2147483647; else if ($0 ~ /^-?[0-9]+$/) v = $0 + 0; else v = -1;
               if (NR > 1 && v < last) bad++; last = v }
             END { print bad + 0 }')
    check "sample: sort Cost is in cost order" "0" "$order"
fi

exit $fail
