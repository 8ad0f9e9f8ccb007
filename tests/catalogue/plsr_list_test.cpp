#include "catalogue/plsr_list.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <map>

#include "foundation/text_fields.h"

namespace lab {
namespace {

// One catalogue line with each field placed in its columns.
struct Line {
    std::string j = "J0000+0000", b = "";
    std::string ra = "0.0", dec = "0.0", p = "1.0", pdot = "0", epoch = "50000.0";
    std::string bkg = "20", dm = "10", w50 = "5", s400 = "10", s600 = "5", s1400 = "1";
    char gap = ' ';  // what stands in the columns no field uses

    std::string Text() const {
        std::string line(454, gap);
        const auto put = [&line](std::size_t column, const std::string& text) {
            line.replace(column, text.size(), text);
        };
        put(0, j), put(12, b), put(20, ra), put(62, dec), put(208, p), put(240, pdot);
        put(266, epoch), put(336, bkg), put(350, dm), put(410, w50), put(430, s400);
        put(438, s600), put(446, s1400);
        return line;
    }
};

class CatalogueTest : public ::testing::Test {
protected:
    std::string Write(const std::string& contents) {
        const std::string path = dir.path().toStdString() + "/PULSARS.DAT";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        return path;
    }
    std::string Write(const std::vector<Line>& lines) {
        std::string contents;
        for (const Line& l : lines) contents += l.Text() + "\n";
        return Write(contents);
    }
    QTemporaryDir dir;
};

// Every field fills its columns to the last character, and the columns no field uses hold
// something that is not part of a number: a field cut one character short or one too long, or
// begun one column early or late, reads a different value or none.
TEST_F(CatalogueTest, LineFieldsAreCutAndConverted) {
    Line l;
    l.j = "J1748-2446ab", l.b = "B0329+54", l.ra = "1.23456789012E+2", l.dec = "-5.4578750000E+1";
    l.p = "7.14519699726000000E-1", l.pdot = "2.0480000000E-15", l.epoch = "4.99995000E+04";
    l.bkg = "4.15E+01", l.dm = "2.67641000E+01", l.w50 = "6.6000E+01", l.s400 = "1.50E+03";
    l.s600 = "7.00E+02", l.s1400 = "2.03E+02";
    l.gap = '#';
    const std::size_t widths[] = {12, 8, 16, 16, 22, 16, 14, 8, 14, 10, 8, 8, 8};
    const std::string texts[] = {l.j,   l.b,  l.ra,  l.dec,  l.p,    l.pdot, l.epoch,
                                 l.bkg, l.dm, l.w50, l.s400, l.s600, l.s1400};
    for (std::size_t i = 0; i < std::size(widths); ++i) EXPECT_EQ(texts[i].size(), widths[i]);
    Line blankName = l;
    blankName.j = std::string(12, ' '), blankName.b = "  B12   ";
    PlsrList list(Write({l, blankName}));
    ASSERT_TRUE(list.Opened());
    EXPECT_EQ(list.IOCode(), 0);
    EXPECT_EQ(list.Records().LastIndex(), 1);
    EXPECT_EQ(list.Records().CurrentIndex(), -1);

    const PlsrRec* r = list.Records().Next();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->J00Name.str(), "J1748-2446ab");
    EXPECT_EQ(r->B50Name.str(), "B0329+54");
    EXPECT_EQ(r->RA, 123.456789012L * 24 / 360);  // degrees in the file, hours in the record
    EXPECT_EQ(r->Dec, -54.57875L);
    EXPECT_EQ(r->P, 0.714519699726L);
    EXPECT_EQ(r->PDot, 2.048e-15L);
    EXPECT_EQ(r->PEpoch, 2449999.5L);  // MJD + 2400000
    EXPECT_EQ(r->Bkg, 41.5f);
    EXPECT_EQ(r->DM, 26.7641f);
    EXPECT_EQ(r->W50, 66.0f);
    EXPECT_EQ(r->S400, 1500.0f);
    EXPECT_EQ(r->S600, 700.0f);
    EXPECT_EQ(r->S1400, 203.0f);
    EXPECT_FALSE(r->IsNone());

    // A name of twelve blanks is empty; leading blanks of a name are kept.
    const PlsrRec* second = list.Records().Next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->J00Name.str(), "");
    EXPECT_TRUE(second->IsNone());
    EXPECT_EQ(second->B50Name.str(), "  B12");
}

