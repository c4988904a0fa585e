// Saving a large plan (about 200 MB of file): the time of one save, and the peak of the process
// while it saves above what it holds with the plan in memory (the kernel's high-water mark reset
// just before the save). Under an address-space limit (ulimit -v), `saved` tells whether the
// save went through, and the run going on to print it that a failed save did not end the process.
// Run it alone: --benchmark_filter=SaveBigPlan.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <boost/filesystem/path.hpp>

#include "host/design_file.h"
#include "host/fixture/design_builder.h"
#include "host/fixture/process_memory.h"

using namespace host;
namespace fx = host::fixture;

namespace {

// Line strings, texts and cells over a 2 km square, on 60 levels.
DesignFile bigPlan(int elements) {
  fx::DesignBuilder b;
  for (int l = 1; l <= 60; ++l) b.level(L"Niveau" + std::to_wstring(l));
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> at(0, 2'000'000.0), small(100, 5000);
  for (int i = 0; i < elements; ++i) {
    const Point3d p{at(rng), at(rng), 0}, q{p.x + small(rng), p.y + small(rng), 0};
    fx::Spec s = i % 4 == 0   ? fx::text(L"Câble " + std::to_wstring(i), p)
                 : i % 4 == 1 ? fx::cell(L"POTKRV", p, {fx::rectangle(p, q)}, 2.0)
                              : fx::lineString({p, {q.x, p.y, 0}, q, {p.x, q.y, 0}});
    b.add(s.level(static_cast<LevelId>(1 + i % 60)).colour(static_cast<std::uint32_t>(i % 7)));
  }
  return std::move(b.file());
}

void BM_SaveBigPlan(benchmark::State& state) {
  const DesignFile plan = bigPlan(static_cast<int>(state.range(0)));
  const auto path = std::filesystem::temp_directory_path() / "design_file_save_bench.dgn";
  malloc_trim(0);
  const double held = fx::statusMegabytes("VmRSS:");
  double peak = 0.0, saved = 1.0;
  for (auto _ : state) {
    fx::resetPeak();
    saved = plan.save(boost::filesystem::path(path.string())) ? saved : 0.0;
    peak = std::max(peak, fx::statusMegabytes("VmHWM:"));
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  state.counters["file_MB"] = ec ? 0.0 : static_cast<double>(size) / (1 << 20);
  state.counters["plan_held_MB"] = held;
  state.counters["save_peak_above_plan_MB"] = peak - held;
  state.counters["saved"] = saved;
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_SaveBigPlan)->Arg(400'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
