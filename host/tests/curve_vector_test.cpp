/*
 * Tests `CurveVector`, a list of curve primitives (lines, linestrings, arcs and nested vectors)
 * tagged with a boundary type. The tests cover creation from points, length, ends and tangents,
 * stroking into points within a chord tolerance with markers between separate pieces, lookups by
 * distance along the curve and by nearest point, and signed area with holes. The last test checks
 * that curves made from NaN or infinite points, and empty ones, give no result from any query.
 * Most tests share the same line-then-half-circle `chain`.
 */
#include "host/curve_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using host::Arc;
using host::CurvePrimitive;
using host::CurveVector;
using host::Point3d;
using BT = host::CurveVector::BoundaryType;

namespace {

constexpr double kPi = std::numbers::pi;

// The result of `createLinear` is dereferenced, so this helper is only used with point lists it
// accepts.
CurveVector linear(std::vector<Point3d> pts, BT type = BT::Open) { return *CurveVector::createLinear(pts, type); }

// A chain: a line from (0,0) to (10,0), then a half circle of radius 5 up to (20,0)... drawn
// anticlockwise from angle pi to 0 the other way round: centre (15,0), from 180 to 0 degrees
// through (15,-5).
CurveVector chain() {
  CurveVector cv(BT::Open);
  cv.add(CurvePrimitive::line({0, 0, 0}, {10, 0, 0}));
  // The arc's centre is 15, its radius 5, its start angle π and its sweep π. It starts at (10,0),
  // passes angle 3π/2 at (15,-5) and ends at angle 2π at (20,0), so the chain measures 10 + 5π ≈
  // 25.71.
  cv.add(CurvePrimitive::arc(Arc::circular({15, 0, 0}, 5, kPi, kPi)));
  return cv;
}

TEST(HostCurveVector, CreateLinearNeedsEnoughPointsAndClosesLoops) {
  // One point is too few for an open path, and two are too few for a closed shape.
  EXPECT_FALSE(CurveVector::createLinear({{0, 0, 0}}, BT::Open));
  EXPECT_FALSE(CurveVector::createLinear({{0, 0, 0}, {1, 0, 0}}, BT::Outer));
  // Three points are closed by repeating the first, which gives four stored points.
  const auto shape = CurveVector::createLinear({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, BT::Outer);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->primitives()[0].points().size(), 4u);
  EXPECT_EQ(shape->primitives()[0].points().back(), (Point3d{0, 0, 0}));
}

TEST(HostCurveVector, LengthStartEndAndTangentsOfAChain) {
  const CurveVector cv = chain();
  EXPECT_NEAR(cv.length(), 10 + 5 * kPi, 1e-9);
  Point3d s, e, ts, te;
  ASSERT_TRUE(cv.getStartEnd(s, e, ts, te));
  EXPECT_EQ(s, (Point3d{0, 0, 0}));
  EXPECT_NEAR(e.x, 20, 1e-9);
  EXPECT_NEAR(e.y, 0, 1e-9);
  EXPECT_NEAR(ts.x, 1, 1e-12);
  EXPECT_NEAR(te.y, 1, 1e-9);  // the half circle ends running up
  Point3d s2, e2;  // the ends alone are the same
  ASSERT_TRUE(cv.getStartEnd(s2, e2));
  EXPECT_EQ(s2, s);
  EXPECT_EQ(e2, e);
}

TEST(HostCurveVector, EllipseLengthIsIntegrated) {
  CurveVector cv(BT::Outer);
  cv.add(CurvePrimitive::arc(Arc::elliptic({0, 0, 0}, 10, 5, 0.3, 0, 2 * kPi)));
  // Ramanujan's approximation is good to 1e-6 relative here.
  const double a = 10, b = 5, h = (a - b) * (a - b) / ((a + b) * (a + b));
  // With a = 10 and b = 5, h = 25/225 = 1/9, and the formula gives about 48.44. The area of a full
  // anticlockwise sweep is πab = 50π ≈ 157.08.
  EXPECT_NEAR(cv.length(), kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h))), 1e-4);
  EXPECT_NEAR(cv.signedAreaXY(), kPi * a * b, 1e-9);
}

