#pragma once
// One display box of the analysis window: an off-screen picture of a receiver's trace with its
// axes and labels, shown by the widget, and the cursor lines drawn over that picture. A cursor
// line is removed by writing back the pixels it covered, so moving a cursor never redraws the
// picture.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_cursors.h"
#include "analysis/analysis_view.h"

namespace lab {

// What a display's picture shows.
struct DisplayContent {
    bool printMode = false;     // white background, black axes, labels and trace
    bool noData = false;        // "No Data" and no trace
    std::string objectName;     // written in the first display only
    std::string frequencyText;  // "408.00 MHz"
    std::vector<TracePoint> trace;
};

// For a screen reader a display is "Display 1" (2, 3); its description says what its picture
// shows ("B0329+54, 408.00 MHz", "No Data") and follows every Paint.
class AnalysisDisplay : public QWidget, public CursorOverlay {
public:
    // Colours of the picture and the cursor lines.
    static constexpr QRgb kNavy = 0xFF000080;
    static constexpr QRgb kYellow = 0xFFFFFF00;
    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;
    static constexpr QRgb kAqua = 0xFF00FFFF;     // vertical cursor
    static constexpr QRgb kLime = 0xFF00FF00;     // reference cursor
    static constexpr QRgb kFuchsia = 0xFFFF00FF;  // horizontal cursor

    // Display `index` (0..2) with the geometry of kDisplayBoxes.
    AnalysisDisplay(int index, QWidget* parent);

    int Index() const { return index_; }
    int Baseline() const { return geometry_.baseline; }
    // The picture as shown, cursor lines included.
    const QImage& Picture() const { return picture_; }
    // How often the picture was drawn anew.
    int PictureCount() const { return pictureCount_; }

    // Draws the picture anew: background, axes and centre marks, labels, trace. The cursor
    // lines are gone afterwards.
    void Paint(const DisplayContent& content);

    void SetColumn(CursorLine line, int column) override;
    void SetRow(int row) override;

    // Mouse actions on the box, in box pixels.
    std::function<void(Qt::MouseButton, QPoint)> mousePressed;
    std::function<void(Qt::MouseButtons, QPoint)> mouseMoved;
    std::function<void(Qt::MouseButton, QPoint)> mouseReleased;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A vertical cursor line: its column (-1 when not drawn), the picture's pixels under it
    // (rows 0..Baseline, without the other lines) and its colour.
    struct ColumnLine {
        int column = -1;
        std::vector<QRgb> under;
        QRgb colour;
    };

    void DrawAxes(QRgb pen);
    ColumnLine& Line(CursorLine line) {
        return line == CursorLine::Vertical ? vertical_ : reference_;
    }
    void DrawColumn(const ColumnLine& line);
    bool RowCrosses(int column) const;  // the horizontal line covers that column
    bool InBox(int column) const { return column >= 0 && column < geometry_.width; }

    int index_;
    DisplayGeometry geometry_;
    QImage picture_;
    int pictureCount_ = 0;
    ColumnLine vertical_, reference_;
    int horzRow_ = -1;             // row of the horizontal line, -1 when not drawn
    std::vector<QRgb> underHorz_;  // the picture's pixels under it (columns 0..width - 1)
};

}  // namespace lab
