/*
 * Exercises DesignFile, which holds a design as a JSON document: building it, saving it through a
 * temporary file beside the target, loading it back, and parsing it with strict checks that report
 * one exact reason on refusal. Several tests build documents with the everyKind builder or the
 * document and lineDocument helpers, write them under the current directory and remove them
 * afterwards. Later tests check that reading a large file in pieces gives back exactly the whole
 * reading's result, whether the file is accepted or refused. They also cover a filtered reading
 * that keeps only some elements, and a file that changes on disk between reads.
 */
#include "host/design_file.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <set>

#include "host/design_file_partial.h"
#include "host/fixture/design_builder.h"
#include "host/fixture/file_size_limit.h"
#include "host/paths.h"

namespace fs = boost::filesystem;
using namespace host;
namespace fx = host::fixture;

namespace {

// A file with one element of every kind the format holds.
fx::DesignBuilder everyKind() {
  // The builder gathers header, levels, line styles, models and elements; file() gives the
  // resulting DesignFile and save() writes it, so the tests below compare what was built with what
  // comes back.
  fx::DesignBuilder b;
  b.header().coordinateSystem = L"RGF93.CC47";
  b.header().globalOrigin = {0.5, 0.25, 0};
  const LevelId topo = b.level(L"Topo1Limites");
  // Explicit level id 40 with an accented name; LevelsAndLineStylesAreExact expects the lookup to
  // return exactly this id and to refuse near spellings.
  const LevelId accent = b.level(L"RéseauBT", 40);
  // The number returned here is the one the file maps the name to; the later test expects this
  // single registered style to be numbered 100.
  const std::int32_t dash = b.lineStyle(L"{ Tirets }");
  // One line carrying every attribute the builder offers, so a round trip that drops any of them
  // fails the equality check. The last style parameter is the bit flags 1|8|16, which is 25.
  b.add(fx::line({0, 0, 0}, {1000, 0, 0}).level(topo).colour(3).weight(2).style(dash)
            .styleParams({2.0, 50.0, 50.0, 1 | 8 | 16}).elementClass(2).priority(-5).transparency(0.5).group(7)
            .linkage(0x56d0, {9, 8, 7}));
  // The disconnect point sits between ordinary points: parse refuses a line string that ends with
  // one.
  b.add(fx::lineString({{0, 0, 0}, {10, 0, 0}, disconnectPoint(), {20, 0, 0}, {30, 5, 0}}).level(accent));
  b.add(fx::rectangle({0, 0, 0}, {2000, 1000, 0}).fill(4).pattern({100, 0.5, 50, 1.0}).hole());
  b.add(fx::arc({0, 0, 0}, 500, 0, std::numbers::pi / 2));
  b.add(fx::ellipse({0, 0, 0}, 500, 200, 0.3));
  // The arc is centred at (10,5) with radius 5 and starts at -pi/2, which is the point (10,0)
  // where the line ends; it then sweeps pi, a half circle.
  b.add(fx::chain({fx::line({0, 0, 0}, {10, 0, 0}), fx::arc({10, 5, 0}, 5, -std::numbers::pi / 2, std::numbers::pi)}));
  // The final line returns from (10,10) to (0,0), the start of the line string, so the shape
  // closes.
  b.add(fx::complexShape({fx::lineString({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), fx::line({10, 10, 0}, {0, 0, 0})}));
  // Two runs of different kinds in one text; TheDocumentedExampleIsValid reads the same EnterData
  // kind back from the docs.
  b.add(fx::text({{L"N° ", RunKind::Plain}, {L"12", RunKind::EnterData}}, {5, 5, 0}).justification(7).underline().angle(0.5));
  // A text node's children are texts only; parse refuses a text node holding a line.
  b.add(fx::textNode({fx::text(L"a", {0, 0, 0}).colour(5), fx::text(L"b", {0, -500, 0})}));
  b.add(fx::cell(L"CART", {100, 100, 0},
                 {fx::rectangle({0, 0, 0}, {10, 10, 0}),
                  fx::cell(L"", {0, 0, 0}, {fx::fieldText(L"PARIS", {1, 1, 0})})},
                 2.0)
            .angle(0.25));
  // A shared cell must carry its range; parse refuses one without it.
  b.add(fx::sharedCell(L"POTKRV", {50, 50, 0}, Range3d::from({40, 40, 0}, {60, 60, 0})));
  b.add(fx::dimension({{0, 0, 0}, {100, 0, 0}}, {fx::text(L"100", {50, 10, 0})}));
  // The data bytes include 0x00 and 0xFF, so the base64 encoding used for data is exercised at
  // both byte extremes.
  b.add(fx::data({0x44, 0x45, 0x00, 0xFF}).level(20));
  b.add(fx::data({}, 9));
  // Elements added after this call go to the second model, so a multi-model round trip is covered.
  b.model(L"Second");
  b.add(fx::line({1, 1, 0}, {2, 2, 0}));
  // Hidden levels map a key to a set of level ids, read back as references[0].hiddenLevels.at(0)
  // in the documented example.
  b.reference({L"Fond", L"fond.dgn", L"", Transform{RotMatrix::fromAngleZ(0.1), {100, 200, 0}}, true, {{0, {1, 2}}}});
  return b;
}

TEST(DesignFile, SavesAndLoadsBackEveryKindOfElement) {
  const auto b = everyKind();
  ASSERT_TRUE(b.save(L"every_kind.dgn"));
  std::string error;
  auto loaded = DesignFile::load("every_kind.dgn", &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(*loaded, b.file());
  // The id counter is checked on its own, so ids handed out after a load continue from where the
  // saved file left off.
  EXPECT_EQ(loaded->nextElementId(), b.file().nextElementId());
  // Nothing is left beside the file.
  for (const auto& entry : fs::directory_iterator(fs::current_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST(DesignFile, LevelsAndLineStylesAreExact) {
  const auto b = everyKind();
  const DesignFile& f = b.file();
  EXPECT_EQ(f.levelId(L"RéseauBT"), 40u);
  EXPECT_FALSE(f.levelId(L"ReseauBT"));   // accents count
  EXPECT_FALSE(f.levelId(L"réseaubt"));   // case counts
  EXPECT_FALSE(f.levelId(L"RéseauBT "));  // spaces count
  EXPECT_EQ(f.lineStyleNumber(L"{ Tirets }"), 100);
  EXPECT_EQ(f.lineStyleNumber(L"Inconnu"), kUnknownLineStyle);
  EXPECT_EQ(f.lineStyleName(100), L"{ Tirets }");
  // A number with no registered style gives an empty name rather than failing.
  EXPECT_EQ(f.lineStyleName(3), L"");
}

// The bytes saved are those of the files written so far (every_kind.dgn was written by the
// earlier writer, which built the whole document before writing it): fixtures and seeds compare
// files byte for byte.
TEST(DesignFile, SavesTheBytesOfTheFilesWrittenSoFar) {
  auto b = everyKind();
  // A header value that differs from everyKind's default, set before saving so that it becomes
  // part of the bytes compared below.
  b.header().masterLevelTables = 2;
  ASSERT_TRUE(b.save(L"bytes.dgn"));
  // The saved bytes are compared with the checked-in every_kind.dgn from the source tree, so any
  // change to field order, number formatting or spacing in the output makes this fail.
  EXPECT_EQ(paths::readBytes("bytes.dgn"), paths::readBytes(TEST_SOURCE_DIR "/every_kind.dgn"));
  // save writes exactly what toJson returns, byte for byte.
  EXPECT_EQ(b.file().toJson(), paths::readBytes("bytes.dgn"));
  fs::remove("bytes.dgn");
}

// A save that fails leaves the target as it was, or absent, and nothing beside it.
TEST(DesignFile, ASaveThatFailsLeavesTheTargetAsItWas) {
  // Every failing case targets this folder, so its listing afterwards shows whether a save left
  // anything behind.
  const fs::path dir = "failed_saves";
  // A folder named folder.dgn makes saving to that name fail because the target is a directory.
  fs::create_directories(dir / "folder.dgn");
  fx::DesignBuilder kept;
  kept.add(fx::line({0, 0, 0}, {1, 1, 0}));
  // kept.dgn is an existing good file; the failed overwrite case below must leave these bytes
  // unchanged.
  ASSERT_TRUE(kept.file().save(dir / "kept.dgn"));
  const auto before = paths::readBytes(dir / "kept.dgn");
  fx::DesignBuilder b;
  // 2000 texts make the serialized document large enough that a size limit at half its length
  // stops the write midway.
  for (int i = 0; i < 2000; ++i) b.add(fx::text(L"Texte " + std::to_wstring(i), {i * 1.0, 0, 0}));
  // halfWay is half the serialized size, so the limited write always fails after writing part of
  // the document.
  const std::uintmax_t halfWay = b.file().toJson().size() / 2;
  const struct {
    fs::path target;
    std::uintmax_t sizeLimit;  // 0: none
    const char* what;
  } cases[] = {
      {dir / "no_such_folder" / "x.dgn", 0, "a folder that is not there"},
      {dir / "folder.dgn", 0, "a target that is a folder"},
      {dir / "kept.dgn", halfWay, "a disk that fills half-way through the document"},
      {dir / "new.dgn", halfWay, "the same for a new file"},
  };
  for (const auto& c : cases) {
    std::string error;
    {
      // The limit lives inside this inner block and is released before the folder is listed and
      // kept.dgn is read back, so those checks run without it. set() reports whether the limit
      // could be applied.
      std::optional<fx::FileSizeLimit> limit;
      if (c.sizeLimit) {
        EXPECT_TRUE(limit.emplace(c.sizeLimit).set()) << c.what;
      }
      EXPECT_FALSE(b.file().save(c.target, &error)) << c.what;
    }
    // Every failing save must give a reason.
    EXPECT_FALSE(error.empty()) << c.what;
    std::set<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
    // Only the two names created at the start may remain: no temporary, no new.dgn and no
    // no_such_folder.
    EXPECT_EQ(names, (std::set<fs::path>{"folder.dgn", "kept.dgn"})) << c.what;
    EXPECT_TRUE(fs::is_empty(dir / "folder.dgn")) << c.what;
    EXPECT_EQ(paths::readBytes(dir / "kept.dgn"), before) << c.what;
  }
  fs::remove_all(dir);
}

// A name of legal length is saved: the temporary name it goes through stays within the limit,
// and is one the folder set-up knows as a leftover.
TEST(DesignFile, SavesUnderANameOfLegalLength) {
  fx::DesignBuilder b;
  b.add(fx::line({0, 0, 0}, {1, 1, 0}));
  // Each name is length-4 'e' characters plus ".dgn", so its total length is exactly 241, 250 or
  // 255 characters; 255 is the usual file-name limit.
  for (const std::size_t length : {241u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'e') + ".dgn";
    std::string error;
    EXPECT_TRUE(b.file().save(name, &error)) << length << ": " << error;
    EXPECT_TRUE(DesignFile::load(name)) << length;
    fs::remove(name);
    // The temporary for a 255-character target cannot simply append a suffix, so temporaryBeside
    // must keep it within 255 characters while isTemporaryName still recognises it.
    const std::string temporary = host::paths::temporaryBeside(name).filename().string();
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_TRUE(host::paths::isTemporaryName(temporary)) << temporary;
  }
  // A plain .tmp extension does not count as a leftover; only a shape like the third example does.
  EXPECT_FALSE(host::paths::isTemporaryName("notes.tmp"));
  EXPECT_FALSE(host::paths::isTemporaryName(".x.0123456g.tmp"));
  EXPECT_TRUE(host::paths::isTemporaryName("Emprises.dgn.tmp-0123abcd"));
}

TEST(DesignFile, Base64RoundTripAndRefusal) {
  // Empty input and lengths 1 to 4 cover every remainder of the length modulo 3, and so every
  // padding case.
  for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{}, {0}, {0, 1}, {0xFF, 0xFE, 0xFD}, {1, 2, 3, 4}}) {
    auto back = fromBase64(toBase64(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
  }
  // Refused inputs: a length that is not a multiple of 4, padding followed by data, padding only,
  // a character outside the alphabet, and a second block after padding.
  for (const char* bad : {"A", "AB=C", "====", "A@CD", "AB==AB=="}) EXPECT_FALSE(fromBase64(bad)) << bad;
}

// A minimal valid document with one element; each case replaces a piece of it.
std::string document(const std::string& element, const std::string& header = R"("fileFormat":2,"is3d":false,"uorPerSub":1,"subPerMaster":1000)",
                     const std::string& tag = "cadhost-design") {
  return R"({"format":")" + tag + R"(","version":1,"header":{)" + header +
         R"(},"levels":[{"id":1,"name":"A"}],"models":[{"name":"Default","elements":[)" + element + "]}]}";
}

TEST(DesignFile, RefusesDocumentsThatAreNotValidDesignFiles) {
  // A valid line, asserted first so that each case below is refused only because of what it
  // changes.
  const std::string line = R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1,1]]})";
  ASSERT_TRUE(DesignFile::parse(document(line)));
  struct Case {
    std::string text;
    const char* why;
  };
  // 5000 nested arrays; the parser must refuse them with a reason instead of recursing without
  // bound.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  std::string nestedCell = R"({"type":3,"points":[[0,0],[1,1]]})";
  // Wraps the line in 40 levels of cells, so the nesting limit on cells is also exercised,
  // separately from plain bracket depth.
  for (int i = 0; i < 40; ++i) nestedCell = R"({"type":2,"cell":{"origin":[0,0]},"children":[)" + nestedCell + "]}";
  // Each case changes one thing in a valid document; every one of them must be refused with a
  // non-empty reason.
  const Case cases[] = {
      {"", "empty"},
      {"not json", "not JSON"},
      {document(line).substr(0, 120), "truncated"},
      {document(line, R"("fileFormat":2,"is3d":false,"uorPerSub":1,"subPerMaster":1000)", "other-format"), "wrong tag"},
      {document(line, R"("fileFormat":2,"is3d":false,"uorPerSub":1)"), "missing header field"},
      {document(line, R"("fileFormat":"2","is3d":false,"uorPerSub":1,"subPerMaster":1000)"), "format as a string"},
      {document(line, R"("fileFormat":2,"is3d":false,"uorPerSub":0,"subPerMaster":1000)"), "zero units"},
      {document(R"({"pos":1,"type":3,"points":[[0,0],[1,1]]})"), "missing id"},
      {document(R"({"id":0,"pos":1,"type":3,"points":[[0,0],[1,1]]})"), "id 0"},
      {document(line + "," + R"({"id":1,"pos":2,"type":3,"points":[[0,0],[1,1]]})"), "duplicate id"},
      {document(line + "," + R"({"id":2,"pos":1,"type":3,"points":[[0,0],[1,1]]})"), "positions not increasing"},
      {document(R"({"id":1,"pos":0,"type":3,"points":[[0,0],[1,1]]})"), "position 0"},
      {document(R"({"id":1,"pos":1,"type":13,"points":[[0,0],[1,1]]})"), "unknown type"},
      {document(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1,1],[2,2]]})"), "line of three points"},
      {document(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1e300,1]]})"), "huge coordinate"},
      {document(R"({"id":1,"pos":1,"type":3,"level":4294967296,"points":[[0,0],[1,1]]})"), "level beyond 32 bits"},
      {document(R"({"id":18446744073709551616,"pos":1,"type":3,"points":[[0,0],[1,1]]})"), "id beyond 64 bits"},
      {document(R"({"id":1,"pos":1,"type":3,"colour":-1,"points":[[0,0],[1,1]]})"), "negative colour"},
      {document(R"({"id":1,"pos":1,"type":4,"points":[[0,0]]})"), "too few points"},
      {document(R"({"id":1,"pos":1,"type":4,"points":[[0,0],[1,1],null]})"), "ends with a disconnect"},
      {document(R"({"id":1,"pos":1,"type":6,"points":[[0,0],[1,0],[1,1]],"children":[]})"), "children on a shape"},
      {document(R"({"id":1,"pos":1,"type":7,"children":[{"type":3,"points":[[0,0],[1,1]]}]})"), "text node holding a line"},
      {document(R"({"id":1,"pos":1,"type":12,"children":[]})"), "empty chain"},
      {document(R"({"id":1,"pos":1,"type":17,"text":{"runs":[{"text":"a","kind":"bold"}],"origin":[0,0],"width":1,"height":1}})"), "unknown run kind"},
      {document(R"({"id":1,"pos":1,"type":16,"arc":{"centre":[0,0],"primaryRadius":1,"secondaryRadius":-1,"sweep":1}})"), "negative radius"},
      {document(R"({"id":1,"pos":1,"type":66,"data":"@@@@"})"), "bad base64"},
      {document(R"({"id":1,"pos":1,"type":35,"cell":{"origin":[0,0]}})"), "shared cell without range"},
      {document(R"({"id":1,"pos":1,)" + nestedCell.substr(1)), "cells nested without end"},
      {deep, "brackets nested without end"},
      {document(line).replace(document(line).find("\"A\"}"), 4, "\"A\"},{\"id\":1,\"name\":\"B\"}"), "duplicate level id"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DesignFile::parse(c.text, &error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

// Ids need not increase, but a repeated one is refused where it comes, in whichever model.
TEST(DesignFile, DuplicateIdsFoundInAnyOrder) {
  // Builds a line element with the given id and file position.
  const auto element = [](int id, int pos) {
    return R"({"id":)" + std::to_string(id) + R"(,"pos":)" + std::to_string(pos) + R"(,"type":3,"points":[[0,0],[1,1]]})";
  };
  // The document ends with "]}]}"; inserting at size()-2 places the second model after the first
  // model's closing brace and before the closing bracket of the models array.
  const auto twoModels = [&](const std::string& first, const std::string& second) {
    std::string text = document(first);
    return text.insert(text.size() - 2, R"(,{"name":"B","elements":[)" + second + "]}");
  };
  // Element indices in the messages are zero-based within each model: element(5, 3) is the third
  // element, reported as "element 2". Ids must be unique across all models, so the last case
  // reports id 2 from model 0 again in model 1.
  const struct {
    std::string text;
    const char* error;  // empty: valid
  } cases[] = {
      {document(element(5, 1) + "," + element(3, 2) + "," + element(4, 3)), ""},
      {document(element(5, 1) + "," + element(3, 2) + "," + element(5, 3)), "model 0, element 2: duplicate element id 5"},
      {document(element(2, 1) + "," + element(9, 2) + "," + element(1, 3) + "," + element(2, 4)),
       "model 0, element 3: duplicate element id 2"},
      {twoModels(element(1, 1) + "," + element(2, 2), element(3, 1)), ""},
      {twoModels(element(1, 1) + "," + element(2, 2), element(7, 1) + "," + element(2, 2)),
       "model 1, element 1: duplicate element id 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto file = DesignFile::parse(c.text, &error);
    EXPECT_EQ(file.has_value(), std::string(c.error).empty()) << c.text;
    // The error is compared exactly and stays empty for valid documents.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Removing the newest element must not let the next add reuse its id, and positions keep
// increasing after a deletion.
TEST(DesignFile, AddGivesNewIdsAndPositionsThatSurviveDeletion) {
  fx::DesignBuilder b;
  const ElementId a = b.add(fx::line({0, 0, 0}, {1, 1, 0}));
  const ElementId c = b.add(fx::line({0, 0, 0}, {2, 2, 0}));
  ASSERT_TRUE(b.file().models[0].remove(c));
  const ElementId d = b.add(fx::line({0, 0, 0}, {3, 3, 0}));
  EXPECT_GT(d, c);  // ids are never reused
  EXPECT_GT(b.file().models[0].find(d)->filePosition, b.file().models[0].find(a)->filePosition);
  ASSERT_TRUE(b.save(L"deleted.dgn"));
  auto loaded = DesignFile::load("deleted.dgn");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->models[0].size(), 2u);
  EXPECT_FALSE(loaded->models[0].find(c));
  // After a reload the id counter still exceeds every id handed out before the save, including the
  // deleted one.
  EXPECT_GT(loaded->add(0, fx::line({0, 0, 0}, {4, 4, 0})), d);
}

}  // namespace

namespace {

TEST(DesignFile, TheDocumentedExampleIsValid) {
  std::ifstream in(PROJECT_SOURCE_DIR "/docs/design-file.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The example is the first ```json block in the docs; the +8 below skips the 8 characters of
  // "```json\n".
  const auto start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const auto end = doc.find("```", start + 8);
  std::string error;
  // The length end - start - 8 takes the block's content up to the closing fence.
  auto file = DesignFile::parse(doc.substr(start + 8, end - start - 8), &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->levelId(L"Cart+habillage"), 2u);
  const Element* cell = file->models[0].find(2);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->children[1].text->runs[0].kind, RunKind::EnterData);
  // The data element's base64 text decodes to these four bytes.
  EXPECT_EQ(file->models[0].find(4)->data, (std::vector<std::uint8_t>{0x44, 0x45, 0, 0}));
  EXPECT_EQ(file->models[0].references[0].hiddenLevels.at(0), (std::set<LevelId>{1}));
}

}  // namespace

namespace {

// Like document() but with no levels array, so these documents also show that levels may be left
// out.
std::string lineDocument(const std::string& element) {
  return R"({"format":"cadhost-design","version":1,"header":{"fileFormat":2,"is3d":false,"uorPerSub":1,"subPerMaster":1000},)"
         R"("models":[{"name":"Default","elements":[)" + element + "]}]}";
}

// What the JSON parser sees differently from the format's own reading: numbers beyond every
// range, bytes that are not UTF-8, a document cut inside a string, and the order of fields.
TEST(DesignFile, ReadsNumbersStringsAndFieldOrderAsTheFormatSays) {
  struct Refused {
    std::string text;
    const char* reason;
  };
  const Refused refused[] = {
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1e400,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[-1e400,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[123456789012345678901234567890,1]]})"),
       "model 0, element 0: point is out of range"},
      {lineDocument(R"({"id":1,"pos":184467440737095516160,"type":3,"points":[[0,0],[1,1]]})"),
       "model 0, element 0: pos is not an integer in range"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"style":9223372036854775808,"points":[[0,0],[1,1]]})"),
       "model 0, element 0: style is out of range"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"style":-9223372036854775809,"points":[[0,0],[1,1]]})"),
       "model 0, element 0: style is not a 32-bit integer"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"level":1.0,"points":[[0,0],[1,1]]})"),
       "model 0, element 0: level is not an integer in range"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[01,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1.,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":17,"text":{"runs":[{"text":"\xC3("}],"origin":[0,0],"width":1,"height":1}})"),
       "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"note":"\xFF","points":[[0,0],[1,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"n\u00":1,"points":[[0,0],[1,1]]})"), "not a JSON document"},
      {R"({"format":"cadhost-design","version":1,"header":{"fileFormat":2,"is3d":false,"uorPe)", "not a JSON document"},
      // A value refused for its type does not hide a syntax fault after it.
      {lineDocument(R"({"id":1,"pos":"x":1,"type":3,"points":[[0,0],[1,1]]})"), "not a JSON document"},
      {lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1,1]]})") + "{}", "not a JSON document"},
      // The first fault in the format's order is the one reported, wherever it stands.
      {lineDocument(R"({"points":[[0,0]],"level":-1,"id":0,"pos":1,"type":3})"), "model 0, element 0: level is not an integer in range"},
      {R"({"models":[],"header":{"is3d":false},"version":1,"format":"cadhost-design"})", "missing field \"fileFormat\""},
      {lineDocument(R"({"id":1,"pos":1,"type":35,"cell":{"origin":[0,0],"range":[[0,0],"x",[1,1]]}})"),
       "model 0, element 0: shared cell range is not [low, high]"},
      // An arc that winds more than once would only draw itself again, at any cost.
      {lineDocument(R"({"id":1,"pos":1,"type":16,"arc":{"centre":[0,0],"primaryRadius":1,"secondaryRadius":1,"sweep":6.3}})"),
       "model 0, element 0: arc sweep is out of range"},
      {lineDocument(R"({"id":1,"pos":1,"type":16,"arc":{"centre":[0,0],"primaryRadius":1,"secondaryRadius":1,"sweep":-1000}})"),
       "model 0, element 0: arc sweep is out of range"},
      // Geometry read before the type is known, then judged by it.
      {lineDocument(R"({"arc":{"centre":[0,0],"primaryRadius":1,"secondaryRadius":1},"id":1,"pos":1,"type":16})"),
       "model 0, element 0: missing field \"sweep\""},
      {lineDocument(R"({"cell":{"origin":[0,0],"range":[[0,0]]},"id":1,"pos":1,"type":35})"),
       "model 0, element 0: shared cell range is not [low, high]"},
      {lineDocument(R"({"children":[{"type":99}],"id":1,"points":[[0,0],[1,1]],"pos":1,"type":3})"),
       "model 0, element 0: this element type has no children"},
      {lineDocument(R"({"data":"x","id":1,"points":[[0,0],[1,1]],"pos":1,"type":3})"),
       "model 0, element 0: only data elements carry data"},
      {lineDocument(R"({"id":1,"points":[[0,0],[1,1]],"pos":1,"text":{},"type":17})"), "model 0, element 0: missing field \"runs\""},
  };
  // The error is compared in full, so changing any message wording or the order in which fields
  // are checked breaks these cases.
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(DesignFile::parse(c.text, &error)) << c.reason;
    EXPECT_EQ(error, c.reason);
  }

  // In the accepted document: 0.184467440737095516163 rounds to the double 0.1844674407370955 and
  // 1e-400 to 0. The second colour, 2, replaces the first. The repeated type makes element 3 type
  // 15, an ellipse, so its invalid points, cell and text are ignored. Without a sweep, the ellipse
  // gets a full turn, 2*pi.
  std::string error;
  // Geometry before the type, keys written with escapes, a long decimal read to the nearest
  // double, numbers too small for a double read as zero, the last of repeated keys (the type's
  // too), geometry of other types left aside even when it is not valid, an ellipse's full turn.
  auto file = DesignFile::parse(
      lineDocument(R"({"points":[[0.184467440737095516163,1e-400],[-0,2]],"l\u0065vel":4,"id":1,"pos":1,"colour":1,"colour":2,"type":3},)"
                   R"({"arc":{"centre":[0,0],"primaryRadius":1,"secondaryRadius":1,"sweep":-6.283185307179586},"type":16,"id":2,"pos":2},)"
                   R"({"arc":{"centre":[0,0],"primaryRadius":2,"secondaryRadius":1},"cell":{"range":1},"id":3,"points":[1],"pos":3,)"
                   R"("text":{"runs":7},"type":3,"type":15})"),
      &error);
  ASSERT_TRUE(file) << error;
  const Element* line = file->models[0].find(1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->points[0].x, 0.1844674407370955);
  EXPECT_EQ(line->points[0].y, 0.0);
  EXPECT_EQ(line->level, 4u);
  EXPECT_EQ(line->colour, 2u);
  EXPECT_FALSE(std::signbit(line->points[1].x));  // an integer zero, as the format reads integers
  // A sweep of exactly -2*pi is accepted, while 6.3 and -1000 above are refused, so the limit is
  // one full turn in either direction.
  EXPECT_EQ(file->models[0].find(2)->arc->sweep, -6.283185307179586);
  const Element* ellipse = file->models[0].find(3);
  ASSERT_TRUE(ellipse);
  EXPECT_EQ(ellipse->type, ElementType::Ellipse);
  EXPECT_EQ(ellipse->arc->primaryRadius, 2.0);
  EXPECT_EQ(ellipse->arc->sweep, 2.0 * std::numbers::pi);
  // Points given to an element whose type does not use them are dropped, not kept.
  EXPECT_TRUE(ellipse->points.empty());
}

