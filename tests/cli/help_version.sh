#!/usr/bin/env bash
# The help and version texts: on standard output with exit status 0, without reading the
# installation; every command word the program has is listed with its summary and has a
# help of its own, and every deck sub-command the help lists is one the program runs.
set -euo pipefail
dist="$1"
cli="$dist/tomewright-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "help and version: $*" >&2; exit 1; }

# Runs the CLI, keeping standard output in $tmp/out, standard error in $tmp/err and the
# exit status in $rc.
run() { set +e; "$cli" "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?; set -e; }
expect_help() {  # what ARGS...
  local what=$1; shift
  run "$@"
  [ "$rc" -eq 0 ] || fail "$what gave $rc"
  [ ! -s "$tmp/err" ] || fail "$what wrote on standard error: $(cat "$tmp/err")"
  head -n 1 "$tmp/out" | grep -q '^usage: tomewright-cli' || fail "$what: no usage line"
}

# The command words, as the usage error lists them.
run
[ "$rc" -eq 2 ] || fail "no command gave $rc"
read -r -a commands < <(sed -n 's/^commands: //p' "$tmp/err")
[ "${#commands[@]}" -gt 0 ] || fail "no command listed in: $(cat "$tmp/err")"

# The program's help, whatever the common options before it; a missing installation does
# not matter.
for args in "--help" "-h" "--lang en --help" "--data $tmp/none --help"; do
  # shellcheck disable=SC2086
  expect_help "'$args'" $args
done
cp "$tmp/out" "$tmp/program.help"
for c in "${commands[@]}"; do
  line=$(grep -E "^  $c +" "$tmp/program.help") || fail "--help does not list $c"
  echo "$line" | grep -q "see $c --help" && fail "$c has no summary"
  # The command's help, wherever --help stands after the command word.
  expect_help "$c --help" --data "$tmp/none" "$c" --help
  grep -q "^usage: tomewright-cli .*$c" "$tmp/out" || fail "$c --help is not about $c"
  cp "$tmp/out" "$tmp/$c.help"
  expect_help "$c x -h" "$c" x -h
  cmp -s "$tmp/out" "$tmp/$c.help" || fail "$c x -h differs from $c --help"
done

# The deck sub-commands listed are those the program runs: without a deck file each one is
# a usage error of its own, not an unknown sub-command.
expect_help "deck --help" deck --help
subs=$(sed -n 's/^  deck \([a-z-]*\).*/\1/p' "$tmp/out")
[ -n "$subs" ] || fail "deck --help lists no sub-command"
for s in $subs; do
  run --data "$dist" deck "$s"
  [ "$rc" -eq 2 ] || fail "deck $s without a file gave $rc"
  grep -q "unknown deck sub-command" "$tmp/err" && fail "deck --help lists $s, which does not run"
done

# The manual page the build generates from these texts has a section for every command.
man="$dist/../man/tomewright-cli.1.gz"
if [ -f "$man" ]; then
  for c in "${commands[@]}"; do
    zcat "$man" | grep -qx ".SS \"$c\"" || fail "the manual page has no section for $c"
  done
fi

# An unknown command stays a usage error, --help or not.
run bogus --help
[ "$rc" -eq 2 ] || fail "bogus --help gave $rc"

# The version: one line, the program's name and a version number.
run --version
[ "$rc" -eq 0 ] || fail "--version gave $rc"
[ "$(wc -l < "$tmp/out")" -eq 1 ] || fail "--version printed $(wc -l < "$tmp/out") lines"
grep -Eqx 'tomewright-cli \(Tomewright\) [0-9]+\.[0-9]+\.[0-9]+' "$tmp/out" || fail "--version: $(cat "$tmp/out")"
echo ok
