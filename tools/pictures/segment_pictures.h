// The character pictures of the console's seven-segment displays.
//
// The displays are 42 pixels high and draw every character at y = 1. Digits sit 21
// pixels apart (hour tens at 1, units at 22), a colon takes the 5 pixels between the
// hour units and the minute tens (44 .. 48), and the decimal point the 5 pixels between
// the seconds units and the tenths (141 .. 145). So a digit cell is 21 x 40, colon and
// point cells 5 x 40; the sign cell of the declination display is a digit cell.
// Cells never overlap, which matters because the hour and minute digits are redrawn
// only when they change while colons are redrawn every second.
#pragma once

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace pictures {

constexpr int kCellHeight = 40;
constexpr int kDigitWidth = 21;
constexpr int kColonWidth = 5;
constexpr int kPointWidth = 5;

QImage digitPicture(int digit);  // 0 .. 9
QImage blankPicture();           // all segments dark
QImage minusPicture();           // middle segment lit
QImage colonPicture();
QImage periodPicture();

// A display as the console composes it: black, `width` x 42, each picture at (x, 1).
QImage composeDisplay(int width, const std::vector<std::pair<int, QImage>> &pictures);

} // namespace pictures
