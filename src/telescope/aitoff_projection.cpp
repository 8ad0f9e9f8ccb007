/*
 * Draws the whole-sky map and the telescope marker. SetupMap must run first: it fixes the
 * ellipse's box and scale factors and then calls DrawMapGrid. ProjectPoint turns radians into
 * pixels with the Hammer-Aitoff formulas, and SkyPixel converts degrees and hours relative to
 * CentreHour_ before calling it. Grid, labels and pulsar dots go into `picture_`, which
 * ShowMapBackground copies onto the panel. The marker instead inverts panel pixels, so inverting
 * the same square again restores them. DrawMapGrid refills the picture, so pulsars must be plotted
 * after it.
 */
#include "telescope/aitoff_projection.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "catalogue/plsr_list.h"
#include "foundation/angles.h"
#include "foundation/number_format.h"
#include "platform/text_bridge.h"

namespace lab {
namespace {

// Rounds with RoundHalfEven and converts the result to int.
int RoundToInt(long double value) {
    return static_cast<int>(RoundHalfEven(value));
}

// The map's small label font. The console was laid out for an 8-point bitmap sans font with a
// 13-pixel text cell; a 9-pixel DejaVu Sans, drawn without smoothing, fits the same places.
QFont MapFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

// The picture stays empty until SetupMap runs.
AitoffProjection::AitoffProjection(QImage* panel) : panel_(panel), font_(MapFont()) {}

// A 20-pixel margin surrounds the ellipse. Example: a 320-pixel-wide panel with a = 2, b = 1 gives
// width_ 280, height_ 140, centre (160, 90), k0_ 1 and k1_ 70.
void AitoffProjection::SetupMap(int a, int b, QSize panelSize, long double lstHours) {
    left_ = 20;
    top_ = 20;
    width_ = panelSize.width() - 40;
    height_ = RoundToInt(static_cast<long double>(b) * width_ / a);
    right_ = left_ + width_;
    bottom_ = top_ + height_;
    centreX_ = left_ + width_ / 2;
    centreY_ = top_ + height_ / 2;
    // A point on the equator at lambda = pi maps to x = 2 k0, and a pole to y = 1 / k0, so the
    // half-axes have the ratio 2 k0² = a / b. Scaling by k1_ puts the pole exactly height_ / 2
    // pixels from the centre.
    k0_ = std::sqrt(static_cast<long double>(a) / (2.0L * b));
    k1_ = height_ * k0_ / 2;
    // Example: an LST of 13.9 h gives 3.475, which rounds to 3 and yields hour 12. An LST of 22.5
    // h gives 5.625, which rounds to 6; the resulting 24 is folded to 0.
    CentreHour_ = RoundToInt(lstHours / 4) * 4;
    if (CentreHour_ == 24) CentreHour_ = 0;
    picture_ = QImage(panelSize, QImage::Format_RGB32);
    DrawMapGrid();
}

QPoint AitoffProjection::ProjectPoint(long double phi, long double lambda) const {
    const long double d = std::sqrt(1 + std::cos(phi) * std::cos(lambda / 2));
    const long double x = 2 * k0_ * std::cos(phi) * std::sin(lambda / 2) / d;
    const long double y = std::sin(phi) / (k0_ * d);
    // Screen y grows downward, so north is subtracted.
    return QPoint(centreX_ + RoundToInt(x * k1_), centreY_ - RoundToInt(y * k1_));
}

QPoint AitoffProjection::SkyPixel(long double decDeg, long double raHours) const {
    long double lambda = NormalizeHours(raHours - CentreHour_) * TwoPi / 24;
    // Keeps lambda within (-pi, pi]. An RA exactly 12 h from the centre stays at +pi, the right
    // end of the equator.
    if (lambda > Pi) lambda -= TwoPi;
    return ProjectPoint(decDeg * TwoPi / 360, lambda);
}

std::vector<MapLabel> AitoffProjection::EdgeLabels() const {
    const auto at = [](const char* text, int x, int y) {
        return MapLabel{QString::fromLatin1(text), QPoint(x, y)};
    };
    return {
        at("N", centreX_ - 3, top_ - 17),    at("S", centreX_ - 3, bottom_ + 5),
        at("E", right_ + 6, centreY_ - 6),   at("W", left_ - 16, centreY_ - 6),
        at("+60", left_ + 52, top_ - 4),     at("+60", right_ - 72, top_ - 4),
        at("+30", left_ - 4, top_ + 34),     at("+30", right_ - 17, top_ + 34),
        at("-60", left_ + 57, bottom_ - 11), at("-60", right_ - 72, bottom_ - 13),
        at("-30", left_, bottom_ - 48),      at("-30", right_ - 16, bottom_ - 50),
    };
}

std::vector<MapLabel> AitoffProjection::HourLabels() const {
    constexpr int offsets[] = {-144, -104, -57, -6, 45, 92, 132};
    std::vector<MapLabel> labels;
    for (int i = 0; i < 7; ++i) {
        // Example: with CentreHour_ 4 the labels read 16, 20, 00, 04, 08, 12, 16 from left to
        // right. The `% 24` turns a rounded 24 into 0.
        const int hour = RoundToInt(NormalizeHours(CentreHour_ - 12 + 4 * i)) % 24;
        labels.push_back(MapLabel{QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')),
                                  QPoint(centreX_ + offsets[i], centreY_ + 2)});
    }
    return labels;
}

void AitoffProjection::DrawLabel(QPainter& painter, const MapLabel& label) const {
    // Text is written on its own navy cell, so grid lines do not run through it.
    const QFontMetrics metrics(font_);
    painter.fillRect(
        QRect(label.topLeft, QSize(metrics.horizontalAdvance(label.text), metrics.height())),
        QColor(MapNavy));
    painter.drawText(label.topLeft + QPoint(0, metrics.ascent()), label.text);
}

// Filling with navy erases every plotted pulsar dot.
void AitoffProjection::DrawMapGrid() {
    picture_.fill(MapNavy);
    QPainter painter(&picture_);
    painter.setPen(QPen(QColor(MapSilver), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font_);

    painter.drawEllipse(QRect(left_, top_, width_, height_));
    painter.drawLine(left_, centreY_, right_, centreY_);  // equator
    painter.drawLine(centreX_, top_, centreX_, bottom_);  // central meridian

    for (const int latitude : {60, 30, -30, -60}) {
        std::vector<QPoint> parallel;
        for (int longitude = -180; longitude <= 180; longitude += 10) {
            if (longitude == 0) continue;
            parallel.push_back(ProjectPoint(DegToRad(latitude), DegToRad(longitude)));
        }
        painter.drawPolyline(parallel.data(), static_cast<int>(parallel.size()));
    }

    // Each meridian runs from the pole at the top centre through latitudes 80 to -80 and back to
    // the bottom pole. The ellipse drawn above serves as the ±180° meridian.
    for (const int longitude : {-120, -60, 60, 120}) {
        std::vector<QPoint> meridian{QPoint(centreX_, top_)};
        for (int latitude = 80; latitude >= -80; latitude -= 10) {
            meridian.push_back(ProjectPoint(DegToRad(latitude), DegToRad(longitude)));
        }
        meridian.push_back(QPoint(centreX_, bottom_));
        painter.drawPolyline(meridian.data(), static_cast<int>(meridian.size()));
    }

    // Labels are drawn last so that their navy cells cover the grid lines.
    for (const MapLabel& label : EdgeLabels()) DrawLabel(painter, label);
    for (const MapLabel& label : HourLabels()) DrawLabel(painter, label);
}

void AitoffProjection::ShowMapBackground() {
    QPainter painter(panel_);
    // Source mode replaces the panel's pixels outright instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_);
    // The copy overwrote any inverted square, so there is nothing left to undo.
    markerShown_ = false;
}

void AitoffProjection::InvertSquare(const QRect& square) {
    const QRect inside = square & panel_->rect();
    // QRect's right() and bottom() are inclusive. A 6 × 6 square therefore inverts exactly 36
    // pixels, and a second call restores them.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb colour = panel_->pixel(x, y);
            panel_->setPixel(x, y,
                             qRgba(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour),
                                   qAlpha(colour)));
        }
    }
}

