# Sourced by the main job: progression SORTIE DEBUT reads the host shell's output on stdin as it
# comes, keeps it whole in the file SORTIE and shows it without the completion bar's lines, which
# it turns into the progress of the verification. DEBUT is the run's start, in microseconds
# (EPOCHREALTIME without its separator).
#
# The plans are those of the summary table printed at opening (after the line "== Bilan du
# dossier à l'ouverture"); each is started when the completion bar first shows its name. On a
# terminal one line, rewritten in place (and every second), gives the plan i of n, its name, the
# time elapsed and an estimate of the time left; elsewhere (a pipe, a file) one such line is
# written as each plan starts. While the folder opens, a terminal shows the bar's text.

# Microseconds since the epoch (the separator of EPOCHREALTIME follows the locale).
progression_maintenant() { echo "${EPOCHREALTIME//[.,]/}"; }

# A duration in microseconds as m:ss, or h:mm:ss from an hour.
progression_duree() {
  local s=$(($1 / 1000000))
  if [ "$s" -ge 3600 ]; then
    printf '%d:%02d:%02d' $((s / 3600)) $((s % 3600 / 60)) $((s % 60))
  else
    printf '%d:%02d' $((s / 60)) $((s % 60))
  fi
}

progression() {
  local sortie=$1 debut=$2
  local terminal=0 colonnes=80
  if [ -t 1 ]; then
    terminal=1
    colonnes=$(tput cols 2>/dev/null || echo 80)
  fi
  local phase=ouverture  # ouverture, bilan (the opening table), verification, fin
  local -A plans=()
  local n=0 i=0 courant= debutPremier=0 debutCourant=0 affichee= enAttente= texteBarre=
  local ligne partiel= rc
  # A row of the table: "    <row>[*]| <status> | <plan> | <errors> | <added> | <removed> | [<index>]".
  local rangee='^    [0-9]+[* ]\|[^|]*\| (.*) \|[^|]*\|[^|]*\|[^|]*\| \[[0-9-]+\]$'

  # The progress line of the plan under way.
  etat() {
    local maintenant ecoule reste=
    maintenant=$(progression_maintenant)
    ecoule=$((maintenant - debut))
    if [ "$i" -gt 1 ]; then
      local r=$(( (debutCourant - debutPremier) / (i - 1) * (n - i + 1) - (maintenant - debutCourant) ))
      [ "$r" -ge 0 ] || r=0
      reste="reste environ $(progression_duree "$r")"
    fi
    printf 'Plan %d/%d : %s (%s écoulées%s)' "$i" "$n" "$courant" "$(progression_duree "$ecoule")" "${reste:+, $reste}"
  }
  # On a terminal: the line in place, cut to the terminal's width.
  montrer() {
    [ "$terminal" -eq 1 ] || return 0
    local texte=$1
    [ "${#texte}" -lt "$colonnes" ] || texte=${texte:0:$((colonnes - 1))}
    printf '\r\033[K%s' "$texte"
    affichee=$texte
  }
  effacer() {
    [ -n "$affichee" ] || return 0
    printf '\r\033[K'
    affichee=
  }
  rafraichir() {
    case $phase in
      ouverture) [ -z "$texteBarre" ] || montrer "Ouverture du dossier : $texteBarre" ;;
      verification) [ -z "$courant" ] || montrer "$(etat)" ;;
    esac
  }
  traiter() {
    local ligne=$1
    printf '%s\n' "$ligne" >&3
    case $ligne in
      "[barre] "*)
        # The verification's bar follows the opening table.
        [ "$phase" != bilan ] || phase=verification
        local texte=${ligne#\[barre\] }
        case $texte in
          "ouverte : "* | fermée) return ;;
        esac
        texte=${texte#* % }
        if [ "$phase" = ouverture ]; then
          texteBarre=$texte
          rafraichir
        elif [ "$phase" = verification ] && [ -n "${plans[$texte]+x}" ] && [ "$texte" != "$courant" ]; then
          courant=$texte
          i=$((i + 1))
          debutCourant=$(progression_maintenant)
          [ "$i" -gt 1 ] || debutPremier=$debutCourant
          if [ "$terminal" -eq 1 ]; then rafraichir; else etat; echo; fi
        fi
        return
        ;;
      "== Bilan du dossier à l'ouverture")
        # Shown with the table that follows it: when the folder could not be opened, no table
        # follows, and the engine's message stands alone.
        phase=bilan
        enAttente=$ligne
        return
        ;;
      "== Bilan après vérification") phase=fin ;;
    esac
    if [ "$phase" = bilan ] && [[ $ligne =~ $rangee ]]; then
      plans[${BASH_REMATCH[1]}]=1
      n=$((n + 1))
    fi
    effacer
    if [ -n "$enAttente" ]; then
      printf '%s\n' "$enAttente"
      enAttente=
    fi
    printf '%s\n' "$ligne"
    rafraichir
  }

  {
    while :; do
      if [ "$terminal" -eq 1 ]; then
        IFS= read -r -t 1 ligne
      else
        IFS= read -r ligne
      fi
      rc=$?
      if [ "$rc" -eq 0 ]; then
        traiter "$partiel$ligne"
        partiel=
      elif [ "$rc" -gt 128 ]; then
        # A second without a whole line: the part read is kept, the elapsed time shown anew.
        partiel+=$ligne
        rafraichir
      else
        [ -z "$partiel$ligne" ] || traiter "$partiel$ligne"
        break
      fi
    done
    effacer
  } 3>"$sortie"
}
