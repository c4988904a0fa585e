// The application's main road through the host's shell, driven by the script
// application/tests/bout_en_bout.cadhost on the demo folder: the folder opens at start-up, every
// plan is verified, the title-block codes are recorded, the folder is opened again and its results
// recovered, and the plan delivered with lower-case file names is zoomed onto, shown and detached.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <map>
#include <sstream>

#include "application/tests/shell_lancer.h"
#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/parametres_fixture.h"
#include "host/design_file.h"
#include "host/fixture/chemins.h"
#include "host/fixture/design_builder.h"
#include "host/paths.h"
#include "host/text.h"

namespace fs = boost::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using shell_lancer::etapes;

std::string lire(const fs::path& chemin) { return shell_lancer::lire(chemin.string()); }

// The rows of the summary list as "status | name | errors | added | removed", from a "show 2".
std::vector<std::string> lignesBilan(const std::string& etape) {
  std::vector<std::string> lignes;
  std::istringstream flux(etape);
  for (std::string ligne; std::getline(flux, ligne);) {
    const auto barre = ligne.find('|');
    if (ligne.rfind("    ", 0) != 0 || barre == std::string::npos || ligne.find("colonnes") != std::string::npos)
      continue;
    std::string cellules = ligne.substr(barre + 1);
    cellules = cellules.substr(0, cellules.rfind(" | ["));
    const auto accolade = cellules.find(" {");
    if (accolade != std::string::npos) cellules.erase(accolade, cellules.find('}') - accolade + 1);
    lignes.push_back(cellules);
  }
  return lignes;
}

// The area of view 1 that a "views" command printed: x1 y1 x2 y2 in UORs.
std::vector<double> zoneVue1(const std::string& etape) {
  std::vector<double> zone(4, 0.0);
  const auto p = etape.find("vue 1 : ");
  if (p == std::string::npos) return {};
  std::istringstream flux(etape.substr(p + 8));
  for (double& v : zone) flux >> v;
  return zone;
}

// Steps 6 and 7 of the script: picking the lower-case plan's label attaches its three delivered
// files beside the footprint drawing; picking it in the detach command takes them away again and
// the footprint drawing stays.
void attacheEtDetache(std::map<int, std::string>& e) {
  for (const char* ext : {"fp2", "el2", "ar2"})
    EXPECT_THAT(e[6], HasSubstr("/Livre/qrl-47-00193-01246-03-d-25." + std::string(ext))) << ext;
  EXPECT_THAT(e[6], HasSubstr("r\u00e9f\u00e9rence VERIFEmprisesdgn "));
  EXPECT_THAT(e[7], Not(HasSubstr("VERLIV")));
  EXPECT_THAT(e[7], HasSubstr("r\u00e9f\u00e9rence VERIFEmprisesdgn "));
}

class BoutEnBout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run in parallel processes: each has a folder of its own.
    racine = fs::current_path() / "bout_en_bout" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(racine);
    std::wstring message;
    ASSERT_TRUE(plan_fixture::ecrireDemo(host::fixture::large(racine), demo, message)) << host::text::toUtf8(message);
    fs::create_directories(racine / "Travail");
  }
  // Runs the script from the demo's root, the folder picker's first answer queued before the
  // plug-in loads; the shell's exit status.
  int lancer(std::string& sortie, const std::string& environnement = "") const {
    return shell_lancer::lancerSurDossier(racine.string(), TEST_SOURCE_DIR "/bout_en_bout.cadhost", sortie,
                                          environnement);
  }
  fs::path racine;
  plan_fixture::CheminsDemo demo;
};

