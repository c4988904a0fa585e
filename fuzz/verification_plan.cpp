// The whole verification of a plan: a clean delivery folder (fuzz/livraison_verification.h: a
// one-file plan with its neighbour, a three-file plan, their previous versions and signature
// list, the parameter folder) is written and set up once per process; the input's first byte
// chooses the delivered file its other bytes replace, the mode (verification, comparison, or
// verification of a list of plans) and the LevelAudit run, and the plan is verified. Nothing
// delivered may change: every delivered file is read back after each run, and a change is a
// fault; the replaced file is then put back.
// Inputs are mutated as plans (fuzz/mutateur_plan.h). With FUZZ_ETAPES set, the share of
// executions that reached each stage of the driver is printed at exit, counted on the plan whose
// file the input replaced (a list's other plan apart); with FUZZ_CODES set, the error codes that
// plan got, each counted once an execution.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

namespace {

fuzz::Livraison* livraison = nullptr;

using fuzz::lireLivre;

bool liste(std::uint8_t choix) { return (choix & fuzz::kListe) != 0 && (choix & fuzz::kComparaison) == 0; }

// The stage marks of a list, told apart plan by plan: the list's completion bar names each plan
// as its verification starts, and the marks counted so far are kept then. A plan's stages are
// those whose marks went up from its start to the next plan's.
struct Decoupe {
  std::vector<std::wstring> suivis;  // the names of the plans of the list
  std::vector<std::pair<std::wstring, std::vector<plan_dureeEtape>>> debuts;

  void commencer(std::vector<std::wstring> noms) {
    suivis = std::move(noms);
    debuts.clear();
  }
  void noter(const host::completion_bar::Entry& e) {
    if (e.event != host::completion_bar::Event::Update) return;
    if (std::find(suivis.begin(), suivis.end(), e.text) == suivis.end()) return;
    for (const auto& d : debuts)
      if (d.first == e.text) return;
    debuts.emplace_back(e.text, plan_dureesEtapes());
  }
};
Decoupe decoupe;

std::uint64_t fois(const std::vector<plan_dureeEtape>& marques, const std::string& etape) {
  for (const plan_dureeEtape& m : marques)
    if (m.etape == etape) return m.fois;
  return 0;
}

// The stages `nom` reached: all those marked when it was verified alone, its share of the marks
// when it was verified in a list.
std::vector<std::string> etapesDe(const std::wstring& nom) {
  const std::vector<plan_dureeEtape> fin = plan_dureesEtapes();
  std::vector<std::string> sortie;
  if (decoupe.suivis.empty()) {
    for (const plan_dureeEtape& e : fin) sortie.push_back(e.etape);
    return sortie;
  }
  std::size_t k = 0;
  while (k < decoupe.debuts.size() && decoupe.debuts[k].first != nom) ++k;
  if (k == decoupe.debuts.size()) return sortie;  // a plan of a list that was never started reached none
  static const std::vector<plan_dureeEtape> kAucune;
  const std::vector<plan_dureeEtape>& avant = k == 0 ? kAucune : decoupe.debuts[k].second;
  const std::vector<plan_dureeEtape>& apres = k + 1 < decoupe.debuts.size() ? decoupe.debuts[k + 1].second : fin;
  for (const plan_dureeEtape& e : apres)
    if (fois(apres, e.etape) > fois(avant, e.etape)) sortie.push_back(e.etape);
  return sortie;
}

// Executions that reached each stage, counted on the plan whose file the input replaced (for a
// replaced neighbour: the neighbour when the list holds it, else the plan that reads it), and the
// inputs of each kind. The other plan of a list is counted apart.
struct Etapes {
  std::uint64_t executions = 0, listes = 0;
  std::vector<std::pair<std::string, std::uint64_t>> atteintes;  // in the order first met
  std::vector<std::pair<std::string, std::uint64_t>> autre;      // by the other plan of a list
  std::map<std::uint32_t, std::uint64_t> codes;                  // executions the counted plan got each code in

