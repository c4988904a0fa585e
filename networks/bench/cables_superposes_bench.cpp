// Cables drawn over each other by the thousand, through the application's main path
// (verif_initialiserDossier, then verif_verifierListePlan, which writes the errors CSV): the clean
// one-file network plan with N more copies of one of its BT cables, delivered without neighbour
// nor previous version. Every copy is reported once for each other copy (2067), so that N copies
// give about N² findings. Counters: the findings (those of 2067 apart), the processor time of the verification, of the
// superposed-cables step and of the errors CSV, the CSV's size, and the peak memory of the run
// (the process's high-water mark reset before it).
//
// The folders are written once under the temporary directory (cables_superposes_bench/<N>) and
// kept. Each size is best run in a process of its own (--benchmark_filter=.../1000) when the
// kernel cannot reset the high-water mark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <boost/filesystem.hpp>

#include "engine/fixture/livraison_fixture.h"
#include "engine/fixture/parametres_fixture.h"
#include "engine/fixture/plan_fixture.h"
#include "engine/halvorn.h"
#include "engine/plan_chrono.h"
#include "host/config.h"
#include "host/fixture/process_memory.h"
#include "host/model_ref.h"
#include "host/paths.h"
#include "host/views.h"
#include "networks/bench/mesures_bench.h"

namespace fs = boost::filesystem;
namespace pf = plan_fixture;

namespace {

std::wstring chemin(const fs::path& p) { return host::paths::fromNative(p); }

// The process's peak resident memory, MB, since the last reset (VmHWM); the peak of the whole
// process when the kernel does not give it.
double picDepuisRemise() {
  const double pic = host::fixture::statusMegabytes("VmHWM:");
  return pic > 0 ? pic : picMegaoctets();
}

void remettrePic() { host::fixture::resetPeak(); }

// The delivery folder of `copies` copies, written unless a complete one is there.
fs::path dossier(int copies) {
  const fs::path racine = fs::temp_directory_path() / "cables_superposes_bench" / std::to_string(copies);
  const fs::path livraison = racine / "LIVRAISON";
  if (!fs::exists(racine / "complet")) {
    fs::remove_all(racine);
    fs::create_directories(livraison / "Livre");
    fs::create_directories(livraison / "Origine");
    pf::ecrireParametres(chemin(racine / "Parametres"));
    const pf::PlanUnique plan = pf::planReseau();
    pf::PlanUniqueConstruit construit = pf::construire(plan);
    const host::Element cable = *construit.fichier.file().models[0].find(construit.reseau.continuation);
    for (int k = 0; k < copies; ++k) construit.fichier.add(cable);
    pf::sauver(construit.fichier, chemin(livraison / "Livre" / plan.nomFichier));
    pf::ecrireListeSignature(chemin(livraison / "Origine"));
    // A folder delivered earlier: the host trusts what it loaded only from files that had not
    // changed for two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    std::ofstream((racine / "complet").string()) << "ok\n";
  }
  host::config::set(L"TOLVEK_PARAM", chemin(racine / "Parametres"));
  return livraison;
}

void BM_CablesSuperposes(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::wstring livraison = chemin(dossier(copies));
  host::views::reset();
  double erreurs = 0, superposes = 0, secondes = 0, pic = 0, octetsCsv = 0;
  plan_remettreDurees();
  for (auto _ : state) {
    host::forgetLoadedDesignFiles();
    remettrePic();
    const double t0 = plan_tempsProcesseur();
    verdossier d;
    std::wstring message;
    if (verif_initialiserDossier(d, message, livraison) != verifSucces || d.plans.size() != 1) {
      state.SkipWithError("folder set-up failed");
      break;
    }
    verif_verifierListePlan({0}, d, 0);
    secondes += plan_tempsProcesseur() - t0;
    pic = std::max(pic, picDepuisRemise());
    erreurs += static_cast<double>(d.plans[0].erreurs.size());
    for (const vererreur& e : d.plans[0].erreurs) superposes += e.code == 2067 ? 1.0 : 0.0;
    boost::system::error_code ec;
    const auto taille = fs::file_size(host::paths::resolve(d.plans[0].fichierErreurs), ec);
    octetsCsv += ec ? 0.0 : static_cast<double>(taille);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["copies"] = copies;
  state.counters["findings"] = erreurs / n;
  state.counters["findings_2067"] = superposes / n;
  state.counters["verify_s"] = secondes / n;
  for (const plan_dureeEtape& e : plan_dureesEtapes())
    if (e.etape == "topologie:superposes" || e.etape == "rapport_ecrireErreurs")
      state.counters[e.etape + "_s"] = e.secondes / n;
  state.counters["csv_MB"] = octetsCsv / n / 1048576.0;
  state.counters["peak_RSS_MB"] = pic;
}
BENCHMARK(BM_CablesSuperposes)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
