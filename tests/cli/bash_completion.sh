#!/usr/bin/env bash
# The bash completion of the CLI, as bash calls it when Tab is pressed: command words,
# sub-commands, options and option values come from the program's help.
set -euo pipefail
dist="$1"
cli="$dist/tomewright-cli"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$here/../../data/install/tomewright-cli.bash"
fail() { echo "bash completion: $*" >&2; exit 1; }

# Completes the last word of the given words and prints the sorted candidates on one line.
complete_words() {
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tomewright_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {  # expected words...
    local expected=$1; shift
    local got
    got=$(complete_words "$@")
    [ "$got" = "$expected" ] || fail "'$*': expected '$expected', got '$got'"
}

expect "collection config" co
expect "deck" --lang en de
expect "deck" --data "$dist" de
expect "--data --help --lang --version" --
expect "en fr" --lang ""
expect "show" config ""
expect "bbcode html plain" markup ""
expect "export" deck ex
expect "html lackey octgn spoiler text" deck export x.vdk --format ""
expect "--pack" pack build --pa
expect "build list picture test" pack ""
# Option words are those of the command's own help.
got=$(complete_words cards --fac)
[ "$got" = "--faction" ] || fail "cards --fac gave '$got'"
echo ok
