/*
 * Collects the PTR cells of a plan's theme model that lie outside its insets, and answers point
 * searches around a PTR. For each cell, collecter stores the origin in master units and reads the
 * altitude and number texts of its graphic group. It then runs searches around the origin, kept in
 * UORs: the nearest accessory cell, the underlying network line and its classification, a
 * protection line and a protection area. A recherchesPTR is built once per collection, so the
 * level lookups are shared by every cell, while the public single-point functions each build their
 * own. The records are stable-sorted by graphic group and only then paired, because a pair is
 * stored as an index into the final order. ptr_collecterCellules serves the records through a
 * thread-local stbRetenus keyed by the model and a CleCellules.
 */
#include "networks/ptr_cellules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/encart.h"
#include "host/curve_element.h"
#include "host/geometry.h"
#include "networks/niveaux_protection.h"
#include "networks/ptr_cellules_table.h"
#include "networks/ptr_grille.h"
#include "networks/recherches_reseau.h"
#include "standard/niv_classement.h"
#include "standard/niv_masque.h"
#include "standard/niv_reseaux.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_dgn_cellules.h"
#include "toolbox/stb_dgn_retenus.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_geom.h"
#include "toolbox/stb_str.h"

using host::ElementType;
using host::Point3d;

namespace {

constexpr std::int32_t kEchec = 0x8000;
constexpr double kToleranceDefaut = 0.002;  // master units
constexpr double kToleranceZone = 1.0;      // UORs: chord of the stroked area and its inside test
constexpr std::size_t kPointsZone = 4;

// A missing level gives 0, which the constructor treats as no level and leaves out of the
// accessory list.
std::uint64_t niveauDe(host::ModelRef modele, std::wstring_view nom) {
  const auto id = host::levelIdFromName(modele, std::wstring(nom));
  return id ? *id : 0;
}

// What the searches around each PTR need of the plan, looked up once per call.
struct recherchesPTR {
  double distance = 0.0;  // 0.002 master units in UORs
  // Accessory levels of the plan's standard with the cell name each admits (empty: any).
  std::vector<std::pair<std::uint64_t, std::wstring_view>> accessoires;
  // 0 when the model has no level of the protection symbology's name.
  std::uint64_t niveauProtection = 0;
  // The line-class levels of the protections network; zoneProtection scans these.
  host::LevelMask zones;

