/*
 * Checks the XY geometry routines: crossings of two curve vectors, the shortest distance between
 * them when closed shapes count as areas, and whether a point lies in a polygon within a
 * tolerance. The last test builds `PolygonXY` once per polygon and tolerance, then checks that
 * `contains` gives the same answer as `pointInPolygonXY` at every point of a grid. This makes the
 * direct point test the reference for the prepared one.
 */
#include "host/geometry.h"

#include <gtest/gtest.h>

#include <numbers>

using host::Arc;
using host::CurvePrimitive;
using host::CurveVector;
using host::Point3d;
using BT = host::CurveVector::BoundaryType;

namespace {

// Dereferences what `createLinear` returns without checking it, so every point list given here
// must make a valid linear curve.
CurveVector linear(std::vector<Point3d> pts, BT type = BT::Open) { return *CurveVector::createLinear(pts, type); }
// Gives four corners in counterclockwise order without repeating the first; the `Outer` boundary
// type is what makes the shape a closed area.
CurveVector square(double x0, double y0, double side) {
  return linear({{x0, y0, 0}, {x0 + side, y0, 0}, {x0 + side, y0 + side, 0}, {x0, y0 + side, 0}}, BT::Outer);
}

TEST(HostGeometry, IntersectionsGiveOnePointPerCrossing) {
  // Three segments that meet at the vertices (10,10) and (20,0). A crossing at a vertex shared by
  // two segments must give one point, not one per segment.
  const CurveVector zigzag = linear({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}});
  struct Case {
    const char* why;
    CurveVector other;
    std::vector<Point3d> expected;
  } cases[] = {
      {"a line across three segments", linear({{0, 5, 0}, {30, 5, 0}}), {{5, 5, 0}, {15, 5, 0}, {25, 5, 0}}},
      {"through a shared vertex: one point", linear({{10, 0, 0}, {10, 20, 0}}), {{10, 10, 0}}},
      {"apart", linear({{0, 20, 0}, {30, 20, 0}}), {}},
      {"overlap along a segment: its two ends", linear({{-5, -5, 0}, {5, 5, 0}}), {{0, 0, 0}, {5, 5, 0}}},
  };
  // In the overlap case the other line runs along the first segment from (0,0) to (5,5), so the
  // expected points are the two ends of the shared stretch.
  for (const auto& c : cases) {
    const auto pts = host::intersectionsXY(zigzag, c.other);
    ASSERT_EQ(pts.size(), c.expected.size()) << c.why;
    // Points are compared index by index, so the result must come in the listed order.
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].distance(c.expected[i]), 0, 1e-9) << c.why;
  }
}

TEST(HostGeometry, IntersectionsWithAnArcAndAClosedLoop) {
  CurveVector circle(BT::Outer);
  // A full circle of radius 10 from angle 0 to 2π, so its start and end meet at (10,0).
  circle.add(CurvePrimitive::arc(Arc::circular({0, 0, 0}, 10, 0, 2 * std::numbers::pi)));
  const auto pts = host::intersectionsXY(circle, linear({{-20, 0, 0}, {20, 0, 0}}));
  ASSERT_EQ(pts.size(), 2u);  // at angle 0 (the loop's start and end) and at angle pi
  EXPECT_NEAR(std::abs(pts[0].x), 10, 1e-3);
  EXPECT_NEAR(std::abs(pts[1].x), 10, 1e-3);
  // One crossing must be on each side of the origin.
  EXPECT_NE(pts[0].x > 0, pts[1].x > 0);
}

TEST(HostGeometry, MinimumDistanceCountsShapesAsAreas) {
  // For the outside point (13,14), the nearest place on the box is the corner (10,10): the offsets
  // 3 and 4 give a distance of 5. The square starting at x = 20 lies 10 from the side at x = 10.
  const CurveVector box = square(0, 0, 10);
  struct Case {
    const char* why;
    CurveVector other;
    double expected;
  } cases[] = {
      {"line beside the shape", linear({{12, 0, 0}, {12, 10, 0}}), 2},
      {"line wholly inside the shape", linear({{2, 2, 0}, {3, 3, 0}}), 0},
      {"line crossing the boundary", linear({{5, 5, 0}, {15, 5, 0}}), 0},
      {"point element inside", linear({{5, 5, 0}, {5, 5, 0}}), 0},
      {"point element outside", linear({{13, 14, 0}, {13, 14, 0}}), 5},
      {"shape inside the shape", square(2, 2, 1), 0},
      {"shape apart", square(20, 0, 5), 10},
  };
  for (const auto& c : cases) {
    const auto d = host::minDistanceXY(box, c.other);
    ASSERT_TRUE(d) << c.why;
    EXPECT_NEAR(*d, c.expected, 1e-9) << c.why;
    // The distance must not depend on the order of the arguments.
    EXPECT_NEAR(*host::minDistanceXY(c.other, box), c.expected, 1e-9) << c.why;
  }
  // The second line rises from y = 3 to y = 4, so the closest approach is 3, at x = 0.
  EXPECT_NEAR(*host::minDistanceXY(linear({{0, 0, 0}, {10, 0, 0}}), linear({{0, 3, 0}, {10, 4, 0}})), 3, 1e-9);
  // A NaN coordinate gives no distance at all rather than a number.
  EXPECT_FALSE(host::minDistanceXY(box, linear({{NAN, 0, 0}, {1, 1, 0}})));
}

