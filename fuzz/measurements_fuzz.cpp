// Measurement lines as the edit dialog takes them apart and puts them together again
// (SplitMeasurement / JoinMeasurement). Two properties:
//  - every line as MeasurementLine writes it, here built from readings and data taken from the
//    input, splits and joins to exactly the same line;
//  - any line, once split and joined, is a line that splits to the same fields and joins to
//    the same line again.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "analysis/measurements.h"
#include "foundation/one_line_text.h"
#include "fuzz_support.h"

namespace {

using namespace lab;

bool SameFields(const MeasurementFields& a, const MeasurementFields& b) {
    return a.MObject == b.MObject && a.MFreq == b.MFreq && a.MGain == b.MGain &&
           a.MRef == b.MRef && a.MVert == b.MVert && a.MHorz == b.MHorz &&
           a.MStart == b.MStart && a.MComment == b.MComment && a.MRest == b.MRest;
}

// A reading: often none (0), else any double.
double Reading(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? 0.0 : input.ConsumeFloatingPoint<double>();
}

void CheckWrittenLine(FuzzedDataProvider& input) {
    fuzz::OkPrompter prompts;
    RcvrDataObj data(prompts);
    CursorReadings readings;
    data.ObjectName = input.ConsumeRandomLengthString(60);
    for (std::size_t r = 0; r < 3; ++r) {
        data.Freqs[r] = input.ConsumeFloatingPoint<long double>();
        data.Gains[r] = input.ConsumeFloatingPoint<long double>();
        readings.VertTime[r] = Reading(input);
        readings.HorzValue[r] = Reading(input);
        readings.Comment[r] = input.ConsumeRandomLengthString(100);
    }
    readings.RefTime = Reading(input);
    data.RefEpoch = input.ConsumeFloatingPoint<long double>();
    data.SampleInterval = input.ConsumeFloatingPoint<long double>();
    data.Aperture = input.ConsumeIntegral<std::uint16_t>();
    const int points = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < points; ++i) data.AddPoint(1, 2, 3);
    data.Loaded = input.ConsumeBool();
    data.FileName = input.ConsumeRandomLengthString(300);
    const int receiver = input.ConsumeIntegralInRange(0, 2);

    const std::string line = MeasurementLine(readings, receiver, data);
    if (JoinMeasurement(SplitMeasurement(line)) != line)
        fuzz::Fail("a written measurement line changed in a split and join:\n" + line);
}

void CheckAnyLine(const std::string& line) {
    const MeasurementFields fields = SplitMeasurement(line);
    if (fields.MObject.size() > MeasurementFields::kObjectCapacity ||
        fields.MComment.size() > MeasurementFields::kCommentCapacity)
        fuzz::Fail("a split field is longer than its capacity");
    const std::string joined = JoinMeasurement(fields);
    const MeasurementFields again = SplitMeasurement(joined);
    // The texts as a line keeps them: without control characters.
    MeasurementFields kept = fields;
    kept.MObject = OneLineText(fields.MObject);
    kept.MComment = OneLineText(fields.MComment);
    if (!SameFields(kept, again)) fuzz::Fail("a joined line split into other fields");
    if (JoinMeasurement(again) != joined) fuzz::Fail("a joined line joined differently again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAnyLine(std::string(reinterpret_cast<const char*>(data), size));
    FuzzedDataProvider input(data, size);
    CheckWrittenLine(input);
    return 0;
}
