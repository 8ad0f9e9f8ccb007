#pragma once
// Placing the program's windows on the screen they open on (Qt side of window_place.h).

#include "platform/window_place.h"

class QWidget;

namespace lab {

// The available area of the screen the window is on (or opens on).
ScreenBox AvailableArea(const QWidget& window);

// The window's frame on the screen. Before the window is shown, the title bar and border of
// another shown window of the program stand in for its own.
ScreenBox FrameOf(const QWidget& window);

// Moves the window so that its frame stands at the frame's place.
void MoveFrame(QWidget& window, const ScreenBox& frame);

// Moves the window into a corner of its screen's available area.
void PlaceInCorner(QWidget& window, Corner corner);

// Moves the window back onto its screen's available area, as little as needed.
void KeepOnScreen(QWidget& window);

// Gives the window the inside size wanted, or as much of it as its screen's available area
// holds, and moves it back onto that area once it has been shown.
void ResizeOnScreen(QWidget& window, int width, int height);

}  // namespace lab
