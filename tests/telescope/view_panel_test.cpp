#include "telescope/view_panel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "catalogue/plsr_list.h"

namespace lab {
namespace {

constexpr QRgb PictureColour = qRgb(40, 90, 20);

// A telescope picture in bitmap format under the options' unusual file name.
QString WriteViewPicture(const QTemporaryDir& folder) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(PictureColour);
    const QString path = folder.filePath(QStringLiteral("RERAVEVE.ZUR"));
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

// True when the panel shows the map picture with exactly the marker square inverted on it.
bool ShowsMarkerAt(const ViewPanel& panel, long double decDeg, long double raHours) {
    const AitoffProjection& map = *panel.Map();
    const QPoint at = map.SkyPixel(decDeg, raHours);
    const QRect square(at - QPoint(3, 3), QSize(6, 6));
    const QImage& shown = panel.PanelImage();
    for (int y = 0; y < 220; ++y) {  // above the status line
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb drawn = map.Picture().pixel(x, y);
            const QRgb expected = square.contains(x, y) ? (drawn ^ 0xFFFFFFu) : drawn;
            if (shown.pixel(x, y) != expected) return false;
        }
    }
    return true;
}

TEST(ViewPanel, WithoutAPictureTheSkyMapIsTheOnlyView) {
    ViewPanel panel;
    EXPECT_EQ(panel.objectName(), "CRT1");
    EXPECT_EQ(panel.size(), QSize(320, 240));

    QTemporaryDir folder;
    for (const QString& path : {QString(), folder.filePath("missing.bmp"), folder.path()}) {
        panel.SetViewFile(path.toStdString());
        EXPECT_FALSE(panel.TelescopeView()) << path.toStdString();
        EXPECT_FALSE(panel.ViewPictureLoaded());
        panel.ShowSkyMap(22.5L, nullptr, false);
        panel.MoveMarker(10, 1);
        const QImage before = panel.PanelImage().copy();
        panel.ToggleView();  // the "View" button does nothing
        panel.ShowTelescope();
        EXPECT_FALSE(panel.TelescopeView());
        EXPECT_EQ(panel.PanelImage(), before);
        EXPECT_TRUE(ShowsMarkerAt(panel, 10, 1));
    }
}

TEST(ViewPanel, TheViewButtonSwitchesBetweenPictureAndMap) {
    QTemporaryDir folder;
    ViewPanel panel;
    panel.ResetForNewLst(6);
    panel.SetViewFile(WriteViewPicture(folder).toStdString());
    ASSERT_TRUE(panel.ViewPictureLoaded());
    EXPECT_TRUE(panel.TelescopeView());
    EXPECT_EQ(CountPixels(panel.PanelImage(), PictureColour), 320 * 240);

    // While the picture is shown the pointing is only remembered; the map shows it on return.
    panel.MoveMarker(-20, 9);
    panel.SetStatus("Slewing to Target Declination");
    EXPECT_EQ(CountPixels(panel.PanelImage(), PictureColour), 320 * 240);
    panel.ToggleView();
    EXPECT_FALSE(panel.TelescopeView());
    EXPECT_EQ(panel.Map()->CentreHour(), 8);
    EXPECT_TRUE(ShowsMarkerAt(panel, -20, 9));
    EXPECT_GT(CountPixels(panel.PanelImage().copy(5, 225, 315, 15), MapSilver), 0);

    panel.MoveMarker(-21, 9.5L);
    EXPECT_TRUE(ShowsMarkerAt(panel, -21, 9.5L));
    panel.ToggleView();
    EXPECT_TRUE(panel.TelescopeView());
    EXPECT_EQ(CountPixels(panel.PanelImage(), PictureColour), 320 * 240);
}

TEST(ViewPanel, PlotsThePulsarsAndFollowsTheOptionsAndTheClock) {
    PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
    ASSERT_TRUE(catalogue.Opened());
    ViewPanel panel;
    panel.MoveMarker(30, 2);
    panel.ShowSkyMap(1, &catalogue, true);
    EXPECT_TRUE(panel.PulsarsPlotted());
    EXPECT_EQ(panel.Map()->CentreHour(), 0);
    const int dots = CountPixels(panel.Map()->Picture(), MapCyan);
    EXPECT_GT(dots, 500);
    EXPECT_TRUE(ShowsMarkerAt(panel, 30, 2));

    // A new date or time re-centres the map and plots the pulsars on the new grid.
    panel.ResetForNewLst(13);
    EXPECT_EQ(panel.Map()->CentreHour(), 12);
    EXPECT_TRUE(panel.PulsarsPlotted());
    EXPECT_GT(CountPixels(panel.Map()->Picture(), MapCyan), 500);
    EXPECT_TRUE(ShowsMarkerAt(panel, 30, 2));

    // Plotting switched off in the options wipes the dots at once ...
    panel.OptionsChanged(false);
    EXPECT_FALSE(panel.PulsarsPlotted());
    EXPECT_EQ(CountPixels(panel.PanelImage(), MapCyan), 0);
    EXPECT_TRUE(ShowsMarkerAt(panel, 30, 2));
    // ... and switched on again brings them back with the next redraw.
    panel.OptionsChanged(true);
    EXPECT_TRUE(panel.PulsarsPlotted());
    EXPECT_GT(CountPixels(panel.PanelImage(), MapCyan), 500);
}

}  // namespace
}  // namespace lab
