// The whole program on a stand-in desktop, for bench/program_figures.py. It drives the main
// window as a lab group would: Run in demonstration mode, the telescope onto B0329+54, the
// receiver with two added channels at 1400, 600 and 400 MHz, the pulse sound on the desktop's
// own sound output (a PulseAudio null sink in the benchmark runs).
//
//   program_probe memory          prints the resident memory (VmRSS) after Run and after a full
//                                 recording of 1600 points (which ends in the analysis window)
//   program_probe receive SECONDS receives for SECONDS on the real timers in the event loop,
//                                 printing "receiving" when reception starts; the script reads
//                                 the processor time from /proc/<pid>/stat meanwhile
//
// The options are the program's defaults in demonstration mode with instant slews. Every
// question is answered at once (see bench_desktop.h), "Save Data Now?" with No.

#include <unistd.h>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "bench_desktop.h"
#include "frequency_knobs.h"
#include "platform/desktop_platform.h"
#include "settings/opts_obj.h"

namespace lab {
namespace {

using testing::TurnFrequencyKnobs;

constexpr long double kRaHours = 3 + 32 / 60.0L + 59.37L / 3600;  // B0329+54
constexpr long double kDecDeg = 54 + 34 / 60.0L + 43.6L / 3600;

void Deliver() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The resident memory of this process, kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// User and system processor time of this process, s.
double CpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command name
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The stand-in desktop with the computer's own clock, so that the station clock runs in real
// time.
struct ProbeDesk {
    QTemporaryDir userDir;
    bench::BenchDesktop parts;
    SystemClock clock;
    Platform platform{parts.prompts, clock,          parts.system,   parts.programEnd,
                      parts.dialogs, parts.printing, parts.processes};

    ProbeDesk() {
        parts.system.currentFolder = userDir.path().toStdString();
        parts.system.executableFolder = LAB_DATA_DIR;
        parts.prompts.expected = {
            {"Confirm Slew", 1}, {"Slew Completed", 1}, {"Data Buffer Filled", 1}};
        parts.prompts.answers = {{"Save Data Now?", Answer::No}};
        OptsObj opts(platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().LoginRequired = 0;  // demonstration mode
        opts.Record().TestMode = 1;       // slews arrive at once
        opts.SaveTo(opts.Record().UserFolder);
    }
};

// Run, the drive on, the slew to B0329+54, the receiver and its two channels.
TRcvr_Form1* OpenReceivers(TRadioLab& window) {
    window.Run1Click();
    Deliver();
    window.Console().DriveBtn->click();
    window.Drive().SetTargetRA(kRaHours);
    window.Drive().SetTargetDec(kDecDeg);
    window.Drive().StartTargetSlew();
    window.Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window.MasterReceiver();
    if (master == nullptr) return nullptr;
    Deliver();
    master->SlaveBtn->click();
    master->SlaveBtn->click();
    Deliver();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* rx = qobject_cast<TRcvr_Form1*>(widget);
        if (rx == nullptr || !rx->isVisible()) continue;
        TurnFrequencyKnobs(rx, rx->RcvrIndex() == 0 ? 1400 : rx->RcvrIndex() == 1 ? 600 : 400);
    }
    Deliver();
    return master;
}

int Memory() {
    ProbeDesk desk;
    TRadioLab window(desk.platform);
    double tickSeconds = 1000;
    window.receiverTickClock = [&tickSeconds] { return tickSeconds; };
    window.show();
    Deliver();
    window.Run1Click();
    Deliver();
    std::printf("rss_after_run_kb %ld\n", ResidentKb());

    TRcvr_Form1* master = OpenReceivers(window);
    if (master == nullptr) {
        std::fprintf(stderr, "program_probe: the receiver did not open\n");
        return 1;
    }
    master->RcrdBtn->click();
    master->RcvBtn->click();
    RcvrDataObj& data = window.RecordedData();
    for (int tick = 0; !data.Full && tick < 5000; ++tick) {
        tickSeconds += 0.04;
        master->Timer1Timer();
        if (tick % 25 == 0) Deliver();
    }
    master->RcvBtn->click();  // stop: the sweep runs to its end, then the recording's questions
    for (int tick = 0; master->Sweeping() && tick < 5000; ++tick) {
        tickSeconds += 0.04;
        master->Timer1Timer();
    }
    Deliver();
    if (data.PointCount() != RcvrDataObj::MaxRecordedPoints || window.Analysis() == nullptr ||
        !window.Analysis()->isVisible()) {
        std::fprintf(
            stderr, "program_probe: the recording holds %d points, analysis %s\n",
            static_cast<int>(data.PointCount()),
            window.Analysis() != nullptr && window.Analysis()->isVisible() ? "shown" : "not shown");
        return 1;
    }
    std::printf("rss_after_recording_kb %ld\n", ResidentKb());
    return 0;
}

int Receive(double seconds) {
    ProbeDesk desk;
    TRadioLab window(desk.platform);
    window.show();
    Deliver();
    TRcvr_Form1* master = OpenReceivers(window);
    if (master == nullptr) {
        std::fprintf(stderr, "program_probe: the receiver did not open\n");
        return 1;
    }
    master->RcvBtn->click();
    if (!master->Receiving()) {
        std::fprintf(stderr, "program_probe: reception did not start\n");
        return 1;
    }
    std::printf("receiving sound=%s beam=%s\n", master->SoundOn() ? "on" : "off",
                master->BeamName().c_str());
    std::fflush(stdout);

    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("cpu_percent_self %.2f\n", 100 * (CpuSeconds() - cpuStart) / wall);
    master->close();
    Deliver();
    return 0;
}

}  // namespace
}  // namespace lab

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyhollow"));
    std::setlocale(LC_NUMERIC, "C");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "memory") return lab::Memory();
    if (mode == "receive" && argc > 2) return lab::Receive(std::atof(argv[2]));
    std::fprintf(stderr, "usage: program_probe memory | receive SECONDS\n");
    return 2;
}
