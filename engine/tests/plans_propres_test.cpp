// The clean network plans of the main path's benchmark folder, verified as a list through the
// application's driver: every plan, at either end of a row or inside it, with or without its
// previous version, verifies with no finding.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/plan_fixture_propres.h"
#include "engine/halvorn.h"
#include "host/config.h"
#include "host/fixture/chemins.h"
#include "host/views.h"

namespace fs = std::filesystem;

namespace {

TEST(PlansPropres, ARowOfNetworkPlansVerifiesWithoutFinding) {
  const fs::path racine = fs::absolute("plans_propres");
  fs::remove_all(racine);
  const fs::path dossier = racine / "LIVRAISON";
  fs::create_directories(dossier / "Livre");
  fs::create_directories(dossier / "Origine");
  ASSERT_TRUE(plan_fixture::ecrireParametres(host::fixture::large(racine / "Parametres")));
  ASSERT_TRUE(plan_fixture::ecrirePlansPropres(host::fixture::large(dossier), 3, 2'000));
  for (const fs::path& d : {dossier / "Livre", dossier / "Origine"}) ASSERT_TRUE(plan_fixture::dater(host::fixture::large(d)));
  host::config::set(L"TOLVEK_PARAM", host::fixture::large(racine / "Parametres"));
  host::views::reset();

  verdossier d;
  std::wstring message;
  ASSERT_EQ(verif_initialiserDossier(d, message, host::fixture::large(dossier)), verifSucces)
      << std::string(message.begin(), message.end());
  ASSERT_EQ(d.plans.size(), 3u);
  std::vector<std::int32_t> tous(d.plans.size());
  std::iota(tous.begin(), tous.end(), 0);
  EXPECT_EQ(verif_verifierListePlan(tous, d, 0), verifSucces);
  for (const verplan& p : d.plans) {
    SCOPED_TRACE(std::string(p.nom.begin(), p.nom.end()));
    EXPECT_EQ(p.statuts[0], 0);
    EXPECT_EQ(p.statuts[1], 2) << "the element checks ran";
    for (const vererreur& e : p.erreurs)
      ADD_FAILURE() << e.code << " on " << e.idElement << " " << std::string(e.complement.begin(), e.complement.end());
  }
  host::config::unset(L"TOLVEK_PARAM");
  fs::remove_all(racine);
}

}  // namespace
