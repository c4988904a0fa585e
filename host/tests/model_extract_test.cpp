// The extract of a model: what it keeps answers as in the source (file name, header, levels, line
// styles, ids, file order, range scans, cell children), it holds nothing else, and it is a
// read-only work file that closes as one.
#include "host/model_extract.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/fixture/design_builder.h"
#include "host/paths.h"

namespace fs = boost::filesystem;
using namespace host;
namespace fx = host::fixture;

namespace {

class HostExtract : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModels();
    dir = fs::current_path() / (std::string("extract_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { resetModels(); }
  std::wstring path(const std::wstring& name) const { return paths::fromNative(dir / paths::toNative(name)); }
  fs::path dir;
};

TEST_F(HostExtract, KeepsWhatThePredicateKeepsAsTheSourceHoldsIt) {
  fx::DesignBuilder b;
  b.header().uorPerSub = 10.0;
  b.header().globalOrigin = {5, 6, 0};
  b.header().coordinateSystem = L"RGF93.CC47";
  const LevelId reseau = b.level(L"Reseau", 7), fond = b.level(L"Fond", 9);
  const std::int32_t style = b.lineStyle(L"ST_RESEAU");
  std::vector<ElementId> gardes;
  for (int i = 0; i < 40; ++i) {
    const Point3d p{1000.0 * i, 0, 0};
    const bool garde = i % 4 == 0;
    const ElementId id =
        i % 8 == 4 ? b.add(fx::cell(L"JONC", p, {fx::rectangle(p, p + Point3d{300, 300, 0})}).level(garde ? reseau : fond))
                   : b.add(fx::line(p, p + Point3d{500, 0, 0}).level(garde ? reseau : fond).style(style));
    if (garde) gardes.push_back(id);
  }
  b.model(L"Autre");
  ASSERT_TRUE(b.save(path(L"Source.dgn")));
  ModelRef source;
  ASSERT_EQ(openWorkFile(&source, nullptr, nullptr, path(L"Source.dgn"), L"", true), kSuccess);

  const ModelRef extrait = openExtract(source, [&](const Element& e) { return e.level == reseau; });
  ASSERT_TRUE(isValid(extrait));
  EXPECT_EQ(openWorkFileCount(), 2u);
  EXPECT_TRUE(isReadOnly(extrait));
  EXPECT_EQ(fileName(extrait), fileName(source));
  EXPECT_EQ(modelName(extrait), modelName(source));
  EXPECT_EQ(designFile(extrait)->header, designFile(source)->header);
  EXPECT_EQ(levels(extrait), levels(source));
  EXPECT_EQ(lineStyleName(extrait, style), L"ST_RESEAU");
  EXPECT_EQ(uorToMaster(extrait, 1234.0), uorToMaster(source, 1234.0));

  // The kept elements with their ids and file positions, children included, in file order; the
  // others are not there.
  EXPECT_EQ(scan(extrait, {}), gardes);
  for (ElementId id : scan(source, {})) {
    const Element* e = readElement(extrait, id);
    if (readElement(source, id)->level != reseau) {
      EXPECT_EQ(e, nullptr) << id;
      continue;
    }
    ASSERT_NE(e, nullptr) << id;
    EXPECT_EQ(*e, *readElement(source, id));
    EXPECT_EQ(elementRangeOf(extrait, id), elementRangeOf(source, id));
  }
  // A range scan gives the source's answer among the kept elements.
  ScanCriteria autour;
  autour.range = Range3d{{3500, -10, 0}, {17000, 10, 0}};
  std::vector<ElementId> attendus;
  for (ElementId id : scan(source, autour))
    if (readElement(source, id)->level == reseau) attendus.push_back(id);
  EXPECT_EQ(scan(extrait, autour), attendus);
  EXPECT_FALSE(attendus.empty());

  // Its own work file: closing it leaves the source open, and writes nothing.
  const auto ecrit = fs::last_write_time(dir / "Source.dgn");
  EXPECT_EQ(closeWorkFile(extrait), kSuccess);
  EXPECT_FALSE(isValid(extrait));
  EXPECT_TRUE(isValid(source));
  EXPECT_EQ(fs::last_write_time(dir / "Source.dgn"), ecrit);
  EXPECT_FALSE(isValid(openExtract(ModelRef{}, [](const Element&) { return true; })));
}

// An extract given another coordinate-system key, or none, carries it and the source's header
// otherwise; the source keeps its own, and nothing is written.
TEST_F(HostExtract, AKeyGivenInPlaceOfTheSources) {
  fx::DesignBuilder b;
  b.header().coordinateSystem = L"RGF93.CC47";
  b.add(fx::line({0, 0, 0}, {500, 0, 0}));
  ASSERT_TRUE(b.save(path(L"Source.dgn")));
  const auto ecrit = fs::last_write_time(dir / "Source.dgn");
  ModelRef source;
  ASSERT_EQ(openWorkFile(&source, nullptr, nullptr, path(L"Source.dgn"), L"", true), kSuccess);
  for (const wchar_t* cle : {L"IGN-RGF93", L""}) {
    const ModelRef extrait = openExtract(source, [](const Element&) { return true; }, cle);
    ASSERT_TRUE(isValid(extrait));
    EXPECT_EQ(coordinateSystemKey(extrait), cle);
    FileHeader attendu = designFile(source)->header;
    attendu.coordinateSystem = *cle ? std::optional<std::wstring>(cle) : std::nullopt;
    EXPECT_EQ(designFile(extrait)->header, attendu);
    EXPECT_EQ(scan(extrait, {}), scan(source, {}));
    EXPECT_EQ(closeWorkFile(extrait), kSuccess);
  }
  EXPECT_EQ(coordinateSystemKey(source), L"RGF93.CC47");
  EXPECT_EQ(closeWorkFile(source), kSuccess);
  EXPECT_EQ(fs::last_write_time(dir / "Source.dgn"), ecrit);
}

}  // namespace
