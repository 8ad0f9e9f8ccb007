#pragma once
// The telescope console's controls: station panel, clock read-outs, the four seven-segment
// displays, the drive buttons, the slew-rate spin and the view panel's place. It only lays
// them out; the main window wires them.

#include <QWidget>

#include "telescope/segment_display.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace lab {

class ConsolePanel : public QWidget {
public:
    ConsolePanel(const DigitPictures& digits, QWidget* parent);

    // Where the 320 x 240 view panel stands.
    static QRect ViewPlace() { return QRect(306, 8, 320, 240); }

    QLabel* StatnTxt;
    QLabel* LngTxt;
    QLabel* LatTxt;
    QLabel* DateTxt;
    QLabel* LTTxt;
    QLabel* JDTxt;
    SegmentDisplay* UTImage;
    SegmentDisplay* LSTImage;
    SegmentDisplay* RAImage;
    SegmentDisplay* DecImage;
    QPushButton* DriveBtn;
    QLabel* ClockLbl;
    QPushButton* NBtn;
    QPushButton* SBtn;
    QPushButton* EBtn;
    QPushButton* WBtn;
    QLabel* SpinLbl;
    QToolButton* RateUp;
    QToolButton* RateDown;
    QLabel* RateLbl;
    QPushButton* CoordBtn;
    QPushButton* Rcvr1Btn;
    QPushButton* ViewBtn;
    QLabel* ViewLbl;
};

}  // namespace lab
