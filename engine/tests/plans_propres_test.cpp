// The clean network plans of the main path's benchmark folder, verified as a list through the
// application's driver: every plan, at either end of a row or inside it, with or without its
// previous version, verifies with no finding; over a cache of loaded files smaller than a plan,
// each file the list reads is parsed once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>

#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/plan_fixture_propres.h"
#include "engine/halvorn.h"
#include "host/config.h"
#include "host/fixture/chemins.h"
#include "host/model_ref.h"
#include "host/views.h"

namespace fs = std::filesystem;

namespace {

// A row of three clean plans of 2,000 elements (about 1.4 MB a file), the first and the last with
// their previous version, set up through verif_initialiserDossier.
class PlansPropres : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = fs::absolute(fs::path("plans_propres") / ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(racine_);
    dossier_ = racine_ / "LIVRAISON";
    fs::create_directories(dossier_ / "Livre");
    fs::create_directories(dossier_ / "Origine");
    ASSERT_TRUE(plan_fixture::ecrireParametres(host::fixture::large(racine_ / "Parametres")));
    ASSERT_TRUE(plan_fixture::ecrirePlansPropres(host::fixture::large(dossier_), 3, 2'000));
    for (const fs::path& d : {dossier_ / "Livre", dossier_ / "Origine"}) ASSERT_TRUE(plan_fixture::dater(host::fixture::large(d)));
    host::config::set(L"TOLVEK_PARAM", host::fixture::large(racine_ / "Parametres"));
    host::views::reset();
    std::wstring message;
    ASSERT_EQ(verif_initialiserDossier(d_, message, host::fixture::large(dossier_)), verifSucces)
        << std::string(message.begin(), message.end());
    ASSERT_EQ(d_.plans.size(), 3u);
  }
  void TearDown() override {
    host::config::unset(L"TOLVEK_PARAM");
    fs::remove_all(racine_);
  }

  void verifierTout() {
    std::vector<std::int32_t> tous(d_.plans.size());
    std::iota(tous.begin(), tous.end(), 0);
    EXPECT_EQ(verif_verifierListePlan(tous, d_, 0), verifSucces);
    for (const verplan& p : d_.plans) {
      SCOPED_TRACE(std::string(p.nom.begin(), p.nom.end()));
      EXPECT_EQ(p.statuts[0], 0);
      EXPECT_EQ(p.statuts[1], 2) << "the element checks ran";
      for (const vererreur& e : p.erreurs)
        ADD_FAILURE() << e.code << " on " << e.idElement << " " << std::string(e.complement.begin(), e.complement.end());
    }
  }

  fs::path racine_, dossier_;
  verdossier d_;
};

TEST_F(PlansPropres, ARowOfNetworkPlansVerifiesWithoutFinding) { verifierTout(); }

// Over a cache of 1 MB: a plan's file read first as the previous plan's neighbour is not parsed
// again at its own turn, and the footprint drawing, which every plan opens, is parsed once for the
// list.
TEST_F(PlansPropres, EachFileOfTheListIsParsedOnceOverASmallCache) {
  ASSERT_GT(fs::file_size(dossier_ / "Livre" / "44011000.109"), 1u << 20);
  host::config::set(L"CADHOST_DESIGN_CACHE_MB", L"1");
  std::map<std::string, int> analyses;  // folder/name: parses
  host::watchDesignFileLoads([&](const std::string& chemin, bool analyse) {
    const fs::path p(chemin);
    if (analyse) ++analyses[p.parent_path().filename().string() + "/" + p.filename().string()];
  });
  host::forgetLoadedDesignFiles();
  verifierTout();
  host::watchDesignFileLoads({});
  host::config::unset(L"CADHOST_DESIGN_CACHE_MB");
  EXPECT_EQ(analyses, (std::map<std::string, int>{{"Temp/Emprises.dgn", 1},
                                                  {"Livre/44011000.109", 1},
                                                  {"Livre/44011001.109", 1},
                                                  {"Livre/44011002.109", 1},
                                                  {"Origine/44011000.109", 1},
                                                  {"Origine/44011002.109", 1}}));
}

}  // namespace
