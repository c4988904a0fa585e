#!/usr/bin/env bash
# commande_test.sh CAS: one case of the main command's verification, run with the built shell,
# plug-in and demo writer (CONSTRUCTION: the build folder; DOSSIER_ESSAI, TOLVEK_DEMO: the
# writers of the delivery folders) in a temporary folder of its own, removed at the end.
#   demo         the demo: a plan with findings, exit status 3; the progress in a pipe and on a terminal
#   propre       every plan verified without finding: 0; the Livre entries no plan takes are named
#   non_verifie  a read-only plan left not verified: named, 1
#   erreurs      bad usage: 2; a folder the engine refuses: its message alone, 1
#   simultanes   two verifications at once, each its own result; no working folder left behind
set -uo pipefail
source=$(dirname "$(realpath "$0")")/../..
verifier=$source/scripts/verifier_livraison.sh
essai=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/commande_test.XXXXXX")")
trap 'chmod -R u+w "$essai"; rm -rf -- "$essai"' EXIT
cd "$essai"
echecs=0

echouer() {
  echo "ÉCHEC : $*" >&2
  echecs=$((echecs + 1))
}
# attendre_code ATTENDU OBTENU SORTIE
attendre_code() {
  [ "$1" -eq "$2" ] || { echouer "code $2 au lieu de $1"; sed 's/^/  | /' "$3" >&2; }
}
# contient SORTIE LIGNE: LIGNE est une ligne entière de SORTIE.
contient() { grep -qFx -- "$2" "$1" || echouer "ligne absente de $1 : $2"; }
# absent SORTIE TEXTE: TEXTE n'apparaît nulle part dans SORTIE.
absent() { ! grep -qF -- "$2" "$1" || echouer "texte inattendu dans $1 : $2"; }
# verifier NOM LIVRAISON PARAMETRES: la sortie (stdout et stderr) dans NOM.txt, le code dans $code.
verifier() {
  "$verifier" "$CONSTRUCTION" "$2" "$3" >"$1.txt" 2>&1
  code=$?
}

plansDemo=(44010450.109 44010451.109 44010452.109 QRL-47-00193-01246-03-D-19 QRL-47-00193-01246-03-D-23
           QRL-47-00193-01246-03-D-24 QRL-47-00193-01246-03-D-25 QRL-47-00193-01246-03-D-D 44010453.109)
verdictDemo() {
  echo "== Verdict : livraison à rejeter. 9 plans : 3 OK, 6 NOK, 0 en lecture seule avec constats," \
    "0 en lecture seule sans constat, 0 non vérifié ; 10 constats. Rapports : $1/Livraison/Rapport"
}
verdictPropre() {
  echo "== Verdict : livraison conforme. 1 plan : 1 OK, 0 NOK, 0 en lecture seule avec constats," \
    "0 en lecture seule sans constat, 0 non vérifié ; 0 constat. Rapports : $1/Rapport"
}

