// Whether a delivered element and a previous-version element are the same: by type, geometry
// (XY, UORs, within 1.0) and symbology.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/plan_comparer.h"
#include "host/curve_element.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_composant.h"
#include "toolbox/stb_geom.h"

namespace {

constexpr double kTolerance = 1.0;  // UORs
constexpr double kToleranceAngle = 0.1 * std::numbers::pi / 180.0;
constexpr double kToleranceTaille = 0.01;
constexpr std::size_t kPointsCotationMax = 10;

bool proches(const host::Point3d& a, const host::Point3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y) <= kTolerance;
}

bool prochesDeuxADeux(const std::vector<host::Point3d>& a, const std::vector<host::Point3d>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!proches(a[i], b[i])) return false;
  return true;
}

// The stroked points of a curve element; without a drawable curve, its own points.
std::vector<host::Point3d> pointsDe(const host::Element& e) {
  std::vector<host::Point3d> points;
  if (const auto courbe = host::curveOfElement(e)) {
    stbGeom_discretiserCourbe(points, &*courbe, kTolerance, false);
    return points;
  }
  return e.points;
}

// Whether two curve elements have the same own geometry, bit for bit (points and arc), so that
// they stroke to the same points; a complex chain or shape (its parts) is never taken as such.
bool memeCourbe(const host::Element& a, const host::Element& b) {
  static_assert(sizeof(host::Point3d) == 3 * sizeof(double) && sizeof(host::ArcData) == 8 * sizeof(double));
  if (!a.children.empty() || !b.children.empty() || a.points.size() != b.points.size() ||
      a.arc.has_value() != b.arc.has_value())
    return false;
  if (!a.points.empty() && std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(host::Point3d)) != 0)
    return false;
  return !a.arc || std::memcmp(&*a.arc, &*b.arc, sizeof(host::ArcData)) == 0;
}

// The strings of the dimension's texts and text nodes, in order.
std::vector<std::wstring> textesCotation(const host::Element& cotation, host::ModelRef modele) {
  std::vector<std::wstring> textes;
  for (const host::Element& enfant : cotation.children) {
    if (enfant.type != 17 && enfant.type != 7) continue;
    std::wstring texte;
    textes.push_back(stbElem_texte(texte, host::ElementHandle(enfant, modele)));
  }
  return textes;
}

// Angles within 0.1 degree, their difference brought into [0, 2π) and folded to [0, π]. A NaN
// angle is never close.
bool anglesProches(double a, double b) {
  constexpr double tour = 2.0 * std::numbers::pi;
  double d = std::fmod(a - b, tour);
  if (d < 0.0) d += tour;
  if (d > std::numbers::pi) d = tour - d;
  return d <= kToleranceAngle;
}

bool taillesProches(double a, double b) { return std::abs(a - b) <= kToleranceTaille; }

bool origines(host::Point3d& a, host::Point3d& b, const host::Element& ea, const host::Element& eb, bool cellule) {
  if (cellule)
    return stbElem_lireCelluleElement(&a, nullptr, nullptr, nullptr, ea) == 0 &&
           stbElem_lireCelluleElement(&b, nullptr, nullptr, nullptr, eb) == 0;
  return stbElem_lireTexteElement(&a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ea) == 0 &&
         stbElem_lireTexteElement(&b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, eb) == 0;
}

// Whether every point is finite in x and y.
bool finis(const std::vector<host::Point3d>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](const host::Point3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool memeGeometrie(const host::ElementHandle& a, const host::Element& ea, const host::ElementHandle& b,
                   const host::Element& eb) {
  const int type = ea.type;
  if (type == 2 || type == 7 || type == 17) {
    host::Point3d oa, ob;
    return origines(oa, ob, ea, eb, type == 2) && proches(oa, ob);
  }
  if (host::isCurveType(type)) {
    // The same curve strokes to the same points, each then close to itself unless it is not
    // finite. A line, line string or shape strokes to some of its own points: finite ones need
    // no stroke.
    const bool meme = memeCourbe(ea, eb);
    if (meme && (type == 3 || type == 4 || type == 6) && finis(ea.points)) return true;
    const std::vector<host::Point3d> pa = pointsDe(ea);
    if (meme) return prochesDeuxADeux(pa, pa);
    return prochesDeuxADeux(pa, pointsDe(eb));
  }
  if (type == 33)
    return ea.points.size() <= kPointsCotationMax && prochesDeuxADeux(ea.points, eb.points) &&
           textesCotation(ea, a.model()) == textesCotation(eb, b.model());
  return true;
}

}  // namespace

std::int32_t comparer_cleGeometrie(const host::ElementHandle& a, const comparer_symbologie& sa,
                                   const host::ElementHandle& b, const comparer_symbologie& sb) {
  const host::Element* ea = a.element();
  const host::Element* eb = b.element();
  if (!ea || !eb || ea->type != eb->type) return comparaisonType;
  if (!memeGeometrie(a, *ea, b, *eb)) return comparaisonGeometrie;
  if (sa.idNiveau != sb.idNiveau || sa.couleur != sb.couleur || sa.epaisseur != sb.epaisseur)
    return comparaisonSymbologie;
  if (*sa.nomStyle == L"~" && *sb.nomStyle == L"~" ? sa.style != sb.style : *sa.nomStyle != *sb.nomStyle)
    return comparaisonSymbologie;
  const int type = ea->type;
  if (type == 2) {
    if (*sa.nomCellule != *sb.nomCellule || !anglesProches(sa.angle, sb.angle) ||
        !taillesProches(sa.echelleCelluleX, sb.echelleCelluleX) ||
        !taillesProches(sa.echelleCelluleY, sb.echelleCelluleY))
      return comparaisonCellule;
  } else if (type == 7 || type == 17) {
    std::wstring ta, tb;
    if (stbElem_texte(ta, a) != stbElem_texte(tb, b) || !anglesProches(sa.angle, sb.angle) ||
        sa.justification != sb.justification || *sa.police != *sb.police ||
        !taillesProches(sa.hauteurTexte, sb.hauteurTexte) || !taillesProches(sa.largeurTexte, sb.largeurTexte))
      return comparaisonTexte;
  }
  return comparaisonIdentique;
}
