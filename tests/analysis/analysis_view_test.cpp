// The analysis window's time axis, trace columns, intensity rows and the names it proposes.

#include <gtest/gtest.h>

#include <set>

#include "analysis/analysis_files.h"
#include "analysis/analysis_view.h"

namespace lab {
namespace {

// Seconds between samples in every test here.
constexpr long double kInterval = 0.01L;  // s between samples
// Row of the zero line; a sample of value v at gain 1 is drawn v rows above it.
constexpr int kBaseline = 119;

// A recording of `count` samples whose value is given by `value`.
SampleSource Recording(std::int32_t count, std::function<double(std::int32_t)> value) {
    // Indexes outside 0..count−1 yield no value, so the view can tell when it is before the first
    // sample or after the last.
    return [count, value](std::int32_t index) -> std::optional<double> {
        if (index < 0 || index >= count) return std::nullopt;
        return value(index);
    };
}

AnalysisView ResetAt(long double interval) {
    AnalysisView view;
    ResetView(view, interval);
    return view;
}

TEST(AnalysisViewTest, ZoomHalvesAndDoublesTheSpanAboutItsCentre) {
    AnalysisView view = ResetAt(kInterval);
    // The reset span is 0 to 4 s with its centre at 2 s. Zooming in gives 1 to 3 s, and zooming
    // out restores 0 to 4 s.
    EXPECT_EQ(ZoomIn(view, kInterval), ScaleStep::Changed);
    EXPECT_NEAR(view.XStart, 100 * kInterval, 1e-15L);
    EXPECT_NEAR(view.XEnd, 300 * kInterval, 1e-15L);
    EXPECT_EQ(view.Zoom, 2);
    EXPECT_EQ(ZoomOut(view, kInterval), ScaleStep::Changed);
    EXPECT_NEAR(view.XStart, 0, 1e-15L);
    EXPECT_NEAR(view.XEnd, 400 * kInterval, 1e-15L);
    EXPECT_EQ(view.Zoom, 1);
}

TEST(AnalysisViewTest, ZoomStopsAtEightAndAnEighth) {
    struct Case {
        ScaleStep (*zoom)(AnalysisView&, long double);
        std::vector<ScaleStep> steps;
        long double finalZoom;
    };
    const Case cases[] = {
        {ZoomIn,
         {ScaleStep::Changed, ScaleStep::Changed, ScaleStep::ReachedLimit, ScaleStep::Unchanged},
         8},
        {ZoomOut,
         {ScaleStep::Changed, ScaleStep::Changed, ScaleStep::ReachedLimit, ScaleStep::Unchanged},
         0.125L},
    };
    for (const Case& c : cases) {
        AnalysisView view = ResetAt(kInterval);
        // Two steps report Changed, the step onto 8 or 0.125 reports ReachedLimit, and any step
        // past it reports Unchanged.
        for (const ScaleStep expected : c.steps) EXPECT_EQ(c.zoom(view, kInterval), expected);
        EXPECT_EQ(view.Zoom, c.finalZoom);
        // The span stays 400 columns wide at every zoom.
        EXPECT_NEAR(view.XEnd - view.XStart, 400 * kInterval / view.Zoom, 1e-12L);
    }
}

TEST(AnalysisViewTest, DisplayGainStepsThroughThePowersOfTwo) {
    long double gain = 1;
    std::vector<long double> seen;
    while (GainUp(gain)) seen.push_back(gain);
    EXPECT_EQ(seen, (std::vector<long double>{2, 4, 8}));
    seen.clear();
    while (GainDown(gain)) seen.push_back(gain);
    EXPECT_EQ(seen, (std::vector<long double>{4, 2, 1, 0.5L, 0.25L, 0.125L}));
}

TEST(AnalysisViewTest, EightPixelsPerSampleShowFiftySamples) {
    AnalysisView view = ResetAt(kInterval);
    while (ZoomIn(view, kInterval) != ScaleStep::ReachedLimit) {
    }
    // The view now starts at sample 175 (100 + 50 + 25 samples in from the reset view).
    const auto trace = TracePoints(view, kInterval, kBaseline, 1,
                                   Recording(1000, [](std::int32_t i) { return i % 100; }));
    ASSERT_EQ(trace.size(), 51u);  // 50 sample intervals across the box
    for (std::size_t k = 0; k < trace.size(); ++k) {
        EXPECT_EQ(trace[k].column, static_cast<int>(8 * k));
        EXPECT_EQ(trace[k].row, kBaseline - static_cast<int>((175 + k) % 100)) << k;
    }
}

TEST(AnalysisViewTest, AnEighthPixelPerSampleShowsTheMeanOfEight) {
    AnalysisView view = ResetAt(kInterval);
    while (ZoomOut(view, kInterval) != ScaleStep::ReachedLimit) {
    }
    // At zoom 0.125 each column averages 8 samples.
    view.XStart = 0;  // sample 0 at column 0
    // Eight samples 0, 2, ..., 14 repeat: every full group of eight has the mean 7.
    const auto trace = TracePoints(view, kInterval, kBaseline, 1,
                                   Recording(4000, [](std::int32_t i) { return 2 * (i % 8); }));
    ASSERT_EQ(trace.size(), 401u);
    // Column 0 shows samples -7..0: the seven missing ones count as 0, the divisor stays 8.
    EXPECT_EQ(trace[0], (TracePoint{0, kBaseline}));
    // Each full group of eight samples is 0 + 2 + … + 14 = 56, and 56 / 8 = 7.
    for (std::size_t c = 1; c < trace.size(); ++c) {
        ASSERT_EQ(trace[c], (TracePoint{static_cast<int>(c), kBaseline - 7})) << c;
    }
}

TEST(AnalysisViewTest, PanningBeforeTheFirstSampleLeavesTheTraceOnTheBaseline) {
    AnalysisView view = ResetAt(kInterval);
    // One default step of 10 samples moves the span to −0.1 to 3.9 s, so columns 0 to 9 lie before
    // sample 0.
    StartPan(view, -1, kInterval);
    PanOnce(view);
    EXPECT_NEAR(view.XStart, -10 * kInterval, 1e-15L);
    EXPECT_NEAR(view.XEnd, 390 * kInterval, 1e-15L);
    const auto trace = TracePoints(view, kInterval, kBaseline, 1,
                                   Recording(1000, [](std::int32_t) { return 50; }));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(trace[static_cast<std::size_t>(c)].row, kBaseline) << c;
    for (int c = 10; c <= 400; ++c)
        EXPECT_EQ(trace[static_cast<std::size_t>(c)].row, kBaseline - 50);
    // The step is samples, not pixels: it is the same at every zoom.
    ZoomIn(view, kInterval);
    view.PanRate = PanRateForSpin(3);
    const long double before = view.XStart;
    StartPan(view, +1, kInterval);
    PanOnce(view);
    // At 2 pixels per sample, a rate-3 step still moves 100 samples, or 1.0 s.
    EXPECT_NEAR(view.XStart - before, 100 * kInterval, 1e-15L);
}

TEST(AnalysisViewTest, RowsAndIntensitiesFollowBothGains) {
    struct Case {
        long double value, gain;
        int row;
    };
    const Case cases[] = {
        {50, 1, kBaseline - 50},      // on the 50-pixel tick
        {100, 1, kBaseline - 100},    // on the 100-pixel tick
        {50, 8, kBaseline - 400},     // far above the box: clipped away
        {50, 0.125L, kBaseline - 6},  // 6.25 rounds to 6
        {2.5, 1, kBaseline - 2},      // halves round to the even neighbour
        {3.5, 1, kBaseline - 4},
    };
    for (const Case& c : cases) {
        // SampleRow rounds value × gain to the nearest row, with halves going to the even
        // neighbour: 2.5 → 2 and 3.5 → 4.
        EXPECT_EQ(SampleRow(kBaseline, c.value, c.gain), c.row) << c.value << " x " << c.gain;
    }
    // Intensity is pixels / (100 × gain): 50 / 100 = 0.5, and 50 / 800 = 0.0625. IntensityRow
    // inverts this.
    EXPECT_EQ(RowIntensity(kBaseline, kBaseline - 50, 1), 0.5L);
    EXPECT_EQ(RowIntensity(kBaseline, kBaseline - 50, 2 * 4), 0.0625L);
    EXPECT_EQ(IntensityRow(kBaseline, 0.0625L, 8), kBaseline - 50);
    // A zero gain is replaced by 1; any other gain is kept.
    EXPECT_EQ(UsableGain(0), 1);
    EXPECT_EQ(UsableGain(2.5L), 2.5L);
}

TEST(AnalysisViewTest, ColumnsAndTimesConvertBothWays) {
    AnalysisView view = ResetAt(kInterval);
    ZoomIn(view, kInterval);  // 2 pixels per sample from 1.0 s on
    // The view starts at 1.0 s, so column 100 is 1.0 + (100 / 2) × 0.01 = 1.5 s.
    EXPECT_NEAR(ColumnTime(view, kInterval, 100), 1.5L, 1e-15L);
    EXPECT_EQ(TimeColumn(view, kInterval, 1.5L), 100);
    // 0.5049 / 0.01 × 2 = 100.98, which rounds to column 101.
    EXPECT_EQ(TimeColumn(view, kInterval, 1.5049L), 101);    // onto the nearest column
    // A huge time is clamped to 1000000 rather than overflowing the int.
    EXPECT_EQ(TimeColumn(view, kInterval, 1e30L), 1000000);  // far off, still an integer
}

TEST(SaveNameTest, ProposesTheFirstFreeNumberedName) {
    struct Case {
        std::set<std::string> present;
        std::string current, studentId, proposal;
    };
    std::set<std::string> all999 = {"DEMO.PLR"};
    for (int n = 1; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "DEMO%03d.PLR", n);
        all999.insert(name);
    }
    const Case cases[] = {
        {{}, "DEMO.PLR", "DEMO", "DEMO.PLR"},
        {{"DEMO.PLR", "DEMO001.PLR"}, "DEMO.PLR", "DEMO", "DEMO002.PLR"},
        {{"JPublic.PLR"}, "JPublic.PLR", "JPublic", "JPubl001.PLR"},  // cut to five characters
        {{"JPublic.PLR", "JPubl001.PLR"}, "JPublic.PLR", "JPublic", "JPubl002.PLR"},
        {all999, "DEMO.PLR", "DEMO", "DEMO1000.PLR"},  // past three digits
    };
    for (const Case& c : cases) {
        const auto exists = [&c](const std::string& name) { return c.present.count(name) > 0; };
        EXPECT_EQ(ProposeSaveName(c.current, c.studentId, exists), c.proposal) << c.proposal;
    }
}

TEST(SaveNameTest, ExtensionAndPathParts) {
    struct Case {
        const char* path;
        bool plr;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/data/DEMO001.PLR", true, "/data/", "DEMO001.PLR"},
        {"/data/demo.plr", true, "/data/", "demo.plr"},
        {"/data/DEMO.TXT", false, "/data/", "DEMO.TXT"},
        {"/data.PLR/DEMO", false, "/data.PLR/", "DEMO"},
        {"DEMO.PLR.bak", false, "", "DEMO.PLR.bak"},
    };
    for (const Case& c : cases) {
        // The extension test ignores case and looks only at the last dot of the name, so a folder
        // named .PLR or a .bak suffix does not count. The folder part keeps its trailing slash and
        // is empty when the path has no slash.
        EXPECT_EQ(HasPlrExtension(c.path), c.plr) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace lab
