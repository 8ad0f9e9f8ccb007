#include "catalogue/pulsar_data.h"

#include <gtest/gtest.h>

#include "catalogue/plsr_list.h"

namespace lab {
namespace {

PlsrList& ShippedCatalogue() {
    static PlsrList list(LAB_DATA_DIR "/PULSARS.DAT");
    return list;
}

TEST(PulsarDataTest, DeclinationKeepsItsSignWithoutWholeDegrees) {
    struct Case {
        long double dec;
        const char *deg, *min, *sec;
    };
    const Case cases[] = {
        {-0.5L, "-0", "30", "0.0"},
        {0.5L, "0", "30", "0.0"},
        {-10.25L, "-10", "15", "0.0"},
        {-0.999999L, "-1", "0", "0.0"},  // seconds round up to 60 and carry into the degrees
        {22.0144611111L, "22", "0", "52.1"},
    };
    for (const Case& c : cases) {
        PlsrRec rec;
        rec.Dec = c.dec;
        const PulsarFieldTexts t = PulsarTexts(rec);
        EXPECT_EQ(t.DecDeg, c.deg) << static_cast<double>(c.dec);
        EXPECT_EQ(t.DecMin, c.min) << static_cast<double>(c.dec);
        EXPECT_EQ(t.DecSec, c.sec) << static_cast<double>(c.dec);
    }
}

TEST(PulsarDataTest, FieldFormats) {
    PlsrRec rec;
    rec.J00Name = "J0534+2200";
    rec.B50Name = "B0531+21";
    rec.RA = 5.0L + 34.0L / 60 + 31.97L / 3600;
    rec.P = 0.0333924123L;
    rec.PDot = 4.20972e-13L;
    rec.PEpoch = 2440000.5L;
    rec.Bkg = 103.25f;
    rec.DM = 56.791f;
    rec.W50 = 3.0f;
    rec.S400 = 550, rec.S600 = 0, rec.S1400 = 14.06f;
    const PulsarFieldTexts t = PulsarTexts(rec);
    EXPECT_EQ(t.J00Name, "J0534+2200");
    EXPECT_EQ(t.B50Name, "B0531+21");
    EXPECT_EQ(t.RAHr, "5");
    EXPECT_EQ(t.RAMin, "34");
    EXPECT_EQ(t.RASec, "31.97");
    EXPECT_EQ(t.P, "0.033392412300");
    EXPECT_EQ(t.PDot, "4.2097E-13");
    EXPECT_EQ(t.PEpoch, "40000.5000");
    EXPECT_EQ(t.Bkg, "103.3");  // 103.25 is exact in a float: the half goes away from zero
    EXPECT_EQ(t.DM, "56.79");
    EXPECT_EQ(t.W50, "3.0");
    EXPECT_EQ(t.S400, "550.0");
    EXPECT_EQ(t.S600, "0.0");
    EXPECT_EQ(t.S1400, "14.1");
}

TEST(PulsarDataTest, PeriodAtADate) {
    PlsrRec rec;
    rec.P = 1.0L;
    rec.PDot = 1e-15L;
    rec.PEpoch = 2450000.0L;
    // 1000 days later the pulsar has slowed by 1000 * 86400 * 1e-15 s.
    EXPECT_EQ(PeriodText(rec, 2451000.0L), "1.000000086400");
    EXPECT_EQ(PeriodText(rec, 2449000.0L), "0.999999913600");
    EXPECT_EQ(PeriodText(rec, 2450000.0L), "1.000000000000");
    EXPECT_EQ(BrowserDateText(2451000.25L), "51000.25000000");
}

TEST(PulsarDataTest, DistanceFromDensity) {
    struct Case {
        float dm;
        long double density;
        const char* text;
    };
    const Case cases[] = {
        {56.791f, 0.03L, "1893"},
        {2.5f, 1.0L, "2"},  // halves go to the even neighbour
        {3.5f, 1.0L, "4"},
        {56.791f, 0.0L, "undefined"},
        {56.791f, -0.03L, "undefined"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceText(c.dm, c.density), c.text) << c.dm << " / " << static_cast<double>(c.density);
    }
    EXPECT_EQ(DensityText(kDefaultElectronDensity), "0.030");
}

TEST(PulsarDataTest, SearchByName) {
    PlsrList& list = ShippedCatalogue();
    ASSERT_TRUE(list.Opened());
    RecordList<PlsrRec>& records = list.Records();

    const std::int32_t crab = FindPulsarByName(records, "0531", PulsarNameType::B1950);
    ASSERT_GE(crab, 0);
    EXPECT_EQ(records.CurrentIndex(), crab);
    EXPECT_EQ(records.Current()->J00Name.str(), "J0534+2200");
    EXPECT_EQ(FindPulsarByName(records, "J0534", PulsarNameType::J2000), crab);

    // Nothing found: the cursor goes back to where it stood.
    records.ItemAt(5);
    EXPECT_EQ(FindPulsarByName(records, "", PulsarNameType::B1950), -1);
    EXPECT_EQ(records.CurrentIndex(), 5);
    EXPECT_EQ(FindPulsarByName(records, "j0534", PulsarNameType::J2000), -1);  // case matters
    EXPECT_EQ(FindPulsarByName(records, "J0534", PulsarNameType::B1950), -1);  // the other name
    EXPECT_EQ(records.CurrentIndex(), 5);

    // A whole name finds its own pulsar, not the first whose name contains it; a part of a name
    // still finds the first that contains it.
    const struct {
        const char* text;
        PulsarNameType type;
        const char* j00Name;
    } names[] = {
        {"B1913+16", PulsarNameType::B1950, "J1915+1606"},
        {"J1322-62", PulsarNameType::J2000, "J1322-62"},
        {"J1322-624", PulsarNameType::J2000, "J1322-6241"},
        {"J1915+1647", PulsarNameType::J2000, "J1915+1647"},
    };
    for (const auto& n : names) {
        ASSERT_GE(FindPulsarByName(records, n.text, n.type), 0) << n.text;
        EXPECT_EQ(records.Current()->J00Name.str(), n.j00Name) << n.text;
    }
}

// The name a caption, a recording or a hot-list entry gives a pulsar. A pulsar without a B1950
// name (most of the catalogue, and those whose B1950 name is too long for its field) goes by its
// J2000 name rather than by no name at all.
TEST(PulsarDataTest, IdentifiedNameByMode) {
    PlsrRec both, jOnly;
    both.J00Name = "J0332+5434", both.B50Name = "B0329+54";
    jOnly.J00Name = "J1915+1647";
    const PlsrRec none;
    struct Case {
        const PlsrRec* pulsar;
        int mode;
        const char* name;
    };
    const Case cases[] = {
        {&both, 0, ""},
        {&both, 1, "B0329+54"},
        {&both, 2, "J0332+5434"},
        {&jOnly, 0, ""},
        {&jOnly, 1, "J1915+1647"},
        {&jOnly, 2, "J1915+1647"},
        {&none, 1, ""},
        {&none, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentifiedName(*c.pulsar, static_cast<std::uint8_t>(c.mode)), c.name)
            << c.pulsar->J00Name.str() << " mode " << c.mode;
    }
}

TEST(PulsarDataTest, OpensOnThePulsarInTheBeam) {
    PlsrList& list = ShippedCatalogue();
    ASSERT_TRUE(list.Opened());
    RecordList<PlsrRec>& records = list.Records();

    // Pointing half a degree from the Crab.
    const PlsrRec* nearest = list.FindNearest(2, 22.0144611111L + 0.5L, 5.57554805L);
    ASSERT_NE(nearest, nullptr);
    const PlsrRec beam = *nearest;
    ASSERT_EQ(beam.J00Name.str(), "J0534+2200");
    const std::int32_t index = OpeningRecordIndex(records, &beam);
    ASSERT_GT(index, 0);
    EXPECT_EQ(records.Current()->J00Name.str(), "J0534+2200");

    EXPECT_EQ(OpeningRecordIndex(records, nullptr), 0);
    const PlsrRec none;
    EXPECT_EQ(OpeningRecordIndex(records, &none), 0);
    PlsrRec unknown;
    unknown.J00Name = "J9999+9999";
    EXPECT_EQ(OpeningRecordIndex(records, &unknown), 0);
    EXPECT_EQ(records.CurrentIndex(), 0);
}

}  // namespace
}  // namespace lab
