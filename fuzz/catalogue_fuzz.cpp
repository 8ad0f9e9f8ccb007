// The pulsar catalogue PULSARS.DAT as Run loads it (a damaged line throws ConversionError, which
// the main window reports), then the nearest-pulsar search at a pointing taken from the input's
// last bytes, checked against a search through every record.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "catalogue/plsr_list.h"
#include "foundation/text_fields.h"
#include "fuzz_support.h"

namespace {

using namespace lab;

double Hours(long double raHours) {
    const double h = std::fmod(static_cast<double>(raHours), 24.0);
    return h < 0 ? h + 24 : h;
}

// A radius or right ascension: mostly in the range the telescope uses, sometimes
// any double.
double Coordinate(FuzzedDataProvider& input, double low, double high) {
    if (input.ConsumeBool()) return input.ConsumeFloatingPoint<double>();
    return input.ConsumeFloatingPointInRange(low, high);
}

// The nearest record by looking at each one, as FindNearest promises it: strictly within the
// radius, nearest first, the earlier record among equals.
const PlsrRec* NearestByScan(PlsrList& list, double radius, double dec, double ra,
                             double& distance) {
    const PlsrRec* best = nullptr;
    list.Records().Reset();
    while (const PlsrRec* r = list.Records().Next()) {
        const double d = AngularDistanceDeg(dec, ra, static_cast<double>(r->Dec), Hours(r->RA));
        if (!(d < radius)) continue;
        if (best == nullptr || d < distance) {
            best = r;
            distance = d;
        }
    }
    list.Records().Reset();
    return best;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteTempFile("PULSARS.DAT", data, size);
    std::unique_ptr<PlsrList> list;
    try {
        list = std::make_unique<PlsrList>(path);
    } catch (const ConversionError&) {
        fuzz::RemoveTempFile(path);
        return 0;  // reported to the user, the exercise ends
    }
    fuzz::RemoveTempFile(path);
    if (!list->Opened()) fuzz::Fail("an existing catalogue file did not open");

    FuzzedDataProvider input(data, size);
    const double radius = input.ConsumeBool() ? (input.ConsumeBool() ? 2.0 : 5.0)
                                              : Coordinate(input, 0, 180);
    // The telescope never points beyond a pole.
    const double dec = input.ConsumeFloatingPointInRange(-90.0, 90.0);
    const double ra = Coordinate(input, -24, 48);

    const PlsrRec* found = list->FindNearest(radius, dec, ra);
    if (!std::isfinite(radius) || !std::isfinite(dec) || !std::isfinite(ra)) return 0;
    double scanDistance = 0;
    const PlsrRec* scanned = NearestByScan(*list, radius, dec, Hours(ra), scanDistance);
    // Rounding may decide differently for a pulsar on the very edge of the circle.
    const double edge = 1e-9 * std::max(1.0, radius);
    if (scanned != nullptr && found == nullptr && scanDistance < radius - edge)
        fuzz::Fail("FindNearest missed a pulsar well within the radius");
    if (found != nullptr) {
        const double d = static_cast<double>(list->LastDistance());
        if (!(d < radius)) fuzz::Fail("FindNearest found a pulsar outside the radius");
        if (scanned != nullptr && d > scanDistance + edge)
            fuzz::Fail("FindNearest found a farther pulsar than the nearest");
    }
    return 0;
}
