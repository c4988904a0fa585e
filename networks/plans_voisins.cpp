// The neighbouring plans of the cable topology: their network files opened, each read in its own
// declared coordinate system.
#include <algorithm>

#include "engine/emprise_lecture.h"
#include "engine/plan_fichier.h"
#include "engine/projection.h"
#include "host/element_handle.h"
#include "host/model_extract.h"
#include "host/paths.h"
#include "networks/index_voisins.h"
#include "networks/reseau_voisins.h"
#include "networks/topologie_cables.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem_creation.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_msg.h"
#include "toolbox/stb_proj.h"
#include "toolbox/stb_str.h"

namespace {

constexpr std::int32_t kEchec = 0x8000;
constexpr double kZone = 10.0;       // UORs around the plan's footprint
constexpr double kTolerance = 1.0;   // chord tolerance of the zone

// The footprints near the plan's own (none without its footprint shape), read from the footprint
// drawing, with the coordinate-system key the drawing carries; the drawing is closed again when
// it was opened here. False when there is no footprint drawing to read.
bool empreintesVoisines(std::vector<veremprise>& trouvees, std::wstring& systeme, const verplaninfo& plan,
                        const vercontexte& contexte) {
  bool ouvert = false;
  host::ModelRef emprises;
  if (emprise_localiserFichier(ouvert, emprises, contexte.fichierEmprises) != 0) return false;
  stbProj_cleSysteme(systeme, emprises, L"");
  const host::ElementHandle forme(plan.emprise.idForme, emprises);
  host::ElementHandle zone;
  if (plan.emprise.idForme != 0 && forme.isValid() && stbElem_zoneTampon(zone, forme, kZone, kTolerance, emprises) == 0)
    emprise_chercherDansZone(trouvees, emprises, L"", zone, {});
  if (ouvert && !host::isActive(emprises)) stbDgn_fermerFichier(emprises);
  return true;
}

bool dejaPris(const std::vector<std::wstring>& pris, const std::wstring& nom) {
  return std::any_of(pris.begin(), pris.end(), [&](const std::wstring& p) { return stbStr_comparer(p, nom, false) == 0; });
}

// Whether the neighbour's file, carrying the key `systeme`, is searched as it is: it carries the
// declared system, or none while it declares the plan's own projection (the neighbour search takes
// a file without system as drawn in the plan's), or it declares no projection the table knows
// (no system to read it in then).
bool telQuel(const std::wstring& systeme, const verplaninfo& voisin, const verplaninfo& plan) {
  const std::wstring& declare = voisin.projection.cleSysteme;
  return declare.empty() || systeme == declare || (systeme.empty() && declare == plan.projection.cleSysteme);
}

// The neighbour's network file opened read-only, with the coordinate-system key it carries (read
// as a key: the host may be unable to make its system); null when it cannot be opened.
host::ModelRef ouvrirFichier(std::wstring& systeme, const std::wstring& chemin) {
  host::ModelRef modele;
  if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, chemin, L"", true) != 0) return {};
  stbProj_cleSysteme(systeme, modele, L"");
  return modele;
}

// The open neighbour model read in its declared projection: an extract of what the neighbour search
// can accept of it for plans of `theme` (res_filtreVoisin), carrying the declared projection's key
// in place of its file's. Made in memory: nothing is written, in Temp or anywhere.
host::ModelRef extraitDeclare(host::ModelRef modele, const verplaninfo& voisin, std::uint32_t theme) {
  return host::openExtract(modele, res_filtreVoisin(modele, theme), voisin.projection.cleSysteme);
}

