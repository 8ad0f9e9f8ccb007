#pragma once
// One pulsar of the catalogue, as the telescope, the receivers and the browsers see it.
// A plain value copied whole; a copy with an empty J2000 name means "no pulsar".

#include "foundation/short_string.h"

namespace lab {

struct PlsrRec {
    ShortString<12> J00Name;  // J2000 name, trailing blanks removed
    ShortString<8> B50Name;   // B1950 name, trailing blanks removed; empty when none
    long double RA = 0;       // right ascension, hours (0..24)
    long double Dec = 0;      // declination, degrees (-90..+90)
    long double P = 0;        // pulse period at PEpoch, seconds
    long double PDot = 0;     // period derivative, seconds per second
    long double PEpoch = 0;   // epoch of P, full Julian Date
    float Bkg = 0;            // sky background temperature at 408 MHz, kelvin
    float DM = 0;             // dispersion measure, pc/cm^3
    float W50 = 0;            // pulse width at half maximum, milliseconds
    float S400 = 0;           // mean flux density at 400 MHz, mJy
    float S600 = 0;           // mean flux density at 600 MHz, mJy
    float S1400 = 0;          // mean flux density at 1400 MHz, mJy

    // True for the "no pulsar" value: the length byte of the J2000 name is 0.
    bool IsNone() const { return J00Name.Raw()[0] == 0; }
};

}  // namespace lab