TEST_F(BoutEnBout, OpenVerifyRecordCodesReopenShowAndDetach) {
  const auto livreAvant = plan_fixture::empreintes({demo.livre}), origineAvant = plan_fixture::empreintes({demo.origine});
  std::string sortie;
  ASSERT_EQ(lancer(sortie), 0) << sortie;
  auto e = etapes(sortie);
  ASSERT_EQ(e.size(), 7u) << sortie;
  EXPECT_THAT(sortie, Not(HasSubstr("[mode 5]")));
  EXPECT_THAT(sortie, Not(HasSubstr("n'est pas encore disponible")));

  // 1. The folder opened at start-up; nothing verified before, so nothing recovered.
  EXPECT_THAT(e[1], HasSubstr("2 \u00ab Bilan de la v\u00e9rification - Livraison \u00bb"));
  EXPECT_THAT(e[1], HasSubstr("| Plans (9) |"));
  // View 1 was fitted to the footprint drawing: the lower-case plan's label is in sight.
  const std::vector<double> ajustee = zoneVue1(e[1]);
  ASSERT_EQ(ajustee.size(), 4u) << e[1];
  EXPECT_TRUE(ajustee[0] < 355401696 && 355401696 < ajustee[2] && ajustee[1] < 6689474365 && 6689474365 < ajustee[3]);
  const std::vector<std::string> nonVerifies = {
      "   | 44010450.109 | 0 | 0 | 0",
      "   | 44010451.109 | 0 | 0 | 0",
      "   | 44010452.109 | 0 | 0 | 0",
      "   | QRL-47-00193-01246-03-D-19 | 0 | 0 | 0",
      "   | QRL-47-00193-01246-03-D-23 | 0 | 0 | 0",
      "   | QRL-47-00193-01246-03-D-24 | 0 | 0 | 0",
      "   | QRL-47-00193-01246-03-D-25 | 0 | 0 | 0",
      "   | QRL-47-00193-01246-03-D-D | 0 | 0 | 0",
      "   | 44010453.109 | 0 | 0 | 0",
  };
  EXPECT_EQ(lignesBilan(e[1]), nonVerifies);

  // 2. Every plan verified in one request: the rows are refreshed with the library's results.
  const std::vector<std::string> verifies = {
      " NOK | 44010450.109 | 1 | 2 | 0",  // a new BT cable to a free end
      " NOK | 44010451.109 | 1 | 0 | 0",                // 3D file
      " NOK | 44010452.109 | 1 | 0 | 0",                // units
      " OK | QRL-47-00193-01246-03-D-19 | 0 | 7 | 0",   // no previous version: FP2 and EL2 cells new
      " NOK | QRL-47-00193-01246-03-D-23 | 4 | 0 | 0",  // cells and frame of another sheet
      " OK | QRL-47-00193-01246-03-D-24 | 0 | 0 | 0",
      " OK | QRL-47-00193-01246-03-D-25 | 0 | 0 | 0",   // delivered in lower case
      " NOK | QRL-47-00193-01246-03-D-D | 1 | 0 | 0",   // gas file beside it
      " NOK | 44010453.109 | 2 | 0 | 0",                // no drawing: file and level checks
  };
  EXPECT_EQ(lignesBilan(e[2]), verifies);
  EXPECT_THAT(e[2], HasSubstr("[barre] 100 % 44010453.109"));
  const fs::path rapport = host::paths::toNative(demo.livraison) / "Rapport";
  const std::string bilan = lire(rapport / "Livraison_Bilan.csv");
  EXPECT_THAT(bilan, HasSubstr("\n44010451.109;0;1;0;0;"));
  EXPECT_THAT(bilan, HasSubstr("\nQRL-47-00193-01246-03-D-25;2;0;0;0;"));
  const struct {
    const char* plan;
    const char* code;
  } erreurs[] = {{"44010451.109", ";1004;"},
                 {"44010452.109", ";1001;"},
                 {"QRL-47-00193-01246-03-D-23", ";1120;"},
                 {"QRL-47-00193-01246-03-D-23", ";1130;"},
                 {"QRL-47-00193-01246-03-D-D", ";1008;"},
                 {"44010453.109", ";2012;"}};
  for (const auto& c : erreurs)
    EXPECT_THAT(lire(rapport / "Erreur" / (std::string(c.plan) + "_Erreurs.csv")), HasSubstr(c.code)) << c.plan;

  // 3. Title-block codes of every plan: a plan without a validly signed previous version gets the
  // producer code; the clean plans, signed in Origine with the code QR44 on both sides, get none.
  EXPECT_EQ(lire(rapport / "Quadrigramme.csv"),
            "Plan;Actualiser;Valeur\n44010450.109;Non;\n44010451.109;Oui;TALV\n44010452.109;Oui;TALV\n"
            "QRL-47-00193-01246-03-D-19;Oui;TALV\nQRL-47-00193-01246-03-D-23;Oui;TALV\nQRL-47-00193-01246-03-D-24;Non;\n"
            "QRL-47-00193-01246-03-D-25;Non;\nQRL-47-00193-01246-03-D-D;Oui;TALV\n44010453.109;Oui;TALV\n");

  // 4. The folder opened again: the results are read back from the CSV files, none verified again.
  EXPECT_THAT(e[4], HasSubstr("[barre] 100 % R\u00e9cup\u00e9ration de la v\u00e9rification pr\u00e9c\u00e9dente"));
  EXPECT_THAT(e[4], Not(HasSubstr("% 44010450.109")));  // no plan went through the library again
  // The list verification wrote no compare CSV (only a compared plan has one): the counts of new
  // and removed objects come back from the summary rows.
  EXPECT_EQ(lignesBilan(e[4]), verifies);

  // 5. The lower-case plan's footprint fills view 1, zoomed out by 1.2 about its centre: the
  // footprint drawing is in the folder's system (Lambert 93), where the sheet spans
  // x 355331728.9 to 355471663.2 and y 6689424372.6 to 6689524357.1 (UORs); its height grows to
  // the views' shape, three quarters of its width.
  const std::vector<double> zoom = zoneVue1(e[5]), attendue = {355317735.5, 6689411394.4, 355485656.6, 6689537335.3};
  ASSERT_EQ(zoom.size(), 4u) << e[5];
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(zoom[i], attendue[i], 1.0) << i;

  // 6 and 7. Showing and detaching the lower-case plan.
  attacheEtDetache(e);

  // What was delivered was only read.
  EXPECT_TRUE(plan_fixture::empreintes({demo.livre}) == livreAvant);
  EXPECT_TRUE(plan_fixture::empreintes({demo.origine}) == origineAvant);
}

