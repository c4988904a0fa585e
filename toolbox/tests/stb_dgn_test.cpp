/*
 * Tests opening and closing design files, reuse of the active file, scanning, the model's extent,
 * the search for references and the range around a point. The fixture resets the host's models and
 * writes Plan.dgn, 120 lines on level Fond and one data element, in a folder named after the
 * running test; each test adds the files it needs there.
 */
#include "toolbox/stb_dgn.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/fixture/design_builder.h"
#include "host/fixture/chemins.h"

namespace fs = boost::filesystem;
namespace fx = host::fixture;

namespace {

class StbDgn : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetModels();
    // Tests run in parallel processes: each has a folder of its own.
    dir = fs::current_path() / (std::string("dgn_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fx::DesignBuilder b;
    b.level(L"Fond");
    // Line i runs from (10i, 0, 0) to (10i + 5, 5, 0); the last, i = 119, ends at x = 1195.
    for (int i = 0; i < 120; ++i) b.add(fx::line({i * 10.0, 0, 0}, {i * 10.0 + 5, 5, 0}));
    b.add(fx::data({1, 2, 3}));
    ASSERT_TRUE(b.save(chemin(L"Plan.dgn")));
  }
  void TearDown() override { host::resetModels(); }
  // The wide path of a file in the test's folder, converted to the platform's separators.
  std::wstring chemin(const std::wstring& nom) const { return host::fixture::large(dir / host::paths::toNative(nom)); }
  fs::path dir;
};

TEST_F(StbDgn, OuvrirFichierRefusesWhatIsNotAPlanFile) {
  fx::DesignBuilder v7;
  // Format 5, outside the 1 to 4 that are opened.
  v7.header().fileFormat = 5;
  ASSERT_TRUE(v7.save(chemin(L"Format5.dgn")));
  std::ofstream((dir / "Texte.dgn").string()) << "pas un fichier";
  fx::DesignBuilder lecture;
  ASSERT_TRUE(lecture.save(chemin(L"Lecture.dgn")));
  // Only read permissions, so that the file cannot be opened writable.
  fs::permissions(dir / "Lecture.dgn", fs::owner_read | fs::group_read | fs::others_read);
  struct Cas {
    const wchar_t* nom;
    bool lectureSeuleAcceptee;
    int attendu;
    const char* pourquoi;
  };
  const Cas cas[] = {
      {L"PLAN.DGN", false, 0, "a writable plan, name without case"},
      {L"Format5.dgn", true, 0x8000, "format outside 1 to 4"},
      {L"Texte.dgn", true, 0x8000, "not a design file"},
      {L"Absent.dgn", true, 0x8000, "missing"},
      {L"Lecture.dgn", false, 0x8000, "read-only file that must be writable"},
      {L"Lecture.dgn", true, 0, "read-only file accepted"},
  };
  for (const auto& c : cas) {
    host::ModelRef modele;
    std::uint32_t format = 0;
    bool est3d = true;
    EXPECT_EQ(stbDgn_ouvrirFichier(&modele, &format, &est3d, chemin(c.nom), L"", c.lectureSeuleAcceptee), c.attendu)
        << c.pourquoi;
    // One work file open after a success and none after a refusal: a failed opening leaves nothing
    // open.
    EXPECT_EQ(host::openWorkFileCount(), c.attendu == 0 ? 1u : 0u) << c.pourquoi;
    if (c.attendu == 0) {
      EXPECT_TRUE(stbDgn_modeleValide(modele));
      // Files saved by the fixture are format 2 and 2D.
      EXPECT_EQ(format, 2u);
      EXPECT_FALSE(est3d);
      EXPECT_EQ(stbDgn_fermerFichier(modele), 0);
      // A second close of the same model is refused.
      EXPECT_EQ(stbDgn_fermerFichier(modele), 0x8000) << "closed twice";
    }
  }
  EXPECT_EQ(stbDgn_fermerFichier(host::ModelRef{}), 0x8000);
  EXPECT_FALSE(stbDgn_modeleValide(host::ModelRef{}));
  // The model pointer may be null; the opening still returns 0.
  EXPECT_EQ(stbDgn_ouvrirFichier(nullptr, nullptr, nullptr, chemin(L"Plan.dgn"), L"", true), 0);
}

// Whatever path names the active file, the model given back is the active one, no work file is
// opened, and closing it returns 0 while the active model stays valid.
TEST_F(StbDgn, TheActiveFileIsReusedAndNeverClosed) {
  // The host keeps the active file's name as it was given: however either side names the file,
  // it is the active model that is served, never a second copy of it.
  const std::wstring absolu = chemin(L"Plan.dgn");
  const std::wstring relatif = host::paths::fromNative(fs::relative(dir / "Plan.dgn"));
  const struct {
    std::wstring actif, demande;
    const char* pourquoi;
  } cas[] = {
      {absolu, chemin(L"PLAN.DGN"), "the same path in other case"},
      {relatif, absolu, "made active under a relative name, asked by its absolute one"},
      {absolu, relatif, "made active under its absolute name, asked by a relative one"},
      {host::paths::fromNative(dir / "." / "Plan.dgn"), absolu, "a path through '.'"},
  };
  for (const auto& c : cas) {
    host::resetModels();
    ASSERT_EQ(host::openActiveFile(c.actif), host::kSuccess) << c.pourquoi;
    host::ModelRef modele;
    std::uint32_t format = 0;
    ASSERT_EQ(stbDgn_ouvrirFichier(&modele, &format, nullptr, c.demande, L"", false), 0) << c.pourquoi;
    EXPECT_EQ(modele, host::activeModel()) << c.pourquoi;
    EXPECT_EQ(format, 2u) << c.pourquoi;
    EXPECT_EQ(host::openWorkFileCount(), 0u) << c.pourquoi;
    EXPECT_EQ(stbDgn_fermerFichier(modele), 0) << c.pourquoi;
    EXPECT_TRUE(stbDgn_modeleValide(host::activeModel())) << c.pourquoi;
  }
}

TEST_F(StbDgn, ScannerListsEveryElementOnceInFileOrder) {
  host::ModelRef modele;
  ASSERT_EQ(stbDgn_ouvrirFichier(&modele, nullptr, nullptr, chemin(L"Plan.dgn"), L"", true), 0);
  // Starts with a stray id, which must not remain, showing that the output is replaced rather than
  // appended to.
  std::vector<host::ElementId> ids{999};
  host::ScanCriteria criteres;
  criteres.types = {host::ElementType::Line};
  stbDgn_scanner(ids, criteres, modele);
  ASSERT_EQ(ids.size(), 120u);
  // Strictly rising ids, each line once, in file order.
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_LT(ids[i - 1], ids[i]);
  stbDgn_scanner(ids, criteres, host::ModelRef{});
  EXPECT_TRUE(ids.empty());

  host::Range3d etendue;
  ASSERT_EQ(stbDgn_etendueModele(etendue, modele), 0);
  // (0, 0, 0) to (1195, 5, 0) from the 120 lines built in SetUp.
  EXPECT_EQ(etendue, host::Range3d::from({0, 0, 0}, {1195, 5, 0}));  // the data element has no range
  fx::DesignBuilder vide;
  vide.add(fx::data({1}));
  ASSERT_TRUE(vide.save(chemin(L"Vide.dgn")));
  host::ModelRef sansDessin;
  ASSERT_EQ(stbDgn_ouvrirFichier(&sansDessin, nullptr, nullptr, chemin(L"Vide.dgn"), L"", true), 0);
  // A model whose only element is a data element has no extent: 0x8000 and a null range.
  EXPECT_EQ(stbDgn_etendueModele(etendue, sansDessin), 0x8000);
  EXPECT_TRUE(etendue.isNull());
}

TEST_F(StbDgn, TrouverReferenceByFileModelAndLogicalName) {
  fx::DesignBuilder fond;
  fond.model(L"Second");
  ASSERT_TRUE(fond.save(chemin(L"Fond.dgn")));
  ASSERT_EQ(host::openActiveFile(chemin(L"Plan.dgn")), host::kSuccess);
  const host::ModelRef maitre = host::activeModel();
  const auto identite = host::Transform::identity();
  // Attached with the flag set, this reference is the one passed over by the search; its file and
  // model names come back empty below.
  const host::ModelRef saute = host::attachReference(maitre, {L"Emprises", chemin(L"Fond.dgn"), L"", identite, true, {}});
  const host::ModelRef r1 = host::attachReference(maitre, {L"Fond-1", chemin(L"Fond.dgn"), L"", identite, false, {}});
  const host::ModelRef r2 = host::attachReference(maitre, {L"Emprises", chemin(L"Fond.dgn"), L"Second", identite, false, {}});
  struct Cas {
    const wchar_t* fichier;
    const wchar_t* modele;
    const wchar_t* prefixe;
    host::ModelRef attendu;
    const char* pourquoi;
  };
  const std::wstring fichierMajuscules = chemin(L"FOND.DGN");
  const Cas cas[] = {
      {L"", L"", L"", r1, "no criterion: the first reference not skipped"},
      {L"", L"", L"emp", r2, "logical-name prefix without case; the skipped one is passed over"},
      {L"", L"SECOND", L"", r2, "model name without case"},
      {fichierMajuscules.c_str(), L"Default", L"", r1, "file name without case"},
      {L"", L"", L"Fond-2", host::ModelRef{}, "no match"},
  };
  for (const auto& c : cas) {
    // A non-null start value, checked only when a match is expected.
    host::ModelRef trouve{12345};
    EXPECT_EQ(stbDgn_trouverReference(trouve, c.fichier, c.modele, c.prefixe, maitre), c.attendu ? 0 : 0x8000) << c.pourquoi;
    if (c.attendu) {
      EXPECT_EQ(trouve, c.attendu) << c.pourquoi;
    }
  }
  std::wstring nom = L"x";
  // The output is overwritten with an empty name rather than left as "x".
  EXPECT_EQ(stbDgn_nomFichier(nom, saute), L"");
  EXPECT_EQ(stbDgn_nomModele(nom, saute), L"");
  EXPECT_EQ(stbDgn_nomModele(nom, r1), L"Default");
  EXPECT_EQ(stbDgn_nomFichier(nom, r1), chemin(L"Fond.dgn"));
  EXPECT_EQ(stbDgn_nomFichier(nom, maitre), chemin(L"Plan.dgn"));
  EXPECT_EQ(stbDgn_nomModele(nom, host::ModelRef{}), L"");
}

TEST(StbGeom, PlageAutourPointIsAtZeroHeight) {
  host::Range3d plage;
  stbGeom_plageAutourPoint(plage, {100, 200, 35}, 2.5);
  // 2.5 each side of the point in X and Y, while Z spans -2.5 to 2.5 whatever the point's height
  // of 35.
  EXPECT_EQ(plage, host::Range3d::from({97.5, 197.5, -2.5}, {102.5, 202.5, 2.5}));
}

// The range is at height 0, and a plan file is 2D: a line drawn 5 m up, 0.5 off the point in XY,
// is found all the same, from a point taken on the line or at height 0.
TEST_F(StbDgn, ThePointSearchFindsALineOfA2DFileWhateverItsHeight) {
  fx::DesignBuilder b;
  // A line at y = 100.5 and height 5000, which is 0.5 from the point (500, 100) in XY.
  const host::ElementId haut = b.add(fx::line({0, 100.5, 5000}, {1000, 100.5, 5000}));
  ASSERT_TRUE(b.save(chemin(L"Haut.dgn")));
  host::ModelRef modele;
  ASSERT_EQ(stbDgn_ouvrirFichier(&modele, nullptr, nullptr, chemin(L"Haut.dgn"), L"", true), 0);
  for (const double z : {0.0, 5000.0}) {
    host::Range3d plage;
    host::ScanCriteria criteres;
    // The range is returned as well as stored, and is X 499 to 501, Y 99 to 101, Z -1 to 1 for
    // both heights of the point; the test expects the line at height 5000 in the 2D file to be
    // found either way.
    criteres.range = stbGeom_plageAutourPoint(plage, {500, 100, z}, 1.0);
    std::vector<host::ElementId> ids;
    stbDgn_scanner(ids, criteres, modele);
    EXPECT_EQ(ids, std::vector<host::ElementId>{haut}) << z;
  }
}

}  // namespace
