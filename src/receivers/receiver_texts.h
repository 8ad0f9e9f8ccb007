#pragma once
// The texts a receiver window shows: its caption (which receiver, which pulsar, aperture and
// beam), its read-outs, the labels under the trace and the cursor times. Numbers use "." as the
// decimal separator whatever the locale.

#include <cstdint>
#include <string>

#include "catalogue/plsr_rec.h"

namespace lab {

// The caption's second part: "   Aperture: 100 Meters    " and then "Effective FOV: 0.50 Deg"
// when a field of view `beamWidthDeg` > 0 is set, else "\rBeam (HPBW): 1 Deg 01.7'" for the
// half-power width 2 x `beamHalfWidthDeg`; cut to 60 characters.
std::string CaptionInfoText(std::int32_t apertureM, long double beamWidthDeg,
                            long double beamHalfWidthDeg);

// The caption's first part. Slaves (index 1, 2): "Receiver 2 (Slave)". The master: "Receiver 1"
// in identification mode 0; otherwise "Pulsar " and the B1950 (mode 1; J2000 when it has none)
// or J2000 (mode 2) name of `beam` while it is in the beam, else "No Pulsar in Beam!". Cut to
// 32 characters.
std::string CaptionPrefixText(int rcvrIndex, bool inBeam, const PlsrRec* beam,
                              std::uint8_t pulsarIdMode);

// The increment read-out of index 1..5: "0.01", "0.10", "1.00", "10.0", "100".
std::string IncrementText(int incrIndex);

// The labels under the trace: "4.0 Sec " and the frequency "408.00 MHz " padded on the left with
// blanks to 12 characters.
std::string SweepLabelText(long double horzSecs);
std::string FreqLabelText(long double freqMHz);

// A cursor's read-out: the time of `column` in a sweep of `sweepSecs` over `lastColumn` columns,
// "1.25 Sec"; 2 decimals for sweeps above 3 s, else 5 - round(sweepSecs) (5 for 0.5 s); two
// leading blanks for sweeps above 9 s when the text is shorter than 9 characters.
std::string CursorTimeText(int column, long double sweepSecs, int lastColumn);

}  // namespace lab
