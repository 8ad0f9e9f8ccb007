#include "telescope/aitoff_projection.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdlib>

#include "catalogue/plsr_list.h"
#include "foundation/angles.h"

namespace lab {
namespace {

// A console-sized map (3 : 2 on a 320 x 240 panel) centred for the given sidereal time.
struct SkyMap {
    explicit SkyMap(long double lstHours) : panel(320, 240, QImage::Format_RGB32), map(&panel) {
        panel.fill(Qt::black);
        map.SetupMap(3, 2, panel.size(), lstHours);
    }
    QImage panel;
    AitoffProjection map;
};

// The pixels of `image` inside `area` that differ from those of `before`, as a list of points.
std::vector<QPoint> ChangedPixels(const QImage& before, const QImage& after) {
    std::vector<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) changed.emplace_back(x, y);
        }
    }
    return changed;
}

bool InsideAnyLabel(const AitoffProjection& map, QPoint p) {
    std::vector<MapLabel> labels = map.EdgeLabels();
    const std::vector<MapLabel> hours = map.HourLabels();
    labels.insert(labels.end(), hours.begin(), hours.end());
    for (const MapLabel& label : labels) {
        if (QRect(label.topLeft, QSize(20, 14)).contains(p)) return true;
    }
    return false;
}

TEST(AitoffProjection, LaysOutTheConsoleMap) {
    SkyMap sky(0);
    EXPECT_EQ(sky.map.MapBox(), QRect(QPoint(20, 20), QPoint(300, 207)));
    EXPECT_EQ(sky.map.MapCentre(), QPoint(160, 113));
    EXPECT_EQ(sky.map.Picture().size(), QSize(320, 240));

    // The map is centred on the four-hour meridian nearest the sidereal time; halves go to the
    // even multiple, and 24 hours is 0.
    const std::pair<long double, int> centres[] = {
        {0, 0},      {1.99L, 0},  {2, 0},      {2.01L, 4}, {6, 8},     {10, 8},
        {13.9L, 12}, {14.1L, 16}, {21.9L, 20}, {22, 0},    {22.5L, 0}, {23.99L, 0},
    };
    for (const auto& [lst, centre] : centres) {
        sky.map.SetupMap(3, 2, sky.panel.size(), lst);
        EXPECT_EQ(sky.map.CentreHour(), centre) << "LST " << static_cast<double>(lst);
    }
}

TEST(AitoffProjection, PlacesPolesAndTheOppositeMeridianOnTheEllipse) {
    SkyMap sky(13);  // centred on 12 h
    ASSERT_EQ(sky.map.CentreHour(), 12);
    const QRect box = sky.map.MapBox();
    const QPoint centre = sky.map.MapCentre();

    EXPECT_EQ(sky.map.ProjectPoint(0, 0), centre);
    EXPECT_EQ(sky.map.ProjectPoint(0, Pi), QPoint(box.right(), centre.y()));
    EXPECT_EQ(sky.map.ProjectPoint(0, -Pi), QPoint(box.left(), centre.y()));

    // Twelve hours either side of the centre is one meridian: it is drawn at the right end.
    EXPECT_EQ(sky.map.SkyPixel(0, 0), QPoint(box.right(), centre.y()));
    EXPECT_EQ(sky.map.SkyPixel(0, 24), QPoint(box.right(), centre.y()));
    EXPECT_EQ(sky.map.SkyPixel(0, 12), centre);

    // The 187-pixel ellipse has no middle row; each pole lies within a pixel of its rim.
    for (const long double ra : {0.0L, 5.5L, 12.0L, 23.0L}) {
        const QPoint north = sky.map.SkyPixel(90, ra);
        const QPoint south = sky.map.SkyPixel(-90, ra);
        EXPECT_EQ(north.x(), centre.x());
        EXPECT_EQ(south.x(), centre.x());
        EXPECT_LE(std::abs(north.y() - box.top()), 1) << north.y();
        EXPECT_LE(std::abs(south.y() - box.bottom()), 1) << south.y();
    }
}

