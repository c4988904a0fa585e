/*
 * Reads footprints from a drawing, each footprint being a shape and a label text that share a
 * graphic group. emprise_localiserFichier finds the drawing as the active model, as a reference
 * attached to it, or as a file opened read-only. emprise_chargerFichier starts from the texts and
 * fetches each one's shape. emprise_chercherDansZone starts from shapes that overlap a region and
 * fetches each one's text. Both use the group lookups and lireEmprise to build records, which
 * emprise_chercher then searches by upper-cased label. A fermeture guard closes a drawing on every
 * way out, but only when it was opened here.
 */
#include "engine/emprise_lecture.h"

#include <algorithm>
#include <optional>

#include "host/area_ops.h"
#include "host/curve_element.h"
#include "host/paths.h"
#include "titleblock/cart_nom_plan.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_str.h"
#include "toolbox/stb_symbologie.h"
#include "toolbox/stb_memoire.h"

namespace {

constexpr std::int32_t echec = 0x8000;

// A shape of this display priority is never a footprint shape.
constexpr std::int32_t prioriteExclue = 1;

std::vector<host::ElementId> elementsDuGroupe(std::uint32_t groupe, host::ModelRef modele) {
  std::vector<host::ElementId> ids;
  stbDgn_elementsDuGroupe(ids, groupe, modele);
  return ids;
}

// The level ids of the names in the model; a name the model lacks gives 0, which no element has.
std::vector<host::LevelId> niveaux(const std::vector<std::wstring>& noms, host::ModelRef modele) {
  std::vector<host::LevelId> ids;
  for (const std::wstring& nom : noms) ids.push_back(host::levelIdFromName(modele, nom).value_or(0));
  return ids;
}

void fermerSiOuvert(bool ouvert, host::ModelRef modele) {
  if (ouvert) stbDgn_fermerFichier(modele);  // the active model stays open
}

// Closes the drawing on every way out when it was opened here.
struct fermeture {
  // True only when the model was opened by emprise_localiserFichier and is not the active model;
  // the active model and references are never closed here.
  bool ouvert;
  host::ModelRef modele;
  fermeture(bool o, host::ModelRef m) : ouvert(o), modele(m) {}
  fermeture(const fermeture&) = delete;
  fermeture& operator=(const fermeture&) = delete;
  ~fermeture() { fermerSiOuvert(ouvert, modele); }
};

// The label a footprint record keeps: the text's content, a plan code of 11 characters without
// "." turned into its one-file plan name, upper-cased.
std::wstring libelleLu(const std::wstring& contenu) {
  std::wstring libelle = contenu;
  // A content of any other length, or one containing ".", is kept as it is; upper-casing makes the
  // label comparable with the name that emprise_chercher upper-cases.
  if (libelle.size() == 11 && libelle.find(L'.') == std::wstring::npos) cart_convertirNomPlan(libelle, contenu);
  stbStr_majuscules(libelle);
  return libelle;
}

// The record of the footprint made of a shape and a label text of group `groupe`.
veremprise lireEmprise(std::uint32_t groupe, host::ElementId forme, host::ElementId texte, host::ModelRef modele) {
  veremprise e;
  e.groupe = groupe;
  e.idForme = forme;
  e.idLibelle = texte;
  const host::ElementHandle hForme(forme, modele);
  const host::ElementHandle hTexte(texte, modele);
  // Both symbologies are kept in the record, so a footprint that is redrawn can reuse them.
  stbElem_lireSymbologie(e.symbologieForme, hForme, modele);
  stbElem_lireSymbologie(e.symbologieLibelle, hTexte, modele);
  std::wstring contenu;
  stbElem_texte(contenu, hTexte);
  e.libelle = libelleLu(contenu);
  return e;
}

}  // namespace

// The order matters: the active file comes first, then a reference of the active model, and a
// read-only open only last. Returns 0 with `modele` set, or 0x8000 with it null.
std::int32_t emprise_localiserFichier(bool& ouvert, host::ModelRef& modele, const std::wstring& chemin) {
  ouvert = false;
  modele = host::ModelRef{};
  if (chemin.empty()) return echec;  // an empty file name would match any reference
  try {
    const host::ModelRef actif = host::activeModel();
    if (actif && stbDgn_estFichierActif(chemin)) {
      modele = actif;
    } else if (actif && stbDgn_trouverReference(modele, chemin, L"", L"", actif) == 0) {
      // an attached reference of the drawing
    } else if (stbDgn_ouvrirFichier(&modele, nullptr, nullptr, chemin, L"", true) == 0) {
      // The open can hand back the active model, which must not be closed later.
      ouvert = !host::isActive(modele);
    } else {
      modele = host::ModelRef{};
    }
  } catch (...) {
    stbMemoire_relancer();
    modele = host::ModelRef{};
  }
  return modele ? 0 : echec;
}