TEST_F(CatalogueTest, LineLengthsAndLineEnds) {
    Line l;
    l.s1400 = "     1.5";  // the last field fills the line's last column (453)
    const std::string exact = l.Text();
    ASSERT_EQ(exact.size(), 454u);
    // Beyond 510 characters nothing is read; CR LF line ends and a blank last line are fine.
    const std::string longLine = exact + std::string(56, ' ') + "garbage";
    PlsrList list(Write(exact + "\n" + longLine + "\r\n" + exact + "\r\n   \n"));
    ASSERT_TRUE(list.Opened());
    EXPECT_EQ(list.Records().LastIndex(), 2);
    EXPECT_EQ(list.Records().ItemAt(0)->S1400, 1.5f);
    EXPECT_EQ(list.Records().ItemAt(2)->S1400, 1.5f);
}

TEST_F(CatalogueTest, BadNumericFieldNamesTheTextAndItsLine) {
    struct Case {
        std::string what;
        Line line;
    };
    Line letters, empty, shortLine;
    letters.dm = "26.7x";
    empty.p = "";
    std::vector<Case> cases = {{"letters", letters}, {"empty", empty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write({Line{}, c.line});
        try {
            PlsrList list(path);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("line 2"), std::string::npos) << message;
            if (c.what == "letters") {
                EXPECT_NE(message.find("'26.7x"), std::string::npos) << message;
            }
        }
    }
    // A line that ends before its last fields: those fields are empty, so not numbers.
    EXPECT_THROW(PlsrList(Write(Line{}.Text().substr(0, 300))), ConversionError);
}

// A position off the sky would be drawn and searched for nowhere (and a declination of
// 666666667 degrees lay beyond the search's reach), and a flux beyond the range of a float has no
// value: such lines are damaged. The edges of the sky are positions.
TEST_F(CatalogueTest, PositionsOffTheSkyAndValuesBeyondAFloatAreDamage) {
    Line north, south, start, end;
    north.dec = "90", south.dec = "-90", start.ra = "0", end.ra = "360";
    PlsrList edges(Write({north, south, start, end}));
    EXPECT_EQ(edges.Records().LastIndex(), 3);

    Line farDec, lowDec, highRa, lowRa, hugeFlux;
    farDec.dec = "666666667", lowDec.dec = "-90.01", highRa.ra = "360.5", lowRa.ra = "-1";
    hugeFlux.s1400 = "4e38";
    const struct {
        Line line;
        std::string error;
    } cases[] = {
        {farDec, "'666666667' is out of range (line 2, column 63)"},
        {lowDec, "'-90.01' is out of range (line 2, column 63)"},
        {highRa, "'360.5' is out of range (line 2, column 21)"},
        {lowRa, "'-1' is out of range (line 2, column 21)"},
        {hugeFlux, "'4e38' is out of range (line 2, column 447)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            PlsrList list(Write({Line{}, c.line}));
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// Catalogues written on other desktops load every line; damaged ones stop with a conversion
// error that names the text (zero bytes shown as '?') and where it stands, the message the main
// window shows below "Unable to Read Pulsar Data File!".
TEST_F(CatalogueTest, LineEndsOfAnyDesktopAndDamagedFiles) {
    Line a, b, c;
    a.j = "J-A", b.j = "J-B", c.j = "J-C";
    a.ra = "10", b.ra = "20", c.ra = "30";
    Line highBytes = a;
    highBytes.j = "J\xB0\xE9\xFF", highBytes.b = "B\x80";
    Line zeroByte = b;
    zeroByte.dm = std::string("26.7\0", 5);
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> names;  // of the records loaded
        std::string error;               // the conversion error instead
    };
    const Case cases[] = {
        {"CR line ends", a.Text() + "\r" + b.Text() + "\r" + c.Text() + "\r", {"J-A", "J-B", "J-C"},
         ""},
        {"mixed line ends, none at the end", a.Text() + "\r\n" + b.Text() + "\n" + c.Text(),
         {"J-A", "J-B", "J-C"}, ""},
        {"only blank lines", "  \r\n\r\n\t\n", {}, ""},
        {"high bytes in the names", highBytes.Text() + "\r\n", {"J\xB0\xE9\xFF"}, ""},
        {"a zero byte in a number", a.Text() + "\r\n" + zeroByte.Text() + "\r\n", {},
         "'26.7?         ' is not a valid floating point value (line 2, column 351)"},
        {"a picture chosen by mistake", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), {},
         "'' is not a valid floating point value (line 1, column 21)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            PlsrList list(Write(k.file));
            EXPECT_TRUE(k.error.empty()) << "no conversion error";
            ASSERT_TRUE(list.Opened());
            std::vector<std::string> names;
            for (std::int32_t i = 0; i <= list.Records().LastIndex(); ++i) {
                names.push_back(list.Records().ItemAt(i)->J00Name.str());
            }
            EXPECT_EQ(names, k.names);
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), k.error);
        }
    }
}

