// Running out of memory in a plan's checks: wherever an allocation fails, the check gives up
// with std::bad_alloc, never with a finding it would not give otherwise nor without one it would.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "engine/ctrl_fichier.h"
#include "engine/erreur.h"
#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/plan_fixture.h"
#include "engine/fixture/plan_fixture_niveaux.h"
#include "engine/rapport.h"
#include "host/fixture/allocation/allocation_failure.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "host/paths.h"
#include "standard/ctrl_niveaux.h"

namespace fx = host::fixture;
namespace pf = plan_fixture;

namespace {

std::vector<std::wstring> lignes(const std::vector<vererreur>& erreurs) {
  std::vector<std::wstring> l;
  for (const vererreur& e : erreurs) l.push_back(rapport_ligneErreur(e));
  return l;
}

using Controle = std::function<std::int32_t(std::vector<vererreur>&)>;

// Runs the check once with all the memory it wants, then again with its n-th allocation and every
// later one failing, for each n up to what the first run allocated.
void toujoursJusteOuAbandonne(const Controle& controle) {
  std::vector<vererreur> erreurs;
  std::int32_t attendu = 0;
  long long allocations = 0;
  {
    const fx::MemoryRunsOut assez(1LL << 40);
    attendu = controle(erreurs);
    allocations = assez.granted();
  }
  const std::vector<std::wstring> attendues = lignes(erreurs);
  ASSERT_FALSE(attendues.empty()) << "a check that finds something";
  const std::size_t ouverts = host::openWorkFileCount();
  long long abandons = 0, fausses = 0;
  for (long long n = 0; n <= allocations && fausses < 3; ++n) {
    std::vector<vererreur> trouvees;
    std::int32_t resultat = 0;
    bool abandon = false;
    {
      const fx::MemoryRunsOut manque(n);
      try {
        resultat = controle(trouvees);
      } catch (const std::bad_alloc&) {
        abandon = true;
      }
    }
    EXPECT_EQ(host::openWorkFileCount(), ouverts) << "allocation " << n << ": a file left open";
    if (abandon) {
      ++abandons;
      continue;
    }
    if (resultat != attendu || lignes(trouvees) != attendues) {
      ++fausses;
      ADD_FAILURE() << "allocation " << n << " failing: result " << resultat << ", " << trouvees.size()
                    << " findings instead of " << attendu << ", " << attendues.size();
    }
  }
  EXPECT_GT(abandons, 0);
}

class ManqueMemoire : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const boost::filesystem::path dossier = boost::filesystem::current_path() / "ManqueMemoire" / test;
    boost::filesystem::remove_all(dossier);
    boost::filesystem::create_directories(dossier);
    dossier_ = host::paths::fromNative(dossier);
  }
  std::wstring dossier_;
};

// The level check (the open of the plan's file, each level looked up), the file check (the open,
// each fault) and the error list (each finding appended) of a plan file with findings of each.
TEST_F(ManqueMemoire, AnAllocationFailureInACheckNeverBecomesAFindingNorLosesOne) {
  const std::wstring nom = L"44010450.109";
  ASSERT_TRUE(pf::enregistrerVariante(
      nom,
      [](fx::DesignBuilder& b) {
        b.header().is3d = true;
        b.model(L"Second");
        auto& niveaux = b.file().levels;
        for (const std::wstring& absent : {pf::niveauxPlanUnique()[3], pf::niveauxPlanUnique()[7]})
          std::erase_if(niveaux, [&](const host::Level& l) { return l.name == absent; });
      },
      dossier_));
  verfichier fichier;
  fichier.chemin = dossier_ + L"/" + nom;
  fichier.existe = true;
  const struct {
    const char* pourquoi;
    Controle controle;
  } cas[] = {
      {"level check", [&](std::vector<vererreur>& e) { return ctrl_niveauxV2(e, fichier); }},
      {"file check", [&](std::vector<vererreur>& e) { return ctrl_fichier(e, fichier); }},
      {"error list",
       [&](std::vector<vererreur>& e) {
         const host::Point3d position{1500.0, 2500.0, 0.0};
         for (std::uint32_t k = 0; k < 40; ++k)
           erreur_ajouter(e, fichier.chemin, 100 + k, k, 1130, &position, L"C\u00e2ble " + std::to_wstring(k % 3),
                          L"compl\u00e9ment");
         return 0;
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pourquoi);
    toujoursJusteOuAbandonne(c.controle);
  }
}

}  // namespace
