/*
 * Decides which drawn elements of a plan's model lie outside a polygon, collecting their ids.
 * emprise_decouperPlan derives from the polygon a clip, a curve region, a tested polygon and its
 * range, then walks the drawn elements (type 94 excluded). When working on the theme model it
 * skips the PTR-cell and flag elements given by idsExemptes. For a convex polygon, range tests
 * settle clear cases early. The rest go to emprise_supprimerElements, which chooses the test by
 * type: frame cells are kept, texts and cells use emprise_decouperElement's outline test,
 * dimensions use cotationDehors, and others use the toolbox clip. Each test answers 0 (kept) or
 * kDehors; an unreadable element or a failed clip counts as kept.
 */
#include "standard/emprise_decouper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "host/area_ops.h"
#include "host/design_file.h"
#include "host/geometry.h"
#include "host/views.h"
#include "networks/drapeaux.h"
#include "networks/ptr_cellules.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_clip.h"
#include "toolbox/stb_elem_creation.h"
#include "toolbox/stb_symbologie.h"
#include "toolbox/stb_memoire.h"

using host::ElementHandle;
using host::ElementType;
using host::Point3d;

namespace {

// Result of the per-element tests for an element to report.
constexpr std::uint32_t kDehors = 0x8000;
// Result of emprise_decouperPlan when it cannot start; dehors is then left empty.
constexpr std::uint32_t kEchec = 0x8000;
constexpr double kCoteMinimal = 10.0;         // outline sides below this are judged by the element itself
// Only up to this many leading points are tested in cotationDehors.
constexpr std::size_t kPointsCotation = 10;   // definition points of a dimension looked at

bool estTexte(int type) { return type == ElementType::Text || type == ElementType::TextNode; }
bool estCellule(int type) { return type == ElementType::Cell || type == ElementType::SharedCell; }

// A frame cell is a plain cell (not shared) whose name is listed in emprise_cellulesCadre;
// emprise_supprimerElements never reports it.
bool celluleCadre(const host::Element& e) {
  if (e.type != ElementType::Cell || !e.cell) return false;
  return std::find(emprise_cellulesCadre.begin(), emprise_cellulesCadre.end(), e.cell->name) !=
         emprise_cellulesCadre.end();
}

bool dansPolygone(const std::vector<Point3d>& polygone, const Point3d& p) {
  return host::pointInPolygonXY(polygone, p, fc_epsilon);
}

// The toolbox clip of the element: whether some part lies inside and whether some lies outside.
// False when the clip fails.
bool decouper(bool& dedans, bool& dehors, const ElementHandle& element, const host::ClipVector& clip, int vue,
              const host::CurveVector& courbePolygone) {
  host::ElementAgenda partsDedans, partsDehors;
  // Negative view numbers are clamped to 0. A non-zero toolbox result makes this return false, and
  // callers then treat the element as kept.
  if (stbElem_decouper(partsDedans, partsDehors, element, clip, static_cast<std::uint32_t>(std::max(vue, 0)),
                       &courbePolygone) != 0)
    return false;
  dedans = !partsDedans.empty();
  dehors = !partsDehors.empty();
  return true;
}

// A dimension lies outside when none of its first definition points is inside and nothing of
// its drop (texts, lines, the line string through its points) is.
std::uint32_t cotationDehors(const ElementHandle& cotation, const host::Element& e, host::ModelRef modele,
                             const host::ClipVector& clip, int vue, const std::vector<Point3d>& polygone,
                             const host::CurveVector& courbePolygone) {
  // A single one of the first ten points inside is enough to keep the dimension.
  const std::size_t n = std::min(e.points.size(), kPointsCotation);
  for (std::size_t i = 0; i < n; ++i)
    if (dansPolygone(polygone, e.points[i])) return 0;
  // Only text children and line or line-string children are tested; any other child type neither
  // keeps nor rejects the dimension.
  for (const host::Element& enfant : e.children) {
    const ElementHandle h(enfant, modele);
    if (estTexte(enfant.type)) {
      if (emprise_decouperElement(h, modele, polygone, clip, courbePolygone, vue) == 0) return 0;
    } else if (enfant.type == ElementType::Line || enfant.type == ElementType::LineString) {
      if (stbElem_estDansClip(nullptr, h, clip)) return 0;
    }
  }
  ElementHandle ligne;
  // The line string runs through all the dimension's points, not just the first ten. It needs at
  // least two points and a successful creation before it is tested.
  if (e.points.size() >= 2 && stbElem_creerLigneBrisee(ligne, &cotation, modele, e.points, false) == 0 &&
      stbElem_estDansClip(nullptr, ligne, clip))
    return 0;
  return kDehors;
}

// Whether the polygon is convex (its turns all one way), so that a range whose four corners lie
// inside it lies wholly inside.
bool estConvexe(const std::vector<Point3d>& polygone) {
  // Works on a copy so a closing point equal to the first can be dropped without touching the
  // caller's polygon.
  std::vector<Point3d> p = polygone;
  if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
  if (p.size() < 3) return false;
  int signe = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point3d& a = p[i];
    const Point3d& b = p[(i + 1) % p.size()];
    const Point3d& c = p[(i + 2) % p.size()];
    // Z component of the cross product of edges ab and bc; its sign is the turn direction.
    // Example: (0,0), (1,0), (1,1) gives 1·1 − 0·0 = 1, a left turn.
    const double z = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (!std::isfinite(z)) return false;
    // Collinear triples are skipped. If every triple is collinear, signe stays 0 and the polygon
    // counts as not convex.
    if (z == 0.0) continue;
    const int s = z > 0.0 ? 1 : -1;
    if (signe != 0 && s != signe) return false;
    signe = s;
  }
  return signe != 0;
}

