#include "catalogue/hot_list.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/plsr_list.h"
#include "catalogue/pulsar_data.h"
#include "foundation/text_fields.h"

namespace lab {
namespace {

ObjctDat Entry(const char* id, long double ra, long double dec, const char* comment) {
    ObjctDat entry;
    entry.ObjectId = id;
    entry.RA = ra;
    entry.Dec = dec;
    entry.Comment = comment;
    return entry;
}

long double Hms(long double h, long double m, long double s) {
    return h + m / 60 + s / 3600;
}

TEST(HotListLine, IsWrittenInTheListFormat) {
    struct Case {
        ObjctDat entry;
        const char* line;
    };
    const Case cases[] = {
        {Entry("B0329+54", Hms(3, 32, 59.37L), Hms(54, 34, 43.6L), "Bright"),
         "'B0329+54'   3 32 59.37   54 34 43.6 'Bright'"},
        // The minus sign stays on the degrees also between -1 and 0.
        {Entry("", Hms(0, 0, 5), -0.5L, ""), "''   0 00 05.00   -0 30 00.0 ''"},
        {Entry("South", Hms(23, 5, 0), -Hms(89, 59, 1.2L), "Far south"),
         "'South'  23 05 00.00  -89 59 01.2 'Far south'"},
        // Seconds that would read 60 carry into the minutes and on into hours or degrees.
        {Entry("Carry", Hms(12, 59, 59.996L), -Hms(10, 59, 59.96L), ""),
         "'Carry'  13 00 00.00  -11 00 00.0 ''"},
        // Name and comment are cut to their capacities.
        {Entry("ABCDEFGHIJKLMN", 1, 1, "0123456789012345678901234567890123456789XYZ"),
         "'ABCDEFGHIJKL'   1 00 00.00    1 00 00.0 '0123456789012345678901234567890123456789'"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.entry.ToLine(), c.line);
}

TEST(HotListLine, ReadsBackWhatWasWritten) {
    const ObjctDat entries[] = {
        Entry("B0329+54", Hms(3, 32, 59.3712L), Hms(54, 34, 43.57L), "Brightest northern"),
        Entry("", Hms(0, 0, 0.004L), -0.5L, ""),
        Entry("near -0", Hms(23, 59, 59.994L), -Hms(0, 0, 0.04L), "just south"),
        Entry("Pole", Hms(18, 0, 0), -90, "with  two  blanks"),
        Entry("Carry", Hms(12, 59, 59.996L), Hms(10, 59, 59.96L), ""),
    };
    for (const ObjctDat& written : entries) {
        ObjctDat read;
        read.FromLine(written.ToLine());
        const std::string line = written.ToLine();
        EXPECT_EQ(read.ObjectId.str(), written.ObjectId.str()) << line;
        EXPECT_EQ(read.Comment.str(), written.Comment.str()) << line;
        EXPECT_NEAR(static_cast<double>(read.RA * 3600), static_cast<double>(written.RA * 3600),
                    0.005)
            << line;
        EXPECT_NEAR(static_cast<double>(read.Dec * 3600), static_cast<double>(written.Dec * 3600),
                    0.05)
            << line;
        EXPECT_EQ(std::signbit(read.Dec), std::signbit(written.Dec)) << line;
    }
}

// Whatever reached an entry or a line in memory, the list file gets one line per entry, and the
// entry reads back from it.
TEST(HotListLine, ControlCharactersNeverAddALine) {
    const ObjctDat entry =
        Entry("B0329\r\n+54", Hms(3, 32, 59.37L), Hms(54, 34, 43.6L), "Bright\tand\x1b easy\x85");
    EXPECT_EQ(entry.ToLine(), "'B0329 +54'   3 32 59.37   54 34 43.6 'Bright and easy '");

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/HOTPLSRS.LST";
    const std::vector<std::string> lines = {"'A\rB'   1 00 00.00    1 00 00.0 'x\ny'",
                                            "'C'\t2 00 00.00    2 00 00.0 '\x7F'"};
    ASSERT_EQ(WriteHotListLines(path, lines), 0);
    const std::vector<std::string> read = ReadHotListLines(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], "'A B'   1 00 00.00    1 00 00.0 'x y'");
    EXPECT_EQ(read[1], "'C' 2 00 00.00    2 00 00.0 ''");
    ObjctDat second;
    second.FromLine(read[1]);
    EXPECT_EQ(second.ObjectId, "C");
    EXPECT_EQ(second.RA, 2);
}

// Names and comments in any script are kept whole; a hot list of an older installation, in
// Latin-1, reads with its accented letters.
TEST(HotListLine, KeepsLettersOfAnyScript) {
    struct Case {
        const char* what;
        std::string fileLine;  // as the list file holds it
        std::string id, comment;
    };
    const Case cases[] = {
        {"UTF-8", "'\u674E\u96F7'   1 00 00.00    1 00 00.0 'Zo\u00EB \u0141ukasz'", "\u674E\u96F7",
         "Zo\u00EB \u0141ukasz"},
        {"Cyrillic kha and Greek",
         "'B0329'   1 00 00.00    1 00 00.0 '\u041C\u0438\u0445\u0430\u0438\u043B "
         "\u0395\u03BB\u03AD\u03BD\u03B7'",
         "B0329", "\u041C\u0438\u0445\u0430\u0438\u043B \u0395\u03BB\u03AD\u03BD\u03B7"},
        {"Latin-1 of an older installation",
         "'Caf\xE9'   1 00 00.00    1 00 00.0 'tr\xE8s \xE9t\xE9'", "Caf\u00E9",
         "tr\u00E8s \u00E9t\u00E9"},
    };
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/HOTPLSRS.LST";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(path, std::ios::binary) << c.fileLine << "\r\n"; }
        const std::vector<std::string> lines = ReadHotListLines(path);
        ASSERT_EQ(lines.size(), 1u);
        ObjctDat read;
        read.FromLine(lines[0]);
        EXPECT_EQ(read.ObjectId.str(), c.id);
        EXPECT_EQ(read.Comment.str(), c.comment);
        // Written again, the entry reads back the same.
        ASSERT_EQ(WriteHotListLines(path, {read.ToLine()}), 0);
        ObjctDat again;
        again.FromLine(ReadHotListLines(path).at(0));
        EXPECT_EQ(again.ObjectId.str(), c.id);
        EXPECT_EQ(again.Comment.str(), c.comment);
    }
    // A comment cut at its 40 bytes loses a letter that would end behind them, whole.
    const ObjctDat cut = Entry("X", 1, 1, (std::string(39, 'c') + "\u00E9").c_str());
    EXPECT_EQ(cut.Comment.str(), std::string(39, 'c'));
}

TEST(HotListLine, ReadsAnyQuoteAndRefusesMissingCoordinates) {
    ObjctDat read;
    read.FromLine("\"It's\" 5 30 0 -0 15 0 |a 'quoted' note|");
    EXPECT_EQ(read.ObjectId.str(), "It's");
    EXPECT_EQ(read.RA, 5.5L);
    EXPECT_EQ(read.Dec, -0.25L);
    EXPECT_EQ(read.Comment.str(), "a 'quoted' note");

    for (const char* line : {"", "'Name'  1 2", "'Name' 1 2 x 3 4 5 ''"}) {
        ObjctDat entry;
        EXPECT_THROW(entry.FromLine(line), ConversionError) << line;
    }
}

TEST(HotListLine, OrderIgnoresCaseAndPutsEmptyLinesFirst) {
    std::vector<std::string> lines = {"'b2'", "", "'B1'", "'a'", "", "'A'"};
    SortHotLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", "'a'", "'A'", "'B1'", "'b2'"}));
    EXPECT_EQ(HotLineInsertPos(lines, "'a'"), 4u);  // behind its equals
    EXPECT_EQ(HotLineInsertPos(lines, ""), 2u);
    EXPECT_EQ(HotLineInsertPos(lines, "'Z'"), 6u);
}

// Every entry of the shipped list is a catalogue pulsar at its catalogue position, and its name
// typed into the browser's search (as B1950 or J2000 name, by its first letter) finds that
// pulsar.
TEST(ShippedHotList, NamesCataloguePulsarsAtTheirPositions) {
    const std::vector<std::string> lines = ReadHotListLines(LAB_DATA_DIR "/HOTPLSRS.LST");
    ASSERT_GE(lines.size(), 10u);
    PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
    ASSERT_TRUE(catalogue.Opened());
    for (const std::string& line : lines) {
        ObjctDat entry;
        ASSERT_NO_THROW(entry.FromLine(line)) << line;
        EXPECT_EQ(entry.ToLine(), line);
        EXPECT_FALSE(entry.Comment.empty()) << line;
        const PlsrRec* nearest = catalogue.FindNearest(0.01L, entry.Dec, entry.RA);
        ASSERT_NE(nearest, nullptr) << line;
        const bool j2000 = entry.ObjectId.view().substr(0, 1) == "J";
        EXPECT_EQ(j2000 ? nearest->J00Name.view() : nearest->B50Name.view(), entry.ObjectId.view())
            << line;
        const PlsrRec own = *nearest;
        const std::int32_t found =
            FindPulsarByName(catalogue.Records(), entry.ObjectId.view(),
                             j2000 ? PulsarNameType::J2000 : PulsarNameType::B1950);
        ASSERT_GE(found, 0) << line;
        EXPECT_EQ(catalogue.Records().Current()->J00Name, own.J00Name) << line;
    }
}

}  // namespace
}  // namespace lab
