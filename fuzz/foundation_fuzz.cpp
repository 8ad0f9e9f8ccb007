// The foundation's text and number readers and codecs. The first byte chooses the part, the
// rest is its input:
//   0 StrToReal / StrToInt, and FormatFixed / FormatExponent read back
//   1 NextReal / NextInteger / NextQuotedField walking a line of fields
//   2 ParseTimeOfDay
//   3 SplitSexagesimal(Rounded), FormatDms, FormatDm
//   4 DecodeDate / DecodeTime, and EncodeDate + EncodeTime back
//   5 LineSplitter
//   6 DecodeExtended80 / EncodeExtended80
//   7 ByteReader and ByteWriter

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/byte_stream.h"
#include "foundation/date_time.h"
#include "foundation/extended80.h"
#include "foundation/line_splitter.h"
#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"
#include "fuzz_support.h"

namespace {

using namespace lab;

// Round trips need an equality that plain == lacks. Any two NaNs count as the same, whatever their
// payload. +0 and -0 count as different.
bool SameValue(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// The fixed text of a value: digits, one point before exactly `decimals` digits, a minus sign
// only in front of a digit that is not zero.
void CheckFixedText(const std::string& text, int decimals, long double value) {
    // The shape checks below cover only finite values smaller than 1e18 in size; everything else
    // passes unchecked.
    if (!std::isfinite(value) || std::fabs(value) >= 1e18L) return;
    const std::size_t point = text.find('.');
    // The decimals are counted after the point, and a text without a point counts as 0. For
    // example, "3.140" shows 3 and "12" shows 0.
    const std::size_t shown = point == std::string::npos ? 0 : text.size() - point - 1;
    if (static_cast<int>(shown) != decimals) fuzz::Fail("FormatFixed wrote other decimals: " + text);
    // A minus sign is rejected only when no digit 1-9 follows anywhere. "-0.00" fails, while
    // "-0.01" passes.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        fuzz::Fail("FormatFixed wrote a minus sign in front of zero: " + text);
}

// The text is read both as a real and as an integer. Every read that succeeds must survive being
// written and read back. A ConversionError just means the text is not such a number.
void Numbers(const std::string& text, FuzzedDataProvider& more) {
    try {
        const long double value = StrToReal(text);
        if (!std::isfinite(value)) fuzz::Fail("StrToReal read a value that is not finite");
        // 18 significant digits come back within their rounding.
        if (std::fabs(value) < 1e4930L) {
            const std::string exponent = FormatExponent(18, value);
            const long double back = StrToReal(exponent);
            // The tolerance is relative to the value. For 1.5, a difference up to 1.5e-17 is
            // accepted.
            if (std::fabs(back - value) > std::fabs(value) * 1e-17L)
                fuzz::Fail("FormatExponent(18) read back another value: " + exponent);
        }
        // `more` draws from the same bytes that make up `text`, so the chosen decimals depend on
        // the text itself.
        const int decimals = more.ConsumeIntegralInRange(0, 20);
        const std::string fixed = FormatFixed(decimals, value);
        CheckFixedText(fixed, decimals, value);
        // The fixed text is read back only below 1e17. The allowed error is half a unit of the
        // last shown decimal plus a relative slack. For 3.14159 with 2 decimals, that is about
        // 0.005, so "3.14" (off by 0.00159) passes.
        if (std::fabs(value) < 1e17L) {
            const long double back = StrToReal(fixed);
            const long double allowed =
                0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L) + std::fabs(value) * 2e-17L;
            if (std::fabs(back - value) > allowed)
                fuzz::Fail("FormatFixed read back another value: " + fixed);
        }
    } catch (const ConversionError&) {
    }
    try {
        // The integer must read back from its own decimal text. Text like "007", if accepted,
        // comes back as "7" and must still give 7.
        const std::int32_t value = StrToInt(text);
        if (StrToInt(std::to_string(value)) != value) fuzz::Fail("StrToInt read back another value");
    } catch (const ConversionError&) {
    }
    // Even an empty text must give at least one element, the closing zero.
    const std::vector<char> c = ToCString(text);
    if (c.empty() || c.back() != '\0') fuzz::Fail("ToCString without its zero");
}

// The walk makes up to 64 field reads of kinds drawn from `more`. The separator comes from the
// caller and is the line's last character.
void Fields(std::string text, char separator, FuzzedDataProvider& more) {
    // Each step takes a field off the line or throws; the line never grows.
    for (int step = 0; step < 64 && !text.empty(); ++step) {
        const std::size_t before = text.size();
        // Kind 0 reads a real, 1 an integer, and 2 a quoted field.
        const int kind = more.ConsumeIntegralInRange(0, 2);
        try {
            if (kind == 0) (void)NextReal(text, separator);
            else if (kind == 1) (void)NextInteger(text, separator);
            else (void)NextQuotedField(text, separator);
        } catch (const ConversionError&) {
            // A failed read ends the walk. It may have taken text off the line, but it must not
            // have added any.
            if (text.size() > before) fuzz::Fail("a failed field made the line longer");
            return;
        }
        // A successful read must shorten the line by at least one character.
        if (text.size() >= before && !(kind == 2 && before == 0))
            fuzz::Fail("a field was read without taking anything off the line");
    }
}

// This supplies values for the sexagesimal checks. They come from any finite double, an arbitrary
// 80-bit pattern decoded (which can give infinities, NaNs and values beyond double range), or a
// moderate double in -400..400.
long double ValueFrom(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: return input.ConsumeFloatingPoint<double>();
        case 1: {
            // The bytes are zero-filled so that a short input leaves the rest at zero.
            // ConsumeIntegral also returns 0 once the input is used up.
            Extended80Bytes bytes{};
            for (auto& b : bytes) b = input.ConsumeIntegral<std::uint8_t>();
            return DecodeExtended80(bytes);
        }
        default: return input.ConsumeFloatingPointInRange(-400.0, 400.0);
    }
}