  // Only entries of the table for this plan kind whose level exists in the model are kept, in
  // table order, so an unknown plan kind leaves the list empty.
  explicit recherchesPTR(const verplaninfo& plan) : distance(host::masterToUor(plan.modeleTheme, ptr_distanceRecherche)) {
    for (const ptr_celluleAccessoire& a : ptr_cellulesAccessoires) {
      if (a.typePlan != plan.type) continue;
      if (const std::uint64_t id = niveauDe(plan.modeleTheme, a.niveau); id != 0) accessoires.emplace_back(id, a.cellule);
    }
    versymbologie protection;
    niv_symbologieProtection(protection, plan);
    niveauProtection = niveauDe(plan.modeleTheme, protection.nomNiveau);
    zones = niv_masqueAffichage(nr_Protections, er_Tous, cn_Lignes, 0, plan);
  }
};

// The elements passing the criteria whose range meets the point's grown by `distance` (UORs).
std::vector<host::ElementId> scannerAutour(host::ScanCriteria& criteres, const Point3d& point, double distance,
                                           const verplaninfo& plan) {
  host::Range3d plage;
  // The caller's criteria keep this range afterwards. With distance 0 the range is the point
  // itself, so only elements whose range holds the point are returned.
  criteres.range = stbGeom_plageAutourPoint(plage, point, distance);
  std::vector<host::ElementId> ids;
  stbDgn_scanner(ids, criteres, plan.modeleTheme);
  return ids;
}

// The name must match exactly, case included, unless the entry admits any name.
bool estAccessoire(const recherchesPTR& r, std::uint64_t niveau, const std::wstring& nom) {
  return std::any_of(r.accessoires.begin(), r.accessoires.end(), [&](const auto& a) {
    return a.first == niveau && (a.second.empty() || a.second == nom);
  });
}

std::uint64_t accessoireProche(const Point3d& point, const verplaninfo& plan, const recherchesPTR& r) {
  // With no accessory level for this plan kind, the scan is skipped altogether.
  if (r.accessoires.empty()) return 0;
  host::ScanCriteria criteres;
  criteres.types = {ElementType::Cell};
  for (const host::ElementId id : scannerAutour(criteres, point, r.distance, plan)) {
    const host::ElementHandle h(id, plan.modeleTheme);
    Point3d origine;
    std::wstring nom;
    if (stbElem_lireCellule(&origine, nullptr, nullptr, &nom, h) != 0) continue;
    // The scan only compares ranges, so the origin is tested here, strictly: an origin exactly at
    // `distance` is rejected.
    if (estAccessoire(r, stbElem_niveau(h), nom) && origine.distanceXY(point) < r.distance) return id;
  }
  return 0;
}

std::uint64_t ligneProtection(const Point3d& point, const verplaninfo& plan, const recherchesPTR& r) {
  host::ScanCriteria criteres;
  criteres.types = {ElementType::Line,      ElementType::LineString, ElementType::Shape,
                    ElementType::Arc,       ElementType::ComplexChain, ElementType::ComplexShape};
  criteres.levels = {static_cast<host::LevelId>(r.niveauProtection)};
  for (const host::ElementId id : scannerAutour(criteres, point, r.distance, plan)) {
    const host::ElementHandle h(id, plan.modeleTheme);
    // Only elements for which niv_texteProtection gives 0 count as protection lines;
    // zoneProtection rejects those same elements.
    if (niv_texteProtection(nullptr, h, plan) != 0) continue;
    const auto courbe = host::curveOfElement(*h.element());
    if (!courbe) continue;
    // On the path itself: a point beyond the line's end is measured to that end.
    Point3d proche = Point3d{std::nan(""), std::nan(""), 0.0};
    // Should no point be written, the NaN distance compares false and the element is skipped.
    stbGeom_plusProchePoint(&proche, nullptr, &*courbe, point);
    if (proche.distanceXY(point) < r.distance) return id;
  }
  return 0;
}

std::uint64_t zoneProtection(const Point3d& point, const verplaninfo& plan, const recherchesPTR& r) {
  host::ScanCriteria criteres;
  criteres.types = {ElementType::Shape, ElementType::ComplexShape};
  criteres.levelMask = r.zones;
  std::vector<Point3d> contour;
  // Distance 0 keeps only areas whose range holds the point, before the exact inside test.
  for (const host::ElementId id : scannerAutour(criteres, point, 0.0, plan)) {
    const host::ElementHandle h(id, plan.modeleTheme);
    // A substation outline (colour 14 on the protection level) is no protection area.
    if (niv_texteProtection(nullptr, h, plan) == 0) continue;
    const auto courbe = host::curveOfElement(*h.element());
    // The contour vector is reused across areas; an area that fails to stroke at a 1.0 UOR chord
    // is skipped.
    if (!courbe || stbGeom_discretiserCourbe(contour, &*courbe, kToleranceZone, false) != 0) continue;
    // Contours stroked to fewer than four points are not tested for inside.
    if (contour.size() >= kPointsZone && host::pointInPolygonXY(contour, point, kToleranceZone)) return id;
  }
  return 0;
}

// Only the characters are checked: "12.5" and "-3" pass, "1e3" fails. The empty string passes too,
// so ptr_lireAltitude rejects an empty value first.
bool chiffresSeuls(const std::wstring& texte) {
  return texte.find_first_not_of(L"0123456789-.") == std::wstring::npos;
}

// Each PTRLA takes the first unpaired PTRLAS of the list at most 0.001 from it.
void apparier(std::vector<verptr>& ptrs) {
  // The grid gives candidate neighbours by master-unit origin; the distance is checked again
  // below. A paire of -1 marks a record as still unpaired.
  const ptr_grille grille(ptrs, ptr_distancePaire);
  // The pairing is greedy in vector order, so with several PTRLA near one PTRLAS, the earliest in
  // group order takes it.
  for (verptr& a : ptrs) {
    if (a.paire != -1 || a.classe != classePtrla) continue;
    for (const std::size_t j : grille.voisins(a.origine)) {
      verptr& b = ptrs[j];
      // Equality passes: a PTRLAS exactly ptr_distancePaire away can still be paired.
      if (b.paire != -1 || b.classe != classePtrlas || a.origine.distanceXY(b.origine) > ptr_distancePaire) continue;
      a.paire = static_cast<std::int32_t>(j);
      // The index of `a` is recovered from its address, so that both records point at each other.
      b.paire = static_cast<std::int32_t>(&a - ptrs.data());
      break;
    }
  }
}

}  // namespace

