/*
 * Clips elements, putting copies of the pieces inside and outside into two agendas, and tells
 * whether an element lies inside a clip. A cell is tested by its outline shape rather than by its
 * content. When the host reports a crossing but its split leaves one side empty, the element is
 * stroked, its crossings with the clip area are added as vertices, and the resulting line string
 * is clipped again.
 */
#include "toolbox/stb_elem_clip.h"

#include <exception>

#include "host/area_ops.h"
#include "host/model_ref.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_creation.h"
#include "toolbox/stb_geom.h"
#include "toolbox/stb_memoire.h"

using host::CurveVector;
using host::Element;
using host::ElementHandle;
using host::Point3d;

namespace {

constexpr int kEchec = 0x8000;

void copierDans(host::ElementAgenda& agenda, const std::vector<Element>& parts, host::ModelRef model) {
  for (const Element& e : parts) {
    const ElementHandle h(e, model);
    stbElem_insererCopie(agenda, &h);
  }
}

// The index of the stroke segment on which the location at `distance` along the points lies.
size_t segmentA(const std::vector<Point3d>& points, double distance) {
  double avant = 0.0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    avant += points[i].distance(points[i + 1]);
    if (distance <= avant) return i;
  }
  return points.size() >= 2 ? points.size() - 2 : 0;
}

}  // namespace

bool stbElem_estDansClip(bool* traverse, const ElementHandle& element, const host::ClipVector& clip) {
  try {
    const Element* e = element.element();
    if (!e) {
      if (traverse) *traverse = false;
      return false;
    }
    bool drapeau = false;
    bool dedans = false;
    // A cell is tested by the closed line string through its stbElem_contourCellule outline. When
    // that outline cannot be built, the result is outside and not crossing.
    if (e->type == host::ElementType::Cell || e->type == host::ElementType::SharedCell) {
      std::vector<Point3d> contour;
      stbElem_contourCellule(contour, element);
      ElementHandle forme;
      if (contour.size() >= 3 && stbElem_creerLigneBrisee(forme, nullptr, element.model(), contour, true) == 0)
        dedans = host::isElementInsideClip(*forme.element(), clip, &drapeau);
    } else {
      dedans = host::isElementInsideClip(*e, clip, &drapeau);
    }
    if (traverse) *traverse = drapeau;
    return dedans;
  } catch (const std::exception&) {
    stbMemoire_relancer();
    if (traverse) *traverse = false;
    return false;
  }
}

int stbElem_decouper(host::ElementAgenda& dedans, host::ElementAgenda& dehors, const ElementHandle& element,
                     const host::ClipVector& clip, std::uint32_t, const CurveVector* zoneClip) {
  try {
    const Element* e = element.element();
    if (!e) return kEchec;
    const host::ModelRef model = element.model();
    const bool is3d = host::is3d(model);
    const auto courbe = host::curveOfElement(*e);

    // A shape or complex shape whose area does not meet zoneClip, or that has no curve, goes whole
    // to `dehors` without being clipped.
    if ((e->type == host::ElementType::Shape || e->type == host::ElementType::ComplexShape) && zoneClip) {
      if (!courbe || !host::areaIntersection(*courbe, *zoneClip)) {
        stbElem_insererCopie(dehors, &element);
        return 0;
      }
    }

    auto parts = host::clipElement(*e, clip, is3d);
    if (!parts) return kEchec;

    // The host's flag says the element crosses the clip: when its split kept one side only, the
    // element is cut again at its crossings with the clip area's boundary.
    bool traverse = false;
    if (zoneClip && courbe) host::isElementInsideClip(*e, clip, &traverse);
    if (traverse && (parts->inside.empty() || parts->outside.empty())) {
      std::vector<Point3d> croisements;
      stbGeom_intersectionsCourbes(croisements, &*courbe, zoneClip);
      Point3d debut, fin;
      courbe->getStartEnd(debut, fin);
      // Crossings within 0.1 in XY of the curve's start or end are dropped. When none is left, the
      // first split stands.
      std::erase_if(croisements, [&](const Point3d& p) { return p.distanceXY(debut) < 0.1 || p.distanceXY(fin) < 0.1; });
      if (!croisements.empty()) {
        std::vector<Point3d> points;
        stbGeom_discretiserCourbe(points, &*courbe, 1.0, false);
        for (const Point3d& c : croisements) {
          // The path is rebuilt for each crossing, because every inserted point changes the later
          // segments.
          const auto chemin = CurveVector::createLinear(points, CurveVector::BoundaryType::Open);
          if (!chemin) break;
          const auto position = chemin->closestPointBounded(c);
          if (!position) continue;
          // The crossing goes in right after the segment its nearest point lies on. A crossing
          // with no bounded nearest point is skipped.
          const size_t i = segmentA(points, position->distanceAlong);
          points.insert(points.begin() + static_cast<std::ptrdiff_t>(i + 1), c);
        }
        const bool ferme = courbe->isClosedPath();
        ElementHandle refait;
        // The new line string takes the element as its template and is closed when the curve was;
        // its split replaces the first one.
        if (stbElem_creerLigneBrisee(refait, &element, model, points, ferme) != 0) return kEchec;
        parts = host::clipElement(*refait.element(), clip, is3d);
        if (!parts) return kEchec;
      }
    }

    copierDans(dedans, parts->inside, model);
    copierDans(dehors, parts->outside, model);
    return 0;
  } catch (const std::exception&) {
    stbMemoire_relancer();
    return kEchec;
  }
}
