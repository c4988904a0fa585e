#include "application/export_csv.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/rapport.h"
#include "toolbox/stb_date.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_msg.h"
#include "toolbox/stb_str.h"

namespace {

constexpr int kModeListeMessages = 4;
constexpr int kModeBoite = 5;

// The lines of one export, given one at a time as the writer asks for them: the header, then the
// row of each record of every plan, plans in the folder's order. A folder may hold millions of
// records: only the line being written is ever made.
template <class Enregistrement>
std::function<bool(std::wstring&)> lignes(const verdossier& dossier, const wchar_t* entete,
                                          const std::vector<Enregistrement> verplan::*liste,
                                          std::wstring (*ligne)(const Enregistrement&)) {
  return [&dossier, entete, liste, ligne, enteteEcrit = false, plan = std::size_t{0},
          suivant = std::size_t{0}](std::wstring& sortie) mutable {
    if (!enteteEcrit) {
      enteteEcrit = true;
      sortie = entete;
      return true;
    }
    for (; plan < dossier.plans.size(); ++plan, suivant = 0) {
      const std::vector<Enregistrement>& enregistrements = dossier.plans[plan].*liste;
      if (suivant < enregistrements.size()) {
        sortie = ligne(enregistrements[suivant++]);
        return true;
      }
    }
    return false;
  };
}

// The file in the Rapport directory; false, and the path in the message list, when it could not
// be written whole (memory running out for a line included): the file is then left as it was.
bool ecrire(const verdossier& dossier, const std::wstring& nom, const std::function<bool(std::wstring&)>& suivante) {
  std::wstring chemin;
  stbFichier_composer(chemin, dossier.repRapport, nom, L"", L"");
  if (stbFichier_ecrireLignesProduites(chemin, suivante) == 0) return true;
  stbMsg_afficher(kModeListeMessages, L"", stbStr_toString(L"Impossible d'\u00e9crire le fichier %s.", chemin));
  return false;
}

}  // namespace

void rapport_exporterCsv(const verdossier& dossier) {
  try {
    std::wstring horodatage;
    stbDate_maintenant(horodatage, "%Y%m%d-%H%M%S");
    const bool erreursEcrites =
        ecrire(dossier, stbStr_toString(L"%s_Erreurs_%s.csv", dossier.nom, horodatage),
               lignes(dossier, rapport_enteteErreurs, &verplan::erreurs, rapport_ligneErreur));
    const bool comparaisonEcrite =
        ecrire(dossier, stbStr_toString(L"%s_Compare_%s.csv", dossier.nom, horodatage),
               lignes(dossier, rapport_enteteComparaison, &verplan::ecarts, rapport_ligneComparaison));
    if (erreursEcrites && comparaisonEcrite)
      stbMsg_afficher(kModeBoite, L"",
                      stbStr_toString(L"Rapports cr\u00e9\u00e9s dans le r\u00e9pertoire %s", dossier.repRapport));
  } catch (...) {
    // Memory ran out before a file was named, or while a failure was being told: no file is
    // half-written (each is renamed into place whole).
  }
}
