// The catalogue the program ships: read a second time by a reader of its own that knows only the
// column layout, and checked for names that a search or a caption could confuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/plsr_list.h"
#include "catalogue/pulsar_data.h"

namespace lab {
namespace {

const char* const kShippedCatalogue = LAB_DATA_DIR "/PULSARS.DAT";

// One line of the catalogue as a reader that does not share the program's code sees it: the
// fields cut at their columns and the numbers read with the C++ stream in the classic locale.
struct IndependentRecord {
    std::size_t lineNumber = 0;
    std::string j00Name, b50Name;
    long double raDeg = 0, decDeg = 0, p = 0, pDot = 0, pEpochMjd = 0;
    long double bkg = 0, dm = 0, w50 = 0, s400 = 0, s600 = 0, s1400 = 0;
};

struct Field {
    const char* name;
    std::size_t first, width;
    long double IndependentRecord::*number;  // null for the two names
};

const Field kFields[] = {
    {"J00Name", 0, 12, nullptr},
    {"B50Name", 12, 8, nullptr},
    {"RA", 20, 16, &IndependentRecord::raDeg},
    {"Dec", 62, 16, &IndependentRecord::decDeg},
    {"P", 208, 22, &IndependentRecord::p},
    {"PDot", 240, 16, &IndependentRecord::pDot},
    {"PEpoch", 266, 14, &IndependentRecord::pEpochMjd},
    {"Bkg", 336, 8, &IndependentRecord::bkg},
    {"DM", 350, 14, &IndependentRecord::dm},
    {"W50", 410, 10, &IndependentRecord::w50},
    {"S400", 430, 8, &IndependentRecord::s400},
    {"S600", 438, 8, &IndependentRecord::s600},
    {"S1400", 446, 8, &IndependentRecord::s1400},
};

// The whole text of a field as one decimal number, blanks around it allowed.
bool ReadNumber(const std::string& text, long double& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail()) return false;
    in >> std::ws;
    return in.eof();
}

std::string TrailingBlanksOff(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Reads every line; adds a test failure for each field that does not hold what the layout says.
std::vector<IndependentRecord> ReadIndependently(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    const std::string contents((std::istreambuf_iterator<char>(file)), {});
    EXPECT_TRUE(contents.empty() || contents.back() == '\n') << "the last line has no line end";
    std::vector<IndependentRecord> records;
    std::size_t lineNumber = 0;
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        SCOPED_TRACE("line " + std::to_string(lineNumber));
        EXPECT_EQ(line.size(), 454u);
        for (const char c : line) {
            EXPECT_TRUE(c >= ' ' && c <= '~') << "byte " << static_cast<int>(c);
        }
        line.resize(std::max<std::size_t>(line.size(), 454), ' ');
        IndependentRecord r;
        r.lineNumber = lineNumber;
        for (const Field& f : kFields) {
            const std::string text = line.substr(f.first, f.width);
            if (f.number == nullptr) {
                (f.first == 0 ? r.j00Name : r.b50Name) = TrailingBlanksOff(text);
            } else {
                EXPECT_TRUE(ReadNumber(text, r.*f.number)) << f.name << " '" << text << "'";
            }
        }
        records.push_back(r);
    }
    return records;
}

TEST(ShippedCatalogue, IndependentReaderAgreesWithTheCatalogue) {
    const std::vector<IndependentRecord> expected = ReadIndependently(kShippedCatalogue);
    ASSERT_GT(expected.size(), 2000u);
    PlsrList list(kShippedCatalogue);
    ASSERT_TRUE(list.Opened());
    ASSERT_EQ(static_cast<std::size_t>(list.Records().LastIndex() + 1), expected.size());

    for (const IndependentRecord& e : expected) {
        SCOPED_TRACE("line " + std::to_string(e.lineNumber) + " " + e.j00Name);
        const PlsrRec& r = *list.Records().ItemAt(static_cast<std::int32_t>(e.lineNumber - 1));
        EXPECT_EQ(r.J00Name.str(), e.j00Name);
        EXPECT_EQ(r.B50Name.str(), e.b50Name);
        EXPECT_TRUE(e.raDeg >= 0 && e.raDeg < 360 && e.decDeg >= -90 && e.decDeg <= 90);
        EXPECT_EQ(r.RA, e.raDeg * 24 / 360);
        EXPECT_EQ(r.Dec, e.decDeg);
        EXPECT_EQ(r.P, e.p);
        EXPECT_EQ(r.PDot, e.pDot);
        EXPECT_EQ(r.PEpoch, e.pEpochMjd + 2400000);
        EXPECT_FLOAT_EQ(r.Bkg, static_cast<float>(e.bkg));
        EXPECT_FLOAT_EQ(r.DM, static_cast<float>(e.dm));
        EXPECT_FLOAT_EQ(r.W50, static_cast<float>(e.w50));
        EXPECT_FLOAT_EQ(r.S400, static_cast<float>(e.s400));
        EXPECT_FLOAT_EQ(r.S600, static_cast<float>(e.s600));
        EXPECT_FLOAT_EQ(r.S1400, static_cast<float>(e.s1400));
    }
}

// A name that two pulsars share would put the wrong pulsar into a caption, a recording or the
// browser: the name cut from B1913+167 was that of the binary pulsar B1913+16.
TEST(ShippedCatalogue, EveryNameIsUnique) {
    PlsrList list(kShippedCatalogue);
    ASSERT_TRUE(list.Opened());
    std::map<std::string, std::vector<std::string>> byJ, byB;  // name -> J2000 names of its lines
    list.Records().Reset();
    while (const PlsrRec* r = list.Records().Next()) {
        EXPECT_FALSE(r->J00Name.empty());
        byJ[r->J00Name.str()].push_back(r->J00Name.str());
        if (!r->B50Name.empty()) byB[r->B50Name.str()].push_back(r->J00Name.str());
    }
    EXPECT_GT(byB.size(), 400u);
    for (const auto* names : {&byJ, &byB}) {
        for (const auto& [name, pulsars] : *names) {
            EXPECT_EQ(pulsars.size(), 1u) << name << " names " << ::testing::PrintToString(pulsars);
        }
    }
}

// Typing a pulsar's whole name into the browser's search finds that pulsar, also where the name
// is part of another one further up (J1322-62 and J1322-6241), and the browser opened with a
// pulsar in the beam shows that pulsar.
TEST(ShippedCatalogue, EveryNameFindsItsOwnPulsar) {
    PlsrList list(kShippedCatalogue);
    ASSERT_TRUE(list.Opened());
    RecordList<PlsrRec>& records = list.Records();
    std::vector<PlsrRec> pulsars;
    records.Reset();
    while (const PlsrRec* r = records.Next()) pulsars.push_back(*r);

    for (std::int32_t i = 0; i < static_cast<std::int32_t>(pulsars.size()); ++i) {
        const PlsrRec& own = pulsars[static_cast<std::size_t>(i)];
        SCOPED_TRACE(own.J00Name.str() + " " + own.B50Name.str());
        EXPECT_EQ(FindPulsarByName(records, own.J00Name.view(), PulsarNameType::J2000), i);
        if (!own.B50Name.empty()) {
            EXPECT_EQ(FindPulsarByName(records, own.B50Name.view(), PulsarNameType::B1950), i);
        }
        EXPECT_EQ(OpeningRecordIndex(records, &own), i);
    }
}

}  // namespace
}  // namespace lab