void Sexagesimal(FuzzedDataProvider& input) {
    // The decimals are mostly 0..4, and sometimes -2..300 to cover negative and very large counts.
    const int decimals = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 4)
                                             : input.ConsumeIntegralInRange(-2, 300);
    const long double value = ValueFrom(input);
    // Whatever the value, even NaN or a huge one, the parts must lie in range. A NaN in seconds
    // fails because !(NaN >= 0) is true.
    const DmsParts parts = SplitSexagesimalRounded(value, decimals);
    if (parts.Degrees < 0 || parts.Minutes < 0 || parts.Minutes > 59 || !(parts.Seconds >= 0) ||
        !(parts.Seconds < 60))
        fuzz::Fail("SplitSexagesimalRounded gave parts out of range");

    // "ddd mm ss.s " and "ddd mm.m ": no field reads 60.
    std::istringstream dms(FormatDms(decimals, " ", " ", " ", value));
    // The text is split on blanks. Minutes must be exactly two characters and below "60" in string
    // order, so "07" passes while "7" and "60" fail. Seconds may not begin with "60", which
    // catches 59.96 shown with one decimal as "60.0".
    std::string degrees, minutes, seconds;
    dms >> degrees >> minutes >> seconds;
    if (minutes.size() != 2 || minutes >= "60" || seconds.rfind("60", 0) == 0)
        fuzz::Fail("FormatDms shows 60: " + dms.str());
    // The same rule applies without seconds. Minutes such as 59.99 shown with one decimal must not
    // read "60.0".
    std::istringstream dm(FormatDm(decimals, " ", " ", value));
    dm >> degrees >> minutes;
    if (minutes.rfind("60", 0) == 0) fuzz::Fail("FormatDm shows 60: " + dm.str());
}