TEST(HostCurveVector, StrokingMarksDisconnectsBetweenPiecesOnly) {
  CurveVector pieces(BT::None);
  pieces.add(CurvePrimitive::line({0, 0, 0}, {1, 0, 0}));
  pieces.add(CurvePrimitive::line({5, 0, 0}, {6, 0, 0}));
  std::vector<Point3d> pts;
  // Two separate lines give five points: two, a disconnect marker, then two more.
  pieces.addStrokePoints(pts, 1.0);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_TRUE(host::isDisconnect(pts[2]));
  // The marker's x is the largest finite double.
  EXPECT_EQ(pts[2].x, 1.7976931348623157e308);

  // A path's joints are not repeated, and its coincident vertices are kept.
  pts.clear();
  // Four vertices in give four points out: the repeated (1,0,0) is kept as it is.
  linear({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}).addStrokePoints(pts, 1.0);
  EXPECT_EQ(pts.size(), 4u);
  pts.clear();
  chain().addStrokePoints(pts, 0.01);
  // The joint (10,0,0) appears once, at index 1, and index 2 is already on the arc.
  EXPECT_EQ(pts[1], (Point3d{10, 0, 0}));
  EXPECT_NE(pts[2], (Point3d{10, 0, 0}));
}

TEST(HostCurveVector, ArcStrokesStayWithinTheChordTolerance) {
  CurveVector cv(BT::Open);
  cv.add(CurvePrimitive::arc(Arc::circular({0, 0, 0}, 1000, 0, kPi / 2)));
  for (double tol : {10.0, 1.0, 0.01}) {
    std::vector<Point3d> pts;
    cv.addStrokePoints(pts, tol);
    ASSERT_GE(pts.size(), 2u);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const Point3d mid = (pts[i] + pts[i + 1]) * 0.5;
      // Each chord's midpoint must lie no more than `tol` inside the circle of radius 1000, with a
      // tiny factor of slack for rounding.
      EXPECT_LE(1000 - mid.magnitude(), tol * 1.0000001) << tol;
    }
    // The last stroke point is the arc's end, at (0,1000).
    EXPECT_NEAR(pts.back().y, 1000, 1e-9);
  }
}

// An arc that winds many times is stroked as one turn: bounded, no overlapping chords.
TEST(HostCurveVector, AnArcWindingManyTimesStrokesAsOneTurn) {
  auto stroke = [](double sweep) {
    CurveVector cv(BT::Open);
    cv.add(CurvePrimitive::arc(Arc::circular({0, 0, 0}, 1000, 0, sweep)));
    std::vector<Point3d> pts;
    cv.addStrokePoints(pts, 1.0);
    return pts;
  };
  // The point count of one full turn is the reference for the large sweeps.
  const std::size_t tour = stroke(2 * kPi).size();
  // A sweep of 100 rad is about 15.9 turns, -100 runs clockwise, and 1e6 is huge. Each must stroke
  // to the same count, with every point on the circle.
  for (double sweep : {100.0, -100.0, 1e6}) {
    const auto pts = stroke(sweep);
    EXPECT_EQ(pts.size(), tour) << sweep;
    for (const Point3d& p : pts) EXPECT_NEAR(p.magnitude(), 1000.0, 1e-6) << sweep;
  }
  EXPECT_LT(stroke(kPi).size(), tour) << "less than a turn stays as it is";
}

TEST(HostCurveVector, PointAtDistanceAlongPiecesAndOutOfRange) {
  const CurveVector cv = chain();
  struct Case {
    double distance;
    Point3d expected;
  } cases[] = {
      {0, {0, 0, 0}},
      {4, {4, 0, 0}},
      {10 + 5 * kPi / 2, {15, -5, 0}},  // middle of the half circle
      {10 + 5 * kPi, {20, 0, 0}},
  };
  for (const Case& c : cases) {
    // A distance of 10 + 5π/2 lies halfway round the half circle, at (15,-5).
    const auto loc = cv.pointAtDistance(c.distance);
    ASSERT_TRUE(loc) << c.distance;
    EXPECT_NEAR(loc->point.distance(c.expected), 0, 1e-9) << c.distance;
  }
  // A negative distance, one past the length and NaN all give nothing.
  EXPECT_FALSE(cv.pointAtDistance(-1));
  EXPECT_FALSE(cv.pointAtDistance(cv.length() + 1));
  EXPECT_FALSE(cv.pointAtDistance(NAN));
}

