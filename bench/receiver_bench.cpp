// The receiver windows at work: one tick of the master's timer with two slaves open, the pulse
// sound on, B0329+54 in the beam, at the 4 s sweep the receivers open with and at the fastest
// (0.5 s) sweep. Next to each, a baseline of the same number of Poisson draws from the standard
// library with the noise means of the three receivers: the tick's one unavoidable random cost.

#include <QPointer>
#include <array>
#include <memory>
#include <random>

#include "bench_catalogue.h"
#include "bench_desktop.h"
#include "bench_timing.h"
#include "foundation/station_time.h"
#include "frequency_knobs.h"
#include "platform/fake_audio_device.h"
#include "receivers/pulsar_sound.h"
#include "receivers/rcvr_form.h"
#include "receivers/receiver_context.h"
#include "receivers/receiver_sweep.h"
#include "receivers/recorded_data.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

using bench::BenchDesktop;
using bench::DeliverEvents;
using bench::TimeEachStep;
using testing::TurnFrequencyKnobs;

constexpr std::array<long double, 3> kFreqs = {1400, 600, 400};  // MHz, master first

// A lab desk with three receivers open on B0329+54 and reception running: the options of the
// observatory with the pulse sounds on, the run's recorded-data store and station clock, a sound
// output that plays nothing, and a tick clock that the benchmark advances tick by tick.
class ReceiverDesk {
public:
    explicit ReceiverDesk(long double sweepSecs) {
        SeedUniform(20260101);
        options.Aperture = 100, options.BaseGain = 1, options.BackgroundBase = 5;
        options.BeamWidth = 0, options.DetectorTemp = 50;
        options.PulsarIdMode = 1;
        options.SoundFeatures = 1;
        SetZone(time, 5.0f, desktop.clock.Now());
        context.tickClock = [this] { return seconds; };
        context.sound = &sound;
        context.audioDevice = &device;

        master = TRcvr_Form1::CreateMaster(context);
        master->SetBeam(&pulsar, 0);
        master->show();
        master->FormActivate();
        master->SlaveBtnClick();
        master->SlaveBtnClick();
        for (std::size_t r = 0; r < 3; ++r)
            TurnFrequencyKnobs(context.stack.Receivers[r], kFreqs[r]);
        while (master->HorzSecs() > sweepSecs) master->HorzSpinClick(false);
        while (master->HorzSecs() < sweepSecs) master->HorzSpinClick(true);
        master->RcvBtnClick();
        DeliverEvents();
    }
    ~ReceiverDesk() {
        if (master) master->close();
        DeliverEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One tick of the master's timer at true speed: 60 ms of pulse time on the sound's time
    // scale after the last, in which the trace draws 24 / HorzSecs samples.
    void Tick() {
        seconds += static_cast<double>(0.06L * SoundTimeScale(&options));
        master->Timer1Timer();
    }

    // Noise counts per sample of each receiver, as its sampler draws them.
    std::array<double, 3> NoiseMeans() {
        std::array<double, 3> means{};
        for (std::size_t r = 0; r < 3; ++r) {
            TRcvr_Form1* rx = context.stack.Receivers[r];
            means[r] = static_cast<double>(rx->Sampler().NoiseMean(rx->Freq(), rx->HorzSecs()));
        }
        return means;
    }

    BenchDesktop desktop;
    OptionsRecord options;
    RcvrDataObj data{desktop.prompts};
    StationTime time{};
    double seconds = 5000;
    PlsrRec pulsar = bench::CataloguePulsar("B0329+54");
    FakeAudioDevice device;
    PulsarSoundObj sound{device, desktop.prompts};
    ReceiverContext context{desktop.platform, options, data, time};
    QPointer<TRcvr_Form1> master;

private:
};

// Arg: seconds per sweep x 10.
long double SweepSecs(const benchmark::State& state) {
    return state.range(0) / 10.0L;
}

// The handler alone; the repaints it asked for are delivered between the ticks.
void BM_ReceiverTick(benchmark::State& state) {
    ReceiverDesk desk(SweepSecs(state));
    TimeEachStep(
        state, [&] { desk.Tick(); }, [] { DeliverEvents(); });
    state.counters["samples"] = 3 * StepsPerTickFor(SweepSecs(state));
}
BENCHMARK(BM_ReceiverTick)->Arg(40)->Arg(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The handler and the repaint of the three windows that follows it.
void BM_ReceiverTickPainted(benchmark::State& state) {
    ReceiverDesk desk(SweepSecs(state));
    for (auto _ : state) {
        desk.Tick();
        DeliverEvents();
    }
}
BENCHMARK(BM_ReceiverTickPainted)->Arg(40)->Arg(5)->Unit(benchmark::kMicrosecond);

// The tick's Poisson draws from the standard library: one noise count per receiver and sample.
void BM_ReceiverTickPoissonBaseline(benchmark::State& state) {
    const int steps = StepsPerTickFor(SweepSecs(state));
    std::array<std::poisson_distribution<int>, 3> noise;
    {
        ReceiverDesk desk(SweepSecs(state));
        const std::array<double, 3> means = desk.NoiseMeans();
        for (std::size_t r = 0; r < 3; ++r) noise[r] = std::poisson_distribution<int>(means[r]);
    }
    std::mt19937 engine(2);
    std::array<int, 3> latest{};
    for (auto _ : state) {
        for (int step = 0; step < steps; ++step) {
            for (std::size_t r = 0; r < 3; ++r) latest[r] = noise[r](engine);
        }
        benchmark::DoNotOptimize(latest);
    }
    state.counters["samples"] = 3 * steps;
}
BENCHMARK(BM_ReceiverTickPoissonBaseline)->Arg(40)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lab
