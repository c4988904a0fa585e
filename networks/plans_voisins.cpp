// The neighbouring plans of the cable topology: their network files opened, in their own
// declared coordinate system.
#include <algorithm>

#include "engine/dossier_temp.h"
#include "engine/emprise_lecture.h"
#include "engine/plan_fichier.h"
#include "host/element_handle.h"
#include "host/model_extract.h"
#include "host/paths.h"
#include "networks/index_voisins.h"
#include "networks/reseau_voisins.h"
#include "networks/topologie_cables.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem_creation.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_proj.h"
#include "toolbox/stb_str.h"

namespace {

constexpr std::int32_t kEchec = 0x8000;
constexpr double kZone = 10.0;       // UORs around the plan's footprint
constexpr double kTolerance = 1.0;   // chord tolerance of the zone

// The footprints near the plan's own, read from the footprint drawing; the drawing is closed
// again when it was opened here.
std::vector<veremprise> empreintesVoisines(const verplaninfo& plan, const vercontexte& contexte) {
  std::vector<veremprise> trouvees;
  bool ouvert = false;
  host::ModelRef emprises;
  if (emprise_localiserFichier(ouvert, emprises, contexte.fichierEmprises) != 0) return trouvees;
  const host::ElementHandle forme(plan.emprise.idForme, emprises);
  host::ElementHandle zone;
  if (forme.isValid() && stbElem_zoneTampon(zone, forme, kZone, kTolerance, emprises) == 0)
    emprise_chercherDansZone(trouvees, emprises, L"", zone, {});
  if (ouvert && !host::isActive(emprises)) stbDgn_fermerFichier(emprises);
  return trouvees;
}

bool dejaPris(const std::vector<std::wstring>& pris, const std::wstring& nom) {
  return std::any_of(pris.begin(), pris.end(), [&](const std::wstring& p) { return stbStr_comparer(p, nom, false) == 0; });
}

// Whether the neighbour's file, carrying `systeme`, is searched as it is: it carries the declared
// system, or none while it declares the plan's own projection (the neighbour search takes a file
// without system as drawn in the plan's).
bool telQuel(const std::wstring& systeme, const verplaninfo& voisin, const verplaninfo& plan) {
  return systeme == voisin.projection.cleSysteme ||
         (systeme.empty() && voisin.projection.cleSysteme == plan.projection.cleSysteme);
}

// The neighbour's network file opened read-only, with the system it carries; null when it cannot
// be opened.
host::ModelRef ouvrirFichier(std::wstring& systeme, const std::wstring& chemin) {
  host::ModelRef modele;
  if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, chemin, L"", true) != 0) return {};
  stbProj_nomSysteme(systeme, modele, L"");
  return modele;
}

// A copy of the neighbour's file in a new file of Temp (never one it held, nor through a Temp
// that is a link), given its declared projection; its path added to `copies` (with the folder
// made for it). The copy keeps the source's mode bits: a read-only neighbour would give a copy
// that cannot be opened for writing. Null when it cannot be opened; `copieImpossible` when it
// could not be written (told in the message list).
host::ModelRef copierVoisin(bool& copieImpossible, std::vector<std::wstring>& copies, const std::wstring& chemin,
                            const verplaninfo& voisin, const vercontexte& contexte) {
  std::wstring copie;
  if (dossier_copierDansTemp(copies, copie, chemin, contexte.repTemp) != 0) {
    dossier_signalerEcritureImpossible(copie);
    copieImpossible = true;
    return {};
  }
  host::ModelRef modeleCopie;
  if (stbFichier_attributsNormaux(copie) != 0 ||
      stbDgn_ouvrirFichier(&modeleCopie, nullptr, nullptr, copie, L"", false) != 0)
    return {};
  stbProj_affecterSysteme(voisin.projection, modeleCopie, L"");
  return modeleCopie;
}

// The neighbour's network file (`chemin`) in its declared system: the file itself when it is
// searched as it is (telQuel), else its copy in Temp. Null when neither can be opened.
host::ModelRef ouvrirVoisin(bool& copieImpossible, std::vector<std::wstring>& copies, const std::wstring& chemin,
                            const verplaninfo& voisin, const verplaninfo& plan, const vercontexte& contexte) {
  std::wstring systeme;
  const host::ModelRef modele = ouvrirFichier(systeme, chemin);
  if (!modele) return {};
  if (telQuel(systeme, voisin, plan)) return modele;
  if (!host::isActive(modele)) stbDgn_fermerFichier(modele);
  return copierVoisin(copieImpossible, copies, chemin, voisin, contexte);
}

// What the index keeps of an open network model: its extract for plans of `theme`
// (res_filtreVoisin).
host::ModelRef extraitPour(host::ModelRef modele, std::uint32_t theme) {
  return host::openExtract(modele, res_filtreVoisin(modele, theme));
}

// A neighbour model the index is done with: closed (never the active one) and its file let go by
// the host.
void lacher(host::ModelRef modele) {
  const std::wstring fichier = host::fileName(modele);
  if (!host::isActive(modele)) stbDgn_fermerFichier(modele);
  host::releaseLoadedDesignFile(fichier);
}

// The extract of an open neighbour model, the model itself let go. Null when the model is.
host::ModelRef extraire(host::ModelRef modele, std::uint32_t theme) {
  if (!modele) return {};
  const host::ModelRef extrait = extraitPour(modele, theme);
  lacher(modele);
  return extrait;
}

