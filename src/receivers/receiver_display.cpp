#include "receivers/receiver_display.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <optional>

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

// A label's text without the blanks that pad it on the display.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ReceiverDisplay::ReceiverDisplay(QWidget* parent)
    : QWidget(parent), picture_(DisplayWidth, DisplayHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Display1"));
    setFixedSize(DisplayWidth, DisplayHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Receiver Trace"));
    picture_.fill(kTeal);
}

void ReceiverDisplay::Paint(long double horzSecs, long double freqMHz,
                            const PlotDataObj* storedTrace) {
    Flush();
    ForgetBandsCleared();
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
    Flush();
    DrawText(kSweepLabelColumn, LabelRow, SweepLabelText(horzSecs), kLime);
    DrawText(kFreqLabelColumn, LabelRow, FreqLabelText(freqMHz), kLime);
    labels_ = Trimmed(SweepLabelText(horzSecs)) + " sweep at " + Trimmed(FreqLabelText(freqMHz));
    Describe();
    update();
}

void ReceiverDisplay::Describe() {
    std::string text = labels_;
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        if (cursors_[i].column < 0) continue;
        text += (text.empty() ? "cursor " : ", cursor ") + std::to_string(i + 1);
        if (!cursors_[i].readout.empty()) text += ": " + Trimmed(cursors_[i].readout);
    }
    setAccessibleDescription(ToQt(text));
}

void ReceiverDisplay::DrawText(int x, int y, const std::string& text, QRgb colour) {
    ForgetBandsCleared();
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
    pending_.push_back({true, QPoint(column, 0), QPoint()});
    MarkDirty(column, column + kBandWidth - 1);
}

void ReceiverDisplay::MovePen(int column, int row) {
    penColumn_ = column;
    penRow_ = row;
}

void ReceiverDisplay::LineTo(int column, int row) {
    pending_.push_back({false, QPoint(penColumn_, penRow_), QPoint(column, row)});
    MarkDirty(std::min(penColumn_, column), std::max(penColumn_, column));
    MovePen(column, row);
}

// Neighbouring areas become one: a sweep's strokes touch adjacent columns.
void ReceiverDisplay::MarkDirty(int left, int right) {
    if (!dirty_.empty() && left <= dirty_.back().right + 1 && right + 1 >= dirty_.back().left) {
        dirty_.back().left = std::min(dirty_.back().left, left);
        dirty_.back().right = std::max(dirty_.back().right, right);
    } else {
        dirty_.push_back({left, right});
    }
}

void ReceiverDisplay::Flush() {
    if (pending_.empty()) return;
    // The picture is its own from here on (shared with no copy), so its pixels stay where they
    // are while the painter, when one is needed, draws into them too.
    const PicturePixels pixels(picture_);
    std::optional<QPainter> painter;  // for the lines that PlotNeighbourLine leaves to Qt
    const auto drawRun = [&] {
        if (lineRun_.empty()) return;
        if (!painter) {
            painter.emplace(&picture_);
            painter->setPen(QColor::fromRgb(kYellow));
        }
        painter->drawLines(lineRun_.data(), static_cast<int>(lineRun_.size()));
        lineRun_.clear();
    };
    // The painter's lines wait in a run that one call draws. A band clear that shares a column
    // with the run has the run drawn first; one that shares none goes ahead of it, as the two
    // touch no common pixel. The lines are all of one colour, so their own order is free.
    int runLeft = 0, runRight = -1;
    for (const SweepStroke& stroke : pending_) {
        const int column = stroke.from.x();
        if (stroke.clear) {
            if (column <= runRight && column + kBandWidth > runLeft) {
                drawRun();
                runRight = -1;
            }
            FillBand(pixels, column);
            continue;
        }
        const int left = std::min(column, stroke.to.x());
        const int right = std::max(column, stroke.to.x());
        if (PlotNeighbourLine(pixels, stroke.from, stroke.to, kYellow)) {
            // What the line set: the run down its first column, and its end row in the next.
            const int fromY = stroke.from.y(), toY = stroke.to.y();
            if (right > left && fromY != toY) {
                const int beforeEnd = toY > fromY ? toY - 1 : toY + 1;
                MarkBandDrawn(left, left, std::min(fromY, beforeEnd), std::max(fromY, beforeEnd));
                MarkBandDrawn(right, right, toY, toY);
            } else {
                MarkBandDrawn(left, right, std::min(fromY, toY), std::max(fromY, toY));
            }
            continue;
        }
        MarkBandDrawn(left, right, 0, TraceBaseRow);
        runLeft = lineRun_.empty() ? left : std::min(runLeft, left);
        runRight = lineRun_.empty() ? right : std::max(runRight, right);
        lineRun_.emplace_back(stroke.from, stroke.to);
    }
    drawRun();
    painter.reset();
    pending_.clear();
    for (const ColumnSpan& columns : dirty_) {
        update(QRect(columns.left, 0, columns.right - columns.left + 1, DisplayHeight));
    }
    dirty_.clear();
}

