/*
 * Computes what one receiver channel measures per sample. The master creates and owns a pulse
 * source, and each slave borrows the master's source pointer. Sample adds the source reading,
 * scaled by AreaFactor and the beam response, to a Poisson noise draw. Three private caches keep
 * the noise mean, the beam factor and the buffer reading, each recomputed only when one of its
 * inputs changes.
 */
#include "receivers/receiver_sample.h"

namespace lab {

ReceiverSampler::ReceiverSampler(const OptionsRecord& options)
    : ReceiverSampler(options, nullptr) {}

ReceiverSampler::ReceiverSampler(const OptionsRecord& options, const ReceiverSampler& master)
    : ReceiverSampler(options, &master) {}

// Both public constructors delegate here; a null master makes this sampler the master.
ReceiverSampler::ReceiverSampler(const OptionsRecord& options, const ReceiverSampler* master)
    : options_(options), master_(master) {
    if (master == nullptr) {
        ownSource_ = std::make_unique<PlsrObj>();
        source_ = ownSource_.get();
    } else {
        source_ = master->source_;
    }
    NoiseState.Init(0);
    SkySource.SetTemperature(DefaultSkyTemperature);
    DetectorSource.SetTemperature(options.DetectorTemp);
    const long double aperture = options.Aperture;
    // AreaFactor is the squared aperture in units of 100 m: aperture 300 gives 9.
    AreaFactor = (aperture / 100) * (aperture / 100);
    // For example, BackgroundBase 2e-10 gives a NoiseScale of 2.
    NoiseScale = options.BackgroundBase / 1e-10L;
}

void ReceiverSampler::SetBeamRecord(const PlsrRec* record, long double distanceDeg) {
    BeamRecord = record;
    Distance = distanceDeg;
}

void ReceiverSampler::UpdateBeam(long double freqMHz) {
    BeamShape.Update(freqMHz, options_.Aperture, options_.BeamWidth);
}

void ReceiverSampler::UpdateInBeam() {
    // A slave copies the master's state, so the master must run UpdateInBeam first in each step.
    if (master_ != nullptr) {
        InBeam = master_->InBeam;
        BeamRecord = master_->BeamRecord;
        Distance = master_->Distance;
        return;
    }
    // With no record, or a record that IsNone, the first argument is false.
    InBeam = BeamShape.InBeam(BeamRecord != nullptr && !BeamRecord->IsNone(), Distance);
}

bool ReceiverSampler::NeedsRegeneration() const {
    // Compares the beam pulsar with the name stored at the last Regenerate. A slave never asks for
    // regeneration.
    return master_ == nullptr && InBeam && BeamRecord->J00Name.view() != BeamName.view();
}

void ReceiverSampler::Regenerate(long double sampleInterval, long double julianDate) {
    const bool present = BeamRecord != nullptr && !BeamRecord->IsNone();
    // When no pulsar is present, the source is generated with a null record.
    source_->Generate(present ? BeamRecord : nullptr, sampleInterval, julianDate);
    if (present) {
        BeamName = BeamRecord->J00Name.str();
        SkySource.SetTemperature(BeamRecord->Bkg);
        BeamFactor = BeamShape.BeamFactor(Distance, options_.BeamWidth);
    } else {
        BeamName = "No Object Identified";
        SkySource.SetTemperature(DefaultSkyTemperature);
        BeamFactor = 0;
    }
}

long double ReceiverSampler::Sample(long double freqMHz, long double horzSecs) {
    long double signal = 0;
    if (InBeam) {
        long double raw;
        if (master_ == nullptr) {
            // Only the master advances the buffer with Next; a slave reads the same position with
            // Current.
            raw = source_->Next(CachedReading(freqMHz));
        } else {
            // A slave takes the master's distance so that its beam factor follows the same
            // pointing.
            Distance = master_->Distance;
            raw = source_->Current(CachedReading(freqMHz));
        }
        // Overwrites the BeamFactor that Regenerate set, using the current distance and beam.
        BeamFactor = CachedBeamFactor();
        signal = raw * AreaFactor * BeamFactor;
    }
    // The -1 start values of noise_ force a computation on the first sample; after that the mean
    // is recomputed only when the frequency, the sweep or a temperature changes.
    if (freqMHz != noise_.freqMHz || horzSecs != noise_.horzSecs || SkySource.KT != noise_.skyKT ||
        DetectorSource.KT != noise_.detectorKT) {
        noise_ = {freqMHz, horzSecs, SkySource.KT, DetectorSource.KT, NoiseMean(freqMHz, horzSecs)};
    }
    const long double total = signal + NoiseState.Deviate(noise_.mean);
    // A negative total from the noise draw is reported as 0 counts.
    return total > 0 ? total : 0;
}

long double ReceiverSampler::CachedBeamFactor() {
    const long double beamWidth = options_.BeamWidth;
    // A change in distance, beam sigma or option beam width invalidates the cached factor.
    if (Distance != beam_.distanceDeg || BeamShape.BeamSigma != beam_.sigmaDeg ||
        beamWidth != beam_.beamWidthDeg) {
        beam_ = {Distance, BeamShape.BeamSigma, beamWidth,
                 BeamShape.BeamFactor(Distance, beamWidth)};
    }
    return beam_.factor;
}

const PlsrObj::Reading& ReceiverSampler::CachedReading(long double freqMHz) {
    // A new buffer generation invalidates the reading even at an unchanged frequency. The returned
    // reference stays valid until the next call.
    if (freqMHz != reading_.freqMHz || source_->Generation() != reading_.generation) {
        reading_ = {freqMHz, source_->Generation(), source_->ReadingFor(freqMHz)};
    }
    return reading_.reading;
}

long double ReceiverSampler::NoiseMean(long double freqMHz, long double horzSecs) const {
    const long double nu = freqMHz * 1e9L;
    return (SkySource.Value(nu) + DetectorSource.Value(nu) * AreaFactor) * horzSecs * NoiseScale;
}

}  // namespace lab
