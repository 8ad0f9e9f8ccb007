// Starts the observatory: the application, the desktop platform and the long-lived windows.

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/main_window.h"
#include "platform/desktop_identity.h"
#include "platform/desktop_platform.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The start-up measurement of bench/program_figures.py. With LAB_STARTUP_PROBE set, the program
// prints "first paint <ms> ms" to stderr once the main window has been painted for the first
// time, and quits. The milliseconds count from the instant in the variable, nanoseconds of the
// monotonic clock taken just before the launch (Python's time.monotonic_ns()), so that loading
// the libraries is counted too; from the start of main() when the variable holds no such number.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget& window, SteadyClock::time_point since)
        : window_(window), since_(since) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // Reported once this paint, and the rest of the window's, is done.
            QTimer::singleShot(0, this, [this] {
                const std::chrono::duration<double, std::milli> elapsed =
                    SteadyClock::now() - since_;
                std::fprintf(stderr, "first paint %.1f ms\n", elapsed.count());
                QCoreApplication::exit(0);  // without the close query of quit()
            });
        }
        return false;
    }

private:
    QWidget& window_;
    SteadyClock::time_point since_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const SteadyClock::time_point mainStart = SteadyClock::now();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyhollow"));
    lab::ApplyDesktopIdentity(QCoreApplication::applicationDirPath());
    // Numbers are read and written with "." whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");

    lab::DesktopPlatform desktop;
    lab::Platform platform = desktop.Get();
    lab::TRadioLab mainWindow(platform);
    std::unique_ptr<FirstPaintProbe> probe;
    if (const char* launched = std::getenv("LAB_STARTUP_PROBE")) {
        const long long ns = std::strtoll(launched, nullptr, 10);
        probe = std::make_unique<FirstPaintProbe>(
            mainWindow, ns > 0 ? SteadyClock::time_point(std::chrono::nanoseconds(ns)) : mainStart);
    }
    mainWindow.show();
    return QApplication::exec();
}