  static void ajouter(std::vector<std::pair<std::string, std::uint64_t>>& v, const std::string& etape) {
    auto it = v.begin();
    while (it != v.end() && it->first != etape) ++it;
    if (it == v.end()) v.emplace_back(etape, 1);
    else ++it->second;
  }
  void compter(int fichier, std::uint8_t choix, const std::wstring& compte, const std::wstring& autrePlan,
               const std::vector<vererreur>& erreurs) {
    ++executions;
    std::set<std::uint32_t> vus;
    for (const vererreur& e : erreurs)
      if (vus.insert(static_cast<std::uint32_t>(e.code)).second) ++codes[static_cast<std::uint32_t>(e.code)];
    ajouter(atteintes, std::string("entrée ") + fuzz::kNomsFichiers[fichier]);
    if ((choix & fuzz::kComparaison) != 0) ajouter(atteintes, "entrée comparaison");
    if ((choix & fuzz::kLevelAudit) != 0) ajouter(atteintes, "entrée LevelAudit");
    if (liste(choix)) ajouter(atteintes, "entrée liste");
    if ((choix & fuzz::kAbsent) != 0) ajouter(atteintes, "entrée sans fichier principal");
    if ((choix & fuzz::kGaz) != 0) ajouter(atteintes, "entrée avec gaz");
    for (const std::string& e : etapesDe(compte)) {
      ajouter(atteintes, e);
      if (e != "etape_topologieCables") continue;
      ajouter(atteintes, std::string("topologie sur entrée ") + fuzz::kNomsFichiers[fichier]);
      if (liste(choix)) ajouter(atteintes, "topologie en liste");
    }
    if (!autrePlan.empty()) {
      ++listes;
      for (const std::string& e : etapesDe(autrePlan)) ajouter(autre, e);
    }
    plan_remettreDurees();
    decoupe.commencer({});
  }
};
Etapes etapes;

void afficher(const std::vector<std::pair<std::string, std::uint64_t>>& v, std::uint64_t sur) {
  for (const auto& [etape, n] : v)
    std::fprintf(stderr, "  %-38s %10llu  %5.1f %%\n", etape.c_str(), static_cast<unsigned long long>(n),
                 100.0 * static_cast<double>(n) / static_cast<double>(sur == 0 ? 1 : sur));
}

void afficherCodes() {
  std::fprintf(stderr, "codes relevés sur le plan remplacé, sur %llu exécutions :\n",
               static_cast<unsigned long long>(etapes.executions));
  for (const auto& [code, n] : etapes.codes)
    std::fprintf(stderr, "  %6u %10llu\n", code, static_cast<unsigned long long>(n));
}

void afficherEtapes() {
  std::fprintf(stderr, "étapes atteintes par le plan remplacé, sur %llu exécutions :\n",
               static_cast<unsigned long long>(etapes.executions));
  afficher(etapes.atteintes, etapes.executions);
  if (etapes.autre.empty()) return;
  std::fprintf(stderr, "étapes atteintes par l'autre plan de la liste, sur %llu listes de deux plans :\n",
               static_cast<unsigned long long>(etapes.listes));
  afficher(etapes.autre, etapes.listes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static fuzz::Livraison l;
  if (livraison == nullptr) {
    fuzz::preparerLivraison(l);
    livraison = &l;
    if (std::getenv("FUZZ_ETAPES") != nullptr) {
      std::atexit(afficherEtapes);
      host::completion_bar::setObserver([](const host::completion_bar::Entry& e) { decoupe.noter(e); });
    }
    if (std::getenv("FUZZ_CODES") != nullptr) std::atexit(afficherCodes);
  }
  return 0;
}

namespace {

// The first byte changed: mostly the mode alone (comparison, LevelAudit, list, the main file
// removed, a gas file added), so that the plan
// after it goes on standing for the file it was mutated as (an FP2 put in the place of the one-file
// plan stops at the file checks, and the three-file plan's files are each a share of the corpus
// only); one time in eight, any file.
std::uint8_t autreChoix(std::uint8_t choix, std::uint32_t tirage) {
  constexpr std::uint8_t kFichiers = fuzz::kAbsent | fuzz::kGaz;
  if (tirage % 8 == 0) return static_cast<std::uint8_t>(((tirage >> 8) & ~kFichiers) | (choix & kFichiers));
  constexpr std::uint8_t kModes[] = {fuzz::kComparaison, fuzz::kLevelAudit, fuzz::kListe,
                                     fuzz::kComparaison | fuzz::kLevelAudit, fuzz::kListe | fuzz::kLevelAudit,
                                     fuzz::kAbsent, fuzz::kGaz};
  return choix ^ kModes[(tirage >> 3) % std::size(kModes)];
}

// The clean file the input's first byte chooses. A file that no longer parses is refused at the
// file checks whatever its bytes become, which the design-file harness covers: its descendants
// start again from the clean file half the time, else they would fill the corpus.
std::string_view fichierPropre(const std::uint8_t* choix) {
  return livraison->propres[*choix % fuzz::kNombreFichiers];
}

}  // namespace

// Mutated as a plan of the file its first byte chooses. The files present change for one
// generation only: the descendants of an input whose main file was removed, or that had a gas
// file beside it, get the files back when their plan is mutated (else they would stop at the file
// checks, all of them). An input made to stand for another file takes that file's clean bytes
// seven times in eight, so that the inputs of each file are mostly that file.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  const std::uint8_t avant = size > 0 ? data[0] : 0;
  std::size_t n = fuzz::muterEntree(data, size, maxSize, seed, 1, livraison->noms, {autreChoix, fichierPropre});
  if (n == 0 || size == 0) return n;
  if (data[0] == avant) {
    data[0] = static_cast<std::uint8_t>(data[0] & ~(fuzz::kAbsent | fuzz::kGaz));
  } else if (data[0] % fuzz::kNombreFichiers != avant % fuzz::kNombreFichiers && (seed >> 8) % 8 != 0) {
    const std::string_view propre = fichierPropre(data);
    if (1 + propre.size() <= maxSize) {
      std::memcpy(data + 1, propre.data(), propre.size());
      n = 1 + propre.size();
    }
  }
  return n;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Livraison& l = *livraison;
  if (size == 0) {
    fuzz::issue("vide");
    return 0;
  }
  const std::uint8_t choix = data[0];
  const int fichier = choix % fuzz::kNombreFichiers;
  const std::string_view entree = fuzz::octets(data + 1, size - 1);
  if (!fuzz::ecrire(l.chemins[fichier], entree)) fuzz::echecPreparation("un fichier livré n'a pu être remplacé");
  const std::size_t index = fuzz::troisFichiers(fichier) ? l.planTrois : l.planUnique;
  const int principal = fuzz::troisFichiers(fichier) ? fuzz::fichierFP2 : fuzz::fichierPlan;
  if ((choix & fuzz::kAbsent) != 0) fuzz::supprimer(l.chemins[principal]);
  if ((choix & fuzz::kGaz) != 0 && !fuzz::ecrire(l.gaz, l.propres[fuzz::fichierEL2]))
    fuzz::echecPreparation("le fichier gaz " + host::text::toUtf8(l.gaz) + " n'a pu être écrit");
  verplan plan = l.dossier.plans[index];
  const drapeauxVerification drapeaux = (choix & fuzz::kLevelAudit) != 0 ? drapeauLevelAudit : 0;
  std::int32_t resultat = 0;
  std::string apres;  // the neighbour's own results, when the list held it
  std::vector<vererreur> erreursVoisin;
  if (liste(choix)) {
    // The list works on the folder record's plans: each input starts from the record as set up.
    const std::vector<verplan> plans = l.dossier.plans;
    std::vector<std::int32_t> indexes = {static_cast<std::int32_t>(index)};
    if (index == l.planUnique) indexes.push_back(static_cast<std::int32_t>(l.planVoisin));
    std::vector<std::wstring> noms;
    for (const std::int32_t i : indexes) noms.push_back(l.dossier.plans[static_cast<std::size_t>(i)].nom);
    decoupe.commencer(std::move(noms));
    resultat = verif_verifierListePlan(indexes, l.dossier, drapeaux);
    plan = l.dossier.plans[index];
    if (indexes.size() > 1) {
      const verplan& voisin = l.dossier.plans[l.planVoisin];
      erreursVoisin = voisin.erreurs;
      apres = " ; voisin : statut " + std::to_string(voisin.statuts[0]) + ", " +
              std::to_string(voisin.erreurs.size()) + " erreurs";
    }
    l.dossier.plans = plans;
  } else {
    resultat = (choix & fuzz::kComparaison) != 0 ? verif_comparerPlan(plan, l.dossier, drapeaux)
                                                 : verif_verifierPlan(plan, l.dossier, drapeaux);
  }
  {
    // The plan counted: the one whose file was replaced, or the neighbour when the list holds it.
    const bool voisinEnListe = liste(choix) && fichier == fuzz::fichierVoisin && index == l.planUnique;
    const std::wstring& compte = l.dossier.plans[voisinEnListe ? l.planVoisin : index].nom;
    std::wstring autrePlan;
    if (liste(choix) && index == l.planUnique) autrePlan = l.dossier.plans[voisinEnListe ? l.planUnique : l.planVoisin].nom;
    etapes.compter(fichier, choix, compte, autrePlan, voisinEnListe ? erreursVoisin : plan.erreurs);
  }
  for (int k = 0; k < fuzz::kNombreFichiers; ++k) {
    const bool retire = k == principal && (choix & fuzz::kAbsent) != 0;
    if (lireLivre(l.chemins[k]) != (retire ? fuzz::kIllisible : k == fichier ? entree : std::string_view(l.propres[k])))
      std::abort();  // a delivered file was changed
  }
  if (!fuzz::ecrire(l.chemins[fichier], l.propres[fichier])) fuzz::echecPreparation("un fichier livré n'a pu être remis");
  if ((choix & fuzz::kAbsent) != 0 && !fuzz::ecrire(l.chemins[principal], l.propres[principal]))
    fuzz::echecPreparation("un fichier livré n'a pu être remis");
  if ((choix & fuzz::kGaz) != 0) fuzz::supprimer(l.gaz);
  // The outcome the replay compares: the file and mode, the driver's result, the plan's statuses,
  // its error count with the first three codes, its difference count, then the neighbour's.
  std::string sortie(fuzz::kNomsFichiers[fichier]);
  if ((choix & fuzz::kComparaison) != 0) sortie += " comparaison";
  if ((choix & fuzz::kLevelAudit) != 0) sortie += " LevelAudit";
  if (liste(choix)) sortie += " liste";
  if ((choix & fuzz::kAbsent) != 0) sortie += " sans fichier principal";
  if ((choix & fuzz::kGaz) != 0) sortie += " avec gaz";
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
