#pragma once
// The whole-sky map of the console's view panel: an equal-area Hammer-Aitoff projection of the
// celestial sphere onto an ellipse, right ascension increasing to the right, centred on a whole
// multiple of four hours near the local sidereal time. Grid, labels and pulsar dots are drawn
// once into an off-screen picture that is copied to the panel on every repaint; the telescope's
// pointing is marked by inverting a small square of the panel in place, so that moving it needs
// no repaint of the map.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace lab {

class PlsrList;

// Colours of the sky map.
constexpr QRgb MapNavy = qRgb(0, 0, 128);        // background
constexpr QRgb MapSilver = qRgb(192, 192, 192);  // grid and text
constexpr QRgb MapCyan = qRgb(0, 255, 255);      // pulsar dots

// A text of the map grid and the top-left corner of its text cell, in picture pixels.
struct MapLabel {
    QString text;
    QPoint topLeft;
};

class AitoffProjection {
public:
    // The map is shown on `panel`, which must outlive the projection.
    explicit AitoffProjection(QImage* panel);

    // Lays the map out for a panel of `panelSize` with an ellipse of aspect a : b, centres it on
    // the four-hour meridian nearest `lstHours` and draws the grid into a fresh picture.
    void SetupMap(int a, int b, QSize panelSize, long double lstHours);

    // Panel pixel of a sky position given as latitude `phi` (declination) and longitude `lambda`
    // (right ascension east of the central meridian), both in radians, lambda within [-pi, pi].
    QPoint ProjectPoint(long double phi, long double lambda) const;

    // Panel pixel of a pointing, declination in degrees, right ascension in hours. The meridian
    // opposite the centre lands on the right end of the equator.
    QPoint SkyPixel(long double decDeg, long double raHours) const;

    // Grid and labels into the picture; any plotted pulsars are wiped.
    void DrawMapGrid();

    // Copies the picture onto the panel; the telescope marker is then no longer shown.
    void ShowMapBackground();

    // Marks the pointing (declination in degrees, right ascension in hours) by inverting a 6 x 6
    // square of the panel around it, after inverting the previous square back.
    void MoveTelescopeMarker(long double decDeg, long double raHours);

    // A cyan dot into the picture at a sky position (degrees, hours).
    void PlotMapPoint(long double decDeg, long double raHours);

    // A dot for every pulsar of the catalogue, in file order.
    void PlotPulsarPositions(PlsrList& catalogue);

    // The status line at the foot of the panel.
    void SetMapStatus(const std::string& text) { MapStatus_ = text; }
    const std::string& MapStatus() const { return MapStatus_; }
    void ShowMapStatus();

    // Texts drawn by DrawMapGrid: the poles, east and west, the parallels, and the hours of the
    // meridians along the equator from left to right.
    std::vector<MapLabel> EdgeLabels() const;
    std::vector<MapLabel> HourLabels() const;

    const QImage& Picture() const { return picture_; }
    const QFont& Font() const { return font_; }
    int CentreHour() const { return CentreHour_; }
    QRect MapBox() const { return QRect(QPoint(left_, top_), QPoint(right_, bottom_)); }
    QPoint MapCentre() const { return QPoint(centreX_, centreY_); }
    bool MarkerShown() const { return markerShown_; }
    // The pixels of the marker: right and bottom edges are exclusive.
    QRect MarkerSquare() const { return markerSquare_; }

private:
    void InvertSquare(const QRect& square);
    void DrawLabel(QPainter& painter, const MapLabel& label) const;

    QImage* panel_;
    QImage picture_;
    QFont font_;
    int left_ = 20, top_ = 20;
    int width_ = 0, height_ = 0;
    int right_ = 20, bottom_ = 20;
    int centreX_ = 20, centreY_ = 20;
    long double k0_ = 0;  // sqrt(a / 2b)
    long double k1_ = 0;  // pixels per projection unit
    int CentreHour_ = 0;  // right ascension of the central meridian, hours (0, 4, ..., 20)
    QRect markerSquare_;
    bool markerShown_ = false;
    std::string MapStatus_;
};

}  // namespace lab
