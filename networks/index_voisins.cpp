/*
 * Caches one request's neighbour extracts by file path and pins plans' files ahead of their turns.
 * trouver serves an entry only while its disk stamp matches and its extracts are open, so callers
 * add one with ajouter only after trouver returns null. demander closes what no plan still to ask
 * can want, while garderPourSonTour and tourTermine walk `liste` by `tour`.
 */
#include "networks/index_voisins.h"

#include <algorithm>

#include "host/paths.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_str.h"

namespace {

bool memePlan(const std::wstring& a, const std::wstring& b) { return stbStr_comparer(a, b, false) == 0; }

// The extracts are closed (never the active model).
void fermer(entreeVoisin& e) {
  // Null references and the active model are skipped; clearing both afterwards makes a second call
  // close nothing.
  for (host::ModelRef m : {e.fichier, e.declare})
    if (m && !host::isActive(m)) stbDgn_fermerFichier(m);
  e.fichier = {};
  e.declare = {};
}

bool ouvert(host::ModelRef m) { return !m || host::isValid(m); }

// The neighbour's file as it stands on disk.
std::optional<host::paths::FileStamp> estampille(const std::wstring& chemin) {
  return host::paths::stampOf(host::paths::resolve(chemin));
}

}  // namespace

indexVoisins::~indexVoisins() {
  for (entreeVoisin& e : entrees) fermer(e);
}

entreeVoisin* indexVoisins::trouver(const std::wstring& chemin) {
  const auto e = std::find_if(entrees.begin(), entrees.end(), [&](const entreeVoisin& x) { return x.chemin == chemin; });
  if (e == entrees.end()) return nullptr;
  const std::optional<host::paths::FileStamp> maintenant = estampille(chemin);
  // Both stamps must exist: a file whose stamp could not be read, when added or now, is never
  // served from the index.
  if (e->estampille && maintenant && *e->estampille == *maintenant && ouvert(e->fichier) && ouvert(e->declare))
    return &*e;
  std::erase_if(gardes, [&](const gardeTour& g) { return g.chemin == chemin; });
  fermer(*e);
  entrees.erase(e);
  return nullptr;
}

entreeVoisin& indexVoisins::ajouter(const std::wstring& nomPlan, const std::wstring& chemin) {
  entreeVoisin e;
  e.nomPlan = nomPlan;
  e.chemin = chemin;
  e.estampille = estampille(chemin);
  entrees.push_back(std::move(e));
  // The reference points into the vector: another ajouter, or trouver removing an entry, can
  // invalidate it.
  return entrees.back();
}

void indexVoisins::demander(const std::wstring& nomPlan, const std::vector<std::wstring>& voisins) {
  const auto aDemande = [&](const std::wstring& nom) {
    return std::any_of(demandes.begin(), demandes.end(), [&](const demandeVoisins& d) { return memePlan(d.nomPlan, nom); });
  };
  // The asking plan is recorded only after this pass, so an entry waiting on it closes at a later
  // call. Example: B asked with neighbours A and C; B's entry closes once A and C have both asked.
  std::erase_if(entrees, [&](entreeVoisin& e) {
    const auto sienne =
        std::find_if(demandes.begin(), demandes.end(), [&](const demandeVoisins& d) { return memePlan(d.nomPlan, e.nomPlan); });
    if (sienne == demandes.end() || !std::all_of(sienne->voisins.begin(), sienne->voisins.end(), aDemande)) return false;
    fermer(e);
    return true;
  });
  demandes.push_back({nomPlan, voisins});
}

bool indexVoisins::attendu(const std::vector<std::wstring>& plans) const {
  return std::any_of(plans.begin(), plans.end(), [&](const std::wstring& nom) {
    const auto meme = [&](const std::wstring& autre) { return memePlan(autre, nom); };
    return std::none_of(demandes.begin(), demandes.end(), [&](const demandeVoisins& d) { return meme(d.nomPlan); }) &&
           (liste.empty() || std::any_of(liste.begin(), liste.end(), meme));
  });
}

bool indexVoisins::garderPourSonTour(const std::wstring& nomPlan, const std::wstring& chemin) {
  if (std::any_of(gardes.begin(), gardes.end(), [&](const gardeTour& g) { return g.chemin == chemin; })) return true;
  if (tour >= liste.size()) return false;
  // Only plans after the current turn are pinned. Example: with tour 2, a plan at rank 3 is next
  // and always pinned; one at rank 5 only while host::heldWithinDesignCacheBudget holds.
  const auto sonTour =
      std::find_if(liste.begin() + static_cast<std::ptrdiff_t>(tour) + 1, liste.end(),
                   [&](const std::wstring& p) { return memePlan(p, nomPlan); });
  if (sonTour == liste.end()) return false;
  const bool suivant = sonTour - liste.begin() == static_cast<std::ptrdiff_t>(tour) + 1;
  if (!suivant && !host::heldWithinDesignCacheBudget()) return false;
  gardes.push_back({nomPlan, chemin, std::make_unique<host::DesignFilePin>(chemin)});
  return true;
}

void indexVoisins::tourTermine(const std::wstring& nomPlan) {
  // A plan finished out of order leaves `tour` unchanged but still loses its pins.
  if (tour < liste.size() && memePlan(liste[tour], nomPlan)) ++tour;
  std::erase_if(gardes, [&](const gardeTour& g) { return memePlan(g.nomPlan, nomPlan); });
}

std::shared_ptr<indexVoisins> voisin_nouvelIndex(std::vector<std::wstring> liste) {
  auto index = std::make_shared<indexVoisins>();
  index->liste = std::move(liste);
  return index;
}
