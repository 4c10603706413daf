#!/usr/bin/env bash
# config show lists every main setting with its default when the folder has no
# configuration file, and the file's values when it has one; it never writes the file.
set -euo pipefail
dist="$1"
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

out=$("$cli" --data "$tmp" config show)
today=$(date +%Y%m%d)
expected="PrintOptions	PrintWithID	F
PrintOptions	FixedTitleFont	Arial
PrintOptions	CardTitleFont	Arial
PrintOptions	MiscTitleFont	Arial
DefaultValues	Event	
DefaultValues	PlayerName	
DefaultValues	DeckTitle	
DefaultValues	Team	
DefaultValues	Author	
DefaultValues	Email	
DefaultValues	WebSite	
DefaultValues	DeckFormat	
DefaultValues	PlayerID	
DefaultValues	Date	$today
DefaultValues	DVSMaxCard3	T
FileNamingOptions	FileNameTemplate	
ExportFileOptions	Format	HTML
ExportFileOptions	TextSeparator	Tabulation
ExportFileOptions	CustomSeparator	 x 
ExportFileOptions	Destination	File
ExportFileOptions	ExportLongSetNames	0
GeneralOptions	GUILanguage	FR"
if [ "$out" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$out") || true
  echo "config show: unexpected defaults" >&2
  exit 1
fi
[ ! -e "$tmp/Tomewright.INI" ] || { echo "config show wrote the configuration file" >&2; exit 1; }

printf '[generaloptions]\r\nguilanguage=en\r\n[ExportFileOptions]\r\nFormat=spoiler\r\nTextSeparator=bogus\r\n' > "$tmp/Tomewright.INI"
out=$("$cli" --data "$tmp" config show)
grep -qx $'GeneralOptions\tGUILanguage\tEN' <<<"$out"
grep -qx $'ExportFileOptions\tFormat\tSpoiler' <<<"$out"
grep -qx $'ExportFileOptions\tTextSeparator\tTabulation' <<<"$out"

# A usage error exits 2.
set +e
"$cli" --data "$tmp" config bogus 2>/dev/null; rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "usage error gave $rc" >&2; exit 1; }
echo ok
