// Each mutation of a plan makes the fault it is for: the verification of the delivery folder, the
// plan's file replaced by the mutated one, gives the check's code; a point put just outside a
// tolerance does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/halvorn.h"
#include "fuzz/harness.h"
#include "fuzz/livraison_verification.h"
#include "fuzz/mutateur_plan.h"
#include "host/completion_bar.h"
#include "host/messages.h"

namespace {

using fuzz::Mutation;

fuzz::Livraison& livraison() {
  static fuzz::Livraison l;
  static const bool prete = (fuzz::preparerLivraison(l), true);
  (void)prete;
  return l;
}

// The codes the verified plan gets, the delivered file `fichier` replaced by `contenu`.
std::set<std::uint32_t> codes(int fichier, const std::string& contenu) {
  fuzz::Livraison& l = livraison();
  EXPECT_TRUE(fuzz::ecrire(l.chemins[fichier], contenu));
  verplan plan = l.dossier.plans[fuzz::troisFichiers(fichier) ? l.planTrois : l.planUnique];
  verif_verifierPlan(plan, l.dossier, 0);
  EXPECT_TRUE(fuzz::ecrire(l.chemins[fichier], l.propres[fichier]));
  host::completion_bar::clearLog();
  host::messages::clearLog();
  std::set<std::uint32_t> sortie;
  for (const vererreur& e : plan.erreurs) sortie.insert(e.code);
  return sortie;
}

// For each code, how many of the mutations of seeds 0 to n - 1 gave it.
std::map<std::uint32_t, int> releve(Mutation m, int fichier, const std::vector<double>& tolerances, int n) {
  fuzz::NomsPlan noms = livraison().noms;
  if (!tolerances.empty()) noms.tolerances = tolerances;
  std::map<std::uint32_t, int> sortie;
  for (std::uint32_t graine = 0; graine < static_cast<std::uint32_t>(n); ++graine) {
    const auto mute = fuzz::muterPlanPar(m, livraison().propres[fichier], graine, noms);
    if (!mute) continue;
    for (const std::uint32_t c : codes(fichier, *mute)) ++sortie[c];
  }
  return sortie;
}

// Each mutation, from the clean file, over the first seeds: the code it is for appears, or for a
// point just outside a tolerance, never appears.
TEST(MutationsCodes, ChaqueMutationFaitSonDefaut) {
  struct Cas {
    const char* nom;
    Mutation mutation;
    int fichier;
    std::uint32_t code;
    bool attendu;
    std::vector<double> tolerances;
  };
  const Cas cas[] = {
      {"type d'un élément", Mutation::typeElement, fuzz::fichierPlan, 2032, true, {}},
      {"type d'un composant de complexe", Mutation::typeComposant, fuzz::fichierPlan, 2024, true, {}},
      {"police", Mutation::police, fuzz::fichierPlan, 2051, true, {}},
      {"texte champ ou simple", Mutation::genreTexte, fuzz::fichierPlan, 1108, true, {}},
      {"point de déconnexion", Mutation::deconnecter, fuzz::fichierPlan, 2061, true, {}},
      {"cellule déplacée entière", Mutation::deplacerCellule, fuzz::fichierPlan, 2061, true, {}},
      {"sommet juste en deçà de 2 UOR", Mutation::sommetDedans, fuzz::fichierPlan, 2066, true, {2.0}},
      {"sommet juste au-delà de 2 UOR", Mutation::sommetDehors, fuzz::fichierPlan, 2066, false, {2.0}},
      {"cellule du catalogue", Mutation::celluleCatalogue, fuzz::fichierPlan, 2041, true, {}},
      {"cellule du catalogue dans l'EL2", Mutation::celluleCatalogue, fuzz::fichierEL2, 2041, true, {}},
      {"fichier 3D", Mutation::fichier3D, fuzz::fichierPlan, 1004, true, {}},
      {"second modèle", Mutation::secondModele, fuzz::fichierPlan, 1010, true, {}},
  };
  for (const int fichier : {fuzz::fichierPlan, fuzz::fichierEL2})
    ASSERT_TRUE(codes(fichier, livraison().propres[fichier]).empty()) << "le plan propre a des erreurs";
  for (const Cas& c : cas) {
    const auto r = releve(c.mutation, c.fichier, c.tolerances, 16);
    const int n = r.contains(c.code) ? r.at(c.code) : 0;
    if (c.attendu) {
      EXPECT_GT(n, 0) << c.nom << " : pas de " << c.code;
    } else {
      EXPECT_EQ(n, 0) << c.nom << " : " << c.code;
    }
  }
}

}  // namespace