// Short integers are read without the parser, longer ones by it: an id is read exactly up to
// 19 digits (above the largest signed 64-bit integer too), and 20 digits or a leading zero are
// still judged as the format says.
TEST(DesignFile, ReadsIntegersUpToNineteenDigitsExactly) {
  std::string error;
  // The ids cross 10^9 and 2^63, the signed 64-bit limit, up to 9999999999999999999, the largest
  // 19-digit number.
  auto file = DesignFile::parse(lineDocument(R"({"id":999999999,"pos":1,"type":3,"points":[[0,0],[1,1]]},)"
                                             R"({"id":1000000000,"pos":2,"type":3,"points":[[0,0],[1,1]]},)"
                                             R"({"id":9223372036854775807,"pos":3,"type":3,"points":[[0,0],[1,1]]},)"
                                             R"({"id":9223372036854775808,"pos":4,"type":3,"points":[[0,0],[1,1]]},)"
                                             R"({"id":9999999999999999999,"pos":5,"type":3,"points":[[0,0],[7,1]]})"),
                                &error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->models[0].find(999999999u));
  EXPECT_TRUE(file->models[0].find(1000000000u));
  EXPECT_TRUE(file->models[0].find(9223372036854775807u));
  EXPECT_TRUE(file->models[0].find(9223372036854775808u));
  ASSERT_TRUE(file->models[0].find(9999999999999999999u));
  EXPECT_EQ(file->models[0].find(9999999999999999999u)->points[1].x, 7.0);
  // The counter is the largest id plus one, 10^19, which still fits in an unsigned 64-bit integer.
  EXPECT_EQ(file->nextElementId(), 10000000000000000000u);

  // 2^64 for an id and 2^32 for a colour are out of range; "03" is refused as JSON before its
  // value is judged.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"id":18446744073709551616,"pos":1,"type":3,"points":[[0,0],[1,1]]})", "model 0, element 0: id is not an integer in range"},
      {R"({"id":1,"pos":1,"type":03,"points":[[0,0],[1,1]]})", "not a JSON document"},
      {R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1,1]],"colour":4294967296})", "model 0, element 0: colour is not an integer in range"},
  };
  // The same error string serves every case, so each failing parse must replace its content rather
  // than add to it.
  for (const auto& [element, reason] : refused) {
    EXPECT_FALSE(DesignFile::parse(lineDocument(element), &error)) << reason;
    EXPECT_EQ(error, reason);
  }
}

