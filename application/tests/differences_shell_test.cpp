// The differences drawing through the host's shell, driven by application/tests/differences.cadhost:
// the folder is verified, opened again without the comparison results (each plan named, none
// drawn), verified again and the drawing written twice, and read back. Then a plan compared,
// delivered again and verified without being compared (comparaison_plan.cadhost and
// relivraison.cadhost): its earlier comparison is not taken for the current one.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <boost/algorithm/string.hpp>
#include <boost/filesystem.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "application/tests/diff_fixture.h"
#include "application/tests/shell_lancer.h"
#include "engine/fixture/differences_fixture.h"
#include "host/fixture/chemins.h"
#include "host/fixture/design_builder.h"
#include "host/paths.h"
#include "host/text.h"

namespace fs = boost::filesystem;
namespace pf = plan_fixture;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::vector<std::wstring> kNiveaux = {L"HTA_Ajout",  L"HTA_Suppression",  L"BT_Ajout",         L"BT_Suppression",
                                            L"BRCH_Ajout", L"BRCH_Suppression", L"Accessoire_Ajout", L"Accessoire_Suppression"};

const std::string succes = "[mode 5] Les diff\u00e9rences ont \u00e9t\u00e9 report\u00e9es dans le fichier ";

std::string inconnues(const std::string& nom) {
  return "[mode 4] Les diff\u00e9rences du plan " + nom + " ne sont pas connues : comparez-le de nouveau.";
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// The drawing's element whose origins and vertices all lie within 1 mm of the points; null when
// none does.
const host::Element* copieDe(const host::DesignFile& dessin, const std::vector<host::Point3d>& points) {
  for (const host::Element* e : dessin.models.at(0).elements()) {
    std::vector<host::Point3d> p;
    diff_fixture::pointsDe(*e, p);
    if (p.size() != points.size()) continue;
    bool proche = true;
    for (std::size_t k = 0; k < p.size() && proche; ++k)
      proche = std::abs(p[k].x - points[k].x) < 1.0 && std::abs(p[k].y - points[k].y) < 1.0;
    if (proche) return e;
  }
  return nullptr;
}

class DifferencesShell : public ::testing::Test {
 protected:
  // Writes the folder, leaves an earlier drawing with an element of its own in the drawing's
  // place, and runs the script.
  void SetUp() override {
    // Tests run in parallel processes: each has a folder of its own.
    const std::string nom = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    racine = fs::current_path() / "differences_shell" / nom.substr(0, 12);
    fs::remove_all(racine);
    fs::create_directories(racine);
    std::wstring message;
    ASSERT_TRUE(pf::ecrireDossierDifferences(host::fixture::large(racine), chemins, ids, message))
        << host::text::toUtf8(message);
    fs::create_directories(racine / "Travail");
    chemin = racine / "Livraison" / "Rapport" / "Livraison_Differences.dgn";
    host::fixture::DesignBuilder ancien;
    ancien.add(host::fixture::line({0, 0, 0}, {1, 1, 0}));
    fs::create_directories(chemin.parent_path());
    ASSERT_TRUE(ancien.save(chemin.wstring()));
    livreAvant = pf::empreintes(livraison());
    ASSERT_EQ(shell_lancer::lancerSurDossier(racine.string(), TEST_SOURCE_DIR "/differences.cadhost", sortie), 0)
        << sortie;
    dessin = host::DesignFile::load(chemin);
    livre = host::DesignFile::load(racine / "Livraison" / "Livre" / "44010450.109");
    origine = host::DesignFile::load(racine / "Livraison" / "Origine" / "44010450.109");
    el2 = host::DesignFile::load(racine / "Livraison" / "Livre" / "QRL-47-00193-01246-03-D-24.EL2");
    ASSERT_TRUE(dessin && livre && origine && el2);
  }
  std::vector<std::filesystem::path> livraison() const {
    return {std::filesystem::path(racine.string()) / "Livraison" / "Livre",
            std::filesystem::path(racine.string()) / "Livraison" / "Origine"};
  }
  std::vector<host::Point3d> reprojete(const host::DesignFile& f, host::ElementId id) const {
    const host::Element* e = f.models.at(0).find(id);
    return e ? diff_fixture::pointsReprojetes(*e) : std::vector<host::Point3d>{};
  }

  fs::path racine, chemin;
  pf::CheminsDemo chemins;
  pf::IdsDifferences ids;
  pf::Empreintes livreAvant;
  std::string sortie;
  std::optional<host::DesignFile> dessin, livre, origine, el2;
};

TEST_F(DifferencesShell, TheVerifiedFolderIsDrawnOnItsEightLevelsAndASecondRunReplacesTheDrawing) {
  auto e = shell_lancer::etapes(sortie);
  ASSERT_EQ(e.size(), 4u) << sortie;
  EXPECT_THAT(e[1], HasSubstr("| 44010450.109 |")) << e[1];
  // Opened again, the folder knows its plans' differences only by the summary's counts: each plan
  // is named, and nothing is announced.
  for (const char* nom : {"44010450.109", "QRL-47-00193-01246-03-D-24"}) {
    EXPECT_EQ(occurrences(e[2], inconnues(nom)), 1u) << e[2];
  }
  EXPECT_EQ(occurrences(e[2], succes), 0u) << e[2];
  for (int n : {3, 4}) {
    EXPECT_EQ(occurrences(e[n], succes), 1u) << e[n];
    EXPECT_THAT(e[n], Not(HasSubstr("[mode 4]"))) << e[n];
  }
  EXPECT_EQ(pf::empreintes(livraison()), livreAvant) << "nothing delivered is changed";

  std::vector<std::wstring> niveaux;
  for (const host::Level& l : dessin->levels) niveaux.push_back(l.name);
  ASSERT_GE(niveaux.size(), 8u);
  EXPECT_EQ(std::vector<std::wstring>(niveaux.end() - 8, niveaux.end()), kNiveaux);
  EXPECT_EQ(dessin->header.coordinateSystem.value_or(L""), L"IGN-RGF93");

  struct Attendu {
    const host::DesignFile* source;
    host::ElementId id;
    const wchar_t* niveau;
    std::uint32_t couleur;
    bool fusionne;  // a piece the merge joins with others
  };
  const Attendu attendus[] = {
      {&*livre, ids.coffret, L"Accessoire_Ajout", 0, false}, {&*livre, ids.ligneBT, L"BT_Ajout", 1, true},
      {&*livre, ids.chaineBT, L"BT_Ajout", 1, true},         {&*livre, ids.arcBT, L"BT_Ajout", 1, true},
      {&*livre, ids.jonction, L"Accessoire_Ajout", 0, false}, {&*livre, ids.cableBT2, L"BT_Ajout", 1, true},
      {&*livre, ids.branchement, L"BRCH_Ajout", 2, true},    {&*livre, ids.noeud, L"Accessoire_Ajout", 0, false},
      {&*livre, ids.chaineHTA, L"HTA_Ajout", 3, true},       {&*livre, ids.arcHTA, L"HTA_Ajout", 3, true},
      {&*livre, ids.remontee, L"Accessoire_Ajout", 0, false}, {&*livre, ids.boucle, L"Accessoire_Ajout", 0, false},
      {&*livre, ids.texteBT, L"BT_Ajout", 1, false},         {&*livre, ids.texteHTA, L"HTA_Ajout", 3, false},
      {&*origine, ids.cableSupprime, L"BT_Suppression", 1, true},
      {&*el2, ids.cableEL2, L"BT_Ajout", 1, true},
      {&*el2, ids.ligneAccessoireEL2, L"Accessoire_Ajout", 0, false},
  };
  std::map<host::ElementId, std::uint32_t> groupes;
  for (const Attendu& a : attendus) {
    const host::Element* source = a.source->models.at(0).find(a.id);
    ASSERT_NE(source, nullptr) << a.id;
    if (a.fusionne) continue;  // held by the merge test below
    SCOPED_TRACE(testing::Message() << "source element " << a.id);
    const host::Element* copie = copieDe(*dessin, diff_fixture::pointsReprojetes(*source));
    ASSERT_NE(copie, nullptr) << "each copied origin and vertex within 1 mm of its source point, reprojected";
    EXPECT_EQ(diff_fixture::nomNiveau(*dessin, *copie), a.niveau);
    EXPECT_EQ(copie->colour, a.couleur);
    groupes[a.id] = copie->graphicGroup;
  }
  // Eight copies as drawn (the AccNonAffBT line among them) and five merged runs (the BT run
  // through the joint, the service line, the HTA run, the removed cable, the EL2 cable); nothing
  // of FP2, the dimension, the TLR line, the sampler's unchanged elements (status 1), nor of
  // statuses 5 and 6, and the earlier drawing's own line is gone.
  EXPECT_EQ(dessin->models.at(0).elements().size(), 13u);
  // Each text joins the group of its run, one group per run.
  EXPECT_NE(groupes[ids.texteBT], 0u);
  EXPECT_NE(groupes[ids.texteHTA], 0u);
  EXPECT_NE(groupes[ids.texteBT], groupes[ids.texteHTA]);
}

TEST_F(DifferencesShell, TheBTPiecesThroughTheJointAreOneLineStringWithTheirTextsInItsGroup) {
  // Merged: the BT pieces from the cabinet through the joint are one line string carrying the BT
  // text's group; the service line is a chain of its own.
  const std::vector<host::Point3d> debutBT = reprojete(*livre, ids.ligneBT);
  const std::vector<host::Point3d> finBT = reprojete(*livre, ids.cableBT2);
  const host::Element* ligneBT = nullptr;
  for (const host::Element* el : dessin->models.at(0).elements()) {
    if (el->type != 4 || diff_fixture::nomNiveau(*dessin, *el) != L"BT_Ajout" || el->points.size() < 2) continue;
    const host::Point3d a = el->points.front(), b = el->points.back();
    const auto pres = [](const host::Point3d& p, const host::Point3d& q) {
      return std::abs(p.x - q.x) < 1.0 && std::abs(p.y - q.y) < 1.0;
    };
    if ((pres(a, debutBT.front()) && pres(b, finBT.back())) || (pres(b, debutBT.front()) && pres(a, finBT.back())))
      ligneBT = el;
  }
  ASSERT_NE(ligneBT, nullptr) << "one line string from the cabinet through the joint";
  const host::Element* texte = copieDe(*dessin, reprojete(*livre, ids.texteBT));
  ASSERT_NE(texte, nullptr);
  EXPECT_EQ(texte->graphicGroup, ligneBT->graphicGroup);
  EXPECT_NE(ligneBT->graphicGroup, 0u);
  std::size_t branches = 0;
  for (const host::Element* el : dessin->models.at(0).elements())
    branches += diff_fixture::nomNiveau(*dessin, *el) == L"BRCH_Ajout";
  EXPECT_EQ(branches, 1u) << "the service line, a chain of its own";
}

// A plan compared ("Comparer" writes its compare CSV), delivered again with a BT cable removed and
// another added, verified with the others (no compare CSV) and the folder opened again: the
// earlier comparison is not taken for the current one. The summary dialog shows the summary
// CSV's counts, and the drawing names the plan and leaves it out; once the three-file plan is
// compared, its differences are drawn, the one-file plan still named and nothing announced.
TEST(DifferencesRelivraison, AnEarlierComparisonIsNotTakenForTheCurrentOne) {
  const fs::path racine = fs::current_path() / "differences_relivraison";
  fs::remove_all(racine);
  fs::create_directories(racine / "Travail");
  pf::CheminsDemo chemins;
  pf::IdsDifferences ids;
  std::wstring message;
  ASSERT_TRUE(pf::ecrireDossierDifferences(host::fixture::large(racine), chemins, ids, message))
      << host::text::toUtf8(message);
  std::string sortie;
  ASSERT_EQ(shell_lancer::lancerSurDossier(racine.string(), TEST_SOURCE_DIR "/comparaison_plan.cadhost", sortie), 0)
      << sortie;
  const fs::path rapport = racine / "Livraison" / "Rapport";
  const fs::path compare = rapport / "Comparaison" / "44010450.109_Compare.csv";
  ASSERT_TRUE(fs::exists(compare)) << sortie;

  // Delivered again: the second BT cable gone, a BT line 10 m south of where it was.
  const fs::path livre = racine / "Livraison" / "Livre" / "44010450.109";
  std::optional<host::DesignFile> plan = host::DesignFile::load(livre);
  ASSERT_TRUE(plan);
  const host::Element nouveau =
      host::transformed(*plan->models.at(0).find(ids.cableBT2), host::Transform{{}, {0, -10000, 0}});
  ASSERT_TRUE(plan->models.at(0).remove(ids.cableBT2));
  ASSERT_NE(plan->add(0, nouveau), 0u);
  ASSERT_TRUE(plan->save(livre));

  sortie.clear();
  ASSERT_EQ(shell_lancer::lancerSurDossier(racine.string(), TEST_SOURCE_DIR "/relivraison.cadhost", sortie), 0)
      << sortie;
  auto e = shell_lancer::etapes(sortie);
  ASSERT_EQ(e.size(), 4u) << sortie;
  EXPECT_FALSE(fs::exists(compare)) << "removed by the verification that writes none";

  // The dialog's counts are the summary CSV's.
  std::vector<std::string> champs;
  for (std::istringstream bilan(shell_lancer::lire((rapport / "Livraison_Bilan.csv").string())); champs.empty();) {
    std::string ligne;
    if (!std::getline(bilan, ligne)) break;
    if (ligne.rfind("44010450.109;", 0) == 0) boost::split(champs, ligne, boost::is_any_of(";"));
  }
  ASSERT_EQ(champs.size(), 13u);
  EXPECT_THAT(e[2], HasSubstr("| 44010450.109 | " + champs[2] + " | " + champs[3] + " | " + champs[4] + " |")) << e[2];

  const std::string unique = "44010450.109", trois = "QRL-47-00193-01246-03-D-24";
  EXPECT_EQ(occurrences(e[3], inconnues(unique)), 1u) << e[3];
  EXPECT_EQ(occurrences(e[3], inconnues(trois)), 1u) << e[3];
  EXPECT_EQ(occurrences(e[4], inconnues(unique)), 1u) << e[4];
  EXPECT_EQ(occurrences(e[4], inconnues(trois)), 0u) << e[4];
  for (int n : {3, 4}) EXPECT_EQ(occurrences(e[n], succes), 0u) << e[n];

  // The drawing of step 4: the three-file plan's accessory line, nothing of the one-file plan.
  const std::optional<host::DesignFile> dessin = host::DesignFile::load(rapport / "Livraison_Differences.dgn");
  const std::optional<host::DesignFile> el2 =
      host::DesignFile::load(racine / "Livraison" / "Livre" / "QRL-47-00193-01246-03-D-24.EL2");
  ASSERT_TRUE(dessin && el2);
  EXPECT_NE(copieDe(*dessin, diff_fixture::pointsReprojetes(*el2->models.at(0).find(ids.ligneAccessoireEL2))),
            nullptr);
  std::size_t accessoires = 0;
  for (const host::Element* el : dessin->models.at(0).elements())
    accessoires += diff_fixture::nomNiveau(*dessin, *el) == L"Accessoire_Ajout";
  EXPECT_EQ(accessoires, 1u) << "none of the one-file plan's five";
}

}  // namespace
