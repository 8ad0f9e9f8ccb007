// What a student measures from the simulated receivers must be the real pulsar: for catalogue
// pulsars the spacing of the pulses gives the period, and the offset of the pulses between two
// receivers gives the dispersion delay 4150 s MHz^2 x DM x (1/f1^2 - 1/f2^2), seen modulo the
// period.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/plsr_list.h"
#include "receivers/plsr_obj.h"
#include "receivers/receiver_sample.h"
#include "receivers/uniform_random.h"
#include "signal_test_support.h"
#include "sound_test_support.h"

namespace lab {
namespace {

using testing::ClickPositions;
using testing::kObservingJd;
using testing::ObservatoryOptions;
using testing::PulseTimes;
using testing::WrapToPeriod;

constexpr std::array<long double, 3> kFreqs = {400, 600, 1400};  // MHz: master, slave 1, slave 2
constexpr int kPoints = 1600;                                    // a full recording

using Freqs = std::array<long double, 3>;

// A recording of `points` samples of the three receivers at `freqs`, the telescope on the
// pulsar, made the way the receiver window makes it: buffer generated when reception starts,
// then each step the master and then its slaves.
std::array<std::vector<double>, 3> Record(const PlsrRec& pulsar, long double horzSecs,
                                          const OptionsRecord& options = ObservatoryOptions(),
                                          int points = kPoints, const Freqs& freqs = kFreqs) {
    ReceiverSampler master(options);
    ReceiverSampler slave1(options, master);
    ReceiverSampler slave2(options, master);
    std::array<ReceiverSampler*, 3> receivers = {&master, &slave1, &slave2};
    for (int r = 0; r < 3; ++r) receivers[r]->UpdateBeam(freqs[r]);

    master.SetBeamRecord(&pulsar, 0);
    master.UpdateInBeam();
    master.Regenerate(horzSecs / 400, kObservingJd);
    std::array<std::vector<double>, 3> streams;
    for (int step = 0; step < points; ++step) {
        for (int r = 0; r < 3; ++r) {
            receivers[r]->UpdateInBeam();
            if (receivers[r]->NeedsRegeneration()) ADD_FAILURE() << "the pulsar did not change";
            streams[r].push_back(static_cast<double>(receivers[r]->Sample(freqs[r], horzSecs)));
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

// The student's measurements from the pulse arrival `times` (s) of the receivers at `freqs`:
// at least `minPulses` pulses on each, spaced by the catalogue period to 1 %, and the pulses of
// each pair of receivers offset by the dispersion delay, modulo the period, to within
// `delayTolerance` s.
void ExpectTruePeriodAndDelays(const PlsrRec& pulsar,
                               const std::array<std::vector<double>, 3>& times, const Freqs& freqs,
                               int minPulses, double delayTolerance) {
    for (int r = 0; r < 3; ++r) {
        ASSERT_GE(static_cast<int>(times[r].size()), minPulses) << freqs[r] << " MHz";
    }

    const double truePeriod = static_cast<double>(pulsar.P);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(MeasuredPeriod(times[r]), truePeriod, 0.01 * truePeriod) << freqs[r] << " MHz";
    }

    const double period = MeasuredPeriod(times[0]);
    const std::array<std::pair<int, int>, 3> pairs = {{{0, 1}, {0, 2}, {1, 2}}};
    for (const auto& [low, high] : pairs) {
        const double f1 = static_cast<double>(freqs[low]), f2 = static_cast<double>(freqs[high]);
        const double delay = 4150.0 * pulsar.DM * (1 / (f1 * f1) - 1 / (f2 * f2));
        const double measured = MeasuredDelay(times[high], times[low], period, delay);
        EXPECT_LE(std::fabs(WrapToPeriod(measured - delay, truePeriod)), delayTolerance)
            << f1 << " vs " << f2 << " MHz: delay " << delay << " s, measured " << measured
            << " s modulo the period " << truePeriod << " s";
    }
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
    for (int r = 0; r < 3; ++r) times[r] = PulseTimes(streams[r], dt);
    ExpectTruePeriodAndDelays(pulsar, times, kFreqs, obs.minPulses, dt * 1.0001);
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

// Every pulsar of the catalogue at every sweep: the loop the receivers play holds a whole
// number of periods, to half a sample, so that no sweep shows a false period.
TEST(CatalogueLoops, EveryPulsarLoopsOverWholePeriodsAtEverySweep) {
    PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
    ASSERT_TRUE(catalogue.Opened());
    ASSERT_GT(catalogue.Records().LastIndex(), 0);
    SeedUniform(29);
    PlsrObj source;
    catalogue.Records().Reset();
    while (const PlsrRec* r = catalogue.Records().Next()) {
        for (long double horzSecs : {0.5L, 1.0L, 2.0L, 4.0L, 8.0L, 16.0L}) {
            const long double dt = horzSecs / 400;
            source.Generate(r, dt, kObservingJd);
            const long double loop = source.Count * dt;
            const long double periods = std::round(loop / source.Period);
            ASSERT_GE(periods, 1) << r->J00Name.str() << " at " << static_cast<double>(horzSecs)
                                  << " s per sweep";
            ASSERT_LE(std::fabs(loop - periods * source.Period), dt / 2 * 1.0001L)
                << r->J00Name.str() << " at " << static_cast<double>(horzSecs)
                << " s per sweep: a loop of " << static_cast<double>(loop) << " s for a period of "
                << static_cast<double>(source.Period) << " s";
        }
    }
}

// Pulsars slower than the 2000-sample pulse buffer at the fast sweeps (the slowest of the
// catalogue takes 8.5 s, the buffer 2.5 s at 0.5 s per sweep). The student watches as many
// sweeps as it takes to see a few pulses, on receivers tuned low, where these pulsars are
// brightest, on a dish large enough that their faint pulses stand clear of the noise at every
// sweep speed (the period and the delays do not depend on the dish). A pulse of these pulsars
// is a few tens of counts scattered over its width: the student's eye takes in a pulse at once,
// and so does the finder here, the listener's click finder, which averages over twice the pulse
// width (three samples at least, for a pulse that falls across two). Their arrival times are
// known to about the pulse width.
struct SlowObservation {
    const char* name;  // J2000 or B1950 name; "slowest" for the longest period in the catalogue
    long double horzSecs;
};

void PrintTo(const SlowObservation& obs, std::ostream* os) {
    *os << obs.name << " at " << static_cast<double>(obs.horzSecs) << " s per sweep";
}

class SlowPulsarFidelity : public ::testing::TestWithParam<SlowObservation> {
protected:
    static PlsrList& Catalogue() {
        static PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
        return catalogue;
    }
    static const PlsrRec* Find(const std::string& name) {
        const PlsrRec* found = nullptr;
        Catalogue().Records().Reset();
        while (const PlsrRec* r = Catalogue().Records().Next()) {
            if (name == "slowest" ? found == nullptr || r->P > found->P
                                  : r->B50Name.str() == name || r->J00Name.str() == name) {
                found = r;
            }
        }
        return found;
    }
};

TEST_P(SlowPulsarFidelity, TruePeriodAtEverySweep) {
    const SlowObservation& obs = GetParam();
    ASSERT_TRUE(Catalogue().Opened());
    const PlsrRec* found = Find(obs.name);
    ASSERT_NE(found, nullptr) << obs.name;
    const PlsrRec pulsar = *found;
    const long double dt = obs.horzSecs / 400;
    if (std::string(obs.name) == "slowest") {
        EXPECT_EQ(pulsar.J00Name.str(), "J2144-3933");  // 8.51 s
    }

    OptionsRecord options = ObservatoryOptions();
    options.Aperture = 1000;
    const Freqs freqs = {400, 450, 500};
    const int points = std::max(kPoints, static_cast<int>(std::ceil(5.5L * pulsar.P / dt)));
    SeedUniform(1054);
    const auto streams = Record(pulsar, obs.horzSecs, options, points, freqs);
    const double width = pulsar.W50 / 1000.0;  // s
    const double step = static_cast<double>(dt);
    const int halfWidth = std::max(1, static_cast<int>(std::lround(width / step)));
    std::array<std::vector<double>, 3> times;
    for (int r = 0; r < 3; ++r) {
        for (double at : ClickPositions(streams[r], halfWidth))
            times[r].push_back((at + 0.5) * step);
    }
    ExpectTruePeriodAndDelays(pulsar, times, freqs, 4, std::max(width, step * 1.0001));
}

std::vector<SlowObservation> SlowObservations() {
    std::vector<SlowObservation> all;
    for (const char* name : {"slowest", "J1830-1135", "B0525+21"}) {  // 8.51, 6.22, 3.75 s
        for (long double horzSecs : {0.5L, 1.0L, 2.0L, 4.0L, 8.0L, 16.0L}) {
            all.push_back({name, horzSecs});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(CataloguePulsars, SlowPulsarFidelity,
                         ::testing::ValuesIn(SlowObservations()), [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '+' || c == '-') c = '_';
                             }
                             const auto ms = static_cast<int>(info.param.horzSecs * 1000);
                             return name + "_" + std::to_string(ms) + "ms_sweep";
                         });

}  // namespace
}  // namespace lab
