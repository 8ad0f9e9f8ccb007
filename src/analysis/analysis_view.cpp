/*
 * Arithmetic for the analysis displays' time axis and scales. AnalysisView holds the visible time
 * window XStart..XEnd, the Zoom in columns per sample and the pan settings; the zoom and pan
 * functions change it. The conversions map columns to times and rows to values, and TracePoints
 * uses them to turn samples into a trace.
 */
#include "analysis/analysis_view.h"

#include <algorithm>

#include "foundation/number_format.h"

namespace lab {

namespace {

constexpr long double kFarOff = 1e6L;  // pixels; columns and rows beyond stay off the box

// The clamp keeps the cast to int defined for far-off times or huge gains: 3e9 becomes 1000000.
int HeldPixel(long double value) {
    return static_cast<int>(std::clamp(RoundHalfEven(value), -kFarOff, kFarOff));
}

}  // namespace

void ResetView(AnalysisView& view, long double sampleInterval) {
    view.XStart = 0;
    view.Zoom = 1;
    view.XEnd = kTraceColumns * sampleInterval;
    view.PanRate = 10;
}

// Each end moves in by 100 sample intervals over the old zoom. ZoomOut moves the ends out by 200
// over the doubled zoom, which is the same amount, so one undoes the other. At Zoom 1 with
// interval 0.001, each end moves 0.1.
ScaleStep ZoomIn(AnalysisView& view, long double sampleInterval) {
    if (view.Zoom >= kMaxScale) return ScaleStep::Unchanged;
    const long double quarterSpan = 100 * sampleInterval / view.Zoom;
    view.XStart += quarterSpan;
    view.XEnd -= quarterSpan;
    view.Zoom *= 2;
    return view.Zoom >= kMaxScale ? ScaleStep::ReachedLimit : ScaleStep::Changed;
}

ScaleStep ZoomOut(AnalysisView& view, long double sampleInterval) {
    if (view.Zoom <= kMinScale) return ScaleStep::Unchanged;
    const long double halfSpan = 200 * sampleInterval / view.Zoom;
    view.XStart -= halfSpan;
    view.XEnd += halfSpan;
    view.Zoom /= 2;
    return view.Zoom <= kMinScale ? ScaleStep::ReachedLimit : ScaleStep::Changed;
}

bool GainUp(long double& gain) {
    if (gain >= kMaxScale) return false;
    gain *= 2;
    return true;
}

bool GainDown(long double& gain) {
    if (gain <= kMinScale) return false;
    gain /= 2;
    return true;
}

// Spin positions 1, 2 and 3 give 1, 10 and 100 samples per step. SpinForPanRate is the reverse and
// shows any other rate as 2.
std::uint8_t PanRateForSpin(int spinValue) {
    switch (spinValue) {
        case 1:
            return 1;
        case 3:
            return 100;
        default:
            return 10;
    }
}

int SpinForPanRate(std::uint8_t panRate) {
    switch (panRate) {
        case 1:
            return 1;
        case 100:
            return 3;
        default:
            return 2;
    }
}

void StartPan(AnalysisView& view, int direction, long double sampleInterval) {
    // The step is in time, not pixels, so a rate of 10 at Zoom 4 moves the trace 40 columns per
    // step.
    view.PanStep = (direction < 0 ? -1 : 1) * view.PanRate * sampleInterval;
}

void PanOnce(AnalysisView& view) {
    view.XStart += view.PanStep;
    view.XEnd += view.PanStep;
}

long double ColumnTime(const AnalysisView& view, long double sampleInterval, int column) {
    // At Zoom 2, interval 0.001 and XStart 0.1, column 50 is time 0.125; TimeColumn reverses this.
    return column * sampleInterval / view.Zoom + view.XStart;
}

int TimeColumn(const AnalysisView& view, long double sampleInterval, long double time) {
    return HeldPixel((time - view.XStart) * view.Zoom / sampleInterval);
}

int SampleRow(int baseline, long double value, long double gain) {
    // Rows grow downward, so positive values lie above the baseline.
    return HeldPixel(baseline - RoundHalfEven(value * gain));
}

long double RowIntensity(int baseline, int row, long double gain) {
    // Cursor intensities use 100 rows per unit at gain 1: baseline 100, row 50 and gain 0.5 give
    // 1.
    return (baseline - row) / (100 * gain);
}

int IntensityRow(int baseline, long double intensity, long double gain) {
    return HeldPixel(baseline - intensity * 100 * gain);
}

long double UsableGain(long double receiverGain) {
    return receiverGain > 0 ? receiverGain : 1;
}

std::vector<TracePoint> TracePoints(const AnalysisView& view, long double sampleInterval,
                                    int baseline, long double gain, const SampleSource& samples) {
    std::vector<TracePoint> points;
    const auto row = [&](std::optional<double> sample) {
        return sample ? SampleRow(baseline, *sample, gain) : baseline;
    };
    const long double first = RoundHalfEven(view.XStart / sampleInterval);
    // Indices far outside a recording's range hold no samples; keep the arithmetic in range.
    std::int32_t index = static_cast<std::int32_t>(std::clamp(first, -2e9L, 2e9L));

    // At Zoom 1 or more, each sample gets round(Zoom) columns, and points continue until a column
    // reaches kTraceColumns, so the last point may lie past it. A missing sample is drawn at the
    // baseline.
    if (view.Zoom >= 1) {
        const int step = std::max(1, static_cast<int>(RoundHalfEven(view.Zoom)));
        int column = 0;
        points.push_back({column, row(samples(index))});
        while (column < kTraceColumns) {
            column += step;
            ++index;
            points.push_back({column, row(samples(index))});
        }
        return points;
    }

    // Below Zoom 1, each column averages round(1/Zoom) samples and counts missing ones as zero;
    // Zoom 0.25 averages 4 samples per column.
    const std::int32_t perColumn = static_cast<std::int32_t>(RoundHalfEven(1 / view.Zoom));
    const auto meanOfNext = [&](std::int32_t from) {
        long double sum = 0;
        for (std::int32_t i = 0; i < perColumn; ++i) {
            if (const auto sample = samples(from + i)) sum += *sample;
        }
        return sum / perColumn;
    };
    // Column 0 shows the samples that end at the first index; each later column the next ones.
    std::int32_t next = index - perColumn + 1;
    for (int column = 0; column <= kTraceColumns; ++column) {
        points.push_back({column, SampleRow(baseline, meanOfNext(next), gain)});
        next += perColumn;
    }
    return points;
}

}  // namespace lab
