// The shipped catalogue: loading it at Run, and the nearest-pulsar search of every clock tick
// (radius 5 degrees) and of the receiver and browser windows (radius 2 degrees).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "catalogue/plsr_list.h"

namespace {

const char* const kCatalogue = LAB_DATA_DIR "/PULSARS.DAT";

void BM_LoadCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        lab::PlsrList list(kCatalogue);
        benchmark::DoNotOptimize(list.Records().LastIndex());
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// Searches at pointings spread evenly over the sky, with the given radius in degrees.
void BM_FindNearest(benchmark::State& state) {
    lab::PlsrList list(kCatalogue);
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> ra(0, 24), sinDec(-1, 1);
    std::vector<std::pair<double, double>> pointings(4096);
    for (auto& p : pointings) p = {std::asin(sinDec(random)) * 180 / 3.141592653589793, ra(random)};
    const double radius = static_cast<double>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [dec, raHours] = pointings[i++ % pointings.size()];
        benchmark::DoNotOptimize(list.FindNearest(radius, dec, raHours));
    }
}
BENCHMARK(BM_FindNearest)->Arg(5)->Arg(2);

}  // namespace
