#include "receivers/receiver_display.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/text_bridge.h"
#include "receivers/receiver_sweep.h"
#include "receivers/receiver_texts.h"

namespace lab {

namespace {

constexpr int kBandWidth = 10;  // columns erased ahead of the sweep
constexpr int kSweepLabelColumn = 10;
constexpr int kFreqLabelColumn = 307;
constexpr std::array<QPoint, 2> kReadoutAt{QPoint(10, 10), QPoint(300, 10)};
constexpr std::array<QRgb, 2> kCursorColour{ReceiverDisplay::kAqua, ReceiverDisplay::kWhite};

QFont LabelFont() {
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);  // text in the display's own colours only
    return font;
}

}  // namespace

ReceiverDisplay::ReceiverDisplay(QWidget* parent)
    : QWidget(parent), picture_(DisplayWidth, DisplayHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Display1"));
    setFixedSize(DisplayWidth, DisplayHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(kTeal);
}

void ReceiverDisplay::Paint(long double horzSecs, long double freqMHz,
                            const PlotDataObj* storedTrace) {
    picture_.fill(kTeal);
    {
        QPainter painter(&picture_);
        painter.setPen(QColor::fromRgb(kLime));
        for (const AxisTick& tick : AxisTicks(horzSecs, DisplayWidth)) {
            painter.drawLine(tick.column, AxisRow, tick.column,
                             tick.major ? MajorTickEndRow : MinorTickEndRow);
        }
        if (storedTrace != nullptr && storedTrace->HoldsData()) {
            painter.setPen(QColor::fromRgb(kYellow));
            QPoint from(0, storedTrace->Get(0));
            for (int column = 1; column <= storedTrace->LastIndex; ++column) {
                const QPoint to(column, storedTrace->Get(column));
                painter.drawLine(from, to);
                from = to;
            }
        }
        painter.setPen(QColor::fromRgb(kLime));
        painter.drawLine(0, AxisRow, DisplayWidth - 1, AxisRow);
    }
    DrawLabels(horzSecs, freqMHz);
}

void ReceiverDisplay::DrawLabels(long double horzSecs, long double freqMHz) {
    DrawText(kSweepLabelColumn, LabelRow, SweepLabelText(horzSecs), kLime);
    DrawText(kFreqLabelColumn, LabelRow, FreqLabelText(freqMHz), kLime);
    update();
}

void ReceiverDisplay::DrawText(int x, int y, const std::string& text, QRgb colour) {
    QPainter painter(&picture_);
    painter.setFont(LabelFont());
    const QString shown = ToQt(text);
    const QFontMetrics metrics(painter.font());
    const QRect box(x, y, metrics.horizontalAdvance(shown), metrics.height());
    painter.fillRect(box, QColor::fromRgb(kTeal));
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, shown);
}

void ReceiverDisplay::ClearBand(int column) {
    QPainter painter(&picture_);
    painter.fillRect(QRect(column, 0, kBandWidth, TraceBaseRow + 1), QColor::fromRgb(kTeal));
    update(QRect(column, 0, kBandWidth, TraceBaseRow + 1));
}

void ReceiverDisplay::MovePen(int column, int row) {
    penColumn_ = column;
    penRow_ = row;
}

void ReceiverDisplay::LineTo(int column, int row) {
    {
        QPainter painter(&picture_);
        painter.setPen(QColor::fromRgb(kYellow));
        painter.drawLine(penColumn_, penRow_, column, row);
    }
    update(QRect(QPoint(std::min(penColumn_, column), 0),
                 QPoint(std::max(penColumn_, column), DisplayHeight - 1)));
    MovePen(column, row);
}

void ReceiverDisplay::SetCursor(int cursor, int column, const std::string& readout) {
    Cursor& c = cursors_[static_cast<std::size_t>(cursor)];
    if (c.column != column) c.placed = ++placings_;
    c.column = column;
    c.readout = column < 0 ? std::string() : readout;
    update();
}

QImage ReceiverDisplay::Shown() const {
    QImage shown = picture_.copy();
    DrawOverlay(shown);
    return shown;
}

void ReceiverDisplay::DrawOverlay(QImage& image) const {
    QPainter painter(&image);
    painter.setFont(LabelFont());
    const QFontMetrics metrics(painter.font());
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        const Cursor& c = cursors_[i];
        if (c.column < 0) continue;
        const Cursor& other = cursors_[1 - i];
        const QColor colour = QColor::fromRgb(kCursorColour[i]);
        // A cursor moved onto the other's column is not drawn there.
        if (!(other.column == c.column && other.placed < c.placed)) {
            painter.setPen(colour);
            painter.drawLine(c.column, 0, c.column, DisplayHeight - 1);
        }
        const QString text = ToQt(c.readout);
        const QRect box(kReadoutAt[i], QSize(metrics.horizontalAdvance(text), metrics.height()));
        painter.fillRect(box, QColor::fromRgb(kTeal));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void ReceiverDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (cursors_[0].column < 0 && cursors_[1].column < 0) {
        painter.drawImage(0, 0, picture_);
    } else {
        painter.drawImage(0, 0, Shown());
    }
}

void ReceiverDisplay::mousePressEvent(QMouseEvent* event) {
    if (mousePressed) mousePressed(event->button(), event->position().toPoint());
}

void ReceiverDisplay::mouseMoveEvent(QMouseEvent* event) {
    if (mouseMoved) mouseMoved(event->buttons(), event->position().toPoint());
}

void ReceiverDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (mouseReleased) mouseReleased(event->button(), event->position().toPoint());
}

}  // namespace lab
