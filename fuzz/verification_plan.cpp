// The whole verification of a plan: a clean delivery folder (fuzz/livraison_verification.h: a
// one-file plan with its neighbour, a three-file plan, their previous versions and signature
// list, the parameter folder) is written and set up once per process; the input's first byte
// chooses the delivered file its other bytes replace, the mode (verification, comparison, or
// verification of a list of plans) and the LevelAudit run, and the plan is verified. Nothing
// delivered may change: every delivered file is read back after each run, and a change is a
// fault; the replaced file is then put back.
// Inputs are mutated as plans (fuzz/mutateur_plan.h). With FUZZ_ETAPES set, the share of
// executions that reached each stage of the driver is printed at exit.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dossier.h"
#include "engine/fixture/plan_fixture.h"
#include "engine/halvorn.h"
#include "engine/plan_chrono.h"
#include "fuzz/harness.h"
#include "fuzz/livraison_verification.h"
#include "fuzz/mutateur_plan.h"
#include "host/completion_bar.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/text.h"
#include "host/views.h"
#include "standard/niv_catalogues.h"

namespace {

struct Livraison {
  verdossier dossier;
  std::array<std::wstring, fuzz::kNombreFichiers> chemins;
  std::array<std::string, fuzz::kNombreFichiers> propres;  // each file's clean bytes
  std::size_t planUnique = 0, planVoisin = 0, planTrois = 0;  // their indexes in the folder record
  fuzz::NomsPlan noms;
};
Livraison* livraison = nullptr;

std::string lire(const std::wstring& chemin) {
  return host::paths::readBytes(host::paths::toNative(chemin)).value_or(std::string("\0absent", 7));
}

template <std::size_t N>
void ajouterNiveaux(std::vector<std::string>& noms, const std::array<std::wstring_view, N>& catalogue) {
  for (const std::wstring_view nom : catalogue) noms.push_back(host::text::toUtf8(std::wstring(nom)));
}

void preparer(Livraison& l) {
  const std::wstring racine = fuzz::dossierTemporaire() + L"Livraison/";
  const std::wstring parametres = fuzz::dossierTemporaire() + L"Parametres/";
  if (!plan_fixture::ecrireParametres(parametres)) fuzz::echecPreparation("le dossier de paramètres n'a pu être écrit");
  if (!fuzz::ecrireLivraison(racine, l.chemins)) fuzz::echecPreparation("la livraison n'a pu être écrite");
  std::wstring message;
  if (dossier_charger(l.dossier, message, racine, parametres) != verifSucces)
    fuzz::echecPreparation("le dossier ne s'ouvre pas : " + host::text::toUtf8(message));
  bool unique = false, voisin = false, trois = false;
  for (std::size_t i = 0; i < l.dossier.plans.size(); ++i) {
    const verplan& p = l.dossier.plans[i];
    if (p.type == 2) l.planTrois = i, trois = true;
    else if (p.nom.starts_with(L"44010450")) l.planUnique = i, unique = true;
    else if (p.nom.starts_with(L"44010451")) l.planVoisin = i, voisin = true;
  }
  if (!unique || !voisin || !trois || l.dossier.plans.size() != 3)
    fuzz::echecPreparation("le dossier ne liste pas les trois plans livrés");
  for (int k = 0; k < fuzz::kNombreFichiers; ++k) l.propres[k] = lire(l.chemins[k]);
  host::views::open(1);
  ajouterNiveaux(l.noms.niveaux, niv_catalogueV2());
  ajouterNiveaux(l.noms.niveaux, niv_catalogueFdp());
  ajouterNiveaux(l.noms.niveaux, niv_catalogueEle());
  ajouterNiveaux(l.noms.niveaux, niv_catalogueAut());
}

bool liste(std::uint8_t choix) { return (choix & fuzz::kListe) != 0 && (choix & fuzz::kComparaison) == 0; }

// Executions that reached each stage of the driver, as its stage marks tell, and the inputs of
// each kind; a stage that two plans of a list reach counts once.
struct Etapes {
  std::uint64_t executions = 0;
  std::vector<std::pair<std::string, std::uint64_t>> atteintes;  // in the order first met
  std::vector<std::string> comptees;  // those of the current execution

