/*
 * Builds a per-file table of verelement rows, one for each drawn element of the file's model
 * except type 94, kept in ascending element-id order, and provides lookups and finding reports
 * over that table. element_construireTable gets the ids from element_idsTable and passes them to
 * element_construireLignes. That function reads each element and fills its row through ligneDe:
 * geometry summary, symbology and, when the file's role selects a theme, a classification from
 * niv_classerLecture. element_rechercherParId binary-searches the rows, which only works because
 * of their id order, and the reporting and status helpers all find rows through it.
 * element_collecterCellules separately pairs cells holding text or dimensions with a dimension of
 * their graphic group, and vercouples indexes those pairs by id.
 */
#include "standard/element_table.h"

#include <algorithm>
#include <unordered_map>

#include "engine/erreur.h"
#include "host/curve_element.h"
#include "standard/element_symbologie.h"
#include "standard/niv_classement.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_dgn_cellules.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_composant.h"
#include "toolbox/stb_memoire.h"

namespace {

// Returned by element_idNiveau when the level cannot be resolved; success is 0.
constexpr std::uint32_t kEchec = 0x8000;
// Error code appended by element_idNiveau, with the missing level name as complement.
constexpr std::uint32_t codeNiveauAbsent = 1006;
constexpr int kCellule = 2;
constexpr int kCotation = 33;

// Standard version and theme mask of a file's classification; theme 0: not classified.
struct Classification {
  std::uint32_t version = 0;
  std::uint32_t theme = 0;
};

// Maps the file role to the (version, theme) pair given to niv_classerLecture: version 1 selects
// its one-file tables, version 2 its three-file tables. Example: roleAutres gives {2, 6144}, so
// rows are looked up in the 6144 section. Any unlisted role gives theme 0, and ligneDe then skips
// classification.
Classification classificationDe(std::uint32_t role) {
  switch (role) {
    case rolePlanUnique: return {1, 62};
    case roleElectricite: return {2, 62};
    case roleAutres: return {2, 6144};
    default: return {};
  }
}

// Fills a fresh row in place.
void ligneDe(verelement& v, host::ElementId id, const host::Element& e, host::ModelRef modele, stbNomsSymbologie& noms,
             const Classification& classification) {
  v.idElement = id;
  v.groupe = e.graphicGroup;
  // Curves get a length converted to master units and their end points; if getStartEnd fails,
  // debut and fin keep the values the fresh row had.
  if (host::isCurveType(e.type)) {
    if (const auto courbe = host::curveOfElement(e)) {
      v.longueur = host::uorToMaster(modele, courbe->length());
      host::Point3d debut, fin;
      if (courbe->getStartEnd(debut, fin)) {
        v.debut = debut;
        v.fin = fin;
      }
    }
  } else if (e.type == 7 || e.type == 17) {
    // Text nodes (7) and texts (17) give their origin; cells (2) and type 35 give theirs through
    // the cell reader. Other types leave origine untouched.
    stbElem_lireTexteElement(&v.origine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, e);
  } else if (e.type == kCellule || e.type == 35) {
    stbElem_lireCelluleElement(&v.origine, nullptr, nullptr, nullptr, e);
  }
  // The centre is the XY midpoint of the model's range, with z forced to 0. Example: low (0, 0)
  // and high (10, 4) give (5, 2, 0).
  const host::Range3d etendue = host::elementRangeOf(modele, id);
  v.centre = {(etendue.low.x + etendue.high.x) * 0.5, (etendue.low.y + etendue.high.y) * 0.5, 0.0};
  // Symbology must be read before classifying, because niv_lectureDe builds the classifier input
  // from v.symbologie rather than from the element.
  element_lireSymbologie(v.symbologie, e, noms);
  // The classifier reads the level, colour, weight and line style that the symbology holds.
  if (classification.theme != 0)
    niv_classerLecture(&v.classement, niv_lectureDe(v.symbologie, v.idElement), classification.version,
                       classification.theme);
}

// Whether the cell holds a text or a dimension at any depth (walked without recursion: cells may
// nest deep).
bool contientTexteOuCotation(const host::Element& cellule) {
  // Only descendants are tested, never the cell itself. The pointers stay valid because no
  // children vector is changed during the walk.
  std::vector<const host::Element*> pile;
  for (const host::Element& c : cellule.children) pile.push_back(&c);
  while (!pile.empty()) {
    const host::Element* e = pile.back();
    pile.pop_back();
    // Types 17 and 33 count; a text node (7) alone does not make the cell qualify.
    if (e->type == 17 || e->type == kCotation) return true;
    for (const host::Element& c : e->children) pile.push_back(&c);
  }
  return false;
}

// Every finding carries the row's symbology type as extra value and a null position; only the
// object label differs between callers.
void signaler(std::vector<vererreur>& erreurs, const verfichier& fichier, const verelement& e, std::uint32_t code,
              const std::wstring& objet, const std::wstring& complement) {
  erreur_ajouter(erreurs, fichier.chemin, e.idElement, static_cast<std::uint32_t>(e.symbologie.type), code, nullptr,
                 objet, complement);
}

}  // namespace

