/*
 * Plane geometry helpers over host points and curve vectors. They project a point on a polyline,
 * meet two lines given by a point and an angle, and measure the acute angle between two
 * directions. The rest wrap host curve queries: intersections, stroking, point at a distance,
 * closest point and XY distance. Most distances are taken in XY. Status results are 0 on success
 * and kEchec otherwise, and stbGeom_raccordExtremites uses stbGeom_distanceChemin to tell whether
 * two curves coincide or overlap.
 */
#include "toolbox/stb_geom.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "host/geometry.h"
#include "toolbox/stb_symbologie.h"

using host::CurveVector;
using host::Point3d;

namespace {
// Failure status returned by the int functions below; 0 means success.
constexpr int kEchec = 0x8000;
}

// Strict comparison: a difference exactly equal to the tolerance is not equal.
bool stbGeom_egalTolerance(double a, double b, double tolerance) { return std::abs(a - b) < tolerance; }

// Nearest point in XY of the polyline to `point`; with fewer than two vertices the output stays
// the zero point.
void stbGeom_projeterSurPolyligne(Point3d& sortie, const std::vector<Point3d>& polyligne, const Point3d& point) {
  sortie = {};
  if (polyligne.size() < 2) return;
  double meilleure = 0.0;
  for (size_t i = 0; i + 1 < polyligne.size(); ++i) {
    const Point3d& a = polyligne[i];
    const Point3d& b = polyligne[i + 1];
    // Only the XY part enters l2 and t, but z is carried along the segment by the same t.
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, l2 = dx * dx + dy * dy;
    // Projection on the segment's line in XY (a zero-length segment projects on its point).
    const double t = l2 > 0.0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / l2 : 0.0;
    const Point3d projete{a.x + dx * t, a.y + dy * t, a.z + dz * t};
    const double d1 = projete.distanceXY(a), d2 = projete.distanceXY(b), longueur = a.distanceXY(b);
    // A projection is kept when it lies on the segment within 1.0 of slack, else the nearer end is
    // used. Example: segment (0,0)-(10,0), point (15,3): t=1.5, projection (15,0), d1=15, d2=5, 20
    // > 11, so the candidate is (10,0).
    const Point3d candidat = d1 + d2 <= longueur + 1.0 ? projete : (d2 > d1 ? a : b);
    const double d = candidat.distanceXY(point);
    // The first segment seeds the best distance; strict < keeps the earliest segment on ties.
    if (i == 0 || d < meilleure) {
      sortie = candidat;
      meilleure = d;
    }
  }
}

// Meets the line through point1 at angle1 with the line through point2 at angle2, both in XY.
int stbGeom_intersectionSegments(Point3d& sortie, const Point3d& point1, double angle1, const Point3d& point2,
                                 double angle2) {
  if (!point1.isFinite() || !point2.isFinite() || !std::isfinite(angle1) || !std::isfinite(angle2)) return kEchec;
  const double c1 = std::cos(angle1), s1 = std::sin(angle1), c2 = std::cos(angle2), s2 = std::sin(angle2);
  const double det = c1 * s2 - s1 * c2;
  // det is sin(angle2-angle1); near zero the lines are parallel and have no single meeting point.
  if (std::abs(det) < 1e-12) return kEchec;
  // Distance along line 1 (unit direction) to the meeting point.
  const double wx = point2.x - point1.x, wy = point2.y - point1.y;
  // Cramer's rule. Example: angles 0 and pi/2, point1 (0,0), point2 (5,5): det=1, s=5, giving
  // (5,0).
  const double s = (wx * s2 - wy * c2) / det;
  const double d = point1.distance(point2);
  const double z = d > 0.0 ? point1.z * (1.0 - s / d) : point1.z;
  sortie = {point1.x + c1 * s, point1.y + s1 * s, z};
  return 0;
}

// Acute angle between two undirected directions, in [0, pi/2]. Example: 0 and 3pi/4 give ecart
// 3pi/4, then min(3pi/4, pi/4) = pi/4.
double stbGeom_angleDirections(double angle1, double angle2) {
  const double pi = std::numbers::pi;
  double ecart = std::fmod(std::abs(angle1 - angle2), pi);
  // An infinite or NaN input makes fmod give NaN, reported as 0.
  if (!std::isfinite(ecart)) return 0.0;
  return std::min(ecart, pi - ecart);
}

// Appends to `sortie` without clearing it; no intersection at all is a failure.
int stbGeom_intersectionsCourbes(std::vector<Point3d>& sortie, const CurveVector* courbe1, const CurveVector* courbe2) {
  if (!courbe1 || !courbe2) return kEchec;
  const std::vector<Point3d> points = host::intersectionsXY(*courbe1, *courbe2);
  if (points.empty()) return kEchec;
  sortie.insert(sortie.end(), points.begin(), points.end());
  return 0;
}

