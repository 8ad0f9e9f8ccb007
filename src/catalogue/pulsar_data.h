#pragma once
// What the pulsar data browser shows of one catalogue record, the two quantities it derives
// from it (the period on a date and the distance for a mean electron density), and the
// catalogue searches it runs. Plain functions, no window.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/plsr_rec.h"
#include "foundation/record_list.h"

namespace lab {

// The full Julian Date that the browser's dates are counted from (its "MJD" fields).
constexpr long double kBrowserDateOffset = 2400000.0L;

// Mean electron density, electrons per cm^3, that the browser starts with.
constexpr long double kDefaultElectronDensity = 0.03L;

// Which of a record's names a search looks at.
enum class PulsarNameType : std::uint8_t { B1950 = 1, J2000 = 2 };

// Every catalogue value of a record as the browser shows it.
struct PulsarFieldTexts {
    std::string B50Name, J00Name;
    std::string RAHr, RAMin, RASec;     // whole hours, whole minutes, seconds with 2 decimals
    std::string DecDeg, DecMin, DecSec; // signed whole degrees ("-0" just south of the
                                        // equator), whole minutes, seconds with 1 decimal
    std::string P;                      // seconds, 12 decimals
    std::string PDot;                   // 5 significant digits, exponent form
    std::string PEpoch;                 // Julian Date - 2400000, 4 decimals
    std::string Bkg, DM, W50, S400, S600, S1400;
};

PulsarFieldTexts PulsarTexts(const PlsrRec& pulsar);

// The pulse period, seconds, on full Julian Date `dateJD`, extrapolated linearly from PEpoch.
long double PeriodAt(const PlsrRec& pulsar, long double dateJD);

// PeriodAt with 12 decimals.
std::string PeriodText(const PlsrRec& pulsar, long double dateJD);

// The distance, parsecs, as text: DM / density rounded to a whole number (halves to even).
// A density of 0 or below, or one that is not a number, has no distance: "undefined".
std::string DistanceText(float dispersionMeasure, long double density);

// The browser's date field: full Julian Date - 2400000 with 8 decimals.
std::string BrowserDateText(long double dateJD);

// The browser's density field: 3 decimals.
std::string DensityText(long double density);

// The first record, in file order, whose name of `type` is `name`, else the first whose name
// contains it (case-sensitive), so that a full name finds its own pulsar. An empty name finds
// nothing. Found: the cursor stands on it and its index is returned.
// Not found: -1, and the cursor is back where it stood before the search.
std::int32_t FindPulsarByName(RecordList<PlsrRec>& records, std::string_view name,
                              PulsarNameType type);

// The record the browser opens on: the one with the J2000 name of the pulsar in the beam (failing
// that, the first whose J2000 name contains it), or the first record when there is no such record
// or no pulsar in the beam (null or IsNone). The cursor stands on it; -1 only for an empty
// catalogue.
std::int32_t OpeningRecordIndex(RecordList<PlsrRec>& records, const PlsrRec* beamPulsar);

// The name a pulsar goes by in pulsar identification mode `pulsarIdMode` (receiver caption,
// recorded object, hot-list entry): none in mode 0 or for no pulsar; the B1950 name in mode 1,
// or the J2000 name when the pulsar has no B1950 name; the J2000 name in mode 2.
std::string IdentifiedName(const PlsrRec& pulsar, std::uint8_t pulsarIdMode);

}  // namespace lab
