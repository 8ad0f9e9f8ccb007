// A recorded-data file (.PLR) as the analysis window loads it, every message answered OK. Data
// that loads is saved and loaded again: the second load must succeed and give the header and
// points the file keeps (each number as its fixed-point text in the file reads), and saving
// that again must write the same bytes.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/one_line_text.h"
#include "foundation/text_fields.h"
#include "foundation/utf8_text.h"
#include "fuzz_support.h"
#include "receivers/recorded_data.h"

namespace {

using namespace lab;

// A number as the file keeps it: its text with `decimals` places, read back.
long double Kept(int decimals, long double value) { return StrToReal(FormatFixed(decimals, value)); }

// The object name as the file keeps it: without control characters, apostrophes as
// back-quotes; an older single-byte name reads back as UTF-8, cut to the name's capacity.
std::string KeptName(const std::string& name) {
    std::string kept = OneLineText(name);
    for (char& c : kept) {
        if (c == '\'') c = '`';
    }
    return Utf8Prefix(TextAsUtf8(kept), decltype(RcvrDataObj::ObjectName)::kCapacity);
}

bool Same(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0 || a == b;
}

void ExpectSame(long double want, long double got, const char* what) {
    if (!Same(want, got))
        fuzz::Fail(std::string(what) + " changed in a save and load: " + FormatExponent(21, want) +
                   " became " + FormatExponent(21, got));
}

void CheckRoundTrip(RcvrDataObj& first, RcvrDataObj& second) {
    if (second.ObjectName.str() != KeptName(first.ObjectName.str()))
        fuzz::Fail("the object name changed in a save and load");
    if (second.Aperture != first.Aperture) fuzz::Fail("the aperture changed in a save and load");
    if (second.SlaveCount != first.SlaveCount)
        fuzz::Fail("the receiver count changed in a save and load");
    for (std::size_t r = 0; r < 3; ++r) {
        const bool recorded = r <= first.SlaveCount;
        ExpectSame(recorded ? Kept(2, first.Freqs[r]) : 0, second.Freqs[r], "a frequency");
        long double gain = recorded ? Kept(3, first.Gains[r]) : 0;
        if (gain == 0) gain = 1;  // a gain of 0 reads as 1
        ExpectSame(gain, second.Gains[r], "a gain");
    }
    ExpectSame(Kept(8, first.RefEpoch), second.RefEpoch, "the reference epoch");
    ExpectSame(Kept(5, first.SampleInterval), second.SampleInterval, "the sample interval");
    if (second.PointCount() != first.PointCount())
        fuzz::Fail("the number of points changed in a save and load");
    for (std::int32_t i = 0; i < first.PointCount(); ++i) {
        const RecordedPoint a = *first.Points.ItemAt(i);
        const RecordedPoint b = *second.Points.ItemAt(i);
        for (std::size_t r = 0; r < 3; ++r) {
            ExpectSame(static_cast<double>(Kept(3, a.Samples[r])), b.Samples[r], "a sample");
        }
    }
    first.Points.Reset();
    second.Points.Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteTempFile("input.PLR", data, size);
    fuzz::OkPrompter prompts;
    RcvrDataObj loaded(prompts);
    // The analysis window gives data without a usable sample interval 0.01 s before it is
    // shown or saved.
    loaded.SampleInterval = 0.01L;
    const bool ok = loaded.LoadFromFile(path);
    fuzz::RemoveTempFile(path);
    if (prompts.BusyDepth() != 0) fuzz::Fail("the hourglass stayed on");
    if (!ok) {
        if (loaded.Loaded || loaded.Saved) fuzz::Fail("a failed load left the data marked loaded");
        return 0;
    }

    const std::string saved = fuzz::TempFolder() + "saved.PLR";
    if (!loaded.SaveToFile(saved)) fuzz::Fail("loaded data could not be saved");
    const std::string firstText = fuzz::ReadTempFile(saved);

    fuzz::OkPrompter againPrompts;
    RcvrDataObj reloaded(againPrompts);
    if (!reloaded.LoadFromFile(saved)) {
        fuzz::Fail("a saved file did not load again: " +
                   (againPrompts.History().empty() ? std::string()
                                                   : againPrompts.History().back().text));
    }
    CheckRoundTrip(loaded, reloaded);

    const std::string resaved = fuzz::TempFolder() + "resaved.PLR";
    if (!reloaded.SaveToFile(resaved)) fuzz::Fail("reloaded data could not be saved");
    if (fuzz::ReadTempFile(resaved) != firstText)
        fuzz::Fail("saving loaded data twice wrote different files");
    fuzz::RemoveTempFile(saved);
    fuzz::RemoveTempFile(resaved);
    return 0;
}
