/*
 * Applies the placing rules for one display's cursors and keeps DisplayState in step with the
 * lines drawn through CursorOverlay. Each placement first moves the overlay's line, then stores
 * the new position and the time or intensity. RedrawCursors replays the stored readings through
 * the same placement functions after the picture was drawn anew.
 */
#include "analysis/analysis_cursors.h"

namespace lab {

void DisplayState::ClearCursors() {
    CursorX = RefCursorX = HorzCursorY = -1;
    CursorTime = RefTime = HorzValue = -1;
}

std::optional<long double> PlaceColumnCursor(DisplayState& state, CursorOverlay& overlay,
                                             CursorLine line, const AnalysisView& view,
                                             long double sampleInterval, int column) {
    const bool vertical = line == CursorLine::Vertical;
    int& own = vertical ? state.CursorX : state.RefCursorX;
    const int other = vertical ? state.RefCursorX : state.CursorX;
    // Keeps the two column lines on different columns; a refused column leaves both the state and
    // the overlay untouched.
    if (column == other) return std::nullopt;
    overlay.SetColumn(line, column);
    own = column;
    const long double time = ColumnTime(view, sampleInterval, column);
    (vertical ? state.CursorTime : state.RefTime) = time;
    return time;
}

std::optional<long double> PlaceHorizontalCursor(DisplayState& state, CursorOverlay& overlay,
                                                 int baseline, long double gain, int row,
                                                 bool compute) {
    if (row < 0 || row >= baseline) return std::nullopt;
    overlay.SetRow(row);
    state.HorzCursorY = row;
    // With compute false, as in a redraw, the stored intensity stays exactly as it was instead of
    // being worked out again from the row it maps to.
    if (compute) state.HorzValue = RowIntensity(baseline, row, gain);
    return state.HorzValue;
}

PlacedReadings RedrawCursors(DisplayState& state, CursorOverlay& overlay, const AnalysisView& view,
                             long double sampleInterval, int baseline, long double gain) {
    PlacedReadings placed;
    if (state.CursorTime >= 0) {
        placed.vertTime =
            PlaceColumnCursor(state, overlay, CursorLine::Vertical, view, sampleInterval,
                              TimeColumn(view, sampleInterval, state.CursorTime));
    }
    // The vertical cursor is placed first. If the reference time then maps to the same column in
    // the new view, the reference is refused: refTime stays empty and RefCursorX stays -1, while
    // RefTime keeps its value.
    if (state.RefTime >= 0) {
        placed.refTime =
            PlaceColumnCursor(state, overlay, CursorLine::Reference, view, sampleInterval,
                              TimeColumn(view, sampleInterval, state.RefTime));
    }
    if (state.HorzValue >= 0) {
        placed.horzValue = PlaceHorizontalCursor(
            state, overlay, baseline, gain, IntensityRow(baseline, state.HorzValue, gain), false);
    }
    return placed;
}

}  // namespace lab