// The count is either any finite double or one within -700000..3000000. DecodeDate and DecodeTime
// must give a valid date and time for every such count.
void Dates(FuzzedDataProvider& input) {
    const double count = input.ConsumeBool() ? input.ConsumeFloatingPoint<double>()
                                             : input.ConsumeFloatingPointInRange(-700000.0, 3000000.0);
    const CalendarDate date = DecodeDate(count);
    const ClockTime time = DecodeTime(count);
    if (!IsValidDate(date.Year, date.Month, date.Day)) fuzz::Fail("DecodeDate gave no date");
    if (time.Hour < 0 || time.Hour > 23 || time.Minute < 0 || time.Minute > 59 || time.Second < 0 ||
        time.Second > 59 || time.MilliSecond < 0 || time.MilliSecond > 999)
        fuzz::Fail("DecodeTime gave no time");
    // The round trip is checked only for counts in [0, 2958465). The difference in days times
    // 86400000 is in milliseconds, and at most 0.6 is allowed. For example, 1.5 must come back as
    // day 1 plus 12:00:00.000.
    if (count >= 0 && count < 2958465) {
        const double back = EncodeDate(date.Year, date.Month, date.Day) +
                            EncodeTime(time.Hour, time.Minute, time.Second, time.MilliSecond);
        if (std::fabs(back - count) * 86400000.0 > 0.6) fuzz::Fail("a date and time encoded back to another count");
    }
}

void Lines(FuzzedDataProvider& input) {
    // The width is 0..299. Width 0 is allowed, and the length check below treats it as 1.
    const auto width = input.ConsumeIntegral<std::uint16_t>() % 300;
    const std::string text = input.ConsumeRemainingBytesAsString();
    LineSplitter splitter;
    splitter.Init(text, static_cast<std::uint16_t>(width));
    std::size_t pos = 0;
    // At most one line per character plus one is allowed, so a splitter that stops advancing fails
    // instead of looping forever.
    for (std::size_t step = 0; splitter.Done == 0; ++step) {
        if (step > text.size() + 1) fuzz::Fail("LineSplitter does not end");
        const std::string line = splitter.NextLine();
        // The length is counted in characters as the program counts them (UTF-8 sequences), not in
        // bytes.
        if (fuzz::Characters(line) > std::max<std::size_t>(width, 1))
            fuzz::Fail("a split line is too long");
        // An empty line is accepted only as the last one.
        if (line.empty() && splitter.Done == 0) fuzz::Fail("an empty split line before the end");
        // `pos` marks how much of the text the lines and skipped blanks have used. If "ab cd" at
        // width 2 gives "ab", one blank is skipped and Rest must be "cd".
        if (text.compare(pos, line.size(), line) != 0) fuzz::Fail("split lines lost characters");
        pos += line.size();
        // Only blanks may have been skipped between this line and the rest.
        if (splitter.Rest.size() > text.size() - pos) fuzz::Fail("the rest grew");
        // `skipped` is the span between the line's end and Rest's start. A non-blank found inside
        // that span means text was dropped.
        const std::size_t skipped = text.size() - pos - splitter.Rest.size();
        if (text.find_first_not_of(' ', pos) < pos + skipped) fuzz::Fail("a split skipped text");
        pos += skipped;
        if (text.compare(pos, std::string::npos, splitter.Rest) != 0)
            fuzz::Fail("the rest is not the end of the text");
    }
    if (!splitter.Rest.empty()) fuzz::Fail("text left behind the last line");
    splitter.Free();
}

// Any 10 bytes, decoded, encoded and decoded again, must give the same value under SameValue.
void Extended(FuzzedDataProvider& input) {
    Extended80Bytes bytes{};
    for (auto& b : bytes) b = input.ConsumeIntegral<std::uint8_t>();
    const long double value = DecodeExtended80(bytes);
    const Extended80Bytes again = EncodeExtended80(value);
    if (!SameValue(DecodeExtended80(again), value)) fuzz::Fail("an extended value changed in a round trip");

    // Canonical encodings come back byte for byte.
    std::uint64_t significand = 0;
    // The bytes are little-endian. Bytes 0..7 hold the significand and bytes 8..9 the sign and
    // 15-bit exponent, and the mask drops the sign.
    for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    const int exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;
    // Canonical here means one of three cases. Normal numbers need the integer bit set, zeros and
    // denormals need it clear, and infinity has only the integer bit. NaNs and other patterns are
    // compared only by value above.
    const bool canonical = (exponent > 0 && exponent < 0x7FFF && integerBit) ||
                           (exponent == 0 && !integerBit) ||
                           (exponent == 0x7FFF && significand == 0x8000000000000000ULL);
    if (canonical && again != bytes) fuzz::Fail("a canonical extended value was encoded differently");
}