// The parser reads ahead of the bytes it is given: a document that ends exactly where its memory
// ends is read from a padded copy (the sanitizers would see a read past the end).
TEST(DesignFile, ReadsBytesThatHaveNoRoomAfterThem) {
  const std::string text = lineDocument(R"({"id":1,"pos":1,"type":3,"points":[[0,0],[1,1]]})");
  // The buffer holds exactly the document's bytes, with nothing after them, so any read past the
  // end lands outside the allocation.
  const auto exact = std::make_unique<char[]>(text.size());
  std::memcpy(exact.get(), text.data(), text.size());
  std::string error;
  EXPECT_TRUE(DesignFile::parse(std::string_view(exact.get(), text.size()), &error)) << error;
  // Cut inside a string, with nothing after it.
  const std::size_t cut = text.find("Default") + 3;
  const auto shortCopy = std::make_unique<char[]>(cut);
  std::memcpy(shortCopy.get(), text.data(), cut);
  EXPECT_FALSE(DesignFile::parse(std::string_view(shortCopy.get(), cut), &error));
  EXPECT_EQ(error, "not a JSON document");
}

// A large file's bytes are given back as its elements are read: a refusal, the whole check after a
// value refused but passed over, and the second reading of a deep document find them again, read
// from the file once more, with the same outcome as the same bytes in memory.
TEST(DesignFile, ReadsALargeFileWhoseBytesAreGivenBackAsTheyAreRead) {
  std::string lines;
  // 20000 small line strings make the document larger than 16 * 64 KiB, well past the size from
  // which bytes are given back.
  for (int i = 1; i <= 20000; ++i)
    lines += R"({"id":)" + std::to_string(i) + R"(,"pos":)" + std::to_string(i) + R"(,"type":4,"points":[[0,0],[1,1],[2,3]]},)";
  const auto lastLine = [](const std::string& more) {
    return R"({"id":30000,"pos":30000,"type":4,)" + more + R"("points":[[0,0],[1,1]]})";
  };
  // 64 << 10 is 65536 bytes, the size passed to parseFileBytes from which it gives bytes back as
  // it reads.
  constexpr std::size_t kReleaseFrom = 64 << 10;
  const fs::path path = "large.dgn";
  struct Case {
    std::string last;
    bool accepted;
  };
  // Refused: a negative level, a syntax fault "1." and 250 nested arrays. Accepted: a bad colour
  // replaced by a later valid one, and 160 nested arrays. Each fault is in the last element, so it
  // is found only after most bytes have been given back.
  const Case cases[] = {
      {lastLine(R"("level":-1,)"), false},
      {lastLine(R"("colour":1.)"), false},
      {lastLine(R"("note":)" + std::string(250, '[') + std::string(250, ']') + ","), false},
      {lastLine(R"("colour":-1,"colour":2,)"), true},
      {lastLine(R"("note":)" + std::string(160, '[') + std::string(160, ']') + ","), true},
  };
  for (const auto& c : cases) {
    const std::string text = lineDocument(lines + c.last);
    ASSERT_GT(text.size(), 16 * kReleaseFrom);
    std::string inMemory, fromFile;
    const auto expected = DesignFile::parse(text, &inMemory);
    ASSERT_EQ(expected.has_value(), c.accepted) << inMemory;
    ASSERT_TRUE(paths::writeReplacing(path, text));
    // The bytes are read with the padding the parser needs after them, and the path is passed so
    // that bytes given back can be read from the file again.
    auto bytes = paths::readBytes(path, DesignFile::kReadPadding);
    ASSERT_TRUE(bytes);
    const auto loaded = DesignFile::parseFileBytes(*bytes, path, &fromFile, kReleaseFrom);
    // Both the file and the error text must equal the in-memory reading's.
    EXPECT_EQ(loaded, expected) << c.last;
    EXPECT_EQ(fromFile, inMemory) << c.last;
  }

  // A file whose size changed before its bytes are read again is refused for it; below the size
  // from which bytes are given back, nothing needs reading again.
  for (const std::size_t releaseFrom : {kReleaseFrom, DesignFile::kReleaseFrom}) {
    ASSERT_TRUE(paths::writeReplacing(path, lineDocument(lines + lastLine(R"("level":-1,)"))));
    auto bytes = paths::readBytes(path, DesignFile::kReadPadding);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(paths::writeReplacing(path, "{}"));
    std::string error;
    EXPECT_FALSE(DesignFile::parseFileBytes(*bytes, path, &error, releaseFrom));
    // "element 20000" is zero-based, the last element, which follows the 20000 generated ones.
    EXPECT_EQ(error, releaseFrom == kReleaseFrom ? "the file changed while it was read" : "model 0, element 20000: level is not an integer in range");
  }
  fs::remove(path);
}

