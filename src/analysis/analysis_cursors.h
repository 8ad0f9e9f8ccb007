#pragma once
// The cursors of one analysis display: the vertical cursor (a pulse's arrival time), the
// reference cursor shared by the three displays, and the horizontal cursor (an intensity).
// The rules of placing them live here; the display draws the lines through CursorOverlay.

#include <optional>

#include "analysis/analysis_view.h"

namespace lab {

enum class CursorLine { Vertical, Reference };
enum class CursorMode { Vertical, Horizontal };  // what a left-button action places

// The cursor lines as a display draws them over its picture. A line moved to a column or row
// outside the box is removed and not drawn.
class CursorOverlay {
public:
    virtual ~CursorOverlay() = default;
    virtual void SetColumn(CursorLine line, int column) = 0;  // -1: remove the line
    virtual void SetRow(int row) = 0;                         // -1: remove the line
};

// One display's scale and cursors. Pixel positions are -1 when the line is not drawn; times
// and the intensity are -1 when there is no cursor.
struct DisplayState {
    long double DisplayGain = 1;  // power of two, 0.125..8
    CursorMode Mode = CursorMode::Vertical;
    int CursorX = -1;             // column of the vertical cursor
    int RefCursorX = -1;          // column of the reference cursor
    int HorzCursorY = -1;         // row of the horizontal cursor
    long double CursorTime = -1;  // s
    long double RefTime = -1;     // s
    long double HorzValue = -1;   // relative intensity
    bool ReadingPending = false;  // cursors moved since the readings were last recorded

    // No cursors: positions, times and intensity -1.
    void ClearCursors();
};

// What a placement or a redraw changed in the readings; none where nothing was placed.
struct PlacedReadings {
    std::optional<long double> vertTime;   // s
    std::optional<long double> refTime;    // s
    std::optional<long double> horzValue;  // relative intensity
};

// The vertical or the reference cursor at a column; a column taken by the other of the two is
// refused (none). The time of the column is returned and stored.
std::optional<long double> PlaceColumnCursor(DisplayState& state, CursorOverlay& overlay,
                                             CursorLine line, const AnalysisView& view,
                                             long double sampleInterval, int column);

// The horizontal cursor at a row above the baseline (rows on or below it are refused: none).
// When `compute` is set the intensity of the row is stored, else the stored one stays; the
// intensity is returned. `gain` is the receiver's gain times the display gain.
std::optional<long double> PlaceHorizontalCursor(DisplayState& state, CursorOverlay& overlay,
                                                 int baseline, long double gain, int row,
                                                 bool compute);

// After the display's picture was drawn anew (all lines gone, positions -1): the cursors that
// have a time or intensity are placed again at the column or row of the new view, taking the
// time of that column.
PlacedReadings RedrawCursors(DisplayState& state, CursorOverlay& overlay, const AnalysisView& view,
                             long double sampleInterval, int baseline, long double gain);

}  // namespace lab