TEST(AitoffProjection, RightAscensionIncreasesToTheRightAndTheHemispheresMirror) {
    SkyMap sky(5);  // centred on 4 h: the map runs from 16 h through 4 h to 16 h
    for (const long double dec : {-75.0L, -30.0L, 0.0L, 45.0L, 80.0L}) {
        int lastColumn = -1;
        for (long double ra = 16.25L; ra < 16 + 24; ra += 0.5L) {
            const QPoint p = sky.map.SkyPixel(dec, NormalizeHours(ra));
            EXPECT_GE(p.x(), lastColumn)
                << "dec " << static_cast<double>(dec) << " ra " << static_cast<double>(ra);
            lastColumn = p.x();
            const QPoint mirrored = sky.map.SkyPixel(-dec, NormalizeHours(ra));
            EXPECT_EQ(mirrored.x(), p.x());
            EXPECT_EQ(mirrored.y() - 113, 113 - p.y());
        }
    }
    // On the equator the columns strictly increase, east of the centre to the right.
    EXPECT_LT(sky.map.SkyPixel(0, 3).x(), sky.map.SkyPixel(0, 4).x());
    EXPECT_LT(sky.map.SkyPixel(0, 4).x(), sky.map.SkyPixel(0, 5).x());
}

TEST(AitoffProjection, WritesTheHoursOfTheMeridiansAlongTheEquator) {
    struct Case {
        long double lst;
        QStringList hours;
    };
    const Case cases[] = {
        {22.5L, {"12", "16", "20", "00", "04", "08", "12"}},
        {9.9L, {"20", "00", "04", "08", "12", "16", "20"}},
        {17, {"04", "08", "12", "16", "20", "00", "04"}},
    };
    for (const Case& c : cases) {
        SkyMap sky(c.lst);
        const std::vector<MapLabel> labels = sky.map.HourLabels();
        QStringList texts;
        for (const MapLabel& label : labels) texts << label.text;
        EXPECT_EQ(texts, c.hours) << "LST " << static_cast<double>(c.lst);

        // Left to right at fixed columns, just below the equator; each one is written.
        const int columns[] = {16, 56, 103, 154, 205, 252, 292};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].topLeft, QPoint(columns[i], 115));
            int silver = 0;
            for (int y = 115; y < 127; ++y) {
                for (int x = columns[i]; x < columns[i] + 12; ++x) {
                    silver += sky.map.Picture().pixel(x, y) == MapSilver;
                }
            }
            EXPECT_GT(silver, 8) << labels[i].text.toStdString();
        }
    }
}

TEST(AitoffProjection, DrawsTheGridInSilverOnNavy) {
    SkyMap sky(0);
    const QImage& picture = sky.map.Picture();
    EXPECT_EQ(picture.pixel(0, 0), MapNavy);
    EXPECT_EQ(picture.pixel(319, 239), MapNavy);
    for (int x = 20; x <= 300; ++x) EXPECT_EQ(picture.pixel(x, 113), MapSilver) << x;
    for (int y = 20; y < 115; ++y) EXPECT_EQ(picture.pixel(160, y), MapSilver) << y;

    // The parallels and the meridians run through their projected points (a steep line may
    // pass a corner of a point's pixel rather than the pixel itself).
    const auto expectGridAt = [&](int latDeg, int lonDeg) {
        const QPoint p = sky.map.ProjectPoint(DegToRad(latDeg), DegToRad(lonDeg));
        if (InsideAnyLabel(sky.map, p)) return;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) near |= picture.pixel(p + QPoint(dx, dy)) == MapSilver;
        }
        EXPECT_TRUE(near) << latDeg << " " << lonDeg;
    };
    for (const int lat : {-60, -30, 30, 60}) {
        for (int lon = -180; lon <= 180; lon += 10) expectGridAt(lat, lon);
    }
    for (const int lon : {-120, -60, 60, 120}) {
        for (int lat = -80; lat <= 80; lat += 10) expectGridAt(lat, lon);
    }
    // Nothing but navy and silver: the text is drawn without smoothing.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            ASSERT_TRUE(c == MapNavy || c == MapSilver) << x << "," << y;
        }
    }
}