// A list of 1..24 field kinds is read in turn from the rest of the input as a byte stream. Each
// field that is read is written at once to a ByteWriter.
void Bytes(FuzzedDataProvider& input) {
    std::vector<int> kinds(input.ConsumeIntegralInRange(1, 24));
    for (int& kind : kinds) kind = input.ConsumeIntegralInRange(0, 5);
    const std::string stream = input.ConsumeRemainingBytesAsString();
    std::istringstream in(stream);
    ByteReader reader(in);
    ByteWriter writer;
    for (const int kind : kinds) {
        bool ok = false;
        switch (kind) {
            // The assignment inside the condition keeps the read's answer, and the field is
            // written only when the read succeeded.
            case 0: { std::uint8_t v; if ((ok = reader.Read(v))) writer.Write(v); break; }
            case 1: { std::uint16_t v; if ((ok = reader.Read(v))) writer.Write(v); break; }
            case 2: { std::int32_t v; if ((ok = reader.Read(v))) writer.Write(v); break; }
            case 3: { float v; if ((ok = reader.Read(v))) writer.Write(v); break; }
            case 4: { long double v; if ((ok = reader.Read(v))) writer.Write(v); break; }
            default: { ShortString<7> v; if ((ok = reader.Read(v))) writer.Write(v); break; }
        }
        // The first failed read ends the list, so the writer holds exactly the fields read before
        // it.
        if (ok != reader.Ok()) fuzz::Fail("a read's answer differs from the reader's state");
        if (!ok) break;
    }
    const std::vector<std::uint8_t>& written = writer.Bytes();
    // The writer holds only fields that were read, so it can never exceed the stream.
    if (written.size() > stream.size()) fuzz::Fail("more bytes read than the stream holds");
    // While the reader is ok, AtEnd must be true exactly when the fields read used up the whole
    // stream. For example, a 3-byte stream read as kinds 1 then 0 takes 2+1 bytes and must be at
    // its end.
    if (reader.Ok() && reader.AtEnd() != (written.size() == stream.size()))
        fuzz::Fail("AtEnd is wrong");
    // Every field but the extended ones comes back byte for byte; those come back as values.
    std::size_t at = 0;
    for (const int kind : kinds) {
        // These are the stream sizes of the kinds: 1 for uint8, 2 for uint16, 4 for int32, 4 for
        // float, 10 for the extended value and 8 for ShortString<7>.
        static constexpr std::size_t kSize[] = {1, 2, 4, 4, 10, 8};
        const std::size_t n = kSize[kind];
        // Stream bytes past the written fields, such as those of the failed read, are not
        // compared.
        if (at + n > written.size()) break;
        // An extended field may be written back with a different pattern (see Extended), so both
        // are decoded and compared as values.
        if (kind == 4) {
            if (!SameValue(DecodeExtended80(written.data() + at),
                           DecodeExtended80(reinterpret_cast<const std::uint8_t*>(stream.data()) + at)))
                fuzz::Fail("an extended field changed in a read and write");
        } else if (std::memcmp(written.data() + at, stream.data() + at, n) != 0) {
            fuzz::Fail("a field changed in a read and write");
        }
        at += n;
    }
}

}  // namespace

// The first byte picks the part and the remaining bytes are its input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Only the low three bits decide, so bytes 0 and 8 both select Numbers.
    const int part = data[0] % 8;
    // `text` and `input` cover the same bytes, so parts that use both see related choices.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzedDataProvider input(data + 1, size - 1);
    switch (part) {
        case 0: Numbers(text, input); break;
        // The separator is the text's last character, or a comma for an empty text.
        case 1: Fields(text, text.empty() ? ',' : text.back(), input); break;
        case 2:
            // The only requirement here is that parsing ends; a ConversionError is an accepted
            // outcome.
            try {
                (void)ParseTimeOfDay(text);
            } catch (const ConversionError&) {
            }
            break;
        case 3: Sexagesimal(input); break;
        case 4: Dates(input); break;
        case 5: Lines(input); break;
        case 6: Extended(input); break;
        default: Bytes(input); break;
    }
    return 0;
}
