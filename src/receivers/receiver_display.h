#pragma once
// The trace display of a receiver window (`Display1`): an off-screen picture of 401 x 142
// pixels into which the sweep draws its trace sample by sample, with the time axis, the zero
// line and the labels under it. The two measuring cursors and their read-outs are drawn over
// the picture when it is shown, so moving a cursor never touches the trace.

#include <QImage>
#include <QLine>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "receivers/receiver_sweep.h"
#include "receivers/receiver_trace.h"

namespace lab {

// The pixels of an RGB32 picture, fetched once for a run of direct writes. The picture must
// not be shared with a copy (fetching them sees to that) and must outlive them.
struct PicturePixels {
    explicit PicturePixels(QImage& picture);
    void Set(int x, int y, QRgb colour) const {
        reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    }
    uchar* bits;
    qsizetype stride;  // bytes per row
    int width, height;
};

// Nearly every trace line joins a column to the next one within the picture. Such a line is
// set here pixel for pixel as Qt's painter draws it with a one-pixel pen, only faster: column
// x0 from y0 to y1, except that the end row y1 lies in column x1 = x0 + 1 when the line is not
// level (a test compares both ways over every such line). A line wholly above or below the
// picture (the peaks of a bright pulse) has nothing to draw: true, the picture unchanged. Any
// other line is left to the painter: false, and the picture is unchanged.
bool PlotNeighbourLine(QImage& picture, QPoint from, QPoint to, QRgb colour);
bool PlotNeighbourLine(const PicturePixels& pixels, QPoint from, QPoint to, QRgb colour);

// For a screen reader the display is "Receiver Trace"; its description says what the labels
// and the cursor read-outs show ("4.0 Sec sweep at 600.00 MHz, cursor 1: ...") and follows them.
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
    // Band clears and trace lines wait here and are drawn by Flush, all at once, with the
    // columns they touched repainted with one request: a tick of the fastest sweep draws 48
    // samples into each display. The picture comes out as if each had been drawn in its turn
    // with a painter of its own. The receiver flushes at the end of every tick; Paint,
    // DrawLabels and the widget's own painting flush first.
    void Flush();

    // Cursor 0 or 1 at `column` (-1: not shown) with its read-out text.
    void SetCursor(int cursor, int column, const std::string& readout);
    int CursorColumn(int cursor) const { return cursors_[static_cast<std::size_t>(cursor)].column; }

    // The picture without the cursors, and as it is shown, as drawn up to the last Flush.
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
    // A band clear (at from.x) or a trace line, waiting for Flush.
    struct SweepStroke {
        bool clear = false;
        QPoint from, to;
    };
    struct ColumnSpan {  // columns left..right; none when left > right
        int left = DisplayWidth, right = -1;
    };
    // Rows of a column's band (rows 0..110) that may hold more than the background: those drawn
    // on since the band was last cleared; none when top > bottom.
    struct RowSpan {
        int top = 0;
        int bottom = TraceBaseRow;
    };
    void DrawOverlay(QImage& image) const;
    void Describe();
    void DrawText(int x, int y, const std::string& text, QRgb colour);
    void MarkDirty(int left, int right);
    void FillBand(const PicturePixels& pixels, int column);
    void MarkBandDrawn(int left, int right, int top, int bottom);
    void ForgetBandsCleared();

    QImage picture_;
    int penColumn_ = 0;
    int penRow_ = 0;
    std::vector<SweepStroke> pending_;
    std::vector<ColumnSpan> dirty_;  // columns to repaint at the next Flush, left to right
    std::vector<QLine> lineRun_;     // trace lines left to the painter, drawn with one call
    std::array<RowSpan, DisplayWidth> bandDrawn_{};
    ColumnSpan clean_;   // columns of the last band cleared, clear since unless marked
    ColumnSpan marked_;  // columns drawn on since the last band clear
    std::array<Cursor, 2> cursors_;
    int placings_ = 0;
    std::string labels_;  // the sweep and frequency labels as drawn, for the description
};

}  // namespace lab
