#!/usr/bin/env bash
# The verification of the main job, with binaries already built: opens a delivery folder in the
# host's shell with the application, verifies every plan, and prints the progress, the summary
# table, the time taken and the verdict.
#
#   scripts/verifier_livraison.sh <build folder> <delivery folder> <parameter folder>
#
# The build folder holds host/cadhost, engine/libtolvek.so and engine/brevane.json (build/release
# for scripts/run.sh, the test build for the tests). Exit status: 0 every plan verified and none
# with findings; 3 every plan verified and at least one with findings; 1 the verification failed
# somewhere (a plan not verified, a report not written, the folder refused, the shell stopped);
# 2 bad usage. Each run works in a temporary folder of its own, removed at its end; what is
# delivered (Livre, Origine) is only read, the engine writes under the folder's Rapport and Temp.
set -uo pipefail
scripts=$(dirname "$(realpath "$0")")
. "$scripts/cadhost_mot.sh"
. "$scripts/bilan.sh"
. "$scripts/progression.sh"

if [ $# -ne 3 ]; then
  echo "usage : scripts/verifier_livraison.sh <dossier de construction> <dossier de livraison> <dossier de paramètres>" >&2
  exit 2
fi
shell=$1/host/cadhost
plugin=$1/engine/libtolvek.so
brevane=$1/engine/brevane.json
for f in "$shell" "$plugin" "$brevane"; do
  if [ ! -f "$f" ]; then
    echo "$f est introuvable : le dossier de construction $1 n'est pas construit." >&2
    exit 2
  fi
done
if [ ! -d "$2" ]; then
  echo "Le dossier de livraison $2 n'existe pas." >&2
  exit 2
fi
if [ ! -d "$3" ]; then
  echo "Le dossier de paramètres $3 n'existe pas." >&2
  exit 2
fi
livraison=$(realpath "$2")
parametres=$(realpath "$3")
shell=$(realpath "$shell")
plugin=$(realpath "$plugin")
brevane=$(realpath "$brevane")
motLivraison=$(cadhost_mot "$livraison") || exit 2
motPlugin=$(cadhost_mot "$plugin") || exit 2
cadhost_mot "$parametres" >/dev/null || exit 2

# The working folder: the application's working drawing, the shell's script and its output.
travail=$(mktemp -d "${TMPDIR:-/tmp}/tolvek_verification.XXXXXX") || exit 1
trap 'rm -rf -- "$travail"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir "$travail/Travail"
script=$travail/principal.cadhost
cat >"$script" <<EOF
# Written by scripts/verifier_livraison.sh: open the folder at start-up, verify every plan, show the summary.
pick $motLivraison
load $motPlugin
echo == Bilan du dossier à l'ouverture
show 2
select 2 21 all
press 2 1
echo == Bilan après vérification
show 2
EOF

echo "== Vérification de $livraison (paramètres : $parametres)"
debut=$(progression_maintenant)
sortie=$travail/sortie.txt
erreurs=$travail/erreurs.txt
(cd "$travail" && "$shell" --cfg "TOLVEK_RACINE=$travail/Travail" --cfg "TOLVEK_PARAM=$parametres" \
   --cfg "BREVANE_MAFILE=$brevane" "$script" 2>"$erreurs") | progression "$sortie" "$debut"
statut=${PIPESTATUS[0]}
us=$(($(progression_maintenant) - debut))
echo "== Durée : $((us / 1000000)),$(printf '%03d' $((us / 1000 % 1000))) s"

if [ "$statut" -ne 0 ]; then
  # A folder the application refused was told by its own message box: the shell's complaint
  # about the script line that then failed points at a script the user never wrote.
  if grep -q '^\[mode [57]\] ' "$sortie"; then
    grep -v "^cadhost : $script, ligne " "$erreurs" >&2
  else
    cat "$erreurs" >&2
    echo "Le shell de l'hôte s'est arrêté avant la fin de la vérification (code $statut) : aucun verdict." >&2
  fi
  exit 1
fi
cat "$erreurs" >&2

echec=0
if grep -q "Impossible d'écrire le fichier" "$sortie"; then
  echo "Des rapports n'ont pas pu être écrits : les plans concernés restent non vérifiés (voir les messages ci-dessus)." >&2
  echec=1
fi
plans_non_verifies "$sortie" || echec=1

# The verdict: the rows of the summary after the verification, counted.
read -r plans ok nok lsAvec lsSans nonVerifies constats < <(bilan_lignes "$sortie" | awk -F'\t' '
  { ++n; ++classes[$6]; c += $3 }
  END { print n + 0, classes["ok"] + 0, classes["nok"] + 0, classes["ls_avec"] + 0, classes["ls_sans"] + 0,
              classes["non_verifie"] + 0, c + 0 }')
[ "$plans" -gt 0 ] || echec=1
if [ "$echec" -ne 0 ]; then
  verdict="vérification incomplète"
  code=1
elif [ $((nok + lsAvec)) -gt 0 ]; then
  verdict="livraison à rejeter"
  code=3
else
  verdict="livraison conforme"
  code=0
fi
# "1 plan", "2 plans": a count and its noun.
nombre() { if [ "$1" -le 1 ]; then echo "$1 $2"; else echo "$1 $3"; fi; }
rapport=$(find "$livraison" -mindepth 1 -maxdepth 1 -type d -iname rapport | head -n 1)
echo "== Verdict : $verdict. $(nombre "$plans" plan plans) : $ok OK, $nok NOK," \
  "$lsAvec en lecture seule avec constats, $lsSans en lecture seule sans constat," \
  "$(nombre "$nonVerifies" "non vérifié" "non vérifiés") ; $(nombre "$constats" constat constats)." \
  "Rapports : ${rapport:-aucun}"
fichiers_non_pris "$livraison" "$sortie"
exit "$code"
