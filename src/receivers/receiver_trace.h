#pragma once
// The stored trace of a receiver: the display row of the sample drawn in every column of the
// sweep, so that the trace can be drawn again once reception has stopped.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lab {

class PlotDataObj {
public:
    // A trace of `columns` columns (0..columns-1).
    explicit PlotDataObj(int columns) : Ys(static_cast<std::size_t>(std::max(columns, 0)), 0) {}

    // Forgets the trace: every row 0, LastIndex 0; `interval` is the new seconds per column.
    void Reset(long double interval) {
        std::fill(Ys.begin(), Ys.end(), std::int16_t{0});
        LastIndex = 0;
        Interval = interval;
    }
    // Stores the row of `column` (rows beyond the 16-bit range are held at its ends); columns
    // outside the trace are passed over.
    void Put(int column, int y) {
        if (column < 0 || column >= static_cast<int>(Ys.size())) return;
        Ys[static_cast<std::size_t>(column)] =
            static_cast<std::int16_t>(std::clamp(y, -32768, 32767));
        LastIndex = column;
    }
    // The row of `column`; 0 outside the trace.
    int Get(int column) const {
        if (column < 0 || column >= static_cast<int>(Ys.size())) return 0;
        return Ys[static_cast<std::size_t>(column)];
    }
    // A sweep has been drawn into it since the last reset.
    bool HoldsData() const { return LastIndex > 0; }

    std::vector<std::int16_t> Ys;
    int LastIndex = 0;         // column of the latest Put since the last reset
    long double Interval = 0;  // seconds per column at the last reset
};

}  // namespace lab