case ${1:-} in
  demo)
    "$TOLVEK_DEMO" demo >/dev/null || exit 1
    verifier demo demo/Livraison demo/Parametres
    attendre_code 3 "$code" demo.txt
    # In a pipe: one line per plan as it starts, in the order verified; the bar's own lines kept out.
    attendus=()
    for i in "${!plansDemo[@]}"; do attendus+=("Plan $((i + 1))/9 : ${plansDemo[$i]}"); done
    obtenus=$(grep '^Plan [0-9]*/9 : ' demo.txt | sed 's/ (.*//')
    [ "$obtenus" = "$(printf '%s\n' "${attendus[@]}")" ] || echouer "lignes de progression : $obtenus"
    grep -q '^Plan 2/9 : 44010451.109 ([0-9]*:[0-9][0-9] écoulées, reste environ [0-9]*:[0-9][0-9])$' demo.txt ||
      echouer "temps écoulé et restant absents"
    absent demo.txt "[barre]"
    # The table after the verification as the shell prints it, then the time and the verdict.
    contient demo.txt "== Bilan après vérification"
    contient demo.txt "    0*| NOK {2} | 44010450.109 | 1 | 2 | 0 | [0]"
    contient demo.txt "    5*| OK {4} | QRL-47-00193-01246-03-D-24 | 0 | 0 | 0 | [5]"
    grep -q '^== Durée : [0-9]*,[0-9][0-9][0-9] s$' demo.txt || echouer "ligne de durée absente"
    contient demo.txt "$(verdictDemo "$essai/demo")"
    [ "$(tail -n 1 demo.txt)" = "$(verdictDemo "$essai/demo")" ] || echouer "le verdict n'est pas la dernière ligne"
    # On a terminal: one line rewritten in place.
    if command -v script >/dev/null; then
      rm -rf demo/Livraison/Rapport demo/Livraison/Temp
      script -qec "'$verifier' '$CONSTRUCTION' demo/Livraison demo/Parametres" /dev/null >terminal.txt 2>&1
      attendre_code 3 $? terminal.txt
      grep -qF $'\r\033[KPlan 9/9 : 44010453.109 (' terminal.txt || echouer "pas de ligne de progression en place"
      ! grep -q '^Plan [0-9]' terminal.txt || echouer "une ligne de progression par plan sur un terminal"
    fi
    ;;
  propre)
    "$DOSSIER_ESSAI" . || exit 1
    mkdir propre/Livre/Archives
    echo notes >propre/Livre/notes.txt
    ln -s absent.109 propre/Livre/44010459.109
    verifier propre propre Parametres
    attendre_code 0 "$code" propre.txt
    grep -qF "    0*| OK {4} | 44010450.109 | 0 | " propre.txt || echouer "plan propre non OK"
    contient propre.txt "$(verdictPropre "$essai/propre")"
    # Under the verdict, what Livre holds that no plan takes, each with why.
    sed -n '/^== Verdict/,$p' propre.txt >sous_verdict.txt
    contient sous_verdict.txt "Fichiers de Livre non pris comme plans :"
    contient sous_verdict.txt "  Archives (dossier)"
    contient sous_verdict.txt "  notes.txt (nom hors des règles des plans)"
    contient sous_verdict.txt "  44010459.109 (lien sans cible)"
    ;;
  non_verifie)
    "$DOSSIER_ESSAI" . || exit 1
    chmod a-w non_verifie/Livre/QRL-*
    verifier non_verifie non_verifie Parametres
    attendre_code 1 "$code" non_verifie.txt
    # Read-only, its status stays LS: only its blank counts tell that it was not verified.
    contient non_verifie.txt "    1*| LS {5} | QRL-47-00193-01246-03-D-24 |   |   |   | [1]"
    contient non_verifie.txt "La vérification n'a pas pu traiter ces plans (statut ou comptes vides dans le bilan) :"
    contient non_verifie.txt "  QRL-47-00193-01246-03-D-24"
    contient non_verifie.txt "== Verdict : vérification incomplète. 2 plans : 1 OK, 0 NOK, 0 en lecture seule avec constats, 0 en lecture seule sans constat, 1 non vérifié ; 0 constat. Rapports : $essai/non_verifie/Rapport"
    ;;
  erreurs)
    # Bad usage, told before anything is built or run.
    "$source/scripts/run.sh" absent >usage1.txt 2>&1
    attendre_code 2 $? usage1.txt
    contient usage1.txt "Le dossier de livraison absent n'existe pas."
    "$source/scripts/run.sh" a b c >usage2.txt 2>&1
    attendre_code 2 $? usage2.txt
    contient usage2.txt "usage : scripts/run.sh [<dossier de livraison> [<dossier de paramètres>]]"
    verifier usage3 absent .
    attendre_code 2 "$code" usage3.txt
    # A folder without Livre: the engine's message alone, without the shell's complaint about
    # a script line, and no verdict.
    "$DOSSIER_ESSAI" . || exit 1
    mkdir sans_livre
    verifier sans_livre sans_livre Parametres
    attendre_code 1 "$code" sans_livre.txt
    contient sans_livre.txt "[mode 5] Erreur d'initialisation du dossier. Le répertoire des données livrées n'existe pas."
    absent sans_livre.txt "ligne "
    absent sans_livre.txt "voir le message"
    absent sans_livre.txt "== Bilan"
    absent sans_livre.txt "== Verdict"
    ;;
  simultanes)
    "$TOLVEK_DEMO" demo >/dev/null && "$DOSSIER_ESSAI" . || exit 1
    mkdir temporaire
    TMPDIR=$essai/temporaire "$verifier" "$CONSTRUCTION" demo/Livraison demo/Parametres >demo.txt 2>&1 &
    premier=$!
    TMPDIR=$essai/temporaire "$verifier" "$CONSTRUCTION" propre Parametres >propre.txt 2>&1 &
    second=$!
    wait "$premier"
    attendre_code 3 $? demo.txt
    wait "$second"
    attendre_code 0 $? propre.txt
    contient demo.txt "$(verdictDemo "$essai/demo")"
    contient propre.txt "$(verdictPropre "$essai/propre")"
    [ -z "$(ls -A temporaire)" ] || echouer "dossier de travail laissé : $(ls -A temporaire)"
    ;;
  *)
    echo "usage : commande_test.sh demo|propre|non_verifie|erreurs|simultanes" >&2
    exit 2
    ;;
esac
[ "$echecs" -eq 0 ]
