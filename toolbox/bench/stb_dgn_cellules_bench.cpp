// The cells of a writable 20,000-element plan asked for again and again, as the frame, title-block
// and network searches each ask for them: the list kept while the model is unchanged, against the
// same call after a change to the model (one element replaced by itself), which reads the
// model's elements again, and the change alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "host/fixture/chemins.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_dgn_cellules.h"

namespace fx = host::fixture;

namespace {

constexpr int kElements = 20'000;

struct Plan {
  host::ModelRef modele;
  host::ElementId trait = 0;  // a line, replaced by itself to change the model
};

// One plan for every benchmark: one element in ten a cell, the rest lines and texts.
const Plan& plan() {
  static const Plan p = [] {
    const auto dir = std::filesystem::temp_directory_path() / "stb_dgn_cellules_bench";
    std::filesystem::create_directories(dir);
    fx::DesignBuilder b;
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> at(0, 2'000'000.0);
    Plan r;
    for (int i = 0; i < kElements; ++i) {
      const host::Point3d a{at(rng), at(rng), 0}, z{a.x + 500, a.y + 500, 0};
      if (i % 10 == 0)
        b.add(fx::cell(L"C" + std::to_wstring(i % 40), a, {fx::line(a, z)}));
      else if (i % 10 == 1)
        b.add(fx::text(L"T", a));
      else
        r.trait = b.add(fx::line(a, z));
    }
    const std::wstring chemin = fx::large(dir / "Plan.dgn");
    if (!b.save(chemin) || stbDgn_ouvrirFichier(&r.modele, nullptr, nullptr, chemin, L"", false) != 0)
      std::abort();
    return r;
  }();
  return p;
}

void changer(const Plan& p) {
  const host::Element e = *host::readElement(p.modele, p.trait);
  benchmark::DoNotOptimize(host::replaceElement(p.modele, e));
}

void BM_CellulesModeleInchange(benchmark::State& state) {
  const Plan& p = plan();
  for (auto _ : state) {
    const auto cellules = stbDgn_cellules(p.modele);
    benchmark::DoNotOptimize(cellules->size());
  }
}

void BM_CellulesApresChangement(benchmark::State& state) {
  const Plan& p = plan();
  for (auto _ : state) {
    changer(p);
    const auto cellules = stbDgn_cellules(p.modele);
    benchmark::DoNotOptimize(cellules->size());
  }
}

void BM_ChangementSeul(benchmark::State& state) {
  const Plan& p = plan();
  for (auto _ : state) changer(p);
}

}  // namespace

BENCHMARK(BM_CellulesModeleInchange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellulesApresChangement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangementSeul)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
