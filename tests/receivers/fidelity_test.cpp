// What a student measures from the simulated receivers must be the real pulsar: for catalogue
// pulsars the spacing of the pulses gives the period, and the offset of the pulses between two
// receivers gives the dispersion delay 4150 s MHz^2 x DM x (1/f1^2 - 1/f2^2), seen modulo the
// period.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/plsr_list.h"
#include "receivers/receiver_sample.h"
#include "receivers/uniform_random.h"
#include "signal_test_support.h"

namespace lab {
namespace {

using testing::kObservingJd;
using testing::ObservatoryOptions;
using testing::PulseTimes;
using testing::WrapToPeriod;

constexpr std::array<long double, 3> kFreqs = {400, 600, 1400};  // MHz: master, slave 1, slave 2
constexpr int kPoints = 1600;                                    // a full recording

// A recording of `kPoints` samples of the three receivers, the telescope on the pulsar, made the
// way the receiver window makes it: buffer generated when reception starts, then each step the
// master and then its slaves.
std::array<std::vector<double>, 3> Record(const PlsrRec& pulsar, long double horzSecs) {
    const OptionsRecord options = ObservatoryOptions();
    ReceiverSampler master(options);
    ReceiverSampler slave1(options, master);
    ReceiverSampler slave2(options, master);
    std::array<ReceiverSampler*, 3> receivers = {&master, &slave1, &slave2};
    for (int r = 0; r < 3; ++r) receivers[r]->UpdateBeam(kFreqs[r]);

    master.SetBeamRecord(&pulsar, 0);
    master.UpdateInBeam();
    master.Regenerate(horzSecs / 400, kObservingJd);
    std::array<std::vector<double>, 3> streams;
    for (int step = 0; step < kPoints; ++step) {
        for (int r = 0; r < 3; ++r) {
            receivers[r]->UpdateInBeam();
            if (receivers[r]->NeedsRegeneration()) ADD_FAILURE() << "the pulsar did not change";
            streams[r].push_back(static_cast<double>(receivers[r]->Sample(kFreqs[r], horzSecs)));
        }
    }
    return streams;
}

// The period a student gets from the first and the last pulse of a trace and the number of
// pulses between them; every gap must be about one period (no pulse missed or doubled).
double MeasuredPeriod(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t k = 1; k < times.size(); ++k) gaps.push_back(times[k] - times[k - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    const double typical = gaps[gaps.size() / 2];
    for (std::size_t k = 1; k < times.size(); ++k) {
        EXPECT_EQ(std::lround((times[k] - times[k - 1]) / typical), 1) << "gap after pulse " << k;
    }
    return (times.back() - times.front()) / static_cast<double>(times.size() - 1);
}

// How much later the pulses arrive in `later` than in `earlier`, modulo the period: the median
// over every pulse of `later` of its offset from the first pulse of `earlier`.
double MeasuredDelay(const std::vector<double>& earlier, const std::vector<double>& later,
                     double period, double expected) {
    std::vector<double> offsets;
    for (double t : later) offsets.push_back(WrapToPeriod(t - earlier.front() - expected, period));
    std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    return expected + offsets[offsets.size() / 2];
}

struct Observation {
    const char* b50Name;
    long double horzSecs;  // sweep the student chooses, s
    int minPulses;         // pulses expected in the recording at least
};

void PrintTo(const Observation& obs, std::ostream* os) {
    *os << obs.b50Name << " at " << static_cast<double>(obs.horzSecs) << " s per sweep";
}

class Fidelity : public ::testing::TestWithParam<Observation> {
protected:
    static void SetUpTestSuite() { catalogue_ = new PlsrList(LAB_DATA_DIR "/PULSARS.DAT"); }
    static void TearDownTestSuite() { delete catalogue_; }

    static const PlsrRec* Find(const std::string& b50Name) {
        catalogue_->Records().Reset();
        while (const PlsrRec* r = catalogue_->Records().Next()) {
            if (r->B50Name.str() == b50Name || r->J00Name.str() == b50Name) return r;
        }
        return nullptr;
    }

    static PlsrList* catalogue_;
};
PlsrList* Fidelity::catalogue_ = nullptr;

TEST_P(Fidelity, PeriodAndDispersionDelayCanBeMeasured) {
    const Observation& obs = GetParam();
    ASSERT_TRUE(catalogue_ != nullptr && catalogue_->Opened());
    const PlsrRec* found = Find(obs.b50Name);
    ASSERT_NE(found, nullptr) << obs.b50Name;
    const PlsrRec pulsar = *found;  // the main window's BeamPulsar copy
    const double dt = static_cast<double>(obs.horzSecs / 400);
    ASSERT_LT(dt, 0.3 * static_cast<double>(pulsar.P)) << "pulses must be resolved";

    SeedUniform(1967);
    const auto streams = Record(pulsar, obs.horzSecs);
    std::array<std::vector<double>, 3> times;
    for (int r = 0; r < 3; ++r) {
        times[r] = PulseTimes(streams[r], dt);
        ASSERT_GE(static_cast<int>(times[r].size()), obs.minPulses) << kFreqs[r] << " MHz";
    }

    const double truePeriod = static_cast<double>(pulsar.P);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(MeasuredPeriod(times[r]), truePeriod, 0.01 * truePeriod) << kFreqs[r] << " MHz";
    }

    const double period = MeasuredPeriod(times[0]);
    const std::array<std::pair<int, int>, 3> pairs = {{{0, 1}, {0, 2}, {1, 2}}};
    for (const auto& [low, high] : pairs) {
        const double f1 = static_cast<double>(kFreqs[low]), f2 = static_cast<double>(kFreqs[high]);
        const double delay = 4150.0 * pulsar.DM * (1 / (f1 * f1) - 1 / (f2 * f2));
        const double measured = MeasuredDelay(times[high], times[low], period, delay);
        EXPECT_LE(std::fabs(WrapToPeriod(measured - delay, truePeriod)), dt * 1.0001)
            << f1 << " vs " << f2 << " MHz: delay " << delay << " s, measured " << measured
            << " s modulo the period " << truePeriod << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(CataloguePulsars, Fidelity,
                         ::testing::Values(Observation{"B0329+54", 4, 20},  // 0.714 s, DM 26.8
                                           Observation{"B1641-45", 2, 15},  // 0.455 s, DM 478.8
                                           Observation{"J0437-4715", 0.5, 300}),  // 5.76 ms, DM 2.6
                         [](const auto& info) {
                             std::string name = info.param.b50Name;
                             for (char& c : name) {
                                 if (c == '+' || c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace lab
