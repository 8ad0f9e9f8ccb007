// The signal model's costs: building the pulse buffer when reception starts or a new pulsar
// comes into the beam, and one timer tick of a three-receiver stack at the fastest sweep, next to
// a baseline of the same number of library Poisson draws with the same means.

#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <random>
#include <string>

#include "catalogue/plsr_list.h"
#include "platform/prompter.h"
#include "receivers/plsr_obj.h"
#include "receivers/receiver_sample.h"
#include "receivers/recorded_data.h"
#include "receivers/uniform_random.h"

namespace {

const char* const kCatalogue = LAB_DATA_DIR "/PULSARS.DAT";
constexpr long double kJd = 2461041.5L;                          // 1 January 2026
constexpr std::array<long double, 3> kFreqs = {400, 600, 1400};  // MHz
constexpr long double kFastestSweep = 0.5L;                      // s per sweep
constexpr int kStepsPerTick = 48;                                // 24 / 0.5 s

// The catalogue record with this B1950 name, copied as the main window copies BeamPulsar.
lab::PlsrRec CataloguePulsar(const std::string& b50Name) {
    lab::PlsrList list(kCatalogue);
    list.Records().Reset();
    while (const lab::PlsrRec* r = list.Records().Next()) {
        if (r->B50Name.str() == b50Name) return *r;
    }
    return {};
}

// Answers nothing: recording points never asks the user anything.
class SilentPrompter : public lab::Prompter {
public:
    lab::Answer Message(const std::string&, const std::string&, lab::Buttons, lab::Icon) override {
        return lab::Answer::Ok;
    }
    void Beep() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    std::optional<std::string> OpenFile(const lab::FileRequest&) override { return {}; }
    std::optional<std::string> SaveFile(const lab::FileRequest&) override { return {}; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return {};
    }
};

// Arg: sweep seconds x 10. B0329+54 at a 4 s sweep has profiles (10 ms samples for a 714 ms
// period); B1937+21 at 0.5 s has one count per pulse (1.25 ms samples for 1.56 ms).
void BM_Generate(benchmark::State& state, const std::string& b50Name) {
    const lab::PlsrRec pulsar = CataloguePulsar(b50Name);
    const long double dt = state.range(0) / 10.0L / 400;
    lab::SeedUniform(1);
    lab::PlsrObj source;
    source.Generate(&pulsar, dt, kJd);  // the first call also builds the table
    for (auto _ : state) {
        source.Generate(&pulsar, dt, kJd);
        benchmark::DoNotOptimize(source.Samples.data());
    }
}
BENCHMARK_CAPTURE(BM_Generate, Resolved_B0329_54, std::string("B0329+54"))
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Generate, Unresolved_B1937_21, std::string("B1937+21"))
    ->Arg(5)
    ->Unit(benchmark::kMicrosecond);

// A receiver stack tuned to 400, 600 and 1400 MHz with a pulsar half a beam sigma off the
// pointing, reception running at the fastest sweep.
struct Stack {
    lab::OptionsRecord options;
    lab::PlsrRec pulsar = CataloguePulsar("B0329+54");
    std::optional<lab::ReceiverSampler> master, slave1, slave2;

    Stack() {
        options.Aperture = 100, options.BaseGain = 1, options.BackgroundBase = 5;
        options.BeamWidth = 0, options.DetectorTemp = 50;
        master.emplace(options);
        slave1.emplace(options, *master);
        slave2.emplace(options, *master);
        master->UpdateBeam(kFreqs[0]), slave1->UpdateBeam(kFreqs[1]), slave2->UpdateBeam(kFreqs[2]);
        master->SetBeamRecord(&pulsar, master->BeamShape.BeamSigma / 2);
        master->UpdateInBeam();
        master->Regenerate(kFastestSweep / 400, kJd);
    }
    std::array<lab::ReceiverSampler*, 3> Receivers() { return {&*master, &*slave1, &*slave2}; }
};

// One timer tick: 48 sample steps, each the master then its two slaves, each step recorded as
// one point (the store is emptied whenever it holds a full recording).
void BM_TimerTick(benchmark::State& state) {
    lab::SeedUniform(2);
    Stack stack;
    const auto receivers = stack.Receivers();
    SilentPrompter prompts;
    lab::RcvrDataObj recorded(prompts);
    recorded.StartRecording({});
    std::array<double, 3> latest{};
    for (auto _ : state) {
        for (int step = 0; step < kStepsPerTick; ++step) {
            for (int r = 0; r < 3; ++r) {
                receivers[r]->UpdateInBeam();
                latest[r] = static_cast<double>(receivers[r]->Sample(kFreqs[r], kFastestSweep));
            }
            if (recorded.Full) recorded.Clear();
            recorded.AddPoint(latest[0], latest[1], latest[2]);
        }
        benchmark::DoNotOptimize(latest);
    }
    state.counters["samples"] = 3 * kStepsPerTick;
}
BENCHMARK(BM_TimerTick)->Unit(benchmark::kMicrosecond);

// The same 3 x 48 noise draws from the standard library's Poisson distribution, with the noise
// means of the three receivers.
void BM_PoissonBaseline(benchmark::State& state) {
    lab::SeedUniform(2);
    Stack stack;
    const auto receivers = stack.Receivers();
    std::mt19937 engine(2);
    std::array<std::poisson_distribution<int>, 3> noise;
    for (int r = 0; r < 3; ++r) {
        noise[r] = std::poisson_distribution<int>(
            static_cast<double>(receivers[r]->NoiseMean(kFreqs[r], kFastestSweep)));
    }
    std::array<double, 3> latest{};
    for (auto _ : state) {
        for (int step = 0; step < kStepsPerTick; ++step) {
            for (int r = 0; r < 3; ++r) latest[r] = noise[r](engine);
        }
        benchmark::DoNotOptimize(latest);
    }
    state.counters["samples"] = 3 * kStepsPerTick;
}
BENCHMARK(BM_PoissonBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