// A reading that keeps some of the top elements checks the document as the whole reading does:
// the same refusals with the same reasons, and else the same file less the elements it leaves,
// each element shown to the filter with the range the whole reading gives it.
TEST(DesignFile, AReadingKeepingSomeElementsChecksTheWholeDocument) {
  std::string lines;
  // 600 elements, every fifth a cell holding a nested cell, which gives 120 cells in the first
  // model.
  for (int i = 1; i <= 600; ++i)
    lines += R"({"id":)" + std::to_string(i) + R"(,"pos":)" + std::to_string(i) +
             (i % 5 == 0 ? R"(,"type":2,"cell":{"name":"C","origin":[0,0]},"children":[{"type":2,"cell":{"name":"D","origin":[1,1]},"children":[{"type":3,"points":[[0,0],[2,2]]}]}]},)"
                         : R"(,"type":4,"points":[[0,0],[1,1],[2,3]]},)");
  const auto lastLine = [](const std::string& more) {
    return R"({"id":3000,"pos":3000,"type":4,)" + more + R"("points":[[0,0],[1,1]]})";
  };
  // Starts with "]}," to close the first model, so lineDocument's closing "]}]}" then closes this
  // second model and the document.
  const std::string secondModel = R"(]},{"name":"Sheet","elements":[{"id":4000,"pos":1,"type":3,"points":[[5,5],[6,6]]})";
  // Two valid documents, then a range fault, a syntax fault, and a duplicate id in the first model
  // and in the second; the filtered reading must refuse the last four with the whole reading's
  // exact reasons.
  const std::string documents[] = {
      lineDocument(lines + lastLine("")),
      lineDocument(lines + lastLine("") + secondModel),
      lineDocument(lines + lastLine(R"("level":-1,)")),
      lineDocument(lines + lastLine(R"("colour":1.)")),
      lineDocument(lines + lastLine("") + R"(,{"id":7,"pos":4001,"type":3,"points":[[0,0],[1,1]]})"),
      lineDocument(lines + lastLine("") + secondModel + R"(,{"id":8,"pos":2,"type":3,"points":[[0,0],[1,1]]})"),
  };
  const fs::path path = "kept.dgn";
  for (const std::string& text : documents)
    // Read whole, and in pieces as a large document is.
    for (const std::size_t releaseFrom : {DesignFile::kReleaseFrom, std::size_t{16} << 10}) {
      std::string whole, partial;
      auto expected = DesignFile::parse(text, &whole);
      ASSERT_TRUE(paths::writeReplacing(path, text));
      auto bytes = paths::readBytes(path, DesignFile::kReadPadding);
      ASSERT_TRUE(bytes);
      ASSERT_GT(bytes->size(), std::size_t{16} << 10);
      bool rangesAsRead = true;
      // The filter keeps every element of the second model and only the cells of the first. It
      // also records whether each element's range equals elementRange of that element.
      const auto kept = parseFileBytesKeeping(
          *bytes, path,
          [&](std::size_t model, const Element& e, const Range3d& range) {
            rangesAsRead = rangesAsRead && range == elementRange(e);
            return model == 1 || e.type == ElementType::Cell;
          },
          &partial, releaseFrom);
      ASSERT_EQ(kept.has_value(), expected.has_value()) << whole;
      EXPECT_EQ(partial, whole);
      EXPECT_TRUE(rangesAsRead);
      // For accepted documents, the expected file is the whole reading with the first model cut
      // down to its cells.
      if (!expected) continue;
      std::vector<Element> cells;
      for (const Element* e : expected->models[0].elements())
        if (e->type == ElementType::Cell) cells.push_back(*e);
      expected->models[0].assign(std::move(cells));
      EXPECT_EQ(*kept, *expected);
      // 600 / 5 = 120 cells; the last line string is not a cell and is left out.
      EXPECT_EQ(kept->models[0].size(), 120u);
    }
  fs::remove(path);
}