// The same through the request's index: the entry's extract of the file or of its copy when it
// holds the one the plan needs, else made now from the file opened or the copy written, and kept
// in the entry. The file's extract is kept when it is searched as it is; else only its system is,
// the copy's extract being what is searched. An entry made for plans of another theme is not
// used: the neighbour is then opened as without the index (its copy added to `copies`).
host::ModelRef voisinIndexe(bool& copieImpossible, std::vector<std::wstring>& copies, indexVoisins& index,
                            const std::wstring& chemin, const verplaninfo& voisin, const verplaninfo& plan,
                            const vercontexte& contexte) {
  entreeVoisin* entree = index.trouver(chemin);
  if (entree && entree->theme != plan.masqueTheme)
    return ouvrirVoisin(copieImpossible, copies, chemin, voisin, plan, contexte);
  if (!entree) {
    entree = &index.ajouter(voisin.nomPlan, chemin);
    entree->theme = plan.masqueTheme;
    std::wstring systeme;
    const host::ModelRef modele = ouvrirFichier(systeme, chemin);
    if (!modele) {
      index.entrees.pop_back();  // asked again next time, as a file that did not open
      return {};
    }
    entree->systemeFichier = systeme;
    if (telQuel(systeme, voisin, plan)) return entree->fichier = extraire(modele, plan.masqueTheme);
    lacher(modele);
  }
  if (telQuel(entree->systemeFichier, voisin, plan)) {
    if (!entree->fichier) entree->fichier = extraire(ouvrirFichier(entree->systemeFichier, chemin), plan.masqueTheme);
    return entree->fichier;
  }
  if (!entree->copie)
    entree->copie =
        extraire(copierVoisin(copieImpossible, entree->copies, chemin, voisin, contexte), plan.masqueTheme);
  return entree->copie;
}

// The plan's own network file, open for its verification, left in the index as the extract a
// bordering plan of the request still to come would make of it (the file as it is), so that
// such a plan does not read it again. Nothing when no neighbour is still to come, when the index
// already holds that file, or when it is the active file (searched as the host holds it then).
void offrirAuxVoisins(indexVoisins& index, const std::vector<std::wstring>& voisins, const verplaninfo& plan,
                      const vercontexte& contexte) {
  if (!plan.modeleTheme || !index.attendu(voisins)) return;
  const auto soi = std::find_if(contexte.planInfos.begin(), contexte.planInfos.end(), [&](const verplaninfo& p) {
    return stbStr_comparer(p.nomPlan, plan.nomPlan, false) == 0;
  });
  if (soi == contexte.planInfos.end()) return;
  std::wstring chemin;
  plan_fichierTheme(chemin, themeEL2, *soi);
  if (chemin.empty() || stbDgn_estFichierActif(chemin) || index.trouver(chemin) ||
      host::paths::resolve(chemin) != host::paths::resolve(host::fileName(plan.modeleTheme)))
    return;
  // Only while the file on disk is still the one read for this verification: an entry is known by
  // the file as it stands when made, and a file saved since would be served as it was read.
  const std::optional<host::paths::FileStamp> lu = host::loadedDesignFileStamp(chemin);
  if (!lu || lu != host::paths::stampOf(host::paths::resolve(chemin))) return;
  entreeVoisin& entree = index.ajouter(soi->nomPlan, chemin);
  entree.theme = plan.masqueTheme;
  stbProj_nomSysteme(entree.systemeFichier, plan.modeleTheme, L"");
  entree.fichier = extraitPour(plan.modeleTheme, plan.masqueTheme);
}
}  // namespace

std::int32_t cable_ouvrirPlansVoisins(std::vector<host::ModelRef>& voisins, std::vector<std::wstring>& copies,
                                      const verplaninfo& plan, const vercontexte& contexte) {
  voisins.clear();
  std::vector<const verplaninfo*> trouves;
  std::vector<std::wstring> pris{plan.nomPlan};
  if (plan.emprise.idForme != 0) {
    for (const veremprise& trouvee : empreintesVoisines(plan, contexte)) {
      const auto voisin = std::find_if(contexte.planInfos.begin(), contexte.planInfos.end(), [&](const verplaninfo& p) {
        return stbStr_comparer(p.libelleEmprise, trouvee.libelle, false) == 0;
      });
      if (voisin == contexte.planInfos.end() || dejaPris(pris, voisin->nomPlan)) continue;
      pris.push_back(voisin->nomPlan);
      trouves.push_back(&*voisin);
    }
  }
  if (contexte.voisins) {
    const std::vector<std::wstring> bordants(pris.begin() + 1, pris.end());
    contexte.voisins->demander(plan.nomPlan, bordants);
    offrirAuxVoisins(*contexte.voisins, bordants, plan, contexte);
  }

  bool copieImpossible = false;
  for (const verplaninfo* voisin : trouves) {
    std::wstring chemin;
    plan_fichierTheme(chemin, themeEL2, *voisin);
    if (chemin.empty() || !stbFichier_existe(chemin)) continue;
    // The active file is searched as the host holds it now: never kept from plan to plan.
    const host::ModelRef modele =
        contexte.voisins && !stbDgn_estFichierActif(chemin)
            ? voisinIndexe(copieImpossible, copies, *contexte.voisins, chemin, *voisin, plan, contexte)
            : ouvrirVoisin(copieImpossible, copies, chemin, *voisin, plan, contexte);
    if (modele) voisins.push_back(modele);
  }
  return copieImpossible ? kEchec : 0;
}

bool cable_voisinIndexe(const vercontexte& contexte, host::ModelRef modele) {
  return contexte.voisins && std::any_of(contexte.voisins->entrees.begin(), contexte.voisins->entrees.end(),
                                         [&](const entreeVoisin& e) { return e.fichier == modele || e.copie == modele; });
}