// Replaces `sortie` with the stroked points; disconnect markers are removed unless asked to keep
// them.
int stbGeom_discretiserCourbe(std::vector<Point3d>& sortie, const CurveVector* courbe, double tolerance,
                              bool garderDeconnexions) {
  sortie.clear();
  if (!courbe) return kEchec;
  if (courbe->isPath() && courbe->isValid()) {
    // Component by component: the host drops a component's first point only when it equals the
    // previous component's last one exactly, and a chain written with a rounding error at a
    // joint would stroke to two vertices a hair apart there.
    std::vector<Point3d> morceau;
    for (const host::CurvePrimitive& composant : courbe->primitives()) {
      CurveVector seul(CurveVector::BoundaryType::Open);
      seul.add(composant);
      morceau.clear();
      seul.addStrokePoints(morceau, tolerance);
      auto premier = morceau.begin();
      // A joint is merged only between two real points closer than fc_epsilon; disconnect markers
      // are never merged.
      if (!sortie.empty() && !morceau.empty() && !host::isDisconnect(sortie.back()) &&
          !host::isDisconnect(morceau.front()) && sortie.back().distance(morceau.front()) < fc_epsilon)
        ++premier;
      sortie.insert(sortie.end(), premier, morceau.end());
    }
  } else {
    courbe->addStrokePoints(sortie, tolerance);
  }
  if (!garderDeconnexions) std::erase_if(sortie, [](const Point3d& p) { return host::isDisconnect(p); });
  return 0;
}

// Appends the single point at `distance` along the curve; the untyped argument is ignored.
int stbGeom_pointsEspaces(std::vector<Point3d>& sortie, const void*, const CurveVector* courbe, double distance) {
  if (!courbe) return kEchec;
  const auto position = courbe->pointAtDistance(distance);
  if (!position) return kEchec;
  sortie.push_back(position->point);
  return 0;
}

// Returns the distance along the path of the closest point; 0 with outputs untouched when there is
// no path or answer.
double stbGeom_plusProchePoint(Point3d* plusProche, host::Vector3d* tangente, const CurveVector* chemin, const Point3d& point) {
  if (!chemin) return 0.0;
  const auto position = chemin->closestPointBounded(point);
  if (!position) return 0.0;
  if (plusProche) *plusProche = position->point;
  if (tangente) *tangente = position->tangent;
  return position->distanceAlong;
}

// The largest double stands for "no distance", so comparisons against a tolerance fail.
double stbGeom_distanceChemin(const CurveVector* chemin, const Point3d& point) {
  if (!chemin) return std::numeric_limits<double>::max();
  return chemin->distanceXY(point).value_or(std::numeric_limits<double>::max());
}

// 0 when the curves share their ends (either way round), one lies along the other, or each has an
// end on the other away from the shared ends; kEchec otherwise or when an end is unknown.
int stbGeom_raccordExtremites(const CurveVector* courbe1, const CurveVector* courbe2, double tolerance) {
  if (!courbe1 || !courbe2) return kEchec;
  Point3d s1, e1, s2, e2;
  if (!courbe1->getStartEnd(s1, e1) || !courbe2->getStartEnd(s2, e2)) return kEchec;
  // A distance equal to the tolerance is neither near nor far.
  auto proche = [tolerance](const Point3d& a, const Point3d& b) { return a.distanceXY(b) < tolerance; };
  auto loin = [tolerance](const Point3d& a, const Point3d& b) { return a.distanceXY(b) > tolerance; };
  // Each end's distance to the other curve is measured once, when first needed.
  struct Sur {
    const Point3d& point;
    const CurveVector* courbe;
    std::optional<bool> valeur;
  };
  Sur s1Sur2{s1, courbe2, {}}, e1Sur2{e1, courbe2, {}}, s2Sur1{s2, courbe1, {}}, e2Sur1{e2, courbe1, {}};
  auto sur = [tolerance](Sur& s) {
    // Lazy: the && chains below only ask the host for the ends they reach.
    if (!s.valeur) s.valeur = stbGeom_distanceChemin(s.courbe, s.point) < tolerance;
    return *s.valeur;
  };

  if ((proche(s1, s2) && proche(e1, e2)) || (proche(s1, e2) && proche(e1, s2))) return 0;
  if (sur(s1Sur2) && sur(e1Sur2)) return 0;
  if (sur(s2Sur1) && sur(e2Sur1)) return 0;
  if (sur(s1Sur2) && loin(s1, s2) && loin(s1, e2)) {
    if ((sur(s2Sur1) && loin(e1, s2)) || (sur(e2Sur1) && loin(e1, e2))) return 0;
  }
  if (sur(e1Sur2) && loin(e1, s2) && loin(e1, e2)) {
    if ((sur(s2Sur1) && loin(s1, s2)) || (sur(e2Sur1) && loin(s1, e2))) return 0;
  }
  return kEchec;
}
