/*
 * A display-box widget that draws everything into its own QImage and copies that image to the
 * screen in paintEvent. Paint draws the axes, the texts and the trace anew and drops every cursor
 * line, so the cursors must then be set again through SetColumn and SetRow. Each cursor line keeps
 * the pixels it covers, so moving or removing it restores the picture beneath, even where it
 * crosses the other lines. Mouse events are only passed on to the callbacks the owner sets.
 */
#include "analysis/analysis_display.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "platform/text_bridge.h"

namespace lab {

namespace {

// Axis layout: 2 major intervals of 50 pixels, each of 5 minor divisions of 10 pixels.
constexpr int kMajorIntervals = 2;
constexpr int kMinorPerMajor = 5;
constexpr int kMinorPixels = 10;
constexpr int kMinorTick = 8;   // pixels long
constexpr int kMajorTick = 15;  // pixels long
constexpr int kCentreColumn = 200;
constexpr int kCentreMark = 10;  // pixels long
// The horizontal cursor leaves column 0 to the axis and ends before the last column.
constexpr int kRowLineFirst = 1;
constexpr int kRowLineEnd = 399;  // excluded

// A straight line whose end point is left out, like every axis and tick of the displays.
void OpenLine(QPainter& painter, int x0, int y0, int x1, int y1) {
    // Without this return, a zero-length line would draw its single pixel, which is the end point
    // that is to be left out.
    if (x0 == x1 && y0 == y1) return;
    const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    // Each end steps one pixel back toward the start. For example, (0, b) to (400, b) draws
    // columns 0 to 399.
    painter.drawLine(x0, y0, x1 - dx, y1 - dy);
}

QFont BoxFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

}  // namespace

AnalysisDisplay::AnalysisDisplay(int index, QWidget* parent)
    : QWidget(parent),
      index_(index),
      geometry_(kDisplayBoxes[static_cast<std::size_t>(index)]),
      picture_(geometry_.width, geometry_.height, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("DispBox%1").arg(index + 1));
    setAccessibleName(QStringLiteral("Display %1").arg(index + 1));
    setGeometry(geometry_.left, geometry_.top, geometry_.width, geometry_.height);
    // paintEvent covers the whole widget with the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(kNavy);
    vertical_.colour = kAqua;
    reference_.colour = kLime;
    // The column buffers hold rows 0 through the baseline inclusive, the rows SetColumn saves and
    // restores. The row buffer holds one pixel per column.
    vertical_.under.resize(static_cast<std::size_t>(geometry_.baseline) + 1);
    reference_.under.resize(static_cast<std::size_t>(geometry_.baseline) + 1);
    underHorz_.resize(static_cast<std::size_t>(geometry_.width));
}

void AnalysisDisplay::Paint(const DisplayContent& content) {
    const QRgb background = content.printMode ? kWhite : kNavy;
    const QRgb pen = content.printMode ? kBlack : kYellow;
    picture_.fill(background);
    // Filling the picture erased every cursor line, so no line is marked as drawn. The saved
    // pixels are now stale, and the cursors have to be set again.
    vertical_.column = reference_.column = horzRow_ = -1;
    ++pictureCount_;

    // DrawAxes opens its own painter on the picture, so it must finish before this painter begins;
    // a paint device takes only one active painter at a time.
    DrawAxes(pen);
    QPainter painter(&picture_);
    painter.setFont(BoxFont());
    painter.setPen(QColor::fromRgb(pen));
    painter.setBackground(QColor::fromRgb(background));
    painter.setBackgroundMode(Qt::OpaqueMode);
    const auto text = [&](int x, int y, const std::string& what) {
        painter.drawText(QRect(x, y, geometry_.width, geometry_.height),
                         Qt::AlignLeft | Qt::AlignTop, ToQt(what));
    };
    std::string description = "No Data";
    if (content.noData) {
        text(310, 15, "No Data");
    } else {
        description = content.frequencyText;
        // Only the first display shows the object name, and its accessible description starts with
        // the name when one is given.
        if (index_ == 0 && !content.objectName.empty()) {
            description = content.objectName + ", " + description;
        }
        if (index_ == 0) text(5, 3, content.objectName);
        text(310, 15, content.frequencyText);
        QPolygon polyline;
        for (const TracePoint& p : content.trace) polyline << QPoint(p.column, p.row);
        painter.setPen(QColor::fromRgb(content.printMode ? kBlack : kWhite));
        painter.drawPolyline(polyline);
        // The baseline lies over the trace.
        painter.setPen(QColor::fromRgb(pen));
        OpenLine(painter, 0, geometry_.baseline, geometry_.width, geometry_.baseline);
    }
    painter.end();
    setAccessibleDescription(ToQt(description));
    update();
}

