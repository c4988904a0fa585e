/*
 * Tests how `CoordinateSystem` objects are made from text keys, and how points are moved between
 * systems by `reprojectUors` and `localTransform`. It also covers a model's system, read from its
 * design file header, and what happens while the coordinate database is unavailable. Every point
 * is given in UORs, which are metres times `kUors`, and the same factor is passed to each
 * reprojection. The `cs` helper creates a system from a key and flags any key it does not know.
 */
#include "host/coordinate_system.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/coordinate_system_keys.h"
#include "host/fixture/coordinate_database.h"
#include "host/fixture/design_builder.h"
#include "host/paths.h"

using host::CoordinateSystem;
using host::Point3d;

namespace {

// At 1000 UORs per metre one UOR is a millimetre, so the tolerances of 1.0 and 5.0 below are 1 mm
// and 5 mm.
constexpr double kUors = 1000.0;  // UORs per metre of the standard plan

// An unknown key records a non-fatal failure, and the null pointer is still returned.
std::shared_ptr<const CoordinateSystem> cs(const wchar_t* key) {
  auto sys = CoordinateSystem::create(key);
  EXPECT_TRUE(sys) << "unknown key";
  return sys;
}

TEST(HostCoordinateSystem, EveryKeyOfTheTableIsKnownToProj) {
  // The table holds exactly 19 rows, and every row's key must come back unchanged as the display
  // name, with the row's EPSG code.
  ASSERT_EQ(host::coordinateSystemKeys().size(), 19u);
  for (const auto& row : host::coordinateSystemKeys()) {
    const auto sys = CoordinateSystem::create(row.key);
    ASSERT_TRUE(sys);
    EXPECT_EQ(sys->epsg(), row.epsg);
    EXPECT_EQ(sys->displayName(), row.key);
  }
  EXPECT_EQ(host::epsgOfKey(L"RGF93.CC47"), 3947);
  EXPECT_EQ(host::epsgOfKey(L"NTF.Lambert-E"), 27572);
  EXPECT_TRUE(cs(L"EPSG:4326")->isGeographic());
  EXPECT_FALSE(cs(L"IGN-RGF93")->isGeographic());
}

TEST(HostCoordinateSystem, UnknownKeysGiveNoSystem) {
  // Rejected keys: empty, unlisted, wrongly cased (keys are case-sensitive), "EPSG:" with no
  // digits, with a non-digit, with an unknown code, and with a negative code.
  for (const wchar_t* key : {L"", L"RGF93.CC51", L"rgf93.cc47", L"EPSG:", L"EPSG:12x", L"EPSG:999999", L"EPSG:-5"})
    EXPECT_FALSE(CoordinateSystem::create(key)) << std::wstring(key).size();
  // The "EPSG:n" form reaches codes that have no row in the table.
  EXPECT_EQ(cs(L"EPSG:2056")->epsg(), 2056);  // a code PROJ knows, outside the table
}

TEST(HostCoordinateSystem, ReprojectsKnownPointsEastingFirst) {
  const auto wgs84 = cs(L"EPSG:4326");
  struct Case {
    const wchar_t* key;
    Point3d projected;  // metres
    double lon, lat;
  } cases[] = {
      {L"IGN-RGF93", {700000, 6600000, 0}, 3.0, 46.5},
      {L"RGF93.CC47", {1700000, 6200000, 0}, 3.0, 47.0},
  };
  for (const auto& c : cases) {
    // Metres become UORs, and z is set to 123 so the test can check that the height passes through
    // both reprojections unchanged.
    std::vector<Point3d> pts = {c.projected * kUors};
    pts[0].z = 123;
    ASSERT_TRUE(host::reprojectUors(pts, *cs(c.key), *wgs84, kUors));
    // Geographic results come back longitude first, scaled like any UOR: 3° arrives as 3000.
    EXPECT_NEAR(pts[0].x / kUors, c.lon, 1e-9);
    EXPECT_NEAR(pts[0].y / kUors, c.lat, 1e-9);
    EXPECT_EQ(pts[0].z, 123);
    ASSERT_TRUE(host::reprojectUors(pts, *wgs84, *cs(c.key), kUors));
    EXPECT_NEAR(pts[0].x, c.projected.x * kUors, 1.0);  // within a millimetre
    EXPECT_NEAR(pts[0].y, c.projected.y * kUors, 1.0);
  }
}

TEST(HostCoordinateSystem, LambertZoneTwoRoundTripStaysWithinAMillimetre) {
  const auto lz2 = cs(L"NTF.Lambert-2"), l93 = cs(L"IGN-RGF93");
  const std::vector<Point3d> start = {{600000 * kUors, 200000 * kUors, 0}, {650000 * kUors, 150000 * kUors, 0}};
  std::vector<Point3d> pts = start;
  ASSERT_TRUE(host::reprojectUors(pts, *lz2, *l93, kUors));
  // Zone II northings near 200 km become Lambert 93 northings above 6000 km, which shows the
  // points really moved.
  EXPECT_GT(pts[0].y, 6'000'000 * kUors);  // Lambert 93 northings
  ASSERT_TRUE(host::reprojectUors(pts, *l93, *lz2, kUors));
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_LT(pts[i].distance(start[i]), 1.0);
}

TEST(HostCoordinateSystem, FailedReprojectionLeavesPointsUnchanged) {
  // The NaN in the second point makes the whole call fail, and the first point must stay as it
  // was.
  std::vector<Point3d> pts = {{1, 2, 3}, {NAN, 0, 0}};
  const auto before = pts[0];
  EXPECT_FALSE(host::reprojectUors(pts, *cs(L"IGN-RGF93"), *cs(L"EPSG:4326"), kUors));
  EXPECT_EQ(pts[0], before);
}

TEST(HostCoordinateSystem, LocalTransformMatchesTheReprojectionNearby) {
  const auto l93 = cs(L"IGN-RGF93"), cc47 = cs(L"RGF93.CC47");
  const Point3d at{700000 * kUors, 6600000 * kUors, 0};
  // The transform is fitted at `at` and then compared with an exact reprojection about 583 m away
  // (500 m east, 300 m south).
  const auto t = host::localTransform(*l93, *cc47, at, kUors);
  ASSERT_TRUE(t);
  const Point3d nearby = at + Point3d{500 * kUors, -300 * kUors, 0};
  std::vector<Point3d> exact = {nearby};
  ASSERT_TRUE(host::reprojectUors(exact, *l93, *cc47, kUors));
  EXPECT_LT(t->apply(nearby).distanceXY(exact[0]), 5.0);  // 5 mm over 600 m
}

}  // namespace

