/*
 * Tests the text-field readers. StrToReal and StrToInt read one whole number, or throw
 * ConversionError with the text quoted. NextReal, NextInteger and NextQuotedField cut the leading
 * field and its separator off a string in place. ParseTimeOfDay turns clock text into a fraction
 * of a day, and ToCString gives a zero-terminated buffer.
 */
#include "foundation/text_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "foundation/number_format.h"

namespace lab {
namespace {

// Blanks, tabs and CR LF around the number are ignored, and an exponent may carry either sign. A
// value too small to represent reads as 0, whereas an overflowing one throws.
TEST(StrToRealTest, ReadsDecimalAndExponentNotation) {
    struct Case {
        const char* text;
        long double expected;
    };
    const Case cases[] = {
        {"12.5", 12.5L},      {"  -3.25 ", -3.25L}, {"+1e3", 1000.0L}, {"1E-2", 0.01L},
        {".5", 0.5L},         {"7.", 7.0L},         {"0", 0.0L},       {"\t42\r\n", 42.0L},
        {"-1.5e+2", -150.0L}, {"1e-5000", 0.0L},  // too small to represent reads as zero
    };
    for (const auto& c : cases) EXPECT_EQ(StrToReal(c.text), c.expected) << c.text;
    // An exact match with the literal 0.1L holds only if the text is read at long double precision
    // rather than through a double.
    EXPECT_EQ(StrToReal("0.1"), 0.1L);  // correctly rounded in extended precision
}

// The number must fill the whole trimmed field: a decimal comma, a second point, trailing letters,
// a blank inside, hexadecimal, and the words inf and nan are all rejected.
TEST(StrToRealTest, RejectsWhatIsNotANumber) {
    const char* const texts[] = {"",    "   ", "abc", "1,5",     "1.2.3", "e5",
                                 "1e",  "1e+", ".",   "inf",     "nan",   "0x10",
                                 "--1", "+-1", "1 2", "1e99999", "12a",   "- 1"};
    for (const char* text : texts) EXPECT_THROW(StrToReal(text), ConversionError) << text;
}

TEST(StrToRealTest, MessageNamesTheText) {
    // A damaged file's field: a zero byte must not end the message early, and a line of any
    // length makes a message of one line.
    struct Case {
        std::string text;
        std::string message;
    };
    // Bytes 0 and 1 show as '?', and a 40-character text is quoted whole. A text of 100000 bytes
    // is cut to its first 40, followed by "...", with its high bytes left as they are.
    const Case cases[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {std::string("1.5\0\x01", 5),
         "'1.5?"
         "?' is not a valid floating point value"},
        {std::string(39, '7') + "x",
         "'777777777777777777777777777777777777777x' is not a valid "
         "floating point value"},
        {std::string(100000, '\xFF'),
         "'" + std::string(40, '\xFF') + "...' is not a valid floating point value"},
    };
    // ADD_FAILURE records the failure and lets the loop go on, where FAIL would return and skip
    // the remaining cases.
    for (const Case& c : cases) {
        try {
            StrToReal(c.text);
            ADD_FAILURE() << "no ConversionError";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(StrToIntTest, ReadsDecimalIntegersInRange) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {{"42", 42},
                          {" -17 ", -17},
                          {"+5", 5},
                          {"007", 7},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToIntTest, RejectsOtherTextAndOverflow) {
    // One past either end of the int32 range throws rather than wrapping, and hexadecimal forms
    // and exponents count as other text.
    const char* const texts[] = {"",    "2147483648", "-2147483649", "1.0", "x",  "+-3",
                                 "- 3", "0x1F",       "$1F",         "1e3", "3 4"};
    for (const char* text : texts) EXPECT_THROW(StrToInt(text), ConversionError) << text;
    try {
        StrToInt("x");
        FAIL() << "no ConversionError";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}

// Puts the process locale back when a test that changed it ends.
class LocaleGuard {
public:
    // setlocale with a null name returns the current setting in storage that a later setlocale
    // call may overwrite, so it is copied into a std::string at once.
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST(NumberTextTest, IgnoresTheLocaleDecimalComma) {
    const LocaleGuard guard;
    // The build makes a decimal-comma locale of its own where the system has none.
    setenv("LOCPATH", LAB_TEST_LOCALES, 0);
    bool found = false;
    // The || stops calling setlocale after the first name that works, so that locale is the one
    // left active.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        found = found || std::setlocale(LC_ALL, name) != nullptr;
    if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(StrToReal("2.5"), 2.5L);
    EXPECT_THROW(StrToReal("2,5"), ConversionError);
    EXPECT_EQ(FormatFixed(2, 2.5L), "2.50");
    EXPECT_EQ(FormatExponent(3, 2.5L), "2.50E+00");
}

// The leading blanks, the field and one separator are removed, while the blank after the separator
// stays for the next call to skip. With no separator left, the field runs to the end of the text.
TEST(NextRealTest, TakesOneFieldAndItsSeparator) {
    std::string text = "  12.5, 3";
    EXPECT_EQ(NextReal(text, ','), 12.5L);
    EXPECT_EQ(text, " 3");
    EXPECT_EQ(NextReal(text, ','), 3.0L);
    EXPECT_EQ(text, "");

    // Only the separator right after the field is taken, so the second comma before 7 remains.
    text = ",,  -4e1,,7";  // leading separators are skipped
    EXPECT_EQ(NextReal(text, ','), -40.0L);
    EXPECT_EQ(text, ",7");
    EXPECT_THROW(NextReal(text = "   ", ','), ConversionError);
}

TEST(NextRealTest, ABadFieldStaysInTheText) {
    // When the field is not a number, the blank and separator in front of it are still consumed,
    // but the field itself stays in the text.
    std::string text = " ,abc,1";
    EXPECT_THROW(NextReal(text, ','), ConversionError);
    EXPECT_EQ(text, "abc,1");
}

TEST(NextIntegerTest, TakesOneFieldAndItsSeparator) {
    std::string text = " 7;-8;x";
    EXPECT_EQ(NextInteger(text, ';'), 7);
    EXPECT_EQ(NextInteger(text, ';'), -8);
    EXPECT_EQ(text, "x");
    EXPECT_THROW(NextInteger(text, ';'), ConversionError);
    EXPECT_EQ(text, "x");
}

TEST(NextQuotedFieldTest, TakesQuotedFields) {
    struct Case {
        const char* text;
        char separator;
        const char* field;
        const char* rest;
    };
    // The first character after blanks and separators is taken as the quote, and the separator
    // after the closing quote is removed along with it.
    const Case cases[] = {
        {"\"Vela X\" 12.5", ' ', "Vela X", "12.5"},
        {"  'ab',3", ',', "ab", "3"},               // the quote is whatever character comes first
        {",\"x, y\",\"z\"", ',', "x, y", "\"z\""},  // separators inside quotes stay
        {"\"abc", ' ', "abc", ""},                  // no closing quote: the rest
        {"\"\" 5", ' ', "", "5"},
        {"   ", ' ', "", ""},
        {"\"abc\"", ' ', "abc", ""},  // nothing behind the closing quote
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(NextQuotedField(text, c.separator), c.field) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(ParseTimeOfDayTest, ClockTexts) {
    struct Case {
        const char* text;
        long double hours;
    };
    // The result is a fraction of a day, hence hours / 24. PM adds 12 to any hour, so 12 PM is 24
    // hours, while AM and a lower-case pm change nothing. Blanks around the parts are allowed, and
    // seconds may have decimals.
    const Case cases[] = {
        {"23:14:28 AM", 23 + 14 / 60.0L + 28 / 3600.0L},
        {"7:05 PM", 19 + 5 / 60.0L},
        {"7:05:30 PM", 19 + 5 / 60.0L + 30 / 3600.0L},
        {"7 PM", 19},
        {"12", 12},
        {"12:00 AM", 12},
        {"12 PM", 24},  // any hour followed by PM gains 12 hours
        {"23:14:28", 23 + 14 / 60.0L + 28 / 3600.0L},
        {" 6 : 30 ", 6.5L},
        {"6:30 pm", 6.5L},  // only "PM" in capitals counts
        {"0:00:30.5", 30.5L / 3600},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseTimeOfDay(c.text), c.hours / 24, 1e-15L) << c.text;
}

TEST(ParseTimeOfDayTest, APartThatIsNotANumberThrows) {
    for (const char* text : {"", "PM", "ab:cd", "7:xx PM", "7:05:3x", "1:2:3:4"})
        EXPECT_THROW(ParseTimeOfDay(text), ConversionError) << text;
}

TEST(ToCStringTest, AppendsOneZeroOnlyWhenMissing) {
    // A zero is added only when the last character is not already one, and an empty text becomes a
    // single zero.
    EXPECT_EQ(ToCString("abc"), (std::vector<char>{'a', 'b', 'c', '\0'}));
    EXPECT_EQ(ToCString(std::string_view("ab\0", 3)), (std::vector<char>{'a', 'b', '\0'}));
    EXPECT_EQ(ToCString(""), (std::vector<char>{'\0'}));
}

}  // namespace
}  // namespace lab
