#pragma once
// What one receiver channel measures per sample: the pulsed signal of the pulsar in the beam,
// weighted by the antenna area and the beam response, plus Poisson noise from the sky and the
// detector whose mean follows the Planck law. A receiver stack shares one pulse source: the
// master owns it and advances it once per sample step, the slaves read it at the master's
// position and follow the master's decision whether the pulsar is in the beam.
//
// A receiver window drives it like this, every sample step, master first:
//
//   master.UpdateInBeam();
//   if (master.NeedsRegeneration()) { /* restart the sweep */ master.Regenerate(dt, jd); }
//   LatestSamples[0] = master.Sample(Freq, HorzSecs);
//   slave.UpdateInBeam();                                  // for each open slave
//   LatestSamples[i] = slave.Sample(Freq, HorzSecs);
//
// and calls UpdateBeam(Freq) whenever its frequency or display state changes, SetBeamRecord on
// the master whenever the main window hands over the beam pulsar, and Regenerate on the master
// when reception starts.

#include <memory>

#include "catalogue/plsr_rec.h"
#include "foundation/short_string.h"
#include "receivers/beam.h"
#include "receivers/planck.h"
#include "receivers/plsr_obj.h"
#include "receivers/poisson.h"
#include "settings/options_record.h"

namespace lab {

constexpr long double DefaultSkyTemperature = 50;  // K, the sky without a catalogue pulsar

class ReceiverSampler {
public:
    // The master: owns a new pulse source. `options` must outlive the sampler; its Aperture and
    // BeamWidth are read whenever the beam is recomputed.
    explicit ReceiverSampler(const OptionsRecord& options);
    // A slave of `master`, which must outlive it: reads the master's pulse source.
    ReceiverSampler(const OptionsRecord& options, const ReceiverSampler& master);
    ReceiverSampler(const ReceiverSampler&) = delete;
    ReceiverSampler& operator=(const ReceiverSampler&) = delete;

    bool IsMaster() const { return master_ == nullptr; }
    PlsrObj& PulseSource() { return *source_; }
    const PlsrObj& PulseSource() const { return *source_; }

    // The beam pulsar as the main window hands it over (its BeamPulsar copy, or none) and the
    // pulsar's distance from the pointing, degrees. The record must stay valid while set.
    void SetBeamRecord(const PlsrRec* record, long double distanceDeg);

    // Recomputes the beam for the receiver's frequency, MHz.
    void UpdateBeam(long double freqMHz);

    // Master: InBeam from the beam record and its distance. Slave: the master's InBeam, beam
    // record and distance.
    void UpdateInBeam();

    // Master: a pulsar is in the beam that the pulse buffer was not generated for.
    bool NeedsRegeneration() const;

    // Master: builds the pulse buffer for the beam record with `sampleInterval` s per sample at
    // Julian Date `julianDate`; the sky takes the pulsar's background temperature (50 K
    // without one) and BeamFactor the response at its distance (0 without one).
    void Regenerate(long double sampleInterval, long double julianDate);

    // One sample at `freqMHz` for a sweep of `horzSecs` seconds, counts, never negative. The
    // master advances the pulse buffer; a slave reads it where the master left it.
    long double Sample(long double freqMHz, long double horzSecs);

    // Mean noise counts per sample: (sky B(nu) + detector B(nu) x AreaFactor) x horzSecs x
    // NoiseScale, with nu = freqMHz x 1e9.
    long double NoiseMean(long double freqMHz, long double horzSecs) const;

    PoissonState NoiseState;              // draws the noise counts
    PlanckSource SkySource;               // sky background
    PlanckSource DetectorSource;          // detector at the options' DetectorTemp
    long double AreaFactor = 0;           // (Aperture / 100 m)^2
    long double NoiseScale = 0;           // BackgroundBase x 1e10
    Beam BeamShape;                       // half-power width, sigma and accept radius, degrees
    long double BeamFactor = 0;           // beam response at the pulsar's distance, 0..1
    bool InBeam = false;                  // the beam pulsar is within AcceptRadius
    const PlsrRec* BeamRecord = nullptr;  // the main window's beam pulsar, or none
    long double Distance = 0;             // its distance from the pointing, degrees
    ShortString<20> BeamName{"No Object Identified"};  // J00Name at the last generation

private:
    ReceiverSampler(const OptionsRecord& options, const ReceiverSampler* master);

    const OptionsRecord& options_;
    const ReceiverSampler* master_ = nullptr;  // none for the master
    std::unique_ptr<PlsrObj> ownSource_;       // the master's pulse source
    PlsrObj* source_ = nullptr;

    // What the last samples were computed with, kept between samples: the noise mean for a
    // frequency, sweep and temperatures; the beam response for a distance and beam; the way to
    // read the pulse buffer for a frequency and buffer build.
    struct NoiseCache {
        long double freqMHz = -1, horzSecs = -1, skyKT = -1, detectorKT = -1, mean = 0;
    } noise_;
    struct BeamCache {
        long double distanceDeg = -1, sigmaDeg = -1, beamWidthDeg = -1, factor = 0;
    } beam_;
    struct ReadingCache {
        long double freqMHz = -1;
        std::uint32_t generation = 0;
        PlsrObj::Reading reading;
    } reading_;

    long double CachedBeamFactor();
    const PlsrObj::Reading& CachedReading(long double freqMHz);
};

}  // namespace lab
