/*
 * Reads the fixed-column pulsar catalogue text into a record list and answers nearest-pulsar
 * queries against it. Load, run once by the constructor, parses every non-blank line into a
 * PlsrRec, with each number range-checked and its errors located by line and column. It then
 * builds byRa_, a copy of each record's position sorted by right ascension, that points back at
 * the stored record. FindNearest uses RightAscensionReachHours to scan only the right-ascension
 * band that can hold a match, splitting it where it wraps past 0 or 24 hours. It leaves the
 * winning distance in lastDistance_.
 */
#include "catalogue/plsr_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/text_fields.h"
#include "foundation/text_lines.h"

namespace lab {

namespace {

constexpr std::size_t kLineLimit = 510;  // characters of a line that are read
constexpr double kDegPerRad = 57.295779513082320876798;

// Where each field stands in a catalogue line.
struct Column {
    std::size_t first;
    std::size_t width;
};
constexpr Column kJ00Name{0, 12}, kB50Name{12, 8}, kRA{20, 16}, kDec{62, 16}, kP{208, 22},
    kPDot{240, 16}, kPEpoch{266, 14}, kBkg{336, 8}, kDM{350, 14}, kW50{410, 10}, kS400{430, 8},
    kS600{438, 8}, kS1400{446, 8};

// The field's characters; shorter at the end of the line, empty beyond it.
std::string_view Cut(std::string_view line, Column column) {
    // A field starting at or past the line's end is empty, and substr shortens one that runs off
    // the end: kP starts at 208, so on a 215-character line it yields 7 characters.
    if (column.first >= line.size()) return {};
    return line.substr(column.first, column.width);
}

std::string WithoutTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    // An all-blank field has no non-blank character (npos) and becomes the empty string.
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string Where(Column column, std::size_t lineNumber) {
    // Columns are reported counting from 1, so kDec reads "column 63".
    return " (line " + std::to_string(lineNumber) + ", column " + std::to_string(column.first + 1) +
           ")";
}

// The number in a field; a field without one names itself, its line and column.
long double Number(std::string_view line, Column column, std::size_t lineNumber) {
    try {
        return StrToReal(Cut(line, column));
    } catch (const ConversionError& error) {
        // The converter's own message is kept and the location is appended, so the caller sees
        // both what failed and where.
        throw ConversionError(std::string(error.what()) + Where(column, lineNumber));
    }
}

// The number in a field that must lie within low..high: a position on the sky, or a value that
// must fit a single-precision field.
long double NumberWithin(std::string_view line, Column column, std::size_t lineNumber,
                         long double low, long double high) {
    const long double value = Number(line, column, lineNumber);
    // Written as a negated conjunction so that a NaN, which fails every comparison, is rejected
    // too.
    if (!(value >= low && value <= high)) {
        std::string_view text = Cut(line, column);
        // Leading blanks are dropped for the message; the min keeps an all-blank field, where the
        // search gives npos, from being cut past its end.
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        throw ConversionError("'" + WithoutTrailingBlanks(text) + "' is out of range" +
                              Where(column, lineNumber));
    }
    return value;
}

float Single(std::string_view line, Column column, std::size_t lineNumber) {
    constexpr long double kMax = std::numeric_limits<float>::max();
    // Bounding by the largest float keeps the narrowing cast from turning a huge value into
    // infinity.
    return static_cast<float>(NumberWithin(line, column, lineNumber, -kMax, kMax));
}

PlsrRec ParseLine(std::string_view line, std::size_t lineNumber) {
    PlsrRec r;
    r.J00Name = WithoutTrailingBlanks(Cut(line, kJ00Name));
    r.B50Name = WithoutTrailingBlanks(Cut(line, kB50Name));
    // Degrees become hours by 24/360, so 180 degrees is stored as 12 hours.
    r.RA = NumberWithin(line, kRA, lineNumber, 0, 360) * 24 / 360;  // the file gives degrees
    r.Dec = NumberWithin(line, kDec, lineNumber, -90, 90);
    r.P = Number(line, kP, lineNumber);
    r.PDot = Number(line, kPDot, lineNumber);
    // Adding 2400000 makes the stored epoch a full Julian Date.
    r.PEpoch = Number(line, kPEpoch, lineNumber) + 2400000;
    r.Bkg = Single(line, kBkg, lineNumber);
    r.DM = Single(line, kDM, lineNumber);
    r.W50 = Single(line, kW50, lineNumber);
    r.S400 = Single(line, kS400, lineNumber);
    r.S600 = Single(line, kS600, lineNumber);
    r.S1400 = Single(line, kS1400, lineNumber);
    return r;
}

double NormalizedHours(double hours) {
    // fmod keeps the sign of its argument, so a negative input is lifted by 24: -1 gives 23.
    double h = std::fmod(hours, 24.0);
    return h < 0 ? h + 24 : h;
}

}  // namespace

double AngularDistanceDeg(double dec1Deg, double ra1Hours, double dec2Deg, double ra2Hours) {
    const double dec1 = dec1Deg / kDegPerRad, dec2 = dec2Deg / kDegPerRad;
    // Hours times 15 gives degrees, and that is then turned into radians.
    const double dRa = (ra2Hours - ra1Hours) * 15 / kDegPerRad;
    const double sinHalfDec = std::sin((dec2 - dec1) / 2);
    const double sinHalfRa = std::sin(dRa / 2);
    // This is the haversine form, which keeps precision for tiny separations. Two equator points 1
    // hour apart come out at 15 degrees.
    const double h = sinHalfDec * sinHalfDec + std::cos(dec1) * std::cos(dec2) * sinHalfRa * sinHalfRa;
    // Rounding can push h just outside 0..1; the clamp keeps sqrt and asin defined.
    return 2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0))) * kDegPerRad;
}

