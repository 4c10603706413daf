#!/usr/bin/env bash
# An installation folder the user may not write to: the CLI reads the user's own copies of
# the files the programs write (configuration in $XDG_CONFIG_HOME/tomewright, packs in
# $XDG_DATA_HOME/tomewright, by default under ~/.config and ~/.local/share) before the
# installation's, builds packs there, and writes nothing in the installation folder. The
# superuser may write anywhere, so as root the checks run as "nobody".
set -euo pipefail
dist=$(realpath "$1")
if [ "$(id -u)" -eq 0 ]; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  if ! command -v setpriv >/dev/null ||
    ! "${as_nobody[@]}" test -r "$(realpath "$0")" -a -x "$dist/tomewright-cli" -a -r "$dist/CardList.dat" 2>/dev/null; then
    echo "skipped: running as root, and nobody cannot run the built CLI here"
    exit 0
  fi
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups env -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    bash "$(realpath "$0")" "$dist"
fi
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "installed paths: $*" >&2; exit 1; }
export HOME=$tmp/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"

inst=$tmp/inst
mkdir -p "$inst"
cp "$dist/CardList.dat" "$dist/Collection.txt" "$inst/"
printf '[GeneralOptions]\r\nGUILanguage=FR\r\n[DefaultValues]\r\nTeam=Shipped\r\n' > "$inst/Tomewright.INI"
chmod -R a-w "$inst"
snapshot() { (cd "$inst" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)
setting() { "$cli" --data "$inst" config show | awk -F'\t' -v k="$2" '$1 == "'"$1"'" && $2 == k {print $3}'; }

# Nothing of the user's yet: the installation's settings, and reading creates no folder.
[ "$(setting GeneralOptions GUILanguage)" = FR ] || fail "shipped language not read"
[ ! -e "$HOME/.config" ] || fail "reading created $HOME/.config"

# The user's configuration file is read in preference, wholly (no key taken from the shipped one).
mkdir -p "$HOME/.config/tomewright"
printf '[GeneralOptions]\r\nGUILanguage=EN\r\n' > "$HOME/.config/tomewright/Tomewright.INI"
[ "$(setting GeneralOptions GUILanguage)" = EN ] || fail "the user's configuration is not read"
[ "$(setting DefaultValues Team)" = "" ] || fail "a key of the shipped file leaked into the user's"
# $XDG_CONFIG_HOME moves it.
[ "$(XDG_CONFIG_HOME=$tmp/cfg setting GeneralOptions GUILanguage)" = FR ] ||
  fail "XDG_CONFIG_HOME is not followed"

# A pack built without --out goes to the data folder, and its test reads it there.
"$cli" --data "$inst" pack build --pack 3 --origin "$dist/CardImages/" > "$tmp/build.log" || fail "pack build failed"
[ -f "$HOME/.local/share/tomewright/LCGPics2.dat" ] || fail "the pack is not in the data folder"
"$cli" --data "$inst" pack test --pack 3 > "$tmp/test.log" || fail "pack test failed: $(tail -n 3 "$tmp/test.log")"
grep -q "All card images were found in the pack." "$tmp/test.log" || fail "the built pack was not the one tested"

[ "$before" = "$(snapshot)" ] || fail "the installation folder changed"
echo ok
