// The analysis window with a full recording of three receivers (1600 points): a full repaint of
// its three displays at zoom 1, 0.125 (every column the mean of eight samples) and 8 (fifty
// samples across), and one move of the vertical cursor dragged with the left button.

#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <memory>

#include "analysis/analysis_form.h"
#include "bench_desktop.h"
#include "bench_timing.h"
#include "platform/search_text_dlg.h"

namespace lab {
namespace {

using bench::DeliverEvents;

// A lab desk with the analysis window open on a recording of B0329+54 at 0.01 s per point: a
// pulse every 71 points over a wavy floor, arriving later at the lower frequencies.
class AnalysisDesk {
public:
    AnalysisDesk() {
        desktop.system.currentFolder = folder.path().toStdString();
        options.StudentFolder = folder.path().toStdString() + "/";
        options.ProgramFolder = options.StudentFolder;
        login.Name1 = "Demonstration";
        login.StudentId = "DEMO";
        RecordingHeader header;
        header.ObjectName = "B0329+54";
        header.Aperture = 100;
        header.SlaveCount = 2;
        header.Freqs = {1400, 600, 400};
        header.SampleInterval = 0.01L;
        data.StartRecording(header);
        for (int i = 0; i < RcvrDataObj::MaxRecordedPoints; ++i) {
            std::array<double, 3> s{};
            for (int r = 0; r < 3; ++r) {
                const int phase = (i + 9 * r) % 71;
                s[static_cast<std::size_t>(r)] =
                    40 + 8 * std::sin(i * 0.37 + r) + (phase < 3 ? 60 - 15 * phase : 0);
            }
            data.AddPoint(s[0], s[1], s[2]);
        }
        form = std::make_unique<TPlsrAnalysisForm1>(desktop.platform, data, readings, measurements,
                                                    search, &options, &login);
        form->show();
        form->FormActivate();
        DeliverEvents();
    }

    // Zooms in (steps > 0) or out (steps < 0) by that many factors of two.
    void Zoom(int steps) {
        for (; steps > 0; --steps) form->ZmInBtnClick();
        for (; steps < 0; ++steps) form->ZmOutBtnClick();
        DeliverEvents();
    }

    QTemporaryDir folder;
    bench::BenchDesktop desktop;
    OptionsRecord options;
    LoginRecord login;
    RcvrDataObj data{desktop.prompts};
    CursorReadings readings;
    MeasurementList measurements;
    TGetSrchStrDlg search;
    std::unique_ptr<TPlsrAnalysisForm1> form;
};

// The three pictures drawn anew and painted into the window's backing store.
void BM_AnalysisRepaint(benchmark::State& state, int zoomSteps) {
    AnalysisDesk desk;
    desk.Zoom(zoomSteps);
    for (auto _ : state) {
        desk.form->RepaintDisplays();
        DeliverEvents();
    }
    state.counters["zoom"] = static_cast<double>(desk.form->View().Zoom);
}
BENCHMARK_CAPTURE(BM_AnalysisRepaint, zoom_1, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysisRepaint, zoom_0_125, -3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysisRepaint, zoom_8, 3)->Unit(benchmark::kMicrosecond);

// The cursor follows the mouse across the first display, one column further each move.
class CursorDrag {
public:
    explicit CursorDrag(AnalysisDesk& desk) : desk_(desk) {
        desk_.form->DispBoxMouseDown(0, Qt::LeftButton, {column_, kRow});
        DeliverEvents();
    }
    void Move() {
        column_ = column_ >= 398 ? 1 : column_ + 1;
        desk_.form->DispBoxMouseMove(0, Qt::LeftButton, {column_, kRow});
    }

private:
    static constexpr int kRow = 30;
    AnalysisDesk& desk_;
    int column_ = 1;
};

// The handler alone; the repaint of the cursor column and its read-out follows untimed.
void BM_AnalysisCursorMove(benchmark::State& state) {
    AnalysisDesk desk;
    CursorDrag drag(desk);
    bench::TimeEachStep(
        state, [&] { drag.Move(); }, [] { DeliverEvents(); });
}
BENCHMARK(BM_AnalysisCursorMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The handler and the repaint that follows it.
void BM_AnalysisCursorMovePainted(benchmark::State& state) {
    AnalysisDesk desk;
    CursorDrag drag(desk);
    for (auto _ : state) {
        drag.Move();
        DeliverEvents();
    }
}
BENCHMARK(BM_AnalysisCursorMovePainted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lab