// Whether a text or text node has a usable outline: a readable, non-empty string.
bool texteLisible(const ElementHandle& texte, Point3d* origine) {
  std::wstring chaine;
  // A failed read and an empty string both count as unreadable.
  return stbElem_lireTexte(origine, &chaine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, texte) == 0 &&
         !chaine.empty();
}

// A drawn element whose range (`r`, as the model stores it) lies inside a convex polygon is
// reported by no rule, except a text without a usable outline, judged by its origin alone.
bool dedansSansDoute(const ElementHandle& h, const host::Element& e, const host::Range3d& r,
                     const host::PolygonXY& polygone) {
  // A text without a readable string is never settled by its range; it goes on to the full test.
  if (estTexte(e.type) && !texteLisible(h, nullptr)) return false;
  if (r.isNull()) return false;
  const Point3d coins[] = {{r.low.x, r.low.y, 0.0}, {r.high.x, r.low.y, 0.0}, {r.high.x, r.high.y, 0.0},
                           {r.low.x, r.high.y, 0.0}};
  // The four XY corners are tested. Because the polygon is convex, all four inside means the whole
  // rectangle is inside.
  return std::all_of(std::begin(coins), std::end(coins), [&](const Point3d& c) { return polygone.contains(c); });
}

// A curve element (not a text, cell or dimension) whose range (`r`) lies wholly apart from the
// polygon's range: its clip leaves it whole outside, so it is reported.
bool dehorsSansDoute(const host::Element& e, const host::Range3d& r, const host::Range3d& etenduePolygone) {
  // Only these curve types may be settled as outside here; texts, cells, dimensions and any other
  // type always fall through to the full test.
  switch (e.type) {
    case ElementType::Line:
    case ElementType::LineString:
    case ElementType::Shape:
    case ElementType::Curve:
    case ElementType::ComplexChain:
    case ElementType::ComplexShape:
    case ElementType::Ellipse:
    case ElementType::Arc:
      break;
    default:
      return false;
  }
  // A null range or non-finite coordinates leave the case undecided.
  if (r.isNull() || !std::isfinite(r.low.x) || !std::isfinite(r.low.y) || !std::isfinite(r.high.x) ||
      !std::isfinite(r.high.y))
    return false;
  // The element must also yield a curve, so an element the curve reader cannot handle goes on to
  // the full test.
  return !r.intersectsXY(etenduePolygone) && host::curveOfElement(e).has_value();
}

