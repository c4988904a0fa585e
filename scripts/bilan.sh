# Sourced by the main job: reads what the host's shell printed of the summary dialog (dialog 2).
#
#   bilan_lignes SORTIE        the rows of the last summary table SORTIE holds, one a line:
#                              status, plan, errors, added, removed and the plan's class,
#                              separated by tabs; a status without its colour ("NOK", not
#                              "NOK {2}"), a blank cell empty
#   plans_non_verifies SORTIE  names on stderr every plan that table shows not verified; status 1
#                              when it named one, else 0
#
# The classes: "ok", "nok" (verified, with findings), "ls_avec" and "ls_sans" (read-only, with
# and without findings), "non_verifie". A plan is not verified when its row has no status (the
# verification could not take it: a plan the library finds malformed, a file it cannot verify, a
# report it could not write) or no counts: a read-only plan keeps its "LS" whatever became of
# it, and only its blank counts tell that it was not verified.

bilan_lignes() {
  awk -F'|' '
    function nu(s) { gsub(/^ +| +$/, "", s); return s }
    /^Dialogue 2 / { n = 0; split("", lignes) }
    # "    <row>[*]| <status> | <plan> | <errors> | <added> | <removed> | [<index>]"; a plan
    # name holding "|" spreads over several fields.
    $1 ~ /^    [0-9]+[* ]$/ && NF >= 7 {
      statut = nu($2)
      sub(/ \{[0-9]+\}$/, "", statut)
      plan = $3
      for (i = 4; i <= NF - 4; ++i) plan = plan "|" $i
      erreurs = nu($(NF - 3))
      if (statut == "" || erreurs == "") classe = "non_verifie"
      else if (statut == "LS") classe = erreurs > 0 ? "ls_avec" : "ls_sans"
      else classe = tolower(statut)
      lignes[++n] = statut "\t" nu(plan) "\t" erreurs "\t" nu($(NF - 2)) "\t" nu($(NF - 1)) "\t" classe
    }
    END { for (i = 1; i <= n; ++i) print lignes[i] }' "$1"
}

plans_non_verifies() {
  local noms
  noms=$(bilan_lignes "$1" | awk -F'\t' '$6 == "non_verifie" { print $2 }')
  [ -z "$noms" ] && return 0
  echo "La vérification n'a pas pu traiter ces plans (statut ou comptes vides dans le bilan) :" >&2
  printf '%s\n' "$noms" | sed 's/^/  /' >&2
  return 1
}

# fichiers_non_pris LIVRAISON SORTIE names, on stdout, the entries of the folder's Livre that no
# plan of the summary takes, each with why: a folder, a link without its target, another kind of
# entry, a name that is no UTF-8 text, a name that fits no plan (one-file plan: a stem of 8
# characters and an extension of 3; three-file plan: a stem of 25 or 26 and FP2, EL2, GZ2 or
# AR2), or a plan's name set aside at opening (its messages say why: names alike without case,
# an EL2 or AR2 file without its FP2). A file is taken when its name, or for those four
# extensions its stem, is a plan's name of the summary (without regard to case). Nothing
# printed when every entry is taken.
fichiers_non_pris() {
  local livre
  livre=$1/Livre
  [ -d "$livre" ] || livre=$(find "$1" -mindepth 1 -maxdepth 1 -type d -iname livre | head -n 1)
  [ -n "$livre" ] || return 0
  local -A plans=()
  local statut plan reste
  while IFS=$'\t' read -r statut plan reste; do
    plans[${plan^^}]=1
  done < <(bilan_lignes "$2")
  local chemin nom majuscules racine extension pourquoi
  local -a non_pris=()
  while IFS= read -r -d '' chemin; do
    nom=${chemin##*/}
    majuscules=${nom^^}
    racine=${majuscules%.*}
    extension=${majuscules##*.}
    [ "$racine" != "$majuscules" ] || extension=
    if [ -d "$chemin" ]; then
      pourquoi="dossier"
    elif [ -L "$chemin" ] && [ ! -e "$chemin" ]; then
      pourquoi="lien sans cible"
    elif [ ! -f "$chemin" ]; then
      pourquoi="ni fichier ni dossier"
    elif ! printf '%s' "$nom" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
      pourquoi="nom illisible"
      nom=$(printf '%q' "$nom")
    elif [ -n "${plans[$majuscules]+x}" ]; then
      continue
    elif [[ $extension =~ ^(FP2|EL2|GZ2|AR2)$ ]]; then
      [ -z "${plans[$racine]+x}" ] || continue
      if [ "${#racine}" -eq 25 ] || [ "${#racine}" -eq 26 ]; then pourquoi="plan écarté à l'ouverture"
      else pourquoi="nom hors des règles des plans"; fi
    elif [ "${#racine}" -eq 8 ] && [ "${#extension}" -eq 3 ]; then
      pourquoi="plan écarté à l'ouverture"
    else
      pourquoi="nom hors des règles des plans"
    fi
    non_pris+=("  $nom ($pourquoi)")
  done < <(find "$livre" -mindepth 1 -maxdepth 1 -print0 | sort -z)
  [ ${#non_pris[@]} -gt 0 ] || return 0
  echo "Fichiers de Livre non pris comme plans :"
  printf '%s\n' "${non_pris[@]}"
}