bool PlotNeighbourLine(QImage& picture, QPoint from, QPoint to, QRgb colour) {
    return PlotNeighbourLine(PicturePixels(picture), from, to, colour);
}

PicturePixels::PicturePixels(QImage& picture)
    : bits(picture.bits()),
      stride(picture.bytesPerLine()),
      width(picture.width()),
      height(picture.height()) {}

bool PlotNeighbourLine(const PicturePixels& pixels, QPoint from, QPoint to, QRgb colour) {
    const int height = pixels.height;
    // A pulse far above the display: no pixel of the line is in the picture.
    if ((from.y() < 0 && to.y() < 0) || (from.y() >= height && to.y() >= height)) return true;
    const int dx = to.x() - from.x();
    if (dx < 0 || dx > 1 || from.x() < 0 || to.x() >= pixels.width) return false;
    // A line cut by the picture's edge: the painter's clipping moves the step to the next column.
    if (from.y() < 0 || from.y() >= height || to.y() < 0 || to.y() >= height) return false;
    const bool endInNext = dx == 1 && from.y() != to.y();
    const int step = to.y() >= from.y() ? 1 : -1;
    for (int y = from.y(); y != to.y(); y += step) pixels.Set(from.x(), y, colour);
    pixels.Set(endInNext ? to.x() : from.x(), to.y(), colour);
    if (dx == 1 && !endInNext) pixels.Set(to.x(), to.y(), colour);
    return true;
}

// The band's pixels set to the background directly, as a painter's fillRect would set them:
// only the rows drawn on since the column's band was last cleared, the others hold the
// background already. The raster painter draws straight into the same pixels, so the order of
// the strokes holds.
void ReceiverDisplay::FillBand(const PicturePixels& pixels, int column) {
    const int left = std::max(column, 0);
    const int right = std::min(column + kBandWidth, pixels.width);
    for (int x = left; x < right; ++x) {
        // The sweep's bands overlap by all but a column: most of this one is clear already.
        if (x >= clean_.left && x <= clean_.right && (x < marked_.left || x > marked_.right)) {
            continue;
        }
        RowSpan& drawn = bandDrawn_[static_cast<std::size_t>(x)];
        if (drawn.top > drawn.bottom) continue;
        for (int y = drawn.top; y <= drawn.bottom; ++y) pixels.Set(x, y, kTeal);
        drawn = {TraceBaseRow + 1, -1};
    }
    clean_ = {left, right - 1};
    marked_ = ColumnSpan{};
}

// Drawing other than the sweep's: every column may hold more than the background.
void ReceiverDisplay::ForgetBandsCleared() {
    bandDrawn_.fill(RowSpan{});
    clean_ = ColumnSpan{};
}

// Columns left..right have been drawn on between rows top and bottom.
void ReceiverDisplay::MarkBandDrawn(int left, int right, int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, TraceBaseRow);
    if (top > bottom) return;
    marked_ = {std::min(marked_.left, left), std::max(marked_.right, right)};
    for (int x = std::max(left, 0); x <= std::min(right, LastColumn); ++x) {
        RowSpan& drawn = bandDrawn_[static_cast<std::size_t>(x)];
        drawn.top = std::min(drawn.top, top);
        drawn.bottom = std::max(drawn.bottom, bottom);
    }
}

void ReceiverDisplay::SetCursor(int cursor, int column, const std::string& readout) {
    Cursor& c = cursors_[static_cast<std::size_t>(cursor)];
    if (c.column != column) c.placed = ++placings_;
    c.column = column;
    c.readout = column < 0 ? std::string() : readout;
    Describe();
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
    Flush();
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
