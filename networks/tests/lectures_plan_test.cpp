// The design files that a network plan's verification needs (its own file, its previous version,
// its neighbour's) are read and parsed once each by the verification, however little the cache of
// loaded files keeps between plans.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "networks/tests/harnais_dossier_reseau.h"

namespace {

namespace pf = plan_fixture;
namespace fs = std::filesystem;

const std::wstring kPlan = L"44010450.109";
const std::wstring kVoisin = L"44020450.109";

class LecturesDuPlan : public harnais::DossierReseau {};

TEST_F(LecturesDuPlan, EachFileOnceWhateverTheCache) {
  const pf::PlanUnique description = pf::planReseau();
  const pf::PlanUniqueConstruit plan = pf::construire(description);
  deposer(plan.fichier, livre(), kPlan);
  deposer(pf::voisinEstUnique(description, L"C47", L"RGF93.CC47").construit.fichier, livre(), kVoisin);
  deposer(plan.fichier, origine(), kPlan);
  // 0.6 MB a file (blanks after the document) against a cache of 1 MB; trusted by their times.
  for (const fs::path& f : {livre() / kPlan, livre() / kVoisin, origine() / kPlan}) {
    std::ofstream(f, std::ios::binary | std::ios::app) << std::string(600'000, ' ');
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  initialiser();
  host::config::set(L"CADHOST_DESIGN_CACHE_MB", L"1");
  for (const std::int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    host::forgetLoadedDesignFiles();
    std::map<std::string, std::pair<int, int>> lectures;  // file name: reads, parses
    host::watchDesignFileLoads([&](const std::string& chemin, bool analyse) {
      const fs::path p(chemin);
      if (p.parent_path() != livre() && p.parent_path() != origine()) return;  // Temp's footprint drawing
      auto& [lus, analyses] = lectures[p.parent_path().filename().string() + "/" + p.filename().string()];
      ++lus;
      analyses += analyse ? 1 : 0;
    });
    const verplan verifie = verifier(kPlan, mode);
    host::watchDesignFileLoads({});
    EXPECT_EQ(verifie.statuts[2], 0) << "the previous version's signature is valid";
    const std::pair<int, int> uneFois{1, 1};
    EXPECT_EQ(lectures, (std::map<std::string, std::pair<int, int>>{
                            {"Livre/44010450.109", uneFois}, {"Livre/44020450.109", uneFois}, {"Origine/44010450.109", uneFois}}));
  }
  host::config::unset(L"CADHOST_DESIGN_CACHE_MB");
}

}  // namespace