// A large document is read a piece at a time (its elements in runs, the rest apart) when it has
// the usual shape, and whole otherwise: either way the file, or the reason it is refused, is the
// whole reading's. Runs of a few elements here, so that every case crosses many of them.
TEST(DesignFile, ALargeDocumentReadInPiecesIsTheWholeReadingsFile) {
  std::string lines;
  // Every seventh element is a cell whose name "C,]" and run text containing a quote, brackets, a
  // brace and a comma put structural characters inside strings, so a reading in pieces must not
  // split on them.
  for (int i = 1; i <= 3000; ++i)
    lines += R"({"id":)" + std::to_string(i) + R"(,"pos":)" + std::to_string(i) +
             (i % 7 == 0 ? R"(,"type":2,"cell":{"name":"C,]","origin":[0,0]},"children":[{"type":17,"text":{"runs":[{"text":"a\"],{"}],"origin":[1,1],"width":1,"height":1}}]})"
                         : R"(,"type":4,"points":[[0,0],[1,1],[2,3]]})") + ",\n ";
  const std::string last = R"({"id":9000,"pos":9000,"type":3,"points":[[0,0],[1,1]]})";
  const std::string head = R"({"format":"cadhost-design","version":1,"header":{"fileFormat":2,"is3d":false,"uorPerSub":1,"subPerMaster":1000},"models":[)";
  const auto model = [](const std::string& name, const std::string& elements) {
    return R"({"name":")" + name + R"(","elements":[)" + elements + "]}";
  };
  // Variants at the end of the first model and after it: extra models, a model with no elements, a
  // duplicate id in another model, a repeated model name, stray or doubled commas, trailing or
  // missing text, a repeated models or header key, an escaped key, a repeated colour and deep
  // nesting in an unknown field.
  const std::string documents[] = {
      head + model("Default", lines + last) + "]}",
      head + model("Default", lines + last) + "," + model("Two", "") + "," + model("Three", R"({"id":9001,"pos":1,"type":3,"points":[[0,0],[1,1]]})") + "]}",
      head + model("Default", lines + last) + "," + R"({"name":"NoElements"})" + "]}",
      head + model("Default", lines + last) + "," + model("Two", R"({"id":5,"pos":1,"type":3,"points":[[0,0],[1,1]]})") + "]}",
      head + model("Default", lines + last) + "," + model("Default", "") + "]}",
      head + model("Default", lines + last + ",") + "]}",
      head + model("Default", lines + "," + last) + "]}",
      head + model("Default", lines + last) + "]} ,",
      head + model("Default", lines + last) + "]",
      head + model("Default", lines + last) + R"(],"models":[{"name":"Other","elements":[]}]})",
      head + R"({"name":"Default","elem\u0065nts":[)" + lines + last + "]}]}",
      head + model("Default", lines + R"({"id":9000,"pos":9000,"type":3,"colour":-1,"colour":2,"points":[[0,0],[1,1]]})") + "]}",
      head + model("Default", lines + R"({"id":9000,"pos":9000,"type":3,"x":)" + std::string(152, '[') + std::string(152, ']') + R"(,"points":[[0,0],[1,1]]})") + "]}",
      head + model("Default", lines + R"({"id":9000,"pos":9000,"type":3,"points":[[0,0],[1,1]]})") + R"(],"header":{"fileFormat":2,"is3d":false,"uorPerSub":0,"subPerMaster":1000}})",
  };
  // Every document exceeds this size, so each one is read in pieces, or read whole when its shape
  // does not allow pieces.
  constexpr std::size_t kReleaseFrom = 64 << 10;
  const fs::path path = "pieces.dgn";
  int accepted = 0;
  for (const std::string& text : documents) {
    ASSERT_GT(text.size(), kReleaseFrom);
    std::string inMemory, fromFile;
    const auto expected = DesignFile::parse(text, &inMemory);
    ASSERT_TRUE(paths::writeReplacing(path, text));
    auto bytes = paths::readBytes(path, DesignFile::kReadPadding);
    ASSERT_TRUE(bytes);
    const auto loaded = DesignFile::parseFileBytes(*bytes, path, &fromFile, kReleaseFrom);
    // The last 120 characters identify which variant differs.
    EXPECT_EQ(loaded, expected) << text.substr(text.size() - 120);
    EXPECT_EQ(fromFile, inMemory) << text.substr(text.size() - 120);
    accepted += expected ? 1 : 0;
  }
  // Exactly six of the variants are accepted, so the comparison covers both accepted and refused
  // files.
  EXPECT_EQ(accepted, 6);
  fs::remove(path);
}

