#pragma once
// Relations between curves of the host, measured in the XY plane (z ignored). UORs throughout.
#include <optional>
#include <vector>

#include "host/curve_vector.h"

namespace host {

// The points where two curves meet in XY, one per meeting place (a crossing at a shared vertex
// is one point; where the curves overlap, the two ends of the overlap), as points of the first
// curve, in its order. Arcs are followed within 1/1000 UOR. Empty for an invalid curve.
std::vector<Point3d> intersectionsXY(const CurveVector& a, const CurveVector& b);

// Minimum XY distance between two curves. A closed loop or region counts as its area: a curve
// inside a shape, or a shape inside another, is at distance 0; open curves count as their lines.
// None when a curve is invalid.
std::optional<double> minDistanceXY(const CurveVector& a, const CurveVector& b);

// Whether the point lies inside the polygon (its points, the closing point optional, even-odd
// rule) in XY. A point within `tolerance` of the boundary counts as inside, on either side of it.
// False for fewer than 3 points or a non-finite coordinate.
bool pointInPolygonXY(const std::vector<Point3d>& polygon, const Point3d& point, double tolerance);

// A polygon tested against many points, with pointInPolygonXY's answers. When it is a rectangle
// with sides along the axes (four distinct corners, the closing point optional), a point strictly
// inside it is inside whatever the tolerance, and is answered without the full test.
class PolygonXY {
 public:
  PolygonXY(const std::vector<Point3d>& polygon, double tolerance);
  bool contains(const Point3d& point) const {
    if (rectangle_ && point.x > low_.x && point.x < high_.x && point.y > low_.y && point.y < high_.y) return true;
    return pointInPolygonXY(polygon_, point, tolerance_);
  }

 private:
  const std::vector<Point3d>& polygon_;
  double tolerance_;
  bool rectangle_ = false;
  Point3d low_, high_;
};

}  // namespace host