// The elements of the plan's PTR cells and flags, sorted.
std::vector<std::uint64_t> idsExemptes(const verplaninfo& plan) {
  // Exempt ids are gathered per flag nature: simple flags give traits, cell and texts; cotes give
  // their other cells; differentiated flags give cell and texts.
  std::vector<std::uint64_t> ids = ptr_idsCellules(plan);
  for (const verdrapeau& d : drap_collecterDrapeaux(plan)) {
    if (d.nature == natureDrapeauSimple) {
      ids.insert(ids.end(), d.traits.begin(), d.traits.end());
      ids.push_back(d.cellule);
      for (const vertextereseau& t : d.textes) ids.push_back(t.element);
    } else if (d.nature == natureCote) {
      ids.insert(ids.end(), d.autresCellules.begin(), d.autresCellules.end());
    } else if (d.nature == natureDrapeauDifferencie) {
      ids.push_back(d.cellule);
      for (const vertextereseau& t : d.textes) ids.push_back(t.element);
    }
  }
  // Zero ids are removed; sorting allows binary_search in emprise_decouperPlan. Duplicates are
  // left, which does not affect that search.
  std::erase(ids, 0);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

std::uint32_t emprise_decouperElement(const ElementHandle& element, host::ModelRef modele,
                                      const std::vector<Point3d>& polygone, const host::ClipVector& clip,
                                      const host::CurveVector& courbePolygone, int vue) {
  (void)modele;  // the element's own model serves: a held element carries it
  try {
    const host::Element* e = element.element();
    // An unreadable element is kept (0).
    if (!e) return 0;
    Point3d origine;
    std::vector<Point3d> contour;
    // A text with no readable string leaves the contour empty, so it is judged by its origin
    // alone. Types other than texts and cells are never reported by this function.
    if (estTexte(e->type)) {
      if (texteLisible(element, &origine)) stbElem_contourTexte(contour, element);
    } else if (estCellule(e->type)) {
      stbElem_lireCellule(&origine, nullptr, nullptr, nullptr, element);
      stbElem_contourCellule(contour, element);
    } else {
      return 0;
    }
    // Only a five-point contour is used as an outline; any other count falls back to the origin
    // test.
    if (contour.size() == 5) {
      // When both first sides are at least 10, an area intersection with the polygon decides.
      // Example: a 12 × 3 text box has a 3-unit side, so it goes to the clip instead.
      if (contour[0].distanceXY(contour[1]) >= kCoteMinimal && contour[1].distanceXY(contour[2]) >= kCoteMinimal) {
        const auto zone = host::CurveVector::createLinear(contour, host::CurveVector::BoundaryType::Outer);
        if (!zone) return 0;
        return host::areaIntersection(*zone, courbePolygone) ? 0 : kDehors;
      }
      bool dedans = false, dehors = false;
      // For small outlines the toolbox clip decides: kept if any part is inside, or if the clip
      // fails.
      if (!decouper(dedans, dehors, element, clip, vue, courbePolygone)) return 0;
      return dedans ? 0 : kDehors;
    }
    return dansPolygone(polygone, origine) ? 0 : kDehors;
  } catch (const std::exception&) {
    stbMemoire_relancer();
    return 0;
  }
}

std::uint32_t emprise_supprimerElements(std::uint64_t idElement, host::ModelRef modele, const host::ClipVector& clip,
                                        int vue, const std::vector<Point3d>& polygone,
                                        const host::CurveVector& courbePolygone) {
  try {
    const ElementHandle h(idElement, modele);
    const host::Element* e = h.element();
    if (!e) return 0;
    if (celluleCadre(*e)) return 0;
    if (estTexte(e->type) || estCellule(e->type))
      return emprise_decouperElement(h, modele, polygone, clip, courbePolygone, vue);
    if (e->type == ElementType::Dimension) return cotationDehors(h, *e, modele, clip, vue, polygone, courbePolygone);
    bool dedans = false, dehors = false;
    if (!decouper(dedans, dehors, h, clip, vue, courbePolygone)) return 0;
    // Other elements are reported as soon as any part lies outside, even when another part is
    // inside.
    return dehors ? kDehors : 0;
  } catch (const std::exception&) {
    stbMemoire_relancer();
    return 0;
  }
}

std::uint32_t emprise_decouperPlan(std::vector<std::uint64_t>& dehors, const verplaninfo& plan, std::uint32_t mode,
                                   const std::vector<Point3d>& polygone) {
  dehors.clear();
  // The main model is used only for a plan of type 2 in mode 1; in that case no element is exempt.
  const bool principal = plan.type == 2 && mode == 1;
  const host::ModelRef modele = principal ? plan.modelePrincipal : plan.modeleTheme;
  // An invalid model or fewer than three polygon points gives kEchec before anything is scanned.
  if (!stbDgn_modeleValide(modele) || polygone.size() < 3) return kEchec;
  const auto clip = host::ClipVector::fromPoints(polygone);
  if (!clip) return kEchec;
  const auto courbe = host::CurveVector::createLinear(polygone, host::CurveVector::BoundaryType::Outer);
  if (!courbe) return kEchec;
  const std::vector<std::uint64_t> exemptes = principal ? std::vector<std::uint64_t>() : idsExemptes(plan);
  // The first open view is passed on to every toolbox clip.
  const int vue = host::views::firstOpen();
  const bool convexe = estConvexe(polygone);
  host::Range3d etendue;
  // The polygon's own range, used by dehorsSansDoute to reject elements far away.
  for (const Point3d& p : polygone) etendue.extend(p);
  const host::PolygonXY polygoneTeste(polygone, fc_epsilon);

  host::ScanCriteria criteres;
  criteres.drawnOnly = true;
  criteres.excludedTypes = {94};
  std::vector<host::ElementId> ids;
  stbDgn_scanner(ids, criteres, modele);
  for (const host::ElementId id : ids) {
    // Exempt ids are never reported, whatever their position.
    if (std::binary_search(exemptes.begin(), exemptes.end(), id)) continue;
    // The range shortcuts run only for a convex polygon: with a concave one, a range can have all
    // four corners inside while its edges leave the polygon.
    if (convexe) {
      const ElementHandle h(id, modele);
      const host::Element* e = h.element();
      if (!e) continue;
      const host::Range3d r = host::elementRangeOf(modele, id);
      if (dedansSansDoute(h, *e, r, polygoneTeste)) continue;
      if (dehorsSansDoute(*e, r, etendue)) {
        dehors.push_back(id);
        continue;
      }
    }
    // The full test reads the element again by id; only a kDehors answer adds it.
    if (emprise_supprimerElements(id, modele, *clip, vue, polygone, *courbe) == kDehors) dehors.push_back(id);
  }
  return 0;
}