TEST(AitoffProjection, InvertsTheMarkerSquareInPlace) {
    SkyMap sky(0);
    sky.map.ShowMapBackground();
    const QImage background = sky.panel.copy();
    EXPECT_EQ(background, sky.map.Picture());

    // A 6 x 6 square whose right and bottom edges are exclusive, each pixel complemented.
    sky.map.MoveTelescopeMarker(20, 1);
    const QPoint at = sky.map.SkyPixel(20, 1);
    const QRect square(at - QPoint(3, 3), at + QPoint(2, 2));
    EXPECT_EQ(sky.map.MarkerSquare(), square);
    EXPECT_TRUE(sky.map.MarkerShown());
    const std::vector<QPoint> changed = ChangedPixels(background, sky.panel);
    EXPECT_EQ(changed.size(), 36u);
    for (const QPoint& p : changed) {
        EXPECT_TRUE(square.contains(p));
        EXPECT_EQ(sky.panel.pixel(p) & 0xFFFFFFu, ~background.pixel(p) & 0xFFFFFFu);
    }
    const QImage marked = sky.panel.copy();

    // The same square again is left alone, not inverted back.
    sky.map.MoveTelescopeMarker(20, 1);
    EXPECT_EQ(sky.panel, marked);

    // Elsewhere: the old square is restored exactly and only the new one is inverted.
    sky.map.MoveTelescopeMarker(-45, 7);
    const QPoint next = sky.map.SkyPixel(-45, 7);
    const std::vector<QPoint> moved = ChangedPixels(background, sky.panel);
    EXPECT_EQ(moved.size(), 36u);
    for (const QPoint& p : moved) {
        EXPECT_TRUE(QRect(next - QPoint(3, 3), QSize(6, 6)).contains(p));
    }

    // A repaint of the map removes the marker; the next one is drawn fresh, with no stale
    // square inverted back onto the clean map.
    sky.map.ShowMapBackground();
    EXPECT_FALSE(sky.map.MarkerShown());
    EXPECT_EQ(sky.panel, background);
    sky.map.MoveTelescopeMarker(20, 1);
    EXPECT_EQ(sky.panel, marked);
}

TEST(AitoffProjection, PlotsPulsarsInCyanIntoThePictureOnly) {
    SkyMap sky(0);
    sky.map.ShowMapBackground();
    const QImage shown = sky.panel.copy();
    sky.map.PlotMapPoint(41.5L, 2.75L);
    const QPoint at = sky.map.SkyPixel(41.5L, 2.75L);
    EXPECT_EQ(sky.map.Picture().pixel(at), MapCyan);
    EXPECT_EQ(sky.panel, shown);  // seen only after the next repaint
    sky.map.ShowMapBackground();
    EXPECT_EQ(sky.panel.pixel(at), MapCyan);

    // Every catalogue pulsar gets its dot; only an hour label's text may lie over one.
    PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
    ASSERT_TRUE(catalogue.Opened());
    sky.map.PlotPulsarPositions(catalogue);
    auto& records = catalogue.Records();
    records.Reset();
    int plotted = 0;
    while (const PlsrRec* pulsar = records.Next()) {
        const QPoint p = sky.map.SkyPixel(pulsar->Dec, pulsar->RA);
        const QRgb c = sky.map.Picture().pixel(p);
        EXPECT_TRUE(c == MapCyan || (c == MapSilver && InsideAnyLabel(sky.map, p)))
            << pulsar->J00Name.str();
        ++plotted;
    }
    EXPECT_GT(plotted, 100);

    // The grid redrawn is a clean map again.
    sky.map.DrawMapGrid();
    EXPECT_EQ(sky.map.Picture(), SkyMap(0).map.Picture());
}

TEST(AitoffProjection, WritesTheStatusLineAtTheFootOfThePanel) {
    SkyMap sky(0);
    sky.map.ShowMapBackground();
    const QImage background = sky.panel.copy();
    sky.map.SetMapStatus("Slewing to Target Declination");
    sky.map.ShowMapStatus();
    const std::vector<QPoint> written = ChangedPixels(background, sky.panel);
    ASSERT_FALSE(written.empty());
    for (const QPoint& p : written) {
        EXPECT_TRUE(QRect(QPoint(5, 225), QPoint(319, 239)).contains(p)) << p.x() << "," << p.y();
        EXPECT_EQ(sky.panel.pixel(p), MapSilver);
    }
    // An empty status clears the strip again.
    sky.map.SetMapStatus("");
    sky.map.ShowMapStatus();
    EXPECT_EQ(sky.panel, background);
}

}  // namespace
}  // namespace lab