void AnalysisDisplay::DrawAxes(QRgb pen) {
    QPainter painter(&picture_);
    painter.setPen(QColor::fromRgb(pen));
    const int b = geometry_.baseline;
    OpenLine(painter, 0, b, geometry_.width, b);
    OpenLine(painter, 0, b - kMajorIntervals * kMinorPerMajor * kMinorPixels, 0, b);
    // The minor ticks, 8 pixels long, fall at b-10 to b-40 and at b-60 to b-90. The major ticks,
    // 15 pixels long, fall at b-50 and b-100. The vertical axis runs from b-100 and stops short of
    // the baseline row, which the baseline itself draws.
    for (int major = 0; major < kMajorIntervals; ++major) {
        const int majorBase = major * kMinorPerMajor * kMinorPixels;
        for (int minor = 1; minor < kMinorPerMajor; ++minor) {
            const int y = b - majorBase - minor * kMinorPixels;
            OpenLine(painter, 0, y, kMinorTick, y);
        }
        const int y = b - majorBase - kMinorPerMajor * kMinorPixels;
        OpenLine(painter, 0, y, kMajorTick, y);
    }
    // Centre marks: at the top of the second and third boxes, and below the third's baseline.
    if (index_ >= 1) OpenLine(painter, kCentreColumn, 0, kCentreColumn, kCentreMark);
    if (index_ == 2) OpenLine(painter, kCentreColumn, 125, kCentreColumn, 125 + kCentreMark);
}

bool AnalysisDisplay::RowCrosses(int column) const {
    // Only columns 1 to 398 carry the horizontal line, so columns 0 and 399 keep their own pixels
    // on its row.
    return horzRow_ >= 0 && column >= kRowLineFirst && column < kRowLineEnd;
}

void AnalysisDisplay::DrawColumn(const ColumnLine& line) {
    // The line stops above the baseline, so the axis row stays visible; the saved pixels still
    // cover the baseline row.
    for (int y = 0; y < geometry_.baseline; ++y) picture_.setPixel(line.column, y, line.colour);
}

// The pixels saved under a line are those of the picture without the other cursor lines, so
// that writing them back never leaves a piece of another line behind; a line that crosses the
// restored pixels is drawn over them again.
void AnalysisDisplay::SetColumn(CursorLine which, int column) {
    ColumnLine& line = Line(which);
    ColumnLine& other =
        Line(which == CursorLine::Vertical ? CursorLine::Reference : CursorLine::Vertical);
    if (line.column >= 0) {
        const int x = line.column;
        for (int y = 0; y <= geometry_.baseline; ++y) {
            picture_.setPixel(x, y, line.under[static_cast<std::size_t>(y)]);
        }
        line.column = -1;
        // Restoring the saved pixels also overwrote any other line on this column and the
        // horizontal line's crossing pixel, so both are drawn back.
        if (other.column == x) DrawColumn(other);
        if (RowCrosses(x)) picture_.setPixel(x, horzRow_, kFuchsia);
        update(x, 0, 1, geometry_.baseline + 1);
    }
    if (!InBox(column)) return;
    for (int y = 0; y <= geometry_.baseline; ++y) {
        QRgb pixel = picture_.pixel(column, y);
        // The pixel saved is always the one beneath the other lines. Another column line on this
        // column gives its own saved pixel, and a crossing horizontal line gives the pixel saved
        // under it.
        if (other.column == column) pixel = other.under[static_cast<std::size_t>(y)];
        if (y == horzRow_ && RowCrosses(column))
            pixel = underHorz_[static_cast<std::size_t>(column)];
        line.under[static_cast<std::size_t>(y)] = pixel;
    }
    line.column = column;
    DrawColumn(line);
    update(column, 0, 1, geometry_.baseline + 1);
}

void AnalysisDisplay::SetRow(int row) {
    if (horzRow_ >= 0) {
        const int y = horzRow_;
        for (int x = 0; x < geometry_.width; ++x) {
            picture_.setPixel(x, y, underHorz_[static_cast<std::size_t>(x)]);
        }
        horzRow_ = -1;
        for (const ColumnLine* line : {&vertical_, &reference_}) {
            // DrawColumn never covers the baseline row, so the column lines are drawn back only
            // above it.
            if (line->column >= 0 && y < geometry_.baseline) {
                picture_.setPixel(line->column, y, line->colour);
            }
        }
        update(0, y, geometry_.width, 1);
    }
    if (row < 0 || row >= geometry_.height) return;
    for (int x = 0; x < geometry_.width; ++x) {
        QRgb pixel = picture_.pixel(x, row);
        for (const ColumnLine* line : {&vertical_, &reference_}) {
            // Column lines never cover rows below the baseline, and their buffers end at the
            // baseline row, so rows below it keep the picture's own pixel.
            if (line->column == x && row <= geometry_.baseline) {
                pixel = line->under[static_cast<std::size_t>(row)];
            }
        }
        underHorz_[static_cast<std::size_t>(x)] = pixel;
    }
    horzRow_ = row;
    for (int x = kRowLineFirst; x < kRowLineEnd; ++x) picture_.setPixel(x, row, kFuchsia);
    update(0, row, geometry_.width, 1);
}

void AnalysisDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void AnalysisDisplay::mousePressEvent(QMouseEvent* event) {
    // Only the button that changed is passed on, with the position as an integer point; mouseMoved
    // gets every held button instead.
    if (mousePressed) mousePressed(event->button(), event->position().toPoint());
}

void AnalysisDisplay::mouseMoveEvent(QMouseEvent* event) {
    if (mouseMoved) mouseMoved(event->buttons(), event->position().toPoint());
}

void AnalysisDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (mouseReleased) mouseReleased(event->button(), event->position().toPoint());
}

}  // namespace lab
