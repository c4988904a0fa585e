#include "networks/index_voisins.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/dossier_temp.h"
#include "host/paths.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_str.h"

namespace {

bool memePlan(const std::wstring& a, const std::wstring& b) { return stbStr_comparer(a, b, false) == 0; }

// The models are closed (never the active one) and the copies deleted from Temp.
void fermer(entreeVoisin& e) {
  for (host::ModelRef m : {e.fichier, e.copie})
    if (m && !host::isActive(m)) stbDgn_fermerFichier(m);
  e.fichier = {};
  e.copie = {};
  dossier_supprimerDeTemp(e.copies);
}

bool ouvert(host::ModelRef m) { return !m || host::isValid(m); }

}  // namespace

std::optional<estampilleVoisin> voisin_estampille(const std::wstring& chemin) {
  struct stat st {};
  const boost::filesystem::path p = host::paths::resolve(chemin);
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  estampilleVoisin s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.taille = static_cast<std::uint64_t>(st.st_size);
  s.modifie = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  s.change = st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec;
  return s;
}

indexVoisins::~indexVoisins() {
  for (entreeVoisin& e : entrees) fermer(e);
}

entreeVoisin* indexVoisins::trouver(const std::wstring& chemin) {
  const auto e = std::find_if(entrees.begin(), entrees.end(), [&](const entreeVoisin& x) { return x.chemin == chemin; });
  if (e == entrees.end()) return nullptr;
  const std::optional<estampilleVoisin> maintenant = voisin_estampille(chemin);
  if (e->estampille && maintenant && *e->estampille == *maintenant && ouvert(e->fichier) && ouvert(e->copie))
    return &*e;
  fermer(*e);
  entrees.erase(e);
  return nullptr;
}

entreeVoisin& indexVoisins::ajouter(const std::wstring& nomPlan, const std::wstring& chemin) {
  entreeVoisin e;
  e.nomPlan = nomPlan;
  e.chemin = chemin;
  e.estampille = voisin_estampille(chemin);
  entrees.push_back(std::move(e));
  return entrees.back();
}

void indexVoisins::demander(const std::wstring& nomPlan, const std::vector<std::wstring>& voisins) {
  const auto aDemande = [&](const std::wstring& nom) {
    return std::any_of(demandes.begin(), demandes.end(), [&](const demandeVoisins& d) { return memePlan(d.nomPlan, nom); });
  };
  std::erase_if(entrees, [&](entreeVoisin& e) {
    const auto sienne =
        std::find_if(demandes.begin(), demandes.end(), [&](const demandeVoisins& d) { return memePlan(d.nomPlan, e.nomPlan); });
    if (sienne == demandes.end() || !std::all_of(sienne->voisins.begin(), sienne->voisins.end(), aDemande)) return false;
    fermer(e);
    return true;
  });
  demandes.push_back({nomPlan, voisins});
}

std::shared_ptr<indexVoisins> voisin_nouvelIndex() { return std::make_shared<indexVoisins>(); }
