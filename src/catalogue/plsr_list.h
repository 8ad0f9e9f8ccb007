#pragma once
// The catalogue of real pulsars that the simulated sky contains, read once from its
// fixed-column text file, and the search for the pulsar nearest the telescope's pointing.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/plsr_rec.h"
#include "foundation/record_list.h"

namespace lab {

class PlsrList {
public:
    // Reads the whole catalogue file at `path`. A file that cannot be opened leaves Opened()
    // false with its result code in IOCode() (2 when the path is empty); a numeric field that
    // holds no number, a right ascension outside 0..360 degrees, a declination outside -90..90
    // or a single-precision field beyond the range of a float throws ConversionError naming the
    // text and its line.
    explicit PlsrList(const std::string& path);
    PlsrList(const PlsrList&) = delete;
    PlsrList& operator=(const PlsrList&) = delete;

    bool Opened() const { return opened_; }
    int IOCode() const { return ioCode_; }

    // Angular distance, degrees, between the pointing and the pulsar of the last successful
    // search; 0 after a search that found nothing.
    long double LastDistance() const { return lastDistance_; }

    // The catalogue pulsar nearest the pointing (declination in degrees, right ascension in
    // hours) within `radiusDeg` degrees of true angular distance, or none. Among pulsars at the
    // same distance the one earlier in the file wins. The result points into the catalogue's
    // own storage; callers copy it before keeping it.
    PlsrRec* FindNearest(long double radiusDeg, long double decDeg, long double raHours);

    // The records in file order, walked with the list's cursor.
    RecordList<PlsrRec>& Records() { return records_; }

private:
    // A catalogue position in the right-ascension index.
    struct IndexEntry {
        double raHours;
        double decDeg;
        std::int32_t fileIndex;
        PlsrRec* record;
    };

    void Load(const std::string& path);
    void ConsiderRange(double raFrom, double raTo, double decDeg, double raHours, double radiusDeg,
                       const IndexEntry*& best, double& bestDistance) const;

    RecordList<PlsrRec> records_;
    std::vector<IndexEntry> byRa_;  // sorted by right ascension, then file order
    bool opened_ = false;
    int ioCode_ = 2;
    long double lastDistance_ = 0;
};

// Great-circle separation in degrees of two sky positions (declinations in degrees, right
// ascensions in hours); accurate for tiny and for large separations alike.
double AngularDistanceDeg(double dec1Deg, double ra1Hours, double dec2Deg, double ra2Hours);

// Half-width in hours of the band of right ascension that holds every position within
// `radiusDeg` of a pointing at `decDeg`; 12 or more when the circle reaches a pole.
double RightAscensionReachHours(double radiusDeg, double decDeg);

}  // namespace lab
