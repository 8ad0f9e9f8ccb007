// The hot list HOTPLSRS.LST as the hot-list dialog reads and sorts it, an entry inserted in its
// place, each line read as an entry (ObjctDat::FromLine, whose ConversionError the dialog
// reports), an entry written again and read back; and the coordinates typed into the verify
// dialog (TypedRightAscension / TypedDeclination) from pieces of the input.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/hot_list.h"
#include "foundation/one_line_text.h"
#include "foundation/text_fields.h"
#include "fuzz_support.h"

namespace {

using namespace lab;

void CheckOrder(const std::vector<std::string>& read, std::vector<std::string> sorted) {
    if (!std::is_sorted(sorted.begin(), sorted.end(),
                        [](const std::string& a, const std::string& b) { return HotLineBefore(a, b); }))
        fuzz::Fail("the sorted hot list is out of order");
    std::vector<std::string> a = read, b = sorted;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) fuzz::Fail("sorting the hot list lost or changed lines");

    for (const std::string& line : read) {
        const std::size_t at = HotLineInsertPos(sorted, line);
        if (at > sorted.size()) fuzz::Fail("an insert position beyond the list");
        if (at > 0 && HotLineBefore(line, sorted[at - 1]))
            fuzz::Fail("a line inserted behind a line that sorts after it");
        if (at < sorted.size() && !HotLineBefore(line, sorted[at]))
            fuzz::Fail("a line inserted before a line that sorts with or before it");
    }
}

// An entry the dialogs could have made (no quote in its texts, a position on the sky) is
// written and read back to the same texts and, within the line's rounding, the same position.
void CheckEntry(const ObjctDat& entry) {
    if (HasHotListQuote(entry.ObjectId.str()) || HasHotListQuote(entry.Comment.str())) return;
    if (!(entry.RA >= 0 && entry.RA < 24 && entry.Dec >= -90 && entry.Dec <= 90)) return;
    const std::string line = entry.ToLine();
    ObjctDat back;
    try {
        back.FromLine(line);
    } catch (const ConversionError& error) {
        fuzz::Fail("a written hot-list line did not read back: " + line + ": " + error.what());
    }
    // The texts as the line keeps them: without control characters.
    if (back.ObjectId.str() != OneLineText(entry.ObjectId.str()) ||
        back.Comment.str() != OneLineText(entry.Comment.str()))
        fuzz::Fail("a written hot-list line read back other texts: " + line);
    // Right ascension to 0.005 s of time, declination to 0.05 arcseconds, plus a little.
    const long double raError = std::fabs(back.RA - entry.RA) * 3600;
    const long double decError = std::fabs(back.Dec - entry.Dec) * 3600;
    if (back.RA >= 24) return;  // 23h59m59.999s is written as 24 00 00.00
    if (raError > 0.0051L || decError > 0.051L)
        fuzz::Fail("a written hot-list line read back another position: " + line);
}

void CheckTypedCoordinates(const std::vector<std::string>& lines) {
    if (lines.size() < 3) return;
    if (const auto ra = TypedRightAscension(lines[0], lines[1], lines[2]))
        if (!(*ra >= 0 && *ra <= 24)) fuzz::Fail("a typed right ascension outside 0..24 h");
    if (const auto dec = TypedDeclination(lines[0], lines[1], lines[2]))
        if (!(*dec >= -90 && *dec <= 90)) fuzz::Fail("a typed declination outside -90..90");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteTempFile("HOTPLSRS.LST", data, size);
    const std::vector<std::string> read = ReadHotListLines(path);
    fuzz::RemoveTempFile(path);

    std::vector<std::string> sorted = read;
    SortHotLines(sorted);
    CheckOrder(read, sorted);

    for (const std::string& line : sorted) {
        ObjctDat entry;
        try {
            entry.FromLine(line);
        } catch (const ConversionError&) {
            continue;  // the dialog reports it
        }
        CheckEntry(entry);
    }
    CheckTypedCoordinates(read);
    return 0;
}
