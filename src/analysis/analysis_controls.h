#pragma once
// The controls of the analysis window's client area, placed at fixed pixel positions: the three
// display boxes with their scale buttons and cursor read-outs on the right, the time read-outs
// and panning under the boxes, the reference cursor and zoom at the lower right.

#include <QColor>
#include <array>

#include "analysis/analysis_display.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace lab {

struct AnalysisControls {
    std::array<AnalysisDisplay*, 3> DispBox{};
    std::array<QToolButton*, 3> DispGainUp{};    // DispGain1Up..DispGain3Up
    std::array<QToolButton*, 3> DispGainDown{};  // DispGain1Down..DispGain3Down
    std::array<QLineEdit*, 3> GainEd{};          // Gain1Ed..Gain3Ed
    std::array<QLineEdit*, 3> CrsrEd{};          // Crsr1Ed..Crsr3Ed, vertical cursor time
    std::array<QLineEdit*, 3> HorzEd{};          // Horz1Ed..Horz3Ed, horizontal cursor intensity
    QLineEdit* CrsrXEd = nullptr;                // reference cursor time
    QLineEdit* XStrtEd = nullptr;
    QLineEdit* XEndEd = nullptr;
    QToolButton* PanLftBtn = nullptr;
    QToolButton* PanRtBtn = nullptr;
    QSpinBox* PRateSpin = nullptr;
    QPushButton* ZmInBtn = nullptr;
    QPushButton* ZmOutBtn = nullptr;
    QLineEdit* Zoom1Ed = nullptr;
    QPushButton* ZmRSetBtn = nullptr;
};

// Colours of the read-outs' text: the edit of the active cursor mode is black, the other one
// grey (time edit) or silver (intensity edit).
inline const QColor kActiveText{0, 0, 0};
inline const QColor kGreyText{128, 128, 128};
inline const QColor kSilverText{192, 192, 192};

// Creates the controls as children of the client area.
AnalysisControls BuildAnalysisControls(QWidget* client);

// Sets the text colour of a read-out.
void SetTextColour(QLineEdit* edit, const QColor& colour);

}  // namespace lab
