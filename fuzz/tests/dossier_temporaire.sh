#!/usr/bin/env bash
# Every harness stops, with a message, when its temporary folder cannot hold its files: a
# temporary directory that is no folder (a path under a regular file) stops each at its set-up;
# writes refused (no file may grow: a full folder, alike for root) stop each that writes a file,
# naming it, before any input passes unread.
#   dossier_temporaire.sh FUZZ_REJOUER CORPUS_FOLDER WORK_FOLDER
set -uo pipefail
rejouer=$1 corpus=$2 travail=$3
rm -rf "$travail"
mkdir -p "$travail/tmp" "$travail/courant"
touch "$travail/fichier"
cd "$travail/courant" || exit 1
# Harnesses whose reader takes no file written from the input (names only, memory, commands).
sans_fichier=" noms_fichiers shell stb_xml "
# Those that wrote the input as a file and went on when they could not.
entree_ecrite=" bilan config_file level_audit quadrigramme resource_file version_record "
echecs=0
echec() { echo "ÉCHEC $1 : $2" >&2; echecs=$((echecs + 1)); }
for dossier in "$corpus"/*/; do
  h=$(basename "$dossier")
  sortie=$(TMPDIR=$travail/fichier/sous "$rejouer" "$h" "$dossier" 2>&1)
  statut=$?
  [ "$statut" -ne 0 ] && grep -q "préparation du harnais impossible : le dossier temporaire $travail/fichier/sous n'est pas un dossier" <<<"$sortie" ||
    echec "$h" "dossier temporaire sous un fichier : statut $statut, $(tail -n 1 <<<"$sortie")"
  [[ $sans_fichier == *" $h "* ]] && continue
  sortie=$(trap '' XFSZ; ulimit -f 0; TMPDIR=$travail/tmp exec "$rejouer" "$h" "$dossier" 2>&1)
  statut=$?
  [ "$statut" -ne 0 ] && grep -q "préparation du harnais impossible" <<<"$sortie" && ! grep -q "entrées rejouées" <<<"$sortie" ||
    echec "$h" "écritures refusées : statut $statut, $(tail -n 1 <<<"$sortie")"
  if [[ $entree_ecrite == *" $h "* ]] && ! grep -q "le fichier de l'entrée $travail/tmp/.* n'a pu être écrit" <<<"$sortie"; then
    echec "$h" "le fichier de l'entrée n'est pas nommé : $(tail -n 1 <<<"$sortie")"
  fi
done
rm -rf "$travail"
[ "$echecs" -eq 0 ]
