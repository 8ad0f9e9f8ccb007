#include "receivers/beam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lab {
namespace {

// Half width 1.22 lambda / D in degrees; lambda from the speed of light, which the beam constant
// rounds to 0.07 %.
double DiffractionDeg(double freqMHz, double apertureM) {
    return 1.22 * 299792458.0 / (freqMHz * 1e6) / apertureM * 180 / 3.14159265358979;
}

TEST(Beam, WidthAndAcceptRadiusFromApertureAndFrequency) {
    struct Case {
        double freq, aperture, beamWidth, acceptRadius;
    };
    const Case cases[] = {
        {600, 100, 0, 3 * DiffractionDeg(600, 100) / 1.17741},
        {1400, 100, 0, 3 * DiffractionDeg(1400, 100) / 1.17741},
        {400, 26, 0, 3 * DiffractionDeg(400, 26) / 1.17741},
        {1400, 100, 2.5, 1.25},  // a field of view set by the instructor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        Beam beam;
        beam.Update(c.freq, c.aperture, c.beamWidth);
        const double width = DiffractionDeg(c.freq, c.aperture);
        EXPECT_NEAR(static_cast<double>(beam.BeamHalfWidth), width, 1e-3 * width);
        EXPECT_NEAR(static_cast<double>(beam.BeamSigma), width / 1.17741, 1e-3 * width);
        EXPECT_NEAR(static_cast<double>(beam.AcceptRadius), c.acceptRadius, 1e-3 * c.acceptRadius);
    }
}

TEST(Beam, ZeroFrequencyOrApertureKeepsTheBeam) {
    Beam beam;
    beam.Update(0, 100, 0);
    beam.Update(600, 0, 0);
    EXPECT_EQ(beam.AcceptRadius, 0);
    EXPECT_FALSE(beam.InBeam(true, 0));  // a fresh beam sees nothing, even on the pointing

    beam.Update(600, 100, 0);
    const Beam before = beam;
    beam.Update(0, 100, 0);
    EXPECT_EQ(beam.BeamHalfWidth, before.BeamHalfWidth);
    EXPECT_EQ(beam.AcceptRadius, before.AcceptRadius);
}

TEST(Beam, ResponseAndAcceptance) {
    Beam beam;
    beam.Update(600, 100, 0);
    const long double sigma = beam.BeamSigma;
    EXPECT_EQ(beam.BeamFactor(0, 0), 1);
    EXPECT_NEAR(static_cast<double>(beam.BeamFactor(sigma, 0)), std::exp(-0.5), 1e-12);
    EXPECT_NEAR(static_cast<double>(beam.BeamFactor(2 * sigma, 0)), std::exp(-2.0), 1e-12);
    EXPECT_EQ(beam.BeamFactor(2 * sigma, 1.5f), 1);  // a field of view responds evenly

    EXPECT_TRUE(beam.InBeam(true, 0));
    EXPECT_TRUE(beam.InBeam(true, beam.AcceptRadius * 0.999L));
    EXPECT_FALSE(beam.InBeam(true, beam.AcceptRadius));
    EXPECT_FALSE(beam.InBeam(false, 0));
}

}  // namespace
}  // namespace lab
