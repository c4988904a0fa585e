// The folder's summary CSV as the engine reads it back when it records a plan's row: the input is
// the file. The row of a one-file plan PLAN01.dgn is recorded, then, on the file as rewritten, the
// row of a three-file plan PLAN02 removed. A rewritten summary is well formed: the second reading
// must find nothing damaged, and a summary that it finds damaged is a fault.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/halvorn.h"
#include "engine/rapport.h"
#include "fuzz/harness.h"
#include "host/messages.h"
#include "toolbox/stb_fichier.h"

namespace {

const std::wstring& racine() {
  static const std::wstring chemin = fuzz::dossierTemporaire() + L"Livraison/";
  return chemin;
}

// What one recording did: whether it wrote the summary, its rows, whether the damaged file was kept.
std::string enregistrer(verplan& plan, verdossier& dossier, bool enregistre, bool& endommage) {
  const std::wstring copie = racine() + L"Rapport/Livraison_Bilan_endommage.csv";
  fuzz::supprimer(copie);
  const bool ecrit = rapport_ecrireBilan(plan, dossier, enregistre);
  std::vector<std::wstring> lignes;
  stbFichier_lireLignes(lignes, dossier.fichierBilan);
  endommage = stbFichier_existe(copie);
  return std::string(ecrit ? "écrit " : "non écrit ") + std::to_string(lignes.size()) + " lignes" +
         (endommage ? " endommagé" : "");
}

}  // namespace

// The temporary folder is made before the first input: failing, it stops the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::dossierTemporaire();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  verdossier dossier;
  dossier.repLivre = racine() + L"Livre/";
  dossier.fichierBilan = racine() + L"Rapport/Livraison_Bilan.csv";
  fuzz::ecrireEntree(dossier.fichierBilan, fuzz::octets(data, size));
  verplan unique;
  unique.nom = L"PLAN01.dgn";
  unique.type = 1;
  unique.statuts = {1, 2, 0, -1, -1, -1};
  verplan triple;
  triple.nom = L"PLAN02";
  triple.type = 2;
  bool endommage = false, encore = false;
  const std::string premier = enregistrer(unique, dossier, true, endommage);
  const std::string second = enregistrer(triple, dossier, false, encore);
  if (encore) {
    std::fprintf(stderr, "le bilan récrit est lu comme endommagé\n");
    std::abort();
  }
  fuzz::issue(premier + ", puis " + second);
  host::messages::clearLog();
  return 0;
}
