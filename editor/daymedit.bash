# bash completion for daymedit: its commands, their options, the numbers remove takes
# (from daymedit list in the current directory) and the files import reads.
_daymedit() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W 'add list remove import export --help --version' -- "$cur")
    return
  fi
  local options=--help words=
  case ${COMP_WORDS[1]} in
    remove)
      options='--dry-run --help'
      [[ $cur == -* ]] || words=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1)
      ;;
    import)
      options='--dry-run --yearly --help'
      if [[ $cur != -* ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
      fi
      ;;
    export) options='--leap-day=feb28 --leap-day=mar1 --help' ;;
    add | list) ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then words=$options; fi
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -F _daymedit daymedit
