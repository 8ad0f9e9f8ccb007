// The telescope console: setting the sky map up (grid, labels and, when the options ask for it,
// every catalogue pulsar dotted), moving the pointing marker, and one tick of the station clock
// after Run with the drive off, which redraws all four seven-segment displays (LST, UT, right
// ascension and declination) and moves the marker.

#include <QTemporaryDir>
#include <memory>

#include "app/main_window.h"
#include "bench_catalogue.h"
#include "bench_desktop.h"
#include "bench_timing.h"
#include "catalogue/plsr_list.h"
#include "settings/opts_obj.h"
#include "telescope/view_panel.h"

namespace lab {
namespace {

using bench::DeliverEvents;

// Arg: 1 to dot the catalogue's pulsars, 0 for the grid alone. Each set-up is for the next
// four-hour meridian.
void BM_SkyMapSetup(benchmark::State& state) {
    PlsrList catalogue(bench::kCatalogue);
    ViewPanel panel;
    panel.show();
    panel.ShowSkyMap(0, &catalogue, state.range(0) != 0);
    DeliverEvents();
    long double lst = 0;
    for (auto _ : state) {
        lst = lst >= 20 ? 0 : lst + 4;
        panel.ResetForNewLst(lst);
    }
}
BENCHMARK(BM_SkyMapSetup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The marker steps along a slew path; the panel's repaint follows untimed.
void BM_SkyMapMarkerMove(benchmark::State& state) {
    PlsrList catalogue(bench::kCatalogue);
    ViewPanel panel;
    panel.show();
    panel.ShowSkyMap(3, &catalogue, true);
    DeliverEvents();
    int step = 0;
    bench::TimeEachStep(
        state,
        [&] {
            step = (step + 1) % 200;
            panel.MoveMarker(-40 + 0.5L * step, 0.1L * step);
        },
        [] { DeliverEvents(); });
}
BENCHMARK(BM_SkyMapMarkerMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The console after Run in demonstration mode (no login), shown on the screen, with the shipped
// program folder and options.
class ConsoleDesk {
public:
    ConsoleDesk() {
        desktop.system.currentFolder = userDir.path().toStdString();
        desktop.system.executableFolder = LAB_DATA_DIR;
        {
            OptsObj opts(desktop.platform);
            opts.Load("PLSROPTS.INI", "1.013");
            opts.Record().LoginRequired = 0;
            opts.SaveTo(opts.Record().UserFolder);
        }
        window = std::make_unique<TRadioLab>(desktop.platform);
        window->show();
        window->Run1Click();
        DeliverEvents();
    }
    // One tick of the clock timer a second after the last.
    void Tick() {
        desktop.clock.AdvanceSeconds(1);
        window->ClockTimerTimer();
    }

    QTemporaryDir userDir;
    bench::BenchDesktop desktop;
    std::unique_ptr<TRadioLab> window;
};

// The handler alone; the repaint of the displays and texts follows untimed.
void BM_ClockTick(benchmark::State& state) {
    ConsoleDesk desk;
    bench::TimeEachStep(
        state, [&] { desk.Tick(); }, [] { DeliverEvents(); });
}
BENCHMARK(BM_ClockTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The handler and the repaint of the console that follows it.
void BM_ClockTickPainted(benchmark::State& state) {
    ConsoleDesk desk;
    for (auto _ : state) {
        desk.Tick();
        DeliverEvents();
    }
}
BENCHMARK(BM_ClockTickPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lab