namespace {

TEST(HostCoordinateSystem, SystemOfAModelIsNamedByItsFileKey) {
  // Models are reset before and after the loop so that opened files do not carry over between
  // tests.
  host::resetModels();
  const auto dir = boost::filesystem::current_path() / "coordinate_system_model";
  boost::filesystem::create_directories(dir);
  struct Case {
    std::optional<std::wstring> key;
    bool known;
  } cases[] = {{L"RGF93.CC47", true}, {L"Inconnu", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    host::fixture::DesignBuilder b;
    b.header().coordinateSystem = c.key;
    const std::wstring path = host::paths::fromNative(dir / "Plan.dgn");
    ASSERT_TRUE(b.save(path));
    host::ModelRef model;
    ASSERT_EQ(host::openWorkFile(&model, nullptr, nullptr, path, L"", true), host::kSuccess);
    const auto sys = host::coordinateSystemOfModel(model);
    EXPECT_EQ(sys != nullptr, c.known);
    if (sys) {
      EXPECT_EQ(sys->displayName(), *c.key);
    }
    host::closeWorkFile(model);
  }
  // A default model reference has no system.
  EXPECT_FALSE(host::coordinateSystemOfModel({}));
  host::resetModels();
}

}  // namespace

namespace {

// Without the coordinate database no system is made and no point reprojected, systems made before
// included; once the database is back, everything is made again as before.
TEST(HostCoordinateSystem, WithoutTheDatabaseNothingIsMadeUntilItIsBack) {
  // Both systems are created before the database goes away.
  const auto lambert93 = cs(L"IGN-RGF93"), cc47 = cs(L"RGF93.CC47");
  const std::vector<Point3d> avant = {{1700000.0 * kUors, 6200000.0 * kUors, 0}};
  std::vector<Point3d> pts = avant;
  {
    const host::fixture::CoordinateDatabaseUnavailable sansBase;
    EXPECT_FALSE(CoordinateSystem::create(L"IGN-RGF93"));
    // `cc47` and `lambert93` already exist, yet reprojection still fails while the fixture lives,
    // and `pts` keeps its values.
    EXPECT_FALSE(host::reprojectUors(pts, *cc47, *lambert93, kUors));
    EXPECT_EQ(pts, avant);
  }
  // Once the fixture goes out of scope, creation and reprojection work again.
  EXPECT_TRUE(CoordinateSystem::create(L"IGN-RGF93"));
  EXPECT_TRUE(host::reprojectUors(pts, *cc47, *lambert93, kUors));
  EXPECT_NE(pts, avant);
}

}  // namespace
