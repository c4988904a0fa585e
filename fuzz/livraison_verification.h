#pragma once
// The delivery folder of the whole-verification harness, which its seeds are made from: in Livre
// the one-file network plan with its graphic groups, its eastern neighbour (a network plan lying
// beside it, whose cables the plan's cables continue into) and the three-file network plan with
// its groups; in Origine the previous versions of both plans (without the groups) and their
// signature list. An input's first byte chooses the file its other bytes stand for (modulo
// kNombreFichiers), whether the plan is compared with its previous version (bit 3), whether
// LevelAudit runs (bit 4) and, when it is not compared, whether it is verified as the application
// verifies the plans selected (bit 5): in a list with the plans around it, the one-file plan then
// its neighbour, whose network files are read once for the list (the neighbour index); the plan
// verified is the three-file plan for its three files, the one-file plan otherwise. Bit 6 removes
// the main file of the plan verified (its .109 or FP2) for the run; bit 7 puts a gas file (GZ2)
// beside the three-file plan's.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/plan_fixture.h"
#include "engine/halvorn.h"
#include "fuzz/mutateur_plan.h"

namespace fuzz {

enum FichierLivre : int {
  fichierPlan,         // Livre/44010450.109
  fichierPrecedent,    // Origine/44010450.109
  fichierVoisin,       // Livre/44010451.109
  fichierSignatures,   // Origine/Signature/Signature.json
  fichierFP2,          // Livre/<three-file plan>.FP2
  fichierEL2,
  fichierAR2,
  fichierPrecedentEL2, // Origine/<three-file plan>.EL2
  kNombreFichiers
};
inline constexpr std::uint8_t kComparaison = 8;
inline constexpr std::uint8_t kLevelAudit = 16;
inline constexpr std::uint8_t kListe = 32;
inline constexpr std::uint8_t kAbsent = 64;
inline constexpr std::uint8_t kGaz = 128;
inline constexpr const char* kNomsFichiers[kNombreFichiers] = {"plan", "precedent", "voisin", "signatures",
                                                               "fp2", "el2", "ar2", "precedent_el2"};

inline bool troisFichiers(int fichier) { return fichier >= fichierFP2; }

// Writes the delivery folder under `racine` ("Livre" and "Origine"), with the paths of its files;
// false on failure.
inline bool ecrireLivraison(const std::wstring& racine, std::array<std::wstring, kNombreFichiers>& chemins) {
  namespace pf = plan_fixture;
  const std::wstring livre = racine + L"Livre", origine = racine + L"Origine";
  pf::PlanUnique voisin = pf::planReseau();
  voisin.champs[pf::texteRivoli] = L"0451";
  voisin.nomFichier = L"44010451.109";
  voisin.origineCadre.x += 144.0;
  const pf::CheminsTroisFichiers trois = pf::enregistrer(pf::planTroisFichiersReseauGroupes(), livre);
  const pf::CheminsTroisFichiers troisAvant = pf::enregistrer(pf::planTroisFichiersReseau(), origine);
  chemins = {pf::enregistrer(pf::planReseauGroupes(), livre), pf::enregistrer(pf::planReseau(), origine),
             pf::enregistrer(voisin, livre), origine + L"/Signature/Signature.json", trois.fp2, trois.el2, trois.ar2,
             troisAvant.el2};
  for (const std::wstring& c : chemins)
    if (c.empty()) return false;
  return !troisAvant.fp2.empty() && !troisAvant.ar2.empty() && pf::ecrireListeSignature(origine);
}

// The delivery folder written under the process's temporary folder and opened, with what the
// mutator is given about it (NomsPlan: the standard's names, the delivered files' points, the
// checks' tolerances). Set up once per process; a failure stops it (echecPreparation).
struct Livraison {
  verdossier dossier;
  std::array<std::wstring, kNombreFichiers> chemins;
  std::array<std::string, kNombreFichiers> propres;  // each file's clean bytes
  std::size_t planUnique = 0, planVoisin = 0, planTrois = 0;  // their indexes in the folder record
  std::wstring gaz;  // the gas file that bit 7 puts beside the three-file plan
  NomsPlan noms;
};
void preparerLivraison(Livraison& l);

// What lireLivre gives for a file that cannot be read.
inline constexpr std::string_view kIllisible{"\0absent", 7};

// A delivered file's bytes; kIllisible when it cannot be read.
std::string lireLivre(const std::wstring& chemin);

}  // namespace fuzz