std::int32_t emprise_chargerFichier(std::vector<veremprise>& sortie, const std::wstring& chemin,
                                    const std::vector<std::wstring>& nomsNiveaux,
                                    const std::vector<std::wstring>& libelles) {
  sortie.clear();
  bool ouvert = false;
  host::ModelRef modele;
  if (emprise_localiserFichier(ouvert, modele, chemin) != 0) return echec;
  // The guard is declared outside the try block, so the close also runs after the catch.
  const fermeture garde(ouvert, modele);
  try {
    host::ScanCriteria criteres;
    criteres.types = {host::ElementType::Text};
    criteres.levels = niveaux(nomsNiveaux, modele);
    std::vector<host::ElementId> textes;
    stbDgn_scanner(textes, criteres, modele);
    for (const host::ElementId texte : textes) {
      const host::Element* e = host::readElement(modele, texte);
      // A text outside any graphic group cannot belong to a footprint.
      if (e == nullptr || e->graphicGroup == 0) continue;
      // An empty `libelles` keeps every text.
      if (!libelles.empty()) {
        std::wstring contenu;
        stbElem_texte(contenu, host::ElementHandle(texte, modele));
        if (stbStr_indiceDansListe(libelles, contenu, false) < 0) continue;
      }
      // A text whose group holds no usable shape is skipped. The function still returns 0 when
      // nothing is found, or when an exception cut the scan short.
      const std::uint64_t forme = emprise_formeDuGroupe(e->graphicGroup, modele);
      if (forme == 0) continue;
      sortie.push_back(lireEmprise(e->graphicGroup, forme, texte, modele));
    }
  } catch (...) {
    stbMemoire_relancer();
    // What was read is kept.
  }
  return 0;
}

std::int32_t emprise_chercherDansZone(std::vector<veremprise>& sortie, host::ModelRef modele,
                                      const std::wstring& chemin, const host::ElementHandle& zone,
                                      const std::vector<std::wstring>& nomsNiveaux) {
  sortie.clear();
  try {
    const host::Element* elementZone = zone.element();
    if (elementZone == nullptr) return echec;
    const std::optional<host::CurveVector> aire = host::curveOfElement(*elementZone);
    if (!aire || !aire->isRegion()) return echec;
    bool ouvert = false;
    // A model passed in is used as it is and never closed (ouvert stays false); a null one is
    // located from `chemin`.
    if (!modele && emprise_localiserFichier(ouvert, modele, chemin) != 0) return echec;
    const fermeture garde{ouvert, modele};

    host::Range3d plage = host::elementRange(*elementZone);
    // The range is widened by one unit on each side, so shapes lying on the zone's bounding box
    // are scanned: a box (0,0,0)-(10,10,0) becomes (-1,-1,-1)-(11,11,1).
    plage.low = plage.low - host::Point3d{1.0, 1.0, 1.0};
    plage.high = plage.high + host::Point3d{1.0, 1.0, 1.0};
    host::ScanCriteria criteres;
    criteres.types = {host::ElementType::Shape};
    criteres.range = plage;
    criteres.levels = niveaux(nomsNiveaux, modele);
    std::vector<host::ElementId> formes;
    stbDgn_scanner(formes, criteres, modele);
    // Shapes of a reference are compared in the coordinates of the model that attaches it.
    const host::Transform versMaitre = host::isReference(modele) ? host::referenceToMaster(modele) : host::Transform{};
    for (const host::ElementId id : formes) {
      const host::Element* e = host::readElement(modele, id);
      if (e == nullptr || e->graphicGroup == 0) continue;
      const std::uint32_t groupe = e->graphicGroup;
      // A group already recorded is skipped, so each footprint appears once even when several of
      // its shapes cross the zone.
      if (std::any_of(sortie.begin(), sortie.end(), [groupe](const veremprise& x) { return x.groupe == groupe; }))
        continue;
      const std::optional<host::CurveVector> courbe = host::curveOfElement(host::transformed(*e, versMaitre));
      if (!courbe) continue;
      const std::optional<host::CurveVector> commune = host::areaIntersection(*aire, *courbe);
      if (!commune || commune->empty()) continue;
      // A priority-1 shape that overlaps the zone still leads to its group's footprint shape.
      const std::uint64_t forme = e->priority != prioriteExclue ? id : emprise_formeDuGroupe(groupe, modele);
      if (forme == 0) continue;
      const std::uint64_t texte = emprise_texteDuGroupe(groupe, modele);
      if (texte == 0) continue;
      sortie.push_back(lireEmprise(groupe, forme, texte, modele));
    }
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return echec;
  }
}

// The first shape in group order whose priority is not 1, or 0 when the group has none.
std::uint64_t emprise_formeDuGroupe(std::uint32_t groupe, host::ModelRef modele) {
  for (const host::ElementId id : elementsDuGroupe(groupe, modele)) {
    const host::Element* e = host::readElement(modele, id);
    if (e != nullptr && e->type == host::ElementType::Shape && e->priority != prioriteExclue) return id;
  }
  return 0;
}

// The first text in group order, whatever its priority; 0 when there is none.
std::uint64_t emprise_texteDuGroupe(std::uint32_t groupe, host::ModelRef modele) {
  for (const host::ElementId id : elementsDuGroupe(groupe, modele)) {
    const host::Element* e = host::readElement(modele, id);
    if (e != nullptr && e->type == host::ElementType::Text) return id;
  }
  return 0;
}

// A linear search that returns the first record whose label equals the upper-cased name exactly,
// or -1 when none does.
std::int32_t emprise_chercher(const std::wstring& nom, const std::vector<veremprise>& emprises) {
  std::wstring cherche = nom;
  stbStr_majuscules(cherche);
  for (std::size_t i = 0; i < emprises.size(); ++i)
    if (emprises[i].libelle == cherche) return static_cast<std::int32_t>(i);
  return -1;
}