// The same on documents changed at random, a byte at a time (most of them then refused): the
// reading in pieces and the whole reading give the same file or the same reason.
TEST(DesignFile, ChangedDocumentsReadInPiecesAsReadWhole) {
  std::string lines;
  // 900 elements, every third a cell containing a text, followed by a second model, so the changes
  // below hit cells, texts and the join between models.
  for (int i = 1; i <= 900; ++i)
    lines += R"({"id":)" + std::to_string(i) + R"(,"pos":)" + std::to_string(i) +
             (i % 3 == 0 ? R"(,"type":2,"cell":{"name":"N","origin":[0,0]},"children":[{"type":17,"text":{"runs":[{"text":"t"}],"origin":[1,1],"width":1,"height":1}}]},)"
                         : R"(,"type":4,"points":[[0,0],[1,1],[2,3]]},)");
  const std::string base = R"({"format":"cadhost-design","version":1,"header":{"fileFormat":2,"is3d":false,"uorPerSub":1,"subPerMaster":1000},"models":[{"name":"Default","elements":[)" +
                           lines + R"({"id":5000,"pos":5000,"type":3,"points":[[0,0],[1,1]]}]},{"name":"Two","elements":[{"id":5001,"pos":1,"type":3,"points":[[0,0],[1,1]]}]}]})";
  constexpr std::size_t kReleaseFrom = 16 << 10;
  // The inserted characters are JSON structure characters, a backslash, a space, a digit and a
  // letter, which are the ones most likely to move where a piece boundary falls.
  const std::string inserted = "\"[]{},:\\ 0a";
  // A fixed seed gives the same 120 changed documents on every run.
  std::mt19937 random(7);
  const fs::path path = "changed.dgn";
  int accepted = 0;
  for (int k = 0; k < 120; ++k) {
    std::string text = base;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
    const char c = inserted[std::uniform_int_distribution<std::size_t>(0, inserted.size() - 1)(random)];
    // k % 3 cycles through deleting, inserting and replacing a byte, 40 documents each.
    switch (k % 3) {
      case 0: text.erase(at, 1); break;
      case 1: text.insert(at, 1, c); break;
      default: text[at] = c; break;
    }
    std::string whole, pieces;
    const auto expected = DesignFile::parse(text, &whole);
    ASSERT_TRUE(paths::writeReplacing(path, text));
    auto bytes = paths::readBytes(path, DesignFile::kReadPadding);
    ASSERT_TRUE(bytes);
    // The piece reading must give the same file or the same reason as parse on the same bytes.
    EXPECT_EQ(DesignFile::parseFileBytes(*bytes, path, &pieces, kReleaseFrom), expected) << k;
    EXPECT_EQ(pieces, whole) << k;
    accepted += expected ? 1 : 0;
  }
  // Some changes leave the document valid (in a number or between tokens), and at least six must
  // be accepted so that equality is tested on files as well as on reasons.
  EXPECT_GT(accepted, 5);
  fs::remove(path);
}

}  // namespace
