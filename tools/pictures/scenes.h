// The three large pictures of the program folder.
#pragma once

#include <QImage>

namespace pictures {

constexpr int kWindowWidth = 634;  // client area of the main window
constexpr int kWindowHeight = 436;
constexpr int kViewWidth = 320;    // the console's view panel
constexpr int kViewHeight = 240;

QImage logoPicture();       // start-up logo
QImage titlePicture();      // title shown after login
QImage telescopePicture();  // the telescope in the view panel

} // namespace pictures