double RightAscensionReachHours(double radiusDeg, double decDeg) {
    // A circle that touches or passes a pole spans every right ascension, so the full 24 hours is
    // returned.
    if (std::fabs(decDeg) + radiusDeg >= 90) return 24;
    // The widest right-ascension offset of a small circle of that radius around the pointing.
    const double s = std::sin(radiusDeg / kDegPerRad) / std::cos(decDeg / kDegPerRad);
    // The min absorbs rounding that lifts s just above 1. Example: radius 1 and dec 60 gives s =
    // 0.017452 / 0.5 = 0.034905, asin is about 2.0003 degrees, so the result is about 0.1334
    // hours.
    return std::asin(std::min(s, 1.0)) * kDegPerRad / 15;
}

PlsrList::PlsrList(const std::string& path) { Load(path); }

void PlsrList::Load(const std::string& path) {
    // State is reset first, so an empty or unreadable path leaves Opened() false and
    // LastDistance() 0.
    lastDistance_ = 0;
    opened_ = false;
    ioCode_ = io::FileNotFound;
    if (path.empty()) return;
    std::string contents;
    ioCode_ = ReadWholeFile(path, contents);
    if (ioCode_ != io::Ok) return;
    opened_ = true;

    records_.Reset();
    std::size_t lineNumber = 0;
    for (std::string_view line : SplitTextFileLines(contents)) {
        // Blank lines are counted too, so the numbers in error messages match the file's own line
        // numbers.
        ++lineNumber;
        // A wholly blank line (an editor's last line) holds no pulsar.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // Only the first kLineLimit characters take part, so anything beyond them is ignored.
        if (line.size() > kLineLimit) line = line.substr(0, kLineLimit);
        const PlsrRec record = ParseLine(line, lineNumber);
        records_.InsertAfter(&record);
    }
    records_.Reset();

    byRa_.reserve(static_cast<std::size_t>(records_.LastIndex() + 1));
    // The walk position becomes fileIndex, which later breaks ties between pulsars at equal
    // distances.
    std::int32_t index = 0;
    while (PlsrRec* r = records_.Next()) {
        byRa_.push_back(IndexEntry{NormalizedHours(static_cast<double>(r->RA)),
                                   static_cast<double>(r->Dec), index++, r});
    }
    records_.Reset();
    // The sort is stable, so entries with equal right ascension keep their walk order.
    std::stable_sort(byRa_.begin(), byRa_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.raHours < b.raHours; });
}

// Considers the catalogue positions with right ascension in [raFrom, raTo].
void PlsrList::ConsiderRange(double raFrom, double raTo, double decDeg, double raHours,
                             double radiusDeg, const IndexEntry*& best,
                             double& bestDistance) const {
    // This finds the first entry whose right ascension is at least raFrom, and the loop stops
    // after the last one at or below raTo.
    auto it = std::lower_bound(byRa_.begin(), byRa_.end(), raFrom,
                               [](const IndexEntry& e, double ra) { return e.raHours < ra; });
    for (; it != byRa_.end() && it->raHours <= raTo; ++it) {
        // The declination difference alone is a lower bound on the angular distance, so this cheap
        // test skips entries before the trigonometry.
        if (std::fabs(it->decDeg - decDeg) > radiusDeg) continue;  // too far north or south
        const double d = AngularDistanceDeg(decDeg, raHours, it->decDeg, it->raHours);
        if (d >= radiusDeg) continue;  // strictly within the radius
        // Wrapped searches visit the band in two pieces out of file order, so ties are settled by
        // fileIndex and not by the order of visiting.
        if (best == nullptr || d < bestDistance ||
            (d == bestDistance && it->fileIndex < best->fileIndex)) {
            best = &*it;
            bestDistance = d;
        }
    }
}

PlsrRec* PlsrList::FindNearest(long double radiusDeg, long double decDeg, long double raHours) {
    if (!opened_) return nullptr;
    // lastDistance_ is cleared before the search, so a search that finds nothing reports 0.
    lastDistance_ = 0;
    const double radius = static_cast<double>(radiusDeg);
    const double dec = static_cast<double>(decDeg);
    const double ra = NormalizedHours(static_cast<double>(raHours));
    // The negated test also rejects a NaN radius as well as a negative one.
    if (!(radius >= 0) || byRa_.empty()) return nullptr;

    const IndexEntry* best = nullptr;
    double bestDistance = 0;
    const double reach = RightAscensionReachHours(radius, dec);
    // A half-width of 12 hours or more covers the whole sky, so all entries are scanned.
    if (reach >= 12) {
        ConsiderRange(0, 24, dec, ra, radius, best, bestDistance);
    } else {
        const double from = ra - reach, to = ra + reach;
        // Example: ra 0.1 with reach 0.2 gives from = -0.1, so the bands scanned are 23.9..24 and
        // 0..0.3.
        if (from < 0) {
            ConsiderRange(from + 24, 24, dec, ra, radius, best, bestDistance);
            ConsiderRange(0, to, dec, ra, radius, best, bestDistance);
        } else if (to >= 24) {
            ConsiderRange(from, 24, dec, ra, radius, best, bestDistance);
            ConsiderRange(0, to - 24, dec, ra, radius, best, bestDistance);
        } else {
            ConsiderRange(from, to, dec, ra, radius, best, bestDistance);
        }
    }
    if (best == nullptr) return nullptr;
    lastDistance_ = bestDistance;
    return best->record;
}

}  // namespace lab