TEST(HostGeometry, PointInPolygonCountsTheBoundaryWithinTheTolerance) {
  // The first point is repeated at the end to close the polygon.
  const std::vector<Point3d> poly = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  struct Case {
    Point3d point;
    double tolerance;
    bool inside;
    const char* why;
  } cases[] = {
      {{5, 5, 0}, 0, true, "interior"},
      {{15, 5, 0}, 1, false, "outside, beyond the tolerance"},
      {{10.5, 5, 0}, 1, true, "outside, within the tolerance of an edge"},
      {{10, 5, 0}, 0, true, "on an edge with no tolerance"},
      {{-0.7, -0.7, 0}, 1, true, "near a corner"},
      {{11, 11, 0}, 1, false, "beyond a corner: distance 1.41"},
  };
  // The tolerance is a Euclidean distance: (-0.7,-0.7) is about 0.99 from the corner and counts as
  // inside, while (11,11) is about 1.41 away and does not.
  for (const auto& c : cases) EXPECT_EQ(host::pointInPolygonXY(poly, c.point, c.tolerance), c.inside) << c.why;
  // A polygon that crosses itself (a bow tie) is taken by the even-odd rule.
  const std::vector<Point3d> bowtie = {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
  // (2,5) lies in the left triangle of the bow tie. (5,8) lies above the crossing at (5,5), a
  // region no edge closes.
  EXPECT_TRUE(host::pointInPolygonXY(bowtie, {2, 5, 0}, 0));
  EXPECT_FALSE(host::pointInPolygonXY(bowtie, {5, 8, 0}, 0));
  // Two points make no area, so even a vertex within the tolerance is outside.
  EXPECT_FALSE(host::pointInPolygonXY({{0, 0, 0}, {1, 1, 0}}, {0, 0, 0}, 1));
  EXPECT_FALSE(host::pointInPolygonXY(poly, {NAN, 5, 0}, 1));
}

TEST(HostGeometry, APreparedPolygonAnswersAsThePointTest) {
  // Rectangles along the axes (closed or not, either turn, any first corner) take the short path;
  // the others (a tilted square, a rectangle with a repeated or an extra point, a bow tie on the
  // box's corners, a non-finite corner) the full test. Points on a grid that meets every side,
  // corner and tolerance band, and beyond.
  const std::vector<std::vector<Point3d>> polygones = {
      {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}, {0, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}},
      {{10, 6, 0}, {10, 0, 0}, {0, 0, 0}, {0, 6, 0}, {10, 6, 0}},
      {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}, {5, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}},
      {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}},
      {{0, 0, 0}, {10, 0, 0}, {0, 6, 0}, {10, 6, 0}, {0, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}, {1, 1, 0}},
      {{0, 0, 0}, {INFINITY, 0, 0}, {INFINITY, 6, 0}, {0, 6, 0}},
  };
  for (std::size_t k = 0; k < polygones.size(); ++k) {
    for (const double tolerance : {0.0, 0.5}) {
      const host::PolygonXY prepare(polygones[k], tolerance);
      // Steps of 0.25 are exact in binary, so the grid lands on the sides, corners and tolerance
      // bands without drift.
      for (double x = -1.5; x <= 11.5; x += 0.25)
        for (double y = -1.5; y <= 7.5; y += 0.25) {
          const Point3d p{x, y, 0};
          EXPECT_EQ(prepare.contains(p), host::pointInPolygonXY(polygones[k], p, tolerance))
              << "polygon " << k << " at " << x << ", " << y;
        }
      // Non-finite points must also get the same answer from both tests.
      for (const Point3d& p : {Point3d{NAN, 3, 0}, Point3d{5, INFINITY, 0}, Point3d{-INFINITY, 3, 0}})
        EXPECT_EQ(prepare.contains(p), host::pointInPolygonXY(polygones[k], p, tolerance)) << "polygon " << k;
    }
  }
}

}  // namespace
