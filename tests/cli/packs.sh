#!/usr/bin/env bash
# tomewright-cli pack build/test/list/picture, resample and manifest.
# $1: the installation folder (dist) holding tomewright-cli, the sample card list and the
# three image packs built from the sample pictures.
set -u
DIST=${1:?usage: packs.sh DIST}
CLI="$DIST/tomewright-cli"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail=0

check() {  # name expected actual
    if [[ "$2" != "$3" ]]; then
        echo "FAIL $1"; echo "  expected: $(printf '%q' "$2")"; echo "  actual:   $(printf '%q' "$3")"
        fail=1
    fi
}

# The sample packs hold every picture of their cards.
for pack in 1 2 3; do
    out=$("$CLI" --data "$DIST" pack test --pack "$pack" 2>/dev/null)
    check "pack-test-$pack-exit" 0 $?
    out=${out//$'\r'/}
    check "pack-test-$pack-open" "Pack file open successfull." "$(head -n 1 <<<"$out")"
    check "pack-test-$pack-all-found" "All card images were found in the pack." "$(tail -n 1 <<<"$out")"
    check "pack-test-$pack-not-indexed" 0 "$(grep -c -e '->' <<<"$out")"
    total=$(sed -n 's/^Total images : //p' <<<"$out")
    loaded=$(grep -c "Image file loaded successfully" <<<"$out")
    check "pack-test-$pack-count" "$total" "$loaded"
done

# The directory of pack 2: one line per picture, key, tag and position.
list=$("$CLI" pack list "$DIST/LCGPics1.dat")
check pack-list-exit 0 $?
total2=$("$CLI" --data "$DIST" pack test --pack 2 2>/dev/null | sed -n 's/^Total images : //p')
check pack-list-lines "$total2" "$(grep -c . <<<"$list")"
check pack-list-first-tag 0 "$(head -n 1 <<<"$list" | cut -f2)"
check pack-list-header $'ImageKey\tTag\tPosition' "$("$CLI" pack list --header "$DIST/LCGPics1.dat" | head -n 1)"

# A picture at zoom 15, then resampled.
key=$(head -n 1 <<<"$list" | cut -f1)
"$CLI" pack picture "$DIST/LCGPics1.dat" "$key" --zoom 15 -o "$TMP/p.ppm"
check pack-picture-exit 0 $?
check pack-picture-magic P6 "$(head -c 2 "$TMP/p.ppm")"
"$CLI" resample "$TMP/p.ppm" 120 166 5 -o "$TMP/r.ppm"
check resample-exit 0 $?
check resample-size $'P6\n120 166\n255' "$(head -n 3 "$TMP/r.ppm")"
"$CLI" pack picture "$DIST/LCGPics1.dat" 1 -o "$TMP/x.ppm" >/dev/null 2>&1; check picture-unknown-key 1 $?
check picture-unknown-key-text "Image not found" "$("$CLI" pack picture "$DIST/LCGPics1.dat" 1 -o "$TMP/x.ppm" 2>&1)"
"$CLI" pack list "$TMP/none.dat" >/dev/null 2>&1; check list-missing-pack 1 $?
"$CLI" resample "$TMP/p.ppm" 10 10 7 -o "$TMP/x.ppm" >/dev/null 2>&1; check resample-bad-filter 2 $?
"$CLI" pack build --pack 4 --origin x >/dev/null 2>&1; check build-bad-pack 2 $?

# A build that finds nothing to put in the pack leaves the pack in place and fails: an origin
# folder that does not exist (nothing is built) and one that holds no picture.
cp "$DIST/LCGPics2.dat" "$TMP/LCGPics2.dat"
out=$("$CLI" --data "$DIST" pack build --pack 3 --origin "$TMP/nothing/" --out "$TMP" 2>"$TMP/err")
check build-no-origin-exit 1 $?
check build-no-origin-log "Origin folder not found : $TMP/nothing/ (no image pack was built)." "${out//$'\r'/}"
check build-no-origin-error "Image pack $TMP/LCGPics2.dat left as it was : origin folder not found : $TMP/nothing/" "$(cat "$TMP/err")"
cmp -s "$DIST/LCGPics2.dat" "$TMP/LCGPics2.dat"; check build-no-origin-pack-kept 0 $?
mkdir -p "$TMP/empty"
out=$("$CLI" --data "$DIST" pack build --pack 3 --origin "$TMP/empty/" --out "$TMP" 2>/dev/null)
check build-empty-exit 1 $?
out=${out//$'\r'/}
check build-empty-first "Pack file creation successfull." "$(head -n 1 <<<"$out")"
check build-empty-total "Total images : 0" "$(grep '^Total images' <<<"$out")"
check build-empty-notfound 1 "$(grep -c ' card images were not found.$' <<<"$out")"
check build-empty-last "No card image was found : the image pack file was left as it was." "$(tail -n 1 <<<"$out")"
cmp -s "$DIST/LCGPics2.dat" "$TMP/LCGPics2.dat"; check build-empty-pack-kept 0 $?
check build-empty-no-temporary "LCGPics2.dat" "$(cd "$TMP" && ls | grep -i pics)"
# Testing a pack that does not exist is a failed operation.
mkdir -p "$TMP/nopack"
err=$("$CLI" --data "$DIST" pack test --pack 1 --out "$TMP/nopack/" 2>&1 >/dev/null)
check test-missing-pack-exit 1 $?
# ... and says why on standard error.
check test-missing-pack-error "Unable to open image pack $TMP/nopack/CCGPics.dat : File open failed !" "$err"
# A FIFO named like a pack is a missing pack: nothing waits for a writer.
mkdir -p "$TMP/fifo"
mkfifo "$TMP/fifo/CCGPics.dat"
timeout 20 "$CLI" --data "$DIST" pack test --pack 1 --out "$TMP/fifo/" >/dev/null 2>&1
check test-fifo-pack-exit 1 $?
timeout 20 "$CLI" pack list "$TMP/fifo/CCGPics.dat" >/dev/null 2>&1
check list-fifo-pack-exit 1 $?

# A PPM whose width x height x 3 overflows 64 bits is refused, not copied.
err=$("$CLI" resample "$(dirname "$0")/../fixtures/hostile/ppm_size_overflow.ppm" 10 10 3 -o "$TMP/o.ppm" 2>&1)
check ppm-overflow-exit 1 $?
check ppm-overflow-message 1 "$(grep -c 'too large' <<<"$err")"
# Zero sizes give an empty picture that reads back.
printf 'P6\n2 1\n255\nabcdef' >"$TMP/in.ppm"
"$CLI" resample "$TMP/in.ppm" 0 0 3 -o "$TMP/zero.ppm"
check resample-zero-exit 0 $?
"$CLI" resample "$TMP/zero.ppm" 2 2 3 -o "$TMP/back.ppm"
check resample-zero-reads-back 0 $?

# The manifest of the installation.
"$CLI" manifest --folder "$DIST" -o "$TMP/m.dat"
check manifest-exit 0 $?
check manifest-first "FileCount=7" "$(head -n 1 "$TMP/m.dat" | tr -d '\r')"
check manifest-cardlist-size "CardList.Dat.Size=$(stat -c %s "$DIST/CardList.dat")" \
    "$(grep '^CardList.Dat.Size=' "$TMP/m.dat" | tr -d '\r')"
check manifest-crlf 36 "$(grep -c $'\r$' "$TMP/m.dat")"

exit $fail