// The table is emptied before the model check, so a file without a model ends with an empty table
// rather than a stale one.
void element_construireTable(verfichier& fichier) {
  std::vector<verelement>().swap(fichier.elements);
  if (!fichier.modele) return;
  element_construireLignes(fichier, element_idsTable(fichier.modele));
}

std::vector<host::ElementId> element_idsTable(host::ModelRef modele) {
  host::ScanCriteria criteres;
  // Same criteria as emprise_decouperPlan's scan: drawn elements only, type 94 excluded.
  criteres.drawnOnly = true;
  criteres.excludedTypes = {94};
  std::vector<host::ElementId> ids;
  stbDgn_scanner(ids, criteres, modele);
  // The rows made in id order (the ids are distinct), rather than sorted once made.
  std::sort(ids.begin(), ids.end());
  return ids;
}

void element_construireLignes(verfichier& fichier, const std::vector<host::ElementId>& ids) {
  // Swapping with an empty vector releases capacity as well as rows. element_construireTable's
  // table then comes from this rebuild.
  std::vector<verelement>().swap(fichier.elements);
  if (!fichier.modele) return;
  const Classification classification = classificationDe(fichier.role);
  fichier.elements.reserve(ids.size());
  // Level and line-style names looked up once per level and style, not per element.
  stbNomsSymbologie noms(fichier.modele);
  for (const host::ElementId id : ids) {
    const host::Element* e = host::readElement(fichier.modele, id);
    // An id the model no longer reads is skipped, so the table can be shorter than ids.
    if (!e) continue;
    // The row is made where it stays, not moved there; a row left half made does not stay.
    verelement& v = fichier.elements.emplace_back();
    // If a row throws while being filled, only that row is removed and the exception propagates.
    // Rows already made remain, still in id order.
    try {
      ligneDe(v, id, *e, fichier.modele, noms, classification);
    } catch (...) {
      fichier.elements.pop_back();
      throw;
    }
  }
}

// Precondition: table sorted by idElement. lower_bound gives the first row whose id is not
// smaller. A mismatch or the end means absence, reported as -1.
std::int32_t element_rechercherParId(const std::vector<verelement>& table, std::uint64_t idElement) {
  const auto it = std::lower_bound(table.begin(), table.end(), idElement,
                                   [](const verelement& e, std::uint64_t id) { return e.idElement < id; });
  if (it == table.end() || it->idElement != idElement) return -1;
  return static_cast<std::int32_t>(it - table.begin());
}

std::uint32_t element_idNiveau(std::vector<vererreur>& erreurs, const std::wstring& cheminFichier,
                               host::ModelRef modele, const std::wstring& nomNiveau) {
  // If the lookup throws, stbMemoire_relancer handles it. If control returns, id is still empty
  // and the level is reported missing.
  std::optional<host::LevelId> id;
  try {
    id = host::levelIdFromName(modele, nomNiveau);
  } catch (...) {
    stbMemoire_relancer();
  }
  // Success needs both a resolved id and a non-zero one; an id of 0 is reported like a missing
  // name.
  if (id && *id != 0) return 0;
  erreur_ajouter(erreurs, cheminFichier, 0, 0, codeNiveauAbsent, nullptr, L"", nomNiveau);
  return kEchec;
}

// emplace keeps the first index for a repeated id, so indice returns the first matching pair. Id 0
// is never indexed, so it can never be found.
vercouples::vercouples(std::vector<vercouple> couples) : liste_(std::move(couples)) {
  for (std::size_t i = 0; i < liste_.size(); ++i) {
    const auto indice = static_cast<std::int32_t>(i);
    if (liste_[i].idCellule != 0) cellules_.emplace(liste_[i].idCellule, indice);
    if (liste_[i].idCotation != 0) cotations_.emplace(liste_[i].idCotation, indice);
  }
}

