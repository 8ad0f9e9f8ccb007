#include "receivers/recorded_data.h"
#include "foundation/utf8_text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/io_error.h"
#include "foundation/number_format.h"
#include "foundation/one_line_text.h"
#include "foundation/safe_file.h"
#include "foundation/text_fields.h"
#include "foundation/text_lines.h"

namespace lab {

namespace {

constexpr char kCrLf[] = "\r\n";
constexpr char kNotLoadedTitle[] = "Data File Not Loaded!";
constexpr std::uint8_t kMaxSlaves = 2;
constexpr char kNoDataName[] = "No Data";  // the object name of a store that never held data
// Seconds between the points of a file without a header that nothing else gave an interval:
// that of the receivers' 4 s sweep.
constexpr long double kHeaderlessSampleInterval = 0.01L;

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The object name as it stands between the apostrophes of the first line: an apostrophe would
// end the quoted field early and a line break would split the line, so an apostrophe becomes a
// back-quote and control characters are taken out.
std::string QuotableName(const std::string& name) {
    std::string quotable = OneLineText(name);
    for (char& c : quotable) {
        if (c == '\'') c = '`';
    }
    return quotable;
}

// The next integer field, which must lie within first..last.
std::int32_t NextIntegerIn(std::string& text, std::int32_t first, std::int32_t last,
                           const char* what) {
    const std::int32_t value = NextInteger(text, ',');
    if (value < first || value > last) {
        throw ConversionError("'" + std::to_string(value) + "' is not a valid " + what);
    }
    return value;
}

// The next sample of a point line; it must fit a double.
double NextSample(std::string& text) {
    const long double value = NextReal(text, ',');
    if (!std::isfinite(static_cast<double>(value))) {
        throw ConversionError("'" + FormatExponent(5, value) + "' is out of range");
    }
    return static_cast<double>(value);
}

// The next real of a header line. Like a sample it must fit a double: the fixed text that a
// save writes for a value near the end of the long double range reads beyond that range.
long double NextHeaderReal(std::string& text) {
    const long double value = NextReal(text, ',');
    if (!std::isfinite(static_cast<double>(value))) {
        throw ConversionError("'" + FormatExponent(5, value) + "' is out of range");
    }
    return value;
}

// The header fields of lines 1..4 as read, before they replace the store's.
struct FileHeader {
    std::string objectName;
    std::uint16_t aperture = 0;
    std::uint8_t slaveCount = 0;
    std::array<long double, 3> freqs{};
    std::array<long double, 3> gains{};
    long double refEpoch = 0;
    long double sampleInterval = 0;
};

}  // namespace

RcvrDataObj::RcvrDataObj(Prompter& prompts) : prompts_(prompts) {}

void RcvrDataObj::Clear() {
    Points.Clear();
    Loaded = false;
    Saved = false;
    Full = false;
}

void RcvrDataObj::StartRecording(const RecordingHeader& header) {
    Clear();
    ObjectName = header.ObjectName;
    Aperture = header.Aperture;
    SlaveCount = std::min(header.SlaveCount, kMaxSlaves);
    for (std::size_t r = 0; r < 3; ++r) {
        const bool present = r <= SlaveCount;
        Freqs[r] = present ? header.Freqs[r] : 0;
        Gains[r] = present ? header.Gains[r] : 1;
    }
    RefEpoch = header.RefEpoch;
    SampleInterval = header.SampleInterval;
    NewData = true;
}

void RcvrDataObj::AddPoint(double sample1, double sample2, double sample3) {
    if (Loaded) {
        Clear();
        return;
    }
    if (PointCount() >= MaxRecordedPoints) {
        Full = true;
        return;
    }
    const RecordedPoint point{{sample1, sample2, sample3}};
    if (Points.LastIndex() >= 0) Points.ItemAt(Points.LastIndex());
    Points.InsertAfter(&point);
    // A save while the recording runs wrote the points up to here: this one is in no file yet.
    Saved = false;
}

std::string RcvrDataObj::FileText() {
    const std::uint8_t slaves = std::min(SlaveCount, kMaxSlaves);
    // Receivers that were not recorded are written as "0.0".
    const auto receiverFields = [slaves](const std::array<long double, 3>& values, int decimals) {
        std::string line;
        for (std::size_t r = 0; r < 3; ++r) {
            if (r > 0) line += ',';
            line += r <= slaves ? FormatFixed(decimals, values[r]) : "0.0";
        }
        return line + kCrLf;
    };

    std::string text;
    text.reserve(static_cast<std::size_t>(PointCount() + 4) * 24);
    text += "'" + QuotableName(ObjectName.str()) + "'," + std::to_string(Aperture) + "," +
            std::to_string(slaves) + kCrLf;
    text += receiverFields(Freqs, 2);
    text += receiverFields(Gains, 3);
    text += FormatFixed(8, RefEpoch) + "," + FormatFixed(5, SampleInterval) + kCrLf;
    Points.Reset();
    while (const RecordedPoint* point = Points.Next()) {
        text += FormatFixed(3, point->Samples[0]) + "," + FormatFixed(3, point->Samples[1]) + "," +
                FormatFixed(3, point->Samples[2]) + kCrLf;
    }
    Points.Reset();
    return text;
}

bool RcvrDataObj::SaveToFile(const std::string& path) {
    {
        const BusyCursor busy(prompts_);
        ioCode_ = ReplaceFileContents(path, FileText());
    }
    if (ioCode_ != io::Ok) {
        prompts_.Message("Data File Not Saved!",
                         std::string("Unable to Write Recorded Data File!\r\n\r\nFile Name: ") +
                             path + kCrLf + IoErrorText(ioCode_),
                         Buttons::Ok, Icon::Stop);
        return false;
    }
    Saved = true;
    FileName = path;
    return true;
}

bool RcvrDataObj::LoadFromFile(const std::string& path) {
    std::string contents;
    {
        const BusyCursor busy(prompts_);
        ioCode_ = ReadWholeFile(path, contents);
        contents = TextFileAsUtf8(contents);  // an older Latin-1 file reads as it was meant
    }
    if (ioCode_ != io::Ok) {
        // Nothing was read: the data held so far stays as it was.
        prompts_.Message(kNotLoadedTitle,
                         std::string("Unable to Read Recorded Data File!\r\n\r\nFile Name: ") +
                             path + kCrLf + IoErrorText(ioCode_),
                         Buttons::Ok, Icon::Stop);
        return false;
    }

    std::size_t lineNumber = 0;  // of the line being read, from 1
    try {
        const BusyCursor busy(prompts_);
        Clear();
        const std::vector<std::string_view> lines = SplitTextFileLines(contents);
        std::size_t next = 0;
        if (!lines.empty() && lines[0].starts_with('\'')) {
            if (lines.size() < 4) {
                lineNumber = lines.size() + 1;
                throw ConversionError(IoErrorText(io::ReadPastEnd));
            }
            FileHeader header;
            std::string line(lines[lineNumber++]);
            header.objectName = NextQuotedField(line, ',');
            header.aperture = static_cast<std::uint16_t>(NextIntegerIn(line, 0, 65535, "aperture"));
            header.slaveCount = static_cast<std::uint8_t>(
                NextIntegerIn(line, 0, kMaxSlaves, "number of slave receivers"));
            line = lines[lineNumber++];
            for (long double& freq : header.freqs) freq = NextHeaderReal(line);
            line = lines[lineNumber++];
            for (long double& gain : header.gains) {
                gain = NextHeaderReal(line);
                // "0.0" stands for a receiver that was not recorded; a gain that the file's three
                // decimals write as 0 would become 1 after a save, so it is 1 from the start.
                if (FormatFixed(3, gain) == FormatFixed(3, 0)) gain = 1;
            }
            line = lines[lineNumber++];
            header.refEpoch = NextHeaderReal(line);
            header.sampleInterval = NextHeaderReal(line);
            // An interval that the file's five decimals would write as 0 could not be loaded
            // again after a save.
            if (!(header.sampleInterval > 0) ||
                FormatFixed(5, header.sampleInterval) == FormatFixed(5, 0)) {
                throw ConversionError("'" + FormatFixed(5, header.sampleInterval) +
                                      "' is not a valid sample interval");
            }
            ObjectName = header.objectName;
            Aperture = header.aperture;
            SlaveCount = header.slaveCount;
            Freqs = header.freqs;
            Gains = header.gains;
            RefEpoch = header.refEpoch;
            SampleInterval = header.sampleInterval;
            next = 4;
        }
        // Data lines without a header, loaded before any recording or file gave the store a
        // header: the data are named after the file, and take the interval of a 4 s sweep and
        // the receivers whose columns hold samples, so that they are drawn and measured.
        const bool unnamed = next == 0 && ObjectName == kNoDataName;
        if (unnamed) {
            ObjectName = std::filesystem::path(path).stem().string();
            if (ObjectName.empty()) ObjectName = "Data";
            if (!(SampleInterval > 0)) SampleInterval = kHeaderlessSampleInterval;
            SlaveCount = 0;
        }
        for (; next < lines.size(); ++next) {
            lineNumber = next + 1;
            if (IsBlank(lines[next])) continue;
            std::string line(lines[next]);
            RecordedPoint point;
            for (double& sample : point.Samples) sample = NextSample(line);
            Points.InsertAfter(&point);
            for (std::uint8_t r = 1; unnamed && r <= kMaxSlaves; ++r) {
                if (point.Samples[r] != 0 && SlaveCount < r) SlaveCount = r;
            }
        }
    } catch (const ConversionError& error) {
        ioCode_ = io::InvalidInput;
        Points.Reset();
        ReportDamage(path, lineNumber, error.what());
        return false;
    }
    Loaded = true;
    Saved = true;
    Full = false;
    FileName = path;
    Points.Reset();
    return true;
}

void RcvrDataObj::ReportDamage(const std::string& path, std::size_t lineNumber,
                               const std::string& reason) {
    prompts_.Message(kNotLoadedTitle,
                     "Recorded Data File is Damaged!\r\n\r\nFile Name: " + path + "\r\nLine " +
                         std::to_string(lineNumber) + ": " + reason +
                         "\r\n\r\nPoints Read: " + std::to_string(PointCount()),
                     Buttons::Ok, Icon::Stop);
}

}  // namespace lab
