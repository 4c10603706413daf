# bash completion for tomewright-cli. The command words, sub-commands and options are read
# from the program's own help, so that they are always those of the installed version.

# File and folder names, with bash-completion's helper when it is there.
_tomewright_cli_files() {
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
    elif [ "${1:-}" = -d ]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

_tomewright_cli() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
        cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi

    local cli=${words[0]} i=1 command="" at=0
    while [ "$i" -lt "$cword" ]; do
        case ${words[i]} in
            --data | --lang) i=$((i + 2)) ;;
            -*) i=$((i + 1)) ;;
            *) command=${words[i]} at=$i; break ;;
        esac
    done

    case $prev in
        --data | --origin | --out | --folder) _tomewright_cli_files -d; return ;;
        --lang) mapfile -t COMPREPLY < <(compgen -W "fr en" -- "$cur"); return ;;
        -o) _tomewright_cli_files; return ;;
        --format | --separator | --spoiler | --pack | --max | --resource)
            # The words the usage gives for the option ("--format html|text|...").
            local choices
            choices=$("$cli" "$command" --help 2>/dev/null |
                grep -o -- "$prev [a-z0-9|]*|[a-z0-9|]*" | head -n 1 | cut -d' ' -f2 | tr '|' ' ')
            if [ -n "$choices" ]; then
                mapfile -t COMPREPLY < <(compgen -W "$choices" -- "$cur")
                return
            fi
            ;;
    esac

    if [ -z "$command" ]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--data --lang --help --version" -- "$cur")
        else
            local commands
            commands=$("$cli" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p')
            mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        fi
        return
    fi

    local help
    help=$("$cli" "$command" --help 2>/dev/null)
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u) --help" -- "$cur")
        return
    fi
    if [ "$cword" -eq $((at + 1)) ]; then
        # A sub-command: the listed ones ("  deck show FILE"), or the alternatives of the
        # usage line ("markup plain|bbcode|html TEXT", "config show").
        local subs
        subs=$(sed -n "s/^  $command \\([a-z-]*\\).*/\\1/p" <<<"$help")
        if [ -z "$subs" ]; then
            subs=$(sed -n "1s/^usage: .* $command \\([a-z|-]*\\)\\( .*\\)\\{0,1\\}$/\\1/p" <<<"$help" | tr '|' ' ')
        fi
        if [ -n "$subs" ]; then
            mapfile -t COMPREPLY < <(compgen -W "$subs" -- "$cur")
            return
        fi
    fi
    _tomewright_cli_files
}
complete -F _tomewright_cli tomewright-cli
