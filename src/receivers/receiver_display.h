#pragma once
// The trace display of a receiver window (`Display1`): an off-screen picture of 401 x 142
// pixels into which the sweep draws its trace sample by sample, with the time axis, the zero
// line and the labels under it. The two measuring cursors and their read-outs are drawn over
// the picture when it is shown, so moving a cursor never touches the trace.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "receivers/receiver_trace.h"

namespace lab {

class ReceiverDisplay : public QWidget {
public:
    static constexpr QRgb kTeal = 0xFF008080;    // background
    static constexpr QRgb kLime = 0xFF00FF00;    // axis, zero line, labels
    static constexpr QRgb kYellow = 0xFFFFFF00;  // trace
    static constexpr QRgb kAqua = 0xFF00FFFF;    // cursor 0
    static constexpr QRgb kWhite = 0xFFFFFFFF;   // cursor 1

    explicit ReceiverDisplay(QWidget* parent);

    // Draws the picture anew: background, time axis of a `horzSecs` sweep, the stored trace
    // (none: no trace), the zero line and the labels.
    void Paint(long double horzSecs, long double freqMHz, const PlotDataObj* storedTrace);
    // Writes the sweep-time and frequency labels again.
    void DrawLabels(long double horzSecs, long double freqMHz);

    // Erases rows 0..110 of columns `column`..`column` + 9, ahead of the sweep.
    void ClearBand(int column);
    // The trace pen: moves to, or draws a line to, (column, row). Rows above 0 fall off the top.
    void MovePen(int column, int row);
    void LineTo(int column, int row);
    int PenColumn() const { return penColumn_; }

    // Cursor 0 or 1 at `column` (-1: not shown) with its read-out text.
    void SetCursor(int cursor, int column, const std::string& readout);
    int CursorColumn(int cursor) const { return cursors_[static_cast<std::size_t>(cursor)].column; }

    // The picture without the cursors, and as it is shown.
    const QImage& Picture() const { return picture_; }
    QImage Shown() const;

    // Mouse on the display, picture pixels.
    std::function<void(Qt::MouseButton, QPoint)> mousePressed;
    std::function<void(Qt::MouseButtons, QPoint)> mouseMoved;
    std::function<void(Qt::MouseButton, QPoint)> mouseReleased;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Cursor {
        int column = -1;
        std::string readout;
        int placed = 0;  // order of placing; the earlier cursor keeps a shared column
    };
    void DrawOverlay(QImage& image) const;
    void DrawText(int x, int y, const std::string& text, QRgb colour);

    QImage picture_;
    int penColumn_ = 0;
    int penRow_ = 0;
    std::array<Cursor, 2> cursors_;
    int placings_ = 0;
};

}  // namespace lab
