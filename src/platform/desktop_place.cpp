#include "platform/desktop_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lab {

namespace {

// Title bar and border of a window that the window manager has not framed yet, when no window
// of the program is shown: a generous guess, so that the frame rather fits with room to spare.
constexpr QMargins kGuessedDecoration{4, 30, 4, 4};

QMargins DecorationOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

// A shown window has its own decoration; one not yet shown gets that of a shown window.
QMargins Decoration(const QWidget& window) {
    if (window.isVisible()) return DecorationOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible()) return DecorationOf(*other);
    }
    return kGuessedDecoration;
}

}  // namespace

ScreenBox AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {0, 0, window.width(), window.height()};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

ScreenBox FrameOf(const QWidget& window) {
    const QMargins decoration = Decoration(window);
    const QPoint topLeft = window.isWindow() ? window.pos() : window.mapToGlobal(QPoint(0, 0));
    const QSize size = window.size().grownBy(decoration);
    return {topLeft.x(), topLeft.y(), size.width(), size.height()};
}

void MoveFrame(QWidget& window, const ScreenBox& frame) {
    window.move(frame.x, frame.y);
}

void PlaceInCorner(QWidget& window, Corner corner) {
    const ScreenBox frame = FrameOf(window);
    MoveFrame(window, AtCorner(frame.width, frame.height, corner, AvailableArea(window)));
}

void KeepOnScreen(QWidget& window) {
    MoveFrame(window, FitInArea(FrameOf(window), AvailableArea(window)));
}

void ResizeOnScreen(QWidget& window, int width, int height) {
    const ScreenBox area = AvailableArea(window);
    const ScreenBox frame = FrameOf(window);
    window.resize(FittingLength(width, frame.width - window.width(), area.width),
                  FittingLength(height, frame.height - window.height(), area.height));
    // A window never shown is placed by the window manager, on the screen.
    if (window.isVisible() || window.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        KeepOnScreen(window);
    }
}

}  // namespace lab