// The neighbour's network file (`chemin`) in its declared system: the file itself when it is
// searched as it is (telQuel), else its extract in that system (extraitDeclare), the file closed
// again. Null when it cannot be opened.
host::ModelRef ouvrirVoisin(const std::wstring& chemin, const verplaninfo& voisin, const verplaninfo& plan) {
  std::wstring systeme;
  const host::ModelRef modele = ouvrirFichier(systeme, chemin);
  if (!modele || telQuel(systeme, voisin, plan)) return modele;
  const host::ModelRef extrait = extraitDeclare(modele, voisin, plan.masqueTheme);
  if (!host::isActive(modele)) stbDgn_fermerFichier(modele);
  return extrait;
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

// The extract the plan needs of an open neighbour model, kept in the index's entry: of the file as
// it is when it is searched so (telQuel), else of the file read in its declared projection; the
// model itself let go, its file kept loaded for the neighbour's own turn when the index keeps it.
// Null when the model is.
host::ModelRef garderExtrait(indexVoisins& index, entreeVoisin& entree, host::ModelRef modele,
                             const verplaninfo& voisin, const verplaninfo& plan) {
  if (!modele) return {};
  const bool commeIl = telQuel(entree.systemeFichier, voisin, plan);
  host::ModelRef& extrait = commeIl ? entree.fichier : entree.declare;
  extrait = commeIl ? extraitPour(modele, plan.masqueTheme) : extraitDeclare(modele, voisin, plan.masqueTheme);
  index.garderPourSonTour(voisin.nomPlan, entree.chemin);
  lacher(modele);
  return extrait;
}

// The same through the request's index: the entry's extract when it holds the one the plan needs
// (of the file as it is, or read in the declared projection), else made now from the file opened
// and kept in the entry. An entry made for plans of another theme is not used: the neighbour is
// then opened as without the index.
host::ModelRef voisinIndexe(indexVoisins& index, const std::wstring& chemin, const verplaninfo& voisin,
                            const verplaninfo& plan) {
  entreeVoisin* entree = index.trouver(chemin);
  if (entree && entree->theme != plan.masqueTheme) return ouvrirVoisin(chemin, voisin, plan);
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
    return garderExtrait(index, *entree, modele, voisin, plan);
  }
  const host::ModelRef gardee = telQuel(entree->systemeFichier, voisin, plan) ? entree->fichier : entree->declare;
  if (gardee) return gardee;
  std::wstring systeme;
  return garderExtrait(index, *entree, ouvrirFichier(systeme, chemin), voisin, plan);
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
  stbProj_cleSysteme(entree.systemeFichier, plan.modeleTheme, L"");
  entree.fichier = extraitPour(plan.modeleTheme, plan.masqueTheme);
}

}  // namespace

std::int32_t cable_ouvrirPlansVoisins(std::vector<host::ModelRef>& voisins, const verplaninfo& plan,
                                      const vercontexte& contexte) {
  voisins.clear();
  std::vector<veremprise> autour;
  std::wstring systemeEmprises;
  const bool dessin = empreintesVoisines(autour, systemeEmprises, plan, contexte);
  // A drawing that does not carry the folder's system misses the footprints that could not be
  // brought into it (emprise_mettreAJour): which plans border this one is not known.
  const std::wstring& systemeDossier = contexte.projectionDossier.cleSysteme;
  if (dessin && !systemeDossier.empty() && systemeEmprises != systemeDossier) {
    projection_signalerConversionImpossible(plan.nomPlan);
    return kEchec;
  }

  std::vector<const verplaninfo*> trouves;
  std::vector<std::wstring> pris{plan.nomPlan};
  for (const veremprise& trouvee : autour) {
    const auto voisin = std::find_if(contexte.planInfos.begin(), contexte.planInfos.end(), [&](const verplaninfo& p) {
      return stbStr_comparer(p.libelleEmprise, trouvee.libelle, false) == 0;
    });
    // A footprint that names no plan of the folder is a plan's set aside at its opening (its
    // files clash): not verified, its network is not known either.
    if (voisin == contexte.planInfos.end()) {
      stbMsg_afficher(4, L"", stbStr_toString(L"Le plan %s n'est pas v\u00e9rifi\u00e9 : son voisin %s ne l'est pas.",
                                              plan.nomPlan, trouvee.libelle));
      return kEchec;
    }
    if (dejaPris(pris, voisin->nomPlan)) continue;
    pris.push_back(voisin->nomPlan);
    trouves.push_back(&*voisin);
  }
  if (contexte.voisins) {
    const std::vector<std::wstring> bordants(pris.begin() + 1, pris.end());
    contexte.voisins->demander(plan.nomPlan, bordants);
    offrirAuxVoisins(*contexte.voisins, bordants, plan, contexte);
  }

  for (const verplaninfo* voisin : trouves) {
    std::wstring chemin;
    plan_fichierTheme(chemin, themeEL2, *voisin);
    if (chemin.empty() || !stbFichier_existe(chemin)) continue;
    // The active file is searched as the host holds it now: never kept from plan to plan.
    const host::ModelRef modele = contexte.voisins && !stbDgn_estFichierActif(chemin)
                                      ? voisinIndexe(*contexte.voisins, chemin, *voisin, plan)
                                      : ouvrirVoisin(chemin, *voisin, plan);
    if (modele) voisins.push_back(modele);
  }
  return 0;
}

bool cable_voisinIndexe(const vercontexte& contexte, host::ModelRef modele) {
  return contexte.voisins && std::any_of(contexte.voisins->entrees.begin(), contexte.voisins->entrees.end(),
                                         [&](const entreeVoisin& e) { return e.fichier == modele || e.declare == modele; });
}