TEST_F(CatalogueTest, MissingEmptyAndUnnamedFiles) {
    PlsrList noName("");
    EXPECT_FALSE(noName.Opened());
    EXPECT_EQ(noName.IOCode(), 2);
    EXPECT_EQ(noName.FindNearest(5, 0, 0), nullptr);

    PlsrList missing(dir.path().toStdString() + "/NOFILE.DAT");
    EXPECT_FALSE(missing.Opened());
    EXPECT_EQ(missing.IOCode(), 2);

    PlsrList noFolder(dir.path().toStdString() + "/nofolder/PULSARS.DAT");
    EXPECT_FALSE(noFolder.Opened());
    EXPECT_NE(noFolder.IOCode(), 0);

    PlsrList empty(Write(std::string()));
    EXPECT_TRUE(empty.Opened());
    EXPECT_TRUE(empty.Records().IsEmpty());
    EXPECT_EQ(empty.FindNearest(180, 0, 12), nullptr);
    EXPECT_EQ(empty.LastDistance(), 0);
}

// A small sky: names and positions (RA in degrees as in the file).
std::vector<Line> Sky(const std::vector<std::tuple<std::string, double, double>>& stars) {
    std::vector<Line> lines;
    for (const auto& [name, raDeg, decDeg] : stars) {
        Line l;
        l.j = name;
        l.ra = std::to_string(raDeg);
        l.dec = std::to_string(decDeg);
        lines.push_back(l);
    }
    return lines;
}

TEST_F(CatalogueTest, NearestPulsarWithinTheRadius) {
    PlsrList list(Write(Sky({
        {"EQ-A", 90.0, 0.0},      // 6 h
        {"EQ-B", 103.5, 0.0},     // 6.9 h: 13.5 degrees from 6 h at the equator
        {"TIE-1", 30.0, 10.0},    // 2 h, +10
        {"TIE-2", 30.0, 6.0},     // 2 h, +6: as far from +8 as TIE-1
        {"WRAP", 1.5, 0.0},       // 0.1 h
        {"POLE-A", 120.0, 80.0},  // 8 h, +80
        {"NEARPOLE", 210.0, 89.5},
        {"LATE", 359.25, -30.0},  // 23.95 h
        {"EARLY", 0.75, 40.0},    // 0.05 h
    })));
    ASSERT_TRUE(list.Opened());
    struct Case {
        std::string what;
        double radius, decDeg, raHours;
        std::string found;  // empty: none
        double distance;
    };
    const Case cases[] = {
        {"exactly on a pulsar", 5, 0, 6, "EQ-A", 0},
        {"0.9 h away at the equator is 13.5 degrees", 5, 0, 6.9 + 0.9, "", 0},
        {"0.9 h away seen with a wide radius", 20, 0, 7.8, "EQ-B", 13.5},
        {"equal distances: the earlier line", 5, 8, 2, "TIE-1", 2},
        {"across 0/24 h", 5, 0, 23.9, "WRAP", 3},
        {"across 24/0 h the other way", 5, 0, 0.3, "WRAP", 3},
        {"from 0.05 h back across 0 h to 23.95 h", 5, -30, 0.05, "LATE",
         AngularDistanceDeg(-30, 0.05, -30, 23.95)},
        {"from 23.95 h on across 0 h to 0.05 h", 5, 40, 23.95, "EARLY",
         AngularDistanceDeg(40, 23.95, 40, 0.05)},
        {"high declination: the true distance", 5, 80, 8.9, "POLE-A",
         AngularDistanceDeg(80, 8.9, 80, 8)},
        {"over the pole", 2, 89.5, 2, "NEARPOLE", 1},
        {"nothing within the radius", 2, -45, 12, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlsrRec* r = list.FindNearest(c.radius, c.decDeg, c.raHours);
        if (c.found.empty()) {
            EXPECT_EQ(r, nullptr);
            EXPECT_EQ(list.LastDistance(), 0);
        } else {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->J00Name.str(), c.found);
            EXPECT_NEAR(static_cast<double>(list.LastDistance()), c.distance, 1e-9);
        }
    }
    // 0.9 h at +80 degrees is about 2.34 degrees of sky, not 78.
    EXPECT_NEAR(AngularDistanceDeg(80, 8.9, 80, 8),
                2 * std::asin(std::cos(80 * M_PI / 180) * std::sin(13.5 / 2 * M_PI / 180)) * 180 / M_PI,
                1e-9);
    EXPECT_NEAR(AngularDistanceDeg(80, 8.9, 80, 8), 2.339, 1e-3);
}