classePTR ptr_typeCellule(const std::wstring& nom) {
  // The outer loop runs over ptr_ordreClasses. A name listed under several classes therefore gets
  // the first class in that order, whatever the table order.
  for (const classePTR classe : ptr_ordreClasses)
    for (const ptr_nomCellule& n : ptr_nomsCellules)
      if (n.classe == classe && stbStr_comparer(nom, std::wstring(n.nom), false) == 0) return classe;
  return classePtrAucune;
}

std::int32_t ptr_lireAltitude(verptr& ptr, const std::wstring& texte) {
  std::wstring t = texte;
  // Spaces go first: "Z = 12.5" becomes "Z=12.5" and gives the value "12.5".
  std::erase(t, L' ');
  std::wstring valeur;
  if (stbStr_commencePar(t, L"Z=", false)) valeur = t.substr(2);
  else if (stbStr_commencePar(t, L"Zd=", false)) valeur = t.substr(3);
  else return kEchec;
  if (valeur.empty() || !chiffresSeuls(valeur)) return kEchec;
  ptr.altitude = stbStr_versReel(valeur);
  ptr.altitudeDonnee = 1;
  // A value such as "-0.000" keeps its altitude of 0 but is marked as given no value.
  if (valeur.front() == L'-' && std::fabs(ptr.altitude) < 0.001) ptr.altitudeDonnee = 0;
  return 0;
}

void ptr_lireNombres(verptr& ptr, host::ModelRef modele) {
  if (ptr.groupe == 0) return;
  std::vector<host::ElementId> membres;
  stbDgn_elementsDuGroupe(membres, ptr.groupe, modele);
  std::wstring texte;
  // Each member is tried in turn, so a later altitude or number text overwrites what an earlier
  // one set.
  for (const host::ElementId id : membres) {
    stbElem_texte(texte, host::ElementHandle(id, modele));
    if (texte.empty()) continue;
    if (ptr_lireAltitude(ptr, texte) == 0) {
      ptr.texteAltitude = id;
    } else if (texte.size() >= 2 && texte.front() == L'(' && texte.back() == L')') {
      const std::wstring nombre = texte.substr(1, texte.size() - 2);
      if (!chiffresSeuls(nombre)) continue;
      ptr.texteNumero = id;
      ptr.numero = stbStr_versReel(nombre);
    }
  }
}

// These three each build a recherchesPTR per call, so repeated single-point searches repeat the
// level lookups that collecter does once.
std::uint64_t ptr_accessoiresProches(const Point3d& point, const verplaninfo& plan) {
  return accessoireProche(point, plan, recherchesPTR(plan));
}

std::uint64_t ptr_ligneProtection(const Point3d& point, const verplaninfo& plan) {
  return ligneProtection(point, plan, recherchesPTR(plan));
}

std::uint64_t ptr_zoneProtection(const Point3d& point, const verplaninfo& plan) {
  return zoneProtection(point, plan, recherchesPTR(plan));
}