// The flag selects which of the two indexes is searched; the same id can be found as a cell in one
// and a dimension in the other.
std::int32_t vercouples::indice(std::uint64_t id, bool cellule) const {
  const auto& index = cellule ? cellules_ : cotations_;
  const auto it = index.find(id);
  return it == index.end() ? -1 : it->second;
}

vercouples element_collecterCellules(host::ModelRef modele) {
  std::vector<vercouple> couples;
  // An invalid model yields an empty list, converted implicitly to an empty vercouples.
  if (!stbDgn_modeleValide(modele)) return couples;

  // The first drawn dimension of each graphic group, in file order: one scan of the model serves
  // every cell.
  std::unordered_map<std::uint32_t, std::uint64_t> cotations;
  // The dimension scan is deferred until the first qualifying cell, and done at most once. A model
  // whose cells hold no text or dimension is never scanned for dimensions.
  bool cotationsLues = false;
  // The list is held here: a writable model's list has no other owner.
  const auto cellules = stbDgn_cellules(modele);
  // Each rank returned by nommees indexes the cell list held here.
  for (const std::uint32_t rang : cellules->nommees(L"")) {
    const stbCellule& cellule = (*cellules)[rang];
    const host::ElementId id = cellule.id;
    const host::Element* e = cellule.element;
    if (!contientTexteOuCotation(*e)) continue;
    if (!cotationsLues) {
      host::ScanCriteria criteres;
      criteres.drawnOnly = true;
      criteres.types = {kCotation};
      std::vector<host::ElementId> ids;
      stbDgn_scanner(ids, criteres, modele);
      for (const host::ElementId idCotation : ids) {
        const host::Element* d = host::readElement(modele, idCotation);
        // emplace keeps the first dimension met for each group in scan order; later ones of the
        // same group are ignored, and unreadable ids are skipped.
        if (d) cotations.emplace(d->graphicGroup, idCotation);
      }
      cotationsLues = true;
    }
    const auto it = cotations.find(e->graphicGroup);
    // A cell whose group has no dimension is still listed, with 0 as dimension id.
    couples.push_back({id, it == cotations.end() ? 0 : it->second});
  }
  return couples;
}

std::int32_t element_indiceCouple(std::uint64_t idElement, std::int32_t type, const vercouples& couples) {
  // Id 0 and any type other than 2 or 33 are rejected before the index lookup.
  if (idElement == 0 || (type != kCellule && type != kCotation)) return -1;
  return couples.indice(idElement, type == kCellule);
}

void element_signaler(std::vector<vererreur>& erreurs, const verfichier& fichier, const verelement& e,
                      std::uint32_t code, const std::wstring& complement) {
  // The row's category label becomes the finding's object.
  signaler(erreurs, fichier, e, code, e.categorie, complement);
}

void element_signalerParId(std::vector<vererreur>& erreurs, const verfichier& fichier, std::uint64_t idElement,
                           std::uint32_t code, const std::wstring& complement) {
  const std::int32_t i = element_rechercherParId(fichier.elements, idElement);
  if (i >= 0) element_signaler(erreurs, fichier, fichier.elements[static_cast<std::size_t>(i)], code, complement);
}

bool element_estExamine(const verfichier& fichier, std::uint64_t idElement) {
  const std::int32_t i = element_rechercherParId(fichier.elements, idElement);
  if (i < 0) return false;
  const std::uint32_t etat = fichier.elements[static_cast<std::size_t>(i)].etatControle;
  // States 2 and 3 are examined; any other status, like an absent row, gives false.
  return etat == 2 || etat == 3;
}

bool element_signalerReseau(std::vector<vererreur>& erreurs, const verfichier& fichier, std::uint64_t idElement,
                            std::uint32_t code, const std::wstring& complement) {
  const std::int32_t i = element_rechercherParId(fichier.elements, idElement);
  if (i < 0) return false;
  // Unlike element_signaler, the object is left empty; the boolean tells the caller whether a
  // finding was added.
  signaler(erreurs, fichier, fichier.elements[static_cast<std::size_t>(i)], code, std::wstring(), complement);
  return true;
}
