/*
 * Holds three derived angles. Update sets them, and InBeam and BeamFactor only read them.
 */
#include "receivers/beam.h"

#include <cmath>

#include "foundation/angles.h"

namespace lab {

void Beam::Update(long double freqMHz, long double apertureM, long double beamWidthDeg) {
    // The negated tests also reject NaN.
    if (!(freqMHz > 0) || !(apertureM > 0)) return;
    // At 1400 MHz with a 64 m aperture: 3.66e8 / 1.4e9 / 64 ≈ 0.00408 rad, about 0.234 degrees.
    BeamHalfWidth = RadToDeg(BeamConstant / (freqMHz * 1e6L) / apertureM);
    BeamSigma = BeamHalfWidth / HwhmOverSigma;
    AcceptRadius = beamWidthDeg > 0 ? beamWidthDeg / 2 : 3 * BeamSigma;
}

bool Beam::InBeam(bool recordPresent, long double distanceDeg) const {
    return recordPresent && distanceDeg < AcceptRadius;
}

long double Beam::BeamFactor(long double distanceDeg, long double beamWidthDeg) const {
    if (beamWidthDeg > 0) return 1;
    // Before any successful Update, sigma is 0 and the response is 0.
    if (!(BeamSigma > 0)) return 0;
    const long double z = distanceDeg / BeamSigma;
    return std::exp(-0.5L * z * z);
}

}  // namespace lab
