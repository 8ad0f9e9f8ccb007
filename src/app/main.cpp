// Starts the observatory: the application, the desktop platform and the long-lived windows.

#include <QApplication>
#include <clocale>

#include "platform/desktop_platform.h"
#include "telescope/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyhollow"));
    // Numbers are read and written with "." whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");

    lab::DesktopPlatform desktop;
    lab::Platform platform = desktop.Get();
    lab::TRadioLab mainWindow(platform);
    mainWindow.show();
    return QApplication::exec();
}
