#include "catalogue/pulsar_data.h"

#include <cmath>

#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"

namespace lab {

namespace {

std::string WholeText(long double value) {
    return FormatFixed(0, value);
}

// Walks the catalogue from its first record; the cursor stays on the first record that
// `matches`, whose index is returned, or -1 with the cursor past the end.
template <typename Predicate>
std::int32_t FirstMatch(RecordList<PlsrRec>& records, Predicate matches) {
    records.Reset();
    for (PlsrRec* rec = records.Next(); rec != nullptr; rec = records.Next()) {
        if (matches(*rec)) return records.CurrentIndex();
    }
    return -1;
}

// The first record whose name (of `name`'s kind) is `wanted` itself, else the first whose name
// contains it: a full name finds its own pulsar even where it is part of another's name, as
// J1322-62 is of J1322-6241 further up the catalogue.
template <typename NameOf>
std::int32_t FirstByName(RecordList<PlsrRec>& records, std::string_view wanted, NameOf name) {
    const std::int32_t exact =
        FirstMatch(records, [&](const PlsrRec& rec) { return name(rec) == wanted; });
    if (exact >= 0) return exact;
    return FirstMatch(records, [&](const PlsrRec& rec) {
        return name(rec).find(wanted) != std::string_view::npos;
    });
}

}  // namespace

PulsarFieldTexts PulsarTexts(const PlsrRec& pulsar) {
    PulsarFieldTexts t;
    t.B50Name = pulsar.B50Name.str();
    t.J00Name = pulsar.J00Name.str();

    const DmsParts ra = SplitSexagesimalRounded(pulsar.RA, 2);
    t.RAHr = WholeText(ra.Degrees);
    t.RAMin = WholeText(ra.Minutes);
    t.RASec = FormatFixed(2, ra.Seconds);

    // The sign belongs to the degrees field also when there are no whole degrees, so that a
    // pulsar just south of the equator does not read as one just north of it.
    const DmsParts dec = SplitSexagesimalRounded(pulsar.Dec, 1);
    t.DecDeg = (dec.Sign < 0 ? "-" : "") + WholeText(dec.Degrees);
    t.DecMin = WholeText(dec.Minutes);
    t.DecSec = FormatFixed(1, dec.Seconds);

    t.P = FormatFixed(12, pulsar.P);
    t.PDot = FormatExponent(5, pulsar.PDot);
    t.PEpoch = FormatFixed(4, pulsar.PEpoch - kBrowserDateOffset);
    t.Bkg = FormatFixed(1, pulsar.Bkg);
    t.DM = FormatFixed(2, pulsar.DM);
    t.W50 = FormatFixed(1, pulsar.W50);
    t.S400 = FormatFixed(1, pulsar.S400);
    t.S600 = FormatFixed(1, pulsar.S600);
    t.S1400 = FormatFixed(1, pulsar.S1400);
    return t;
}

long double PeriodAt(const PlsrRec& pulsar, long double dateJD) {
    return pulsar.P + (dateJD - pulsar.PEpoch) * 86400.0L * pulsar.PDot;
}

std::string PeriodText(const PlsrRec& pulsar, long double dateJD) {
    return FormatFixed(12, PeriodAt(pulsar, dateJD));
}

std::string DistanceText(float dispersionMeasure, long double density) {
    if (!(density > 0)) return "undefined";
    return FormatFixed(0, RoundHalfEven(static_cast<long double>(dispersionMeasure) / density));
}

std::string BrowserDateText(long double dateJD) {
    return FormatFixed(8, dateJD - kBrowserDateOffset);
}

std::string DensityText(long double density) {
    return FormatFixed(3, density);
}

std::int32_t FindPulsarByName(RecordList<PlsrRec>& records, std::string_view name,
                              PulsarNameType type) {
    const std::int32_t before = records.CurrentIndex();
    std::int32_t found = -1;
    if (!name.empty()) {
        found = FirstByName(records, name, [type](const PlsrRec& rec) {
            return type == PulsarNameType::J2000 ? rec.J00Name.view() : rec.B50Name.view();
        });
    }
    if (found < 0) {
        if (before < 0) {
            records.Reset();
        } else {
            records.ItemAt(before);
        }
    }
    return found;
}

std::int32_t OpeningRecordIndex(RecordList<PlsrRec>& records, const PlsrRec* beamPulsar) {
    if (beamPulsar != nullptr && !beamPulsar->IsNone()) {
        const std::string beamName = beamPulsar->J00Name.str().substr(0, 12);
        const std::int32_t found =
            FirstByName(records, beamName, [](const PlsrRec& rec) { return rec.J00Name.view(); });
        if (found >= 0) return found;
    }
    records.Reset();
    return records.Next() != nullptr ? 0 : -1;
}

std::string IdentifiedName(const PlsrRec& pulsar, std::uint8_t pulsarIdMode) {
    if (pulsarIdMode == 0 || pulsar.IsNone()) return "";
    if (pulsarIdMode == 1 && !pulsar.B50Name.empty()) return pulsar.B50Name.str();
    return pulsar.J00Name.str();
}

}  // namespace lab
