#pragma once
// The antenna beam of one receiver: its half-power width from the aperture and the frequency,
// the radius within which a catalogue pulsar counts as in the beam, and the response to a
// pulsar off the pointing. Angles in degrees.

namespace lab {

constexpr long double BeamConstant = 3.66e8L;    // 1.22 x speed of light, m/s
constexpr long double HwhmOverSigma = 1.17741L;  // Gaussian half width at half maximum / sigma

struct Beam {
    long double BeamHalfWidth = 0;  // half width at half power, degrees
    long double BeamSigma = 0;      // BeamHalfWidth / 1.17741, degrees
    long double AcceptRadius = 0;   // a pulsar closer than this is in the beam, degrees

    // Recomputes the beam for `freqMHz` and an aperture in metres (1.22 lambda / D). A field of
    // view `beamWidthDeg` > 0 sets the accept radius to half of it, else three sigmas. A
    // frequency or aperture of 0 leaves the beam as it was.
    void Update(long double freqMHz, long double apertureM, long double beamWidthDeg);

    // A beam record is present and its distance is below the accept radius.
    bool InBeam(bool recordPresent, long double distanceDeg) const;

    // The response, 0..1, to a pulsar `distanceDeg` off the pointing: a Gaussian of BeamSigma,
    // or 1 with a field of view set.
    long double BeamFactor(long double distanceDeg, long double beamWidthDeg) const;
};

}  // namespace lab