TEST(HostCurveVector, ClosestPointIsOnThePathItself) {
  const CurveVector cv = chain();
  struct Case {
    Point3d point;
    Point3d nearest;
    double along;
  } cases[] = {
      {{4, 3, 0}, {4, 0, 0}, 4},                   // above the line
      {{-5, 2, 0}, {0, 0, 0}, 0},                  // before the start: the start, not an extension
      {{15, -9, 0}, {15, -5, 0}, 10 + 5 * kPi / 2},  // below the arc
      {{15, 0, 7}, {10, 0, 0}, 10},                // the centre: the first of equally near points
  };
  for (const Case& c : cases) {
    // The search is bounded: it stops at the curve's ends and never looks along an extension of a
    // piece.
    const auto loc = cv.closestPointBounded(c.point);
    ASSERT_TRUE(loc);
    EXPECT_NEAR(loc->point.distance(c.nearest), 0, 1e-6) << c.along;
    EXPECT_NEAR(loc->distanceAlong, c.along, 1e-6);
    EXPECT_NEAR(loc->tangent.magnitude(), 1, 1e-9);
  }
  // In XY, the point (15,-9) lies 4 from its nearest point (15,-5).
  EXPECT_NEAR(*cv.distanceXY({15, -9, 0}), 4, 1e-6);
}

TEST(HostCurveVector, ZeroLengthSegmentsGiveWayToRealOnes) {
  // The first segment has zero length, so both the nearest-point tangent and the start tangent
  // come from the real segment, (1,0,0).
  const CurveVector cv = linear({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}});
  const auto loc = cv.closestPointBounded({-1, 0, 0});
  ASSERT_TRUE(loc);
  EXPECT_EQ(loc->tangent, (Point3d{1, 0, 0}));
  Point3d s, e, ts, te;
  ASSERT_TRUE(cv.getStartEnd(s, e, ts, te));
  EXPECT_EQ(ts, (Point3d{1, 0, 0}));
  // A point element: both points the same.
  const CurveVector point = linear({{3, 3, 0}, {3, 3, 0}});
  EXPECT_EQ(point.length(), 0);
  // With length 0, the distance is a plain 3-4-5 triangle from (3,3) to (6,7).
  EXPECT_NEAR(*point.distanceXY({6, 7, 0}), 5, 1e-12);
}

TEST(HostCurveVector, SignedAreaFollowsOrientationAndHoles) {
  // The square runs anticlockwise, so its area is +100. Reversing it gives -100, and an open path
  // has no area.
  CurveVector square = linear({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, BT::Outer);
  EXPECT_DOUBLE_EQ(square.signedAreaXY(), 100);
  CurveVector reversed = square;
  reversed.reverse();
  EXPECT_DOUBLE_EQ(reversed.signedAreaXY(), -100);
  EXPECT_EQ(linear({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}).signedAreaXY(), 0);  // open
  CurveVector region(BT::ParityRegion);
  region.add(CurvePrimitive::child(square));
  CurveVector hole(BT::Inner);
  hole.add(CurvePrimitive::arc(Arc::circular({5, 5, 0}, 1, 0, 2 * kPi)));
  region.add(CurvePrimitive::child(hole));
  // The hole is drawn anticlockwise, yet being `Inner` in a parity region it is subtracted: 100 −
  // π ≈ 96.86.
  EXPECT_NEAR(region.signedAreaXY(), 100 - kPi, 1e-9);
}

TEST(HostCurveVector, InvalidCurvesGiveNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // An empty vector, a NaN point and an infinite point must each fail every query below.
  const CurveVector cases[] = {
      CurveVector(BT::Open),
      linear({{0, 0, 0}, {NAN, 0, 0}}),
      linear({{0, 0, 0}, {inf, 0, 0}}),
  };
  for (const CurveVector& cv : cases) {
    std::vector<Point3d> pts;
    cv.addStrokePoints(pts, 1.0);
    EXPECT_TRUE(pts.empty());
    EXPECT_EQ(cv.length(), 0);
    EXPECT_FALSE(cv.closestPointBounded({0, 0, 0}));
    EXPECT_FALSE(cv.pointAtDistance(0));
    Point3d s, e;
    EXPECT_FALSE(cv.getStartEnd(s, e));
  }
  // A NaN query point gives nothing even on a valid curve.
  EXPECT_FALSE(chain().closestPointBounded({NAN, 0, 0}));
}

}  // namespace