  void ajouter(const std::string& etape) {
    if (std::find(comptees.begin(), comptees.end(), etape) != comptees.end()) return;
    comptees.push_back(etape);
    auto it = atteintes.begin();
    while (it != atteintes.end() && it->first != etape) ++it;
    if (it == atteintes.end()) atteintes.emplace_back(etape, 1);
    else ++it->second;
  }
  void compter(int fichier, std::uint8_t choix) {
    ++executions;
    comptees.clear();
    ajouter(std::string("entrée ") + fuzz::kNomsFichiers[fichier]);
    if ((choix & fuzz::kComparaison) != 0) ajouter("entrée comparaison");
    if ((choix & fuzz::kLevelAudit) != 0) ajouter("entrée LevelAudit");
    if (liste(choix)) ajouter("entrée liste");
    for (const plan_dureeEtape& e : plan_dureesEtapes()) {
      ajouter(e.etape);
      if (e.etape == "etape_topologieCables") ajouter(std::string("topologie sur entrée ") + fuzz::kNomsFichiers[fichier]);
    }
    plan_remettreDurees();
  }
};
Etapes etapes;

void afficherEtapes() {
  std::fprintf(stderr, "étapes atteintes sur %llu exécutions :\n", static_cast<unsigned long long>(etapes.executions));
  for (const auto& [etape, n] : etapes.atteintes)
    std::fprintf(stderr, "  %-30s %10llu  %5.1f %%\n", etape.c_str(), static_cast<unsigned long long>(n),
                 100.0 * static_cast<double>(n) / static_cast<double>(etapes.executions));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Livraison l;
  if (livraison == nullptr) {
    preparer(l);
    livraison = &l;
    if (std::getenv("FUZZ_ETAPES") != nullptr) std::atexit(afficherEtapes);
  }
  return 0;
}

namespace {

// The first byte changed: mostly the mode alone (comparison, LevelAudit, list), so that the plan
// after it goes on standing for the file it was mutated as (an FP2 put in the place of the one-file
// plan stops at the file checks, and the three-file plan's files are each a share of the corpus
// only); one time in eight, any file.
std::uint8_t autreChoix(std::uint8_t choix, std::uint32_t tirage) {
  if (tirage % 8 == 0) return static_cast<std::uint8_t>(tirage >> 8);
  constexpr std::uint8_t kModes[] = {fuzz::kComparaison, fuzz::kLevelAudit, fuzz::kListe,
                                     fuzz::kComparaison | fuzz::kLevelAudit, fuzz::kListe | fuzz::kLevelAudit};
  return choix ^ kModes[(tirage >> 3) % std::size(kModes)];
}

// The clean file the input's first byte chooses. A file that no longer parses is refused at the
// file checks whatever its bytes become, which the design-file harness covers: its descendants
// start again from the clean file half the time, else they would fill the corpus.
std::string_view fichierPropre(const std::uint8_t* choix) {
  return livraison->propres[*choix % fuzz::kNombreFichiers];
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  return fuzz::muterEntree(data, size, maxSize, seed, 1, livraison->noms, {autreChoix, fichierPropre});
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Livraison& l = *livraison;
  if (size == 0) {
    fuzz::issue("vide");
    return 0;
  }
  const std::uint8_t choix = data[0];
  const int fichier = choix % fuzz::kNombreFichiers;
  const std::string_view entree = fuzz::octets(data + 1, size - 1);
  if (!fuzz::ecrire(l.chemins[fichier], entree)) fuzz::echecPreparation("un fichier livré n'a pu être remplacé");
  const std::size_t index = fuzz::troisFichiers(fichier) ? l.planTrois : l.planUnique;
  verplan plan = l.dossier.plans[index];
  const drapeauxVerification drapeaux = (choix & fuzz::kLevelAudit) != 0 ? drapeauLevelAudit : 0;
  std::int32_t resultat = 0;
  std::string apres;  // the neighbour's own results, when the list held it
  if (liste(choix)) {
    // The list works on the folder record's plans: each input starts from the record as set up.
    const std::vector<verplan> plans = l.dossier.plans;
    std::vector<std::int32_t> indexes = {static_cast<std::int32_t>(index)};
    if (index == l.planUnique) indexes.push_back(static_cast<std::int32_t>(l.planVoisin));
    resultat = verif_verifierListePlan(indexes, l.dossier, drapeaux);
    plan = l.dossier.plans[index];
    if (indexes.size() > 1) {
      const verplan& voisin = l.dossier.plans[l.planVoisin];
      apres = " ; voisin : statut " + std::to_string(voisin.statuts[0]) + ", " +
              std::to_string(voisin.erreurs.size()) + " erreurs";
    }
    l.dossier.plans = plans;
  } else {
    resultat = (choix & fuzz::kComparaison) != 0 ? verif_comparerPlan(plan, l.dossier, drapeaux)
                                                 : verif_verifierPlan(plan, l.dossier, drapeaux);
  }
  etapes.compter(fichier, choix);
  for (int k = 0; k < fuzz::kNombreFichiers; ++k)
    if (lire(l.chemins[k]) != (k == fichier ? entree : std::string_view(l.propres[k])))
      std::abort();  // a delivered file was changed
  if (!fuzz::ecrire(l.chemins[fichier], l.propres[fichier])) fuzz::echecPreparation("un fichier livré n'a pu être remis");
  // The outcome the replay compares: the file and mode, the driver's result, the plan's statuses,
  // its error count with the first three codes, its difference count, then the neighbour's.
  std::string sortie(fuzz::kNomsFichiers[fichier]);
  if ((choix & fuzz::kComparaison) != 0) sortie += " comparaison";
  if ((choix & fuzz::kLevelAudit) != 0) sortie += " LevelAudit";
  if (liste(choix)) sortie += " liste";
  sortie += " : résultat " + std::to_string(resultat) + ", statuts";
  for (const std::int32_t s : plan.statuts) sortie += " " + std::to_string(s);
  sortie += ", " + std::to_string(plan.erreurs.size()) + " erreurs";
  for (std::size_t i = 0; i < plan.erreurs.size() && i < 3; ++i)
    sortie += (i == 0 ? " (" : " ") + std::to_string(plan.erreurs[i].code);
  if (!plan.erreurs.empty()) sortie += ")";
  fuzz::issue(sortie + ", " + std::to_string(plan.ecarts.size()) + " écarts" + apres);
  host::completion_bar::clearLog();
  host::messages::clearLog();
  return 0;
}