TEST(SkyGeometry, RightAscensionReachCoversTheWholeCircle) {
    // Every point of a circle of the radius lies inside the band of right ascension.
    for (const double dec : {0.0, 45.0, -60.0, 80.0, 84.0, -86.0}) {
        for (const double radius : {2.0, 5.0}) {
            const double reach = RightAscensionReachHours(radius, dec);
            for (int k = 0; k < 360; ++k) {
                const double bearing = k * M_PI / 180;
                const double d = radius * M_PI / 180, dec0 = dec * M_PI / 180;
                const double dec1 = std::asin(std::sin(dec0) * std::cos(d) +
                                              std::cos(dec0) * std::sin(d) * std::cos(bearing));
                const double dRa = std::atan2(std::sin(bearing) * std::sin(d) * std::cos(dec0),
                                              std::cos(d) - std::sin(dec0) * std::sin(dec1));
                EXPECT_LE(std::fabs(dRa) * 12 / M_PI, reach + 1e-12) << dec << " " << radius;
            }
        }
    }
    EXPECT_GE(RightAscensionReachHours(5, 86), 12);
}

TEST(ShippedCatalogue, LoadsCompletelyWithCatalogueValues) {
    PlsrList list(LAB_DATA_DIR "/PULSARS.DAT");
    ASSERT_TRUE(list.Opened());
    EXPECT_GT(list.Records().LastIndex(), 1500);
    std::map<std::string, PlsrRec> byName;
    long double previousRa = -1;
    bool sorted = true;
    list.Records().Reset();
    while (const PlsrRec* r = list.Records().Next()) {
        byName[r->B50Name.str()] = *r;
        sorted = sorted && r->RA >= previousRa;
        previousRa = r->RA;
        EXPECT_TRUE(r->RA >= 0 && r->RA < 24 && r->Dec >= -90 && r->Dec <= 90) << r->J00Name.str();
        EXPECT_GT(r->P, 0) << r->J00Name.str();
        EXPECT_GT(r->DM, 0) << r->J00Name.str();
        EXPECT_GT(r->W50, 0) << r->J00Name.str();
        EXPECT_GT(r->Bkg, 0) << r->J00Name.str();
    }
    EXPECT_TRUE(sorted);
    struct Known {
        const char* b;
        const char* j;
        double p, pTolerance, dm;
    };
    const Known known[] = {
        {"B0329+54", "J0332+5434", 0.714520, 1e-6, 26.76},
        {"B0531+21", "J0534+2200", 0.0334, 1e-4, 56.77},
        {"B1937+21", "J1939+2134", 0.0015578, 1e-7, 71.02},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.b);
        ASSERT_EQ(byName.count(k.b), 1u);
        const PlsrRec& r = byName[k.b];
        EXPECT_EQ(r.J00Name.str(), k.j);
        EXPECT_NEAR(static_cast<double>(r.P), k.p, k.pTolerance);
        EXPECT_NEAR(r.DM, k.dm, 0.05);
        // The search from its own position finds it.
        const PlsrRec* found = list.FindNearest(2, r.Dec, r.RA);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->B50Name.str(), k.b);
    }
}

}  // namespace
}  // namespace lab