// The same road with LevelAudit on (TOLVEK_LEVELAUDIT=1): every verified plan is made the active
// design file for the tool and the working drawing made active again, with its footprint drawing
// attached, so that showing and detaching a plan work as before. The one-file plan 44010450.109
// is delivered with two master level tables.
TEST_F(BoutEnBout, LevelAuditRunsOnEveryPlanAndTheWorkingDrawingStays) {
  const fs::path plan = host::paths::toNative(demo.livre) / "44010450.109";
  std::string erreur;
  auto fichier = host::DesignFile::parse(lire(plan), &erreur);
  ASSERT_TRUE(fichier) << erreur;
  fichier->header.masterLevelTables = 2;
  ASSERT_TRUE(fichier->save(plan));
  const auto livreAvant = plan_fixture::empreintes({demo.livre});
  fs::create_directories(racine / "tmp");
  std::string sortie;
  ASSERT_EQ(lancer(sortie, "TMPDIR='" + (racine / "tmp").string() + "' TOLVEK_LEVELAUDIT=1"), 0) << sortie;
  auto e = etapes(sortie);
  ASSERT_EQ(e.size(), 7u) << sortie;

  const std::vector<std::string> lignes = lignesBilan(e[2]);
  ASSERT_EQ(lignes.size(), 9u) << e[2];
  EXPECT_EQ(lignes[0], " NOK | 44010450.109 | 2 | 2 | 0");
  EXPECT_EQ(lignes[5], " OK | QRL-47-00193-01246-03-D-24 | 0 | 0 | 0");
  const fs::path rapport = host::paths::toNative(demo.livraison) / "Rapport";
  EXPECT_THAT(lire(rapport / "Erreur" / "44010450.109_Erreurs.csv"), HasSubstr(";2013;"));
  for (const auto& f : fs::directory_iterator(racine / "tmp"))
    EXPECT_NE(f.path().filename().string().rfind("LevelAudit_Log", 0), 0u) << "a log is removed once read";

  attacheEtDetache(e);
  EXPECT_TRUE(plan_fixture::empreintes({demo.livre}) == livreAvant);
}

