#!/usr/bin/env bash
# The main job: installs what it needs, builds in Release into build/release, then verifies a
# delivery folder in the host's shell with the application (scripts/verifier_livraison.sh): the
# progress as each plan is verified, the summary table, the time taken and the verdict.
#
#   scripts/run.sh                                          the demo folder, made under build/demo
#   scripts/run.sh <delivery folder> [<parameter folder>]   parameter folder: $TOLVEK_PARAM, else the demo's
#
# Exit status: 0 every plan verified and none with findings; 3 every plan verified and at least
# one with findings (the delivery is to be rejected); 1 the verification or the build failed
# somewhere; 2 bad usage (no such folder, too many arguments). JOBS=n limits the parallel build
# jobs. What is delivered (Livre, Origine) is only read; the engine writes under the folder's
# Rapport and Temp directories. Two runs at once wait for each other's build, and for each
# other's use of the demo folder; each verifies in a working folder of its own.
set -euo pipefail
if [ $# -gt 2 ]; then
  echo "usage : scripts/run.sh [<dossier de livraison> [<dossier de paramètres>]]" >&2
  exit 2
fi
if [ $# -ge 1 ] && [ ! -d "$1" ]; then
  echo "Le dossier de livraison $1 n'existe pas." >&2
  exit 2
fi
if [ $# -ge 2 ] && [ ! -d "$2" ]; then
  echo "Le dossier de paramètres $2 n'existe pas." >&2
  exit 2
fi
# Paths given are taken from the folder the command is run from.
arguments=()
for chemin in "$@"; do
  arguments+=("$(realpath "$chemin")")
done
if [ $# -eq 1 ] && [ -n "${TOLVEK_PARAM:-}" ]; then
  if [ ! -d "$TOLVEK_PARAM" ]; then
    echo "Le dossier de paramètres $TOLVEK_PARAM (TOLVEK_PARAM) n'existe pas." >&2
    exit 2
  fi
  arguments+=("$(realpath "$TOLVEK_PARAM")")
fi
cd "$(dirname "$0")/.."
root=$PWD
. scripts/cadhost_mot.sh
for chemin in "${arguments[@]}"; do
  cadhost_mot "$chemin" >/dev/null || exit 2
done

scripts/install-deps.sh
build=build/release
jobs=${JOBS:-$(nproc)}
echo "== Construction (Release, $build)"
mkdir -p "$build"
log=$build/construction.log
# One build at a time in the folder: a second run waits for the first's.
exec 8>"$build/.construction.verrou"
if ! flock -n 8; then
  echo "Une autre construction est en cours dans $build : attente de sa fin."
  flock 8
fi
# The compiler's output goes to the log, shown only when the build fails.
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF &&
       cmake --build "$build" -j"$jobs" --target cadhost_shell tolvek tolvek_demo; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "La construction a échoué (journal complet : $log)." >&2
  exit 1
fi
exec 8>&-

demo=$root/build/demo
if [ $# -eq 0 ]; then
  livraison=$demo/Livraison
  parametres=$demo/Parametres
else
  livraison=${arguments[0]}
  parametres=${arguments[1]:-$demo/Parametres}
fi
# The demo folder serves one run at a time (a second run would write it anew under the first);
# the lock is held until the verification ends.
if [ "$livraison" = "$demo/Livraison" ] || [ "$parametres" = "$demo/Parametres" ]; then
  exec 9>"$root/build/.demo.verrou"
  if ! flock -n 9; then
    echo "Une autre exécution utilise le dossier de démonstration $demo : attente de sa fin."
    flock 9
  fi
  # A fresh demo for the demo run; for a folder of one's own, the demo's parameter folder only
  # when it is not there yet.
  if [ $# -eq 0 ] || [ ! -d "$demo/Parametres" ]; then
    echo "== Dossier de démonstration ($demo)"
    "$build/application/tolvek_demo" "$demo" >/dev/null
  fi
fi
exec scripts/verifier_livraison.sh "$root/$build" "$livraison" "$parametres"