void AitoffProjection::MoveTelescopeMarker(long double decDeg, long double raHours) {
    const QPoint centre = SkyPixel(decDeg, raHours);
    // For centre (100, 50) the square covers x 97–102 and y 47–52.
    const QRect square(centre - QPoint(3, 3), QSize(6, 6));
    // Inverting an unchanged square twice would erase the marker, so the call returns early.
    if (markerShown_ && square == markerSquare_) return;
    // The old square is restored before the new one is inverted, so pixels where the two overlap
    // come back correct.
    if (markerShown_) InvertSquare(markerSquare_);
    InvertSquare(square);
    markerSquare_ = square;
    markerShown_ = true;
}

// Draws into the picture, not the panel. The dot becomes visible after the next ShowMapBackground.
void AitoffProjection::PlotMapPoint(long double decDeg, long double raHours) {
    const QPoint centre = SkyPixel(decDeg, raHours);
    // A two-pixel ellipse around the pulsar, filled, so that the pulsar's own pixel is cyan too.
    QPainter painter(&picture_);
    painter.setPen(QPen(QColor(MapCyan), 1, Qt::SolidLine));
    painter.setBrush(QColor(MapCyan));
    painter.drawEllipse(QRect(centre - QPoint(1, 1), QSize(2, 2)));
}

void AitoffProjection::PlotPulsarPositions(PlsrList& catalogue) {
    auto& records = catalogue.Records();
    // Reset rewinds the record cursor. Next returns null after the last record, which ends the
    // loop.
    records.Reset();
    while (const PlsrRec* pulsar = records.Next()) PlotMapPoint(pulsar->Dec, pulsar->RA);
    // The dense band of the galactic plane crosses the hour labels: their text goes back on
    // top, leaving the dots around it.
    QPainter painter(&picture_);
    painter.setPen(QColor(MapSilver));
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    for (const MapLabel& label : HourLabels()) {
        painter.drawText(label.topLeft + QPoint(0, metrics.ascent()), label.text);
    }
}

void AitoffProjection::ShowMapStatus() {
    const int width = panel_->width();
    const int height = panel_->height();
    QPainter painter(panel_);
    // Clears the bottom 15 rows from x = 5 to the right edge before writing the status text at its
    // baseline.
    painter.fillRect(QRect(QPoint(5, height - 15), QPoint(width - 1, height - 1)), QColor(MapNavy));
    painter.setPen(QColor(MapSilver));
    painter.setFont(font_);
    painter.drawText(QPoint(5, height - 15 + QFontMetrics(font_).ascent()), ToQt(MapStatus_));
}

}  // namespace lab
