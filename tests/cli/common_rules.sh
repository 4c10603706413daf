#!/usr/bin/env bash
# The rules every command shares: errors on standard error in the chosen language (--lang,
# else "GUILanguage" of the folder's configuration, else French), exit status 1 for a
# failed operation and 2 for a usage error, UTF-8 on standard output.
set -euo pipefail
dist="$1"
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "common rules: $*" >&2; exit 1; }

# Runs the CLI, keeping standard error in $tmp/err and the exit status in $rc.
run() { set +e; "$cli" "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?; set -e; }

# A folder without a card list (nor collection): only message 0, in the chosen language.
empty="$tmp/empty"
mkdir -p "$empty"
run --data "$empty" cards
[ "$rc" -eq 1 ] || fail "missing card list gave $rc"
[ "$(cat "$tmp/err")" = "Fichier de description des cartes absent !" ] || fail "French message 0: $(cat "$tmp/err")"
run --data "$empty" --lang en cards
[ "$(cat "$tmp/err")" = "The card descriptions file is missing !" ] || fail "English message 0: $(cat "$tmp/err")"
printf '[GeneralOptions]\r\nGUILanguage=EN\r\n' > "$empty/Tomewright.INI"
run --data "$empty" cards
[ "$(cat "$tmp/err")" = "The card descriptions file is missing !" ] || fail "message 0 from the configuration's language"
run --data "$empty" --lang fr cards
[ "$(cat "$tmp/err")" = "Fichier de description des cartes absent !" ] || fail "--lang over the configuration"

# A card list without a collection file: message 1 in the chosen language, the command goes on.
inst="$tmp/inst"
mkdir -p "$inst"
cp "$dist/CardList.dat" "$inst/"
printf '[GeneralOptions]\r\nGUILanguage=FR\r\n' > "$inst/Tomewright.INI"
run --data "$inst" --lang en cards --columns ID
[ "$rc" -eq 0 ] || fail "missing collection gave $rc"
head -n 1 "$tmp/err" | tr -d '\r' | grep -qx "Error reading the collection file !" || fail "English message 1: $(cat "$tmp/err")"
[ -s "$tmp/out" ] || fail "no cards listed"
cmp -s "$inst/Tomewright.INI" <(printf '[GeneralOptions]\r\nGUILanguage=FR\r\n') || fail "the configuration file changed"

# Standard output is UTF-8 (the sample titles hold accented letters).
"$cli" --data "$dist" cards --columns Title | iconv -f UTF-8 -t UTF-8 > /dev/null || fail "output is not UTF-8"

# Usage errors.
for args in "" "bogus" "--lang de cards" "--data"; do
  # shellcheck disable=SC2086
  run $args
  [ "$rc" -eq 2 ] || fail "usage error '$args' gave $rc"
done
echo ok
