// The pulse sound: rendering one loop buffer afresh as the sound output hands it back after the
// beam response changed. B0329+54 (714 ms) loops one compressed period of 0.66 s of sound;
// B1937+21 (1.56 ms) loops whole periods over about two seconds of sound.

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "bench_catalogue.h"
#include "bench_desktop.h"
#include "receivers/plsr_obj.h"
#include "receivers/pulsar_sound.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

constexpr long double kJd = 2461041.5L;  // 1 January 2026
constexpr long double kFreqMHz = 400;

// A sound output that plays nothing and keeps nothing: it queues the buffer numbers and hands
// the oldest back when asked, as the desktop's event loop would once it had played it.
class LoopbackDevice : public AudioDevice {
public:
    bool HasOutput() const override { return true; }
    int Open(const AudioFormat&, BufferDone onDone) override {
        onDone_ = std::move(onDone);
        queue_.clear();
        return 0;
    }
    bool VolumeSupported() const override { return true; }
    int Write(int number, const std::uint8_t*, std::size_t) override {
        queue_.push_back(number);
        return 0;
    }
    int Reset() override {
        queue_.clear();
        return 0;
    }
    int SetVolume(std::uint32_t) override { return 0; }
    void Close() override {
        queue_.clear();
        onDone_ = {};
    }

    // Reports the oldest queued buffer finished.
    void FinishNext() {
        if (queue_.empty() || !onDone_) return;
        const int number = queue_.front();
        queue_.pop_front();
        onDone_(number);
    }

private:
    BufferDone onDone_;
    std::deque<int> queue_;
};

// Each iteration: the master hands over a beam response 10 % off the last one, and the device
// hands back the loop buffer that played first, which is rendered afresh and queued again.
void BM_RenderLoopBuffer(benchmark::State& state, const std::string& b50Name) {
    const PlsrRec pulsar = bench::CataloguePulsar(b50Name);
    OptionsRecord options;
    options.SoundFeatures = 1;
    SeedUniform(3);
    PlsrObj source;
    source.Generate(&pulsar, 4.0L / 400, kJd);  // the 4 s sweep
    LoopbackDevice device;
    bench::AnsweringPrompter prompts;
    PulsarSoundObj sound(device, prompts);
    SoundInputs inputs{&source, kFreqMHz, 1, 0.5L};
    sound.Open(&options, inputs);
    sound.StartClicks(0);
    device.FinishNext();  // the lead-in
    bool high = false;
    for (auto _ : state) {
        high = !high;
        inputs.beamFactor = high ? 0.55L : 0.5L;
        sound.Follow(inputs);
        device.FinishNext();
    }
    state.counters["samples"] = static_cast<double>(sound.LoopLength());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sound.LoopLength()));
}
BENCHMARK_CAPTURE(BM_RenderLoopBuffer, B0329_54, std::string("B0329+54"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderLoopBuffer, B1937_21, std::string("B1937+21"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lab
