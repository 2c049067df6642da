# bash completion for daymedit: its commands and each command's options as daymedit's own
# --help lists them, the numbers remove takes (from daymedit list in the current directory)
# and the files import reads (a command whose operands are N... or FILE...).

# The words an option of a --help offers: --dry-run itself; --leap-day=feb28|mar1 with each
# value; --notify[=fallback] with and without it; --ahead=N as --ahead= to go on from.
_daymedit_option_words() {
  local option name values value
  for option; do
    case $option in
      *'[='*) name=${option%%\[*} values=${option#*\[=} values=${values%\]}
        printf '%s\n' "$name" ;;
      *=*) name=${option%%=*} values=${option#*=} ;;
      *) printf '%s\n' "$option"; continue ;;
    esac
    if [[ $values == *[A-Z]* ]]; then
      printf '%s=\n' "$name"
      continue
    fi
    while [[ -n $values ]]; do
      value=${values%%|*}
      printf '%s=%s\n' "$name" "$value"
      [[ $values == *'|'* ]] && values=${values#*|} || values=
    done
  done
}

_daymedit() {
  local cur=${COMP_WORDS[COMP_CWORD]} help items words=
  if ((COMP_CWORD == 1)); then
    help=$("${COMP_WORDS[0]}" --help 2>/dev/null) || return
  else
    help=$("${COMP_WORDS[0]}" "${COMP_WORDS[1]}" --help 2>/dev/null) || return
  fi
  # The help's items: its commands and options, each on a line of its own after two blanks.
  mapfile -t items < <(sed -n 's/^  \([-a-z][^ ]*\).*/\1/p' <<<"$help")
  if ((COMP_CWORD == 1)); then
    words=${items[*]}
  elif [[ $cur == -* ]]; then
    words=$(_daymedit_option_words "${items[@]}")
  else
    case ${help%%$'\n'*} in  # the usage line: what the command takes after its options
      *' FILE...')
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
      *' N...') words=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1) ;;
    esac
  fi
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -F _daymedit daymedit