// A folder of its own for a test, laid out as the demo's: Parametres, Travail and Livraison/Livre
// (returned, empty).
std::wstring dossierDeTest(const fs::path& racine) {
  fs::remove_all(racine);
  EXPECT_TRUE(plan_fixture::ecrireParametres(host::fixture::large(racine / "Parametres")));
  fs::create_directories(racine / "Travail");
  fs::create_directories(racine / "Livraison" / "Livre");
  return host::fixture::large(racine / "Livraison" / "Livre");
}

// Under a file-size limit (ulimit -f) the host is not killed: the report that would go beyond it
// is named as one that could not be written, and the plan left not verified.
TEST(LimiteTailleFichiers, AReportBeyondTheLimitIsToldNotFatal) {
  const fs::path racine = fs::current_path() / "bout_en_bout" / "limite_taille";
  const std::wstring livre = dossierDeTest(racine);
  // Some 300 errors: an errors CSV of about 30 kB, beyond the limit of 16 blocks (8 or 16 kB);
  // what start-up and the set-up write stays below it.
  ASSERT_TRUE(plan_fixture::enregistrerVariante(
      L"44010450.109",
      [](host::fixture::DesignBuilder& b) {
        const host::LevelId divers = b.level(L"Topo4Divers");
        for (int i = 0; i < 300; ++i)
          b.add(host::fixture::line({1000.0 * i, 0, 0}, {1000.0 * i + 500, 0, 0}).elementClass(2).level(divers));
      },
      livre));
  std::string sortie;
  EXPECT_EQ(shell_lancer::lancerSurDossier(racine.string(), "-c 'select 2 21 all' -c 'press 2 1' -c 'show 2'", sortie,
                                           "ulimit -f 16 &&"),
            0)
      << sortie;
  EXPECT_THAT(sortie, HasSubstr("[mode 4] Impossible d'\u00e9crire le fichier " + (racine / "Livraison").string() +
                                "/Rapport/Erreur/44010450.109_Erreurs.csv."))
      << sortie;
  EXPECT_THAT(sortie, HasSubstr("|   | 44010450.109 |")) << "left not verified";
}

// After a verification the main command (scripts/run.sh) names every plan that the summary shows
// without a status, and fails: here a three-file plan whose frame cell has a scale that the frame
// table lacks, which the library takes as malformed. The clean plan beside it is not named.
TEST(PlansNonVerifies, APlanLeftWithoutStatusIsNamedAndTheCommandFails) {
  const fs::path racine = fs::current_path() / "bout_en_bout" / "plans_non_verifies";
  const std::wstring livre = dossierDeTest(racine);
  ASSERT_FALSE(plan_fixture::enregistrer(plan_fixture::planUnique(), livre).empty());
  plan_fixture::PlanTroisFichiers trois = plan_fixture::planTroisFichiers();
  trois.echelleCadre = 2.5;
  ASSERT_FALSE(plan_fixture::enregistrer(trois, livre).el2.empty());
  std::string sortie;
  ASSERT_EQ(shell_lancer::lancerSurDossier(racine.string(), "-c 'select 2 21 all' -c 'press 2 1' -c 'show 2'", sortie),
            0)
      << sortie;
  const fs::path fichier = racine / "sortie.txt";
  std::ofstream(fichier.string(), std::ios::binary) << sortie;
  std::string nommes;
  EXPECT_EQ(shell_lancer::lancer("bash -c '. " PROJECT_SOURCE_DIR "/scripts/bilan.sh && plans_non_verifies " +
                                     fichier.string() + "'",
                                 nommes),
            1)
      << sortie;
  EXPECT_THAT(nommes, HasSubstr("\n  " + host::text::toUtf8(trois.nom) + "\n")) << nommes;
  EXPECT_THAT(nommes, Not(HasSubstr("44010450.109")));
}

}  // namespace
