#include "fuzz/mutateur_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/fixture/plan_fixture.h"
#include "host/design_file.h"

namespace {

std::string planReseau() { return plan_fixture::construire(plan_fixture::planReseauGroupes()).fichier.file().toJson(); }

const fuzz::NomsPlan kNoms{{"Cart+habillage", "R\xC3\xA9seauBT"}, {"JONBT", "COELEC"}, {"BT 3x150"}, {}, {}, {}, {}};

// Mutated from the clean plan, as the fuzzer mostly does, and one mutation after another: most
// results still load as design files, almost all differ from what they were made from, and the
// same seed gives the same result.
TEST(MutateurPlan, LesPlansMutesRestentDesPlans) {
  const std::string propre = nlohmann::json::parse(planReseau()).dump();  // as the mutator writes it
  for (const bool enChaine : {false, true}) {
    SCOPED_TRACE(enChaine ? "en chaîne" : "depuis le plan propre");
    std::string plan = propre;
    int charges = 0, changes = 0;
    constexpr int kFois = 150;
    for (std::uint32_t graine = 0; graine < kFois; ++graine) {
      const auto mute = fuzz::muterPlan(plan, graine, kNoms);
      ASSERT_TRUE(mute.has_value());
      if (graine % 10 == 0) {
        EXPECT_EQ(fuzz::muterPlan(plan, graine, kNoms), mute) << "graine " << graine;
      }
      if (*mute != plan) ++changes;
      if (!host::DesignFile::parse(*mute)) continue;
      ++charges;
      if (enChaine) plan = *mute;
    }
    EXPECT_GE(charges, kFois * 3 / 4);
    EXPECT_GE(changes, kFois * 9 / 10);
  }
}

TEST(MutateurPlan, LaisseAuxOctetsCeQuiNEstPasUnDocument) {
  EXPECT_FALSE(fuzz::muterPlan("{\"format\": ", 1));
  EXPECT_FALSE(fuzz::muterPlan(std::string(5000, '[') + std::string(5000, ']'), 1));
  // Any other document gets its values changed.
  const auto liste = fuzz::muterPlan(R"({"signatures": [{"nomFichier": "A.DGN", "checksum": "00"}]})", 3);
  ASSERT_TRUE(liste.has_value());
  EXPECT_NE(*liste, R"({"signatures":[{"checksum":"00","nomFichier":"A.DGN"}]})");
}

// The harness's prefix stays before the plan but now and then, what follows it is still a plan,
// and nothing is written beyond the room given (without libFuzzer, no byte mutation: the input is
// left as it is).
TEST(MutateurPlan, EntreeAvecPrefixe) {
  const std::string plan = "\x05" + planReseau();
  int prefixeGarde = 0, charges = 0;
  for (unsigned graine = 0; graine < 30; ++graine) {
    std::string tampon = plan + std::string(plan.size(), '\0');
    const std::size_t n = fuzz::muterEntree(reinterpret_cast<std::uint8_t*>(tampon.data()), plan.size(), tampon.size(),
                                            graine, 1, kNoms);
    ASSERT_LE(n, tampon.size());
    ASSERT_GE(n, 1u);
    if (tampon[0] == '\x05') ++prefixeGarde;
    if (host::DesignFile::parse(std::string_view(tampon).substr(1, n - 1))) ++charges;
    // No room to grow: a longer result is not written.
    std::string juste = plan;
    const std::size_t m = fuzz::muterEntree(reinterpret_cast<std::uint8_t*>(juste.data()), juste.size(), juste.size(),
                                            graine, 1, kNoms);
    EXPECT_LE(m, plan.size());
  }
  EXPECT_GE(prefixeGarde, 25);
  EXPECT_GE(charges, 20);
}

// A harness that tells what its prefix means: the prefix changes only as it says (its low bits,
// which tell what the plan stands for, stay), and an input whose plan no longer parses starts
// again from the clean plan of its prefix one time in two (else, without libFuzzer, stays as it is).
TEST(MutateurPlan, LeSensDuPrefixe) {
  static const std::string propre = planReseau();
  const fuzz::SensPrefixe sens{[](std::uint8_t ancien, std::uint32_t) { return static_cast<std::uint8_t>(ancien ^ 0x18); },
                               [](const std::uint8_t*) { return std::string_view(propre); }};
  const std::string casse = "\x05{\"format\": ";
  std::set<char> prefixes;
  int reprises = 0;
  for (unsigned graine = 0; graine < 60; ++graine) {
    std::string tampon = "\x05" + propre + std::string(propre.size(), '\0');
    fuzz::muterEntree(reinterpret_cast<std::uint8_t*>(tampon.data()), propre.size() + 1, tampon.size(), graine, 1,
                      kNoms, sens);
    prefixes.insert(tampon[0]);
    tampon = casse + std::string(2 * propre.size(), '\0');
    const std::size_t n = fuzz::muterEntree(reinterpret_cast<std::uint8_t*>(tampon.data()), casse.size(),
                                            tampon.size(), graine, 1, kNoms, sens);
    if (n != casse.size() && tampon[0] == '\x05' && host::DesignFile::parse(std::string_view(tampon).substr(1, n - 1)))
      ++reprises;
  }
  EXPECT_EQ(prefixes, (std::set<char>{'\x05', '\x1D'}));
  EXPECT_GE(reprises, 12);
  EXPECT_LE(reprises, 40);
}

}  // namespace
