#pragma once
// The time axis shared by the analysis window's three displays: which span of the recording the
// 400 pixel columns show (start time, zoom, panning), how a receiver's samples become the trace
// drawn across those columns, and how pixel rows turn into relative intensities. Plain
// arithmetic; the window only draws what comes out of here.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace lab {

// A display box on the analysis window: its place in the client area (pixels) and the pixel
// row of zero signal.
struct DisplayGeometry {
    int left, top, width, height;
    int baseline;  // row of zero signal
};

// Display r shows receiver r + 1. The bottom 16 rows of the third box stay free.
inline constexpr std::array<DisplayGeometry, 3> kDisplayBoxes{{
    {21, 12, 400, 120, 119},
    {21, 132, 400, 125, 124},
    {21, 257, 400, 140, 124},
}};

// Pixel columns that the trace covers in every display.
inline constexpr int kTraceColumns = 400;

// Zoom and display gain run over the powers of two between these limits.
inline constexpr long double kMinScale = 0.125L;
inline constexpr long double kMaxScale = 8.0L;

// The sample interval an empty store gets, s.
inline constexpr long double kEmptySampleInterval = 0.01L;

struct AnalysisView {
    long double XStart = 0;     // time at pixel column 0, s
    long double XEnd = 4;       // time at the right edge, s: XStart + 400 x interval / Zoom
    long double Zoom = 1;       // pixels per sample
    std::uint8_t PanRate = 10;  // samples per pan step: 1, 10 or 100
    long double PanStep = 0;    // time added to XStart and XEnd per pan step, s (signed)
    bool PrintMode = false;     // draw for printing: white background, black lines
};

// The reset view: the first 400 samples at one pixel each, pan rate 10.
void ResetView(AnalysisView& view, long double sampleInterval);

enum class ScaleStep { Unchanged, Changed, ReachedLimit };

// Zoom in or out by two about the centre of the shown span. ReachedLimit: the zoom now stands
// at 8 (in) or 0.125 (out); Unchanged: it already stood there.
ScaleStep ZoomIn(AnalysisView& view, long double sampleInterval);
ScaleStep ZoomOut(AnalysisView& view, long double sampleInterval);

// A display gain doubled or halved within 0.125..8; false (gain unchanged) at the limit.
bool GainUp(long double& gain);
bool GainDown(long double& gain);

// Pan rate in samples per step for the pan-rate spin's values 1, 2, 3, and back.
std::uint8_t PanRateForSpin(int spinValue);
int SpinForPanRate(std::uint8_t panRate);

// Sets the pan step for a held pan button: direction -1 (earlier) or +1 (later).
void StartPan(AnalysisView& view, int direction, long double sampleInterval);
// One pan step: the shown span moves by PanStep, without bounds.
void PanOnce(AnalysisView& view);

// Time at a pixel column, s, and the pixel column nearest to a time (far-off columns are held
// to +-1e6 so that they stay integers).
long double ColumnTime(const AnalysisView& view, long double sampleInterval, int column);
int TimeColumn(const AnalysisView& view, long double sampleInterval, long double time);

// The pixel row of a sample value, with `gain` the product of the receiver's gain and the
// display gain: a value of 100 at gain 1 lies 100 rows above the baseline. Far-off rows are
// held to +-1e6.
int SampleRow(int baseline, long double value, long double gain);
// The relative intensity at a pixel row: 1.0 on the 100-pixel tick at gain 1.
long double RowIntensity(int baseline, int row, long double gain);
// The pixel row of a relative intensity (the inverse of RowIntensity, rounded).
int IntensityRow(int baseline, long double intensity, long double gain);

// A receiver's gain as the displays use it: a gain that is not positive counts as 1, so that
// neither the trace nor a cursor reading divides by zero.
long double UsableGain(long double receiverGain);

// One vertex of the trace polyline, in box pixels.
struct TracePoint {
    int column;
    int row;
    friend bool operator==(const TracePoint&, const TracePoint&) = default;
};

// The sample at a point index of the recording, or none before the first or after the last.
using SampleSource = std::function<std::optional<double>(std::int32_t index)>;

// The trace of one receiver across the 400 columns. At zoom 1 and more each sample spans
// round(Zoom) columns; below 1 every column shows the mean of round(1 / Zoom) samples. A
// missing sample lies on the baseline (zoom >= 1) or adds 0 to a mean. Samples are asked for
// in increasing index order.
std::vector<TracePoint> TracePoints(const AnalysisView& view, long double sampleInterval,
                                    int baseline, long double gain, const SampleSource& samples);

// Whether display r (0..2) shows a recorded receiver, for `slaveCount` slave receivers.
inline bool ReceiverRecorded(int display, int slaveCount) {
    return display <= slaveCount;
}

}  // namespace lab