namespace {

// Each PTR cell of the plan record's theme model outside its insets, in scan order, with its
// name and class.
template <typename Visiter>
void parcourirCellules(const verplaninfo& plan, Visiter&& visiter) {
  const auto cellules = stbDgn_cellules(plan.modeleTheme);
  // The class is looked up through each cell's nomRang rather than per cell.
  const auto classes = cellules->classerNoms([](std::wstring_view nom) { return ptr_typeCellule(std::wstring(nom)); });
  host::ElementAgenda encarts;
  encart_remplirAgenda(encarts, plan);
  for (const stbCellule& cellule : *cellules) {
    const classePTR classe = classes[cellule.nomRang];
    if (classe == classePtrAucune) continue;
    const host::ElementHandle h(cellule.id, plan.modeleTheme);
    // With no insets every PTR cell is visited; otherwise a cell is skipped when
    // encart_contientElement gives 0 for it.
    if (!encarts.empty() && encart_contientElement(h, encarts) == 0) continue;
    visiter(cellule, std::wstring(cellule.nom()), classe);
  }
}

std::vector<verptr> collecter(const verplaninfo& plan, double tolerance) {
  std::vector<verptr> sortie;
  // Catches both negative values and NaN: -1 becomes 0.002 master units.
  if (!(tolerance >= 0.0)) tolerance = kToleranceDefaut;
  const double toleranceUor = host::masterToUor(plan.modeleTheme, tolerance);
  const recherchesPTR recherches(plan);
  const host::LevelMask lignes = res_masqueLignes(plan.masqueTheme | nr_ThemeAut, plan);
  std::vector<verproximite> proches;
  parcourirCellules(plan, [&](const stbCellule& cellule, std::wstring nom, classePTR classe) {
    const host::Element* e = cellule.element;
    Point3d origine = e->cell->origin;
    // Z is zeroed so that every search below works in XY. origine stays in UORs for the searches,
    // while p.origine is in master units for the pairing.
    origine.z = 0.0;

    verptr p;
    p.typePlan = plan.type;
    p.idElement = cellule.id;
    p.origine = {host::uorToMaster(plan.modeleTheme, origine.x), host::uorToMaster(plan.modeleTheme, origine.y), 0.0};
    p.nomCellule = std::move(nom);
    p.classe = classe;
    p.groupe = e->graphicGroup;
    ptr_lireNombres(p, plan.modeleTheme);
    p.accessoire = accessoireProche(origine, plan, recherches);
    // proches is reused across cells. With no line found, ligneSousJacente and classement keep
    // their defaults.
    res_elementsLeLongChemin(proches, origine, toleranceUor, lignes, plan);
    if (!proches.empty()) {
      p.ligneSousJacente = proches.front().idElement;
      niv_classerElement(&p.classement, host::ElementHandle(p.ligneSousJacente, plan.modeleTheme), plan.modeleTheme,
                         plan.type, plan.masqueTheme);
    }
    p.ligneProtection = ligneProtection(origine, plan, recherches);
    p.zoneProtection = zoneProtection(origine, plan, recherches);
    sortie.push_back(std::move(p));
  });
  // Stable sorting keeps scan order within a group.
  std::stable_sort(sortie.begin(), sortie.end(), [](const verptr& a, const verptr& b) { return a.groupe < b.groupe; });
  // Pairing runs after sorting because paire holds indices into this final order.
  apparier(sortie);
  return sortie;
}

// What the collection reads besides the theme model: the plan record's kind, theme mask and
// insets, and the tolerance.
struct CleCellules {
  // Compared field by field: the tolerance is compared as given, so -1 and -2 are different keys
  // although both collect with 0.002.
  std::uint32_t type = 0;
  std::uint32_t masqueTheme = 0;
  std::vector<std::uint64_t> encarts;
  double tolerance = 0.0;
  friend bool operator==(const CleCellules&, const CleCellules&) = default;
};

}  // namespace

std::vector<std::uint64_t> ptr_idsCellules(const verplaninfo& plan) {
  std::vector<std::uint64_t> ids;
  if (!stbDgn_modeleValide(plan.modeleTheme)) return ids;
  parcourirCellules(plan, [&](const stbCellule& cellule, std::wstring, classePTR) { ids.push_back(cellule.id); });
  return ids;
}

void ptr_collecterCellules(std::vector<verptr>& sortie, const verplaninfo& plan, double tolerance) {
  sortie.clear();
  // An invalid model leaves sortie empty without consulting the stored results.
  if (!stbDgn_modeleValide(plan.modeleTheme)) return;
  // Both passes of the PTR groups ask for the same cells of a plan's electricity file: the cells
  // of the two files read last are kept.
  thread_local stbRetenus<CleCellules, std::vector<verptr>, 2> retenus;
  sortie = retenus.lire(plan.modeleTheme, CleCellules{plan.type, plan.masqueTheme, plan.encarts, tolerance},
                        [&] { return collecter(plan, tolerance); });
}
