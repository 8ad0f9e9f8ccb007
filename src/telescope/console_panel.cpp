/*
 * Lays out the console's controls at fixed pixel rectangles without layout managers, so every
 * position is absolute and must be moved by hand. Each widget is a child of the panel and is
 * deleted with it. The public pointers let the main window connect signals and update texts. The
 * left-hand displays and buttons end at x = 300, which leaves room for the view panel at x = 306.
 */
#include "telescope/console_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace lab {

namespace {

// Works for any control with setText and setGeometry. Both the object name and the caption are
// read as Latin-1.
template <typename Control>
Control* Place(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setText(QString::fromLatin1(caption));
    control->setGeometry(place);
    return control;
}

// A caption above a display and the unit names under its fields.
void Caption(QWidget* parent, const char* name, const char* text, int x, int y) {
    // A fixed 170 × 16 label in a bold copy of the label's own font.
    QLabel* label = Place<QLabel>(parent, name, text, QRect(x, y, 170, 16));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

// The three unit names stand at x + 6, x + 52 and x + 100 under a display's fields. They get empty
// object names and are not kept.
void Units(QWidget* parent, const char* whole, int x, int y) {
    Place<QLabel>(parent, "", whole, QRect(x + 6, y, 40, 14));
    Place<QLabel>(parent, "", "Mins", QRect(x + 52, y, 40, 14));
    Place<QLabel>(parent, "", "Secs", QRect(x + 100, y, 40, 14));
}

}  // namespace

// The same `digits` pictures are handed to all four segment displays.
ConsolePanel::ConsolePanel(const DigitPictures& digits, QWidget* parent) : QWidget(parent) {
    // The station name line is bold, like the display captions.
    StatnTxt = Place<QLabel>(this, "StatnTxt", "", {8, 6, 292, 18});
    QFont bold = StatnTxt->font();
    bold.setBold(true);
    StatnTxt->setFont(bold);
    Place<QLabel>(this, "LngLbl", "Longitude:", {8, 26, 70, 16});
    LngTxt = Place<QLabel>(this, "LngTxt", "", {78, 26, 110, 16});
    Place<QLabel>(this, "LatLbl", "Latitude:", {8, 44, 70, 16});
    LatTxt = Place<QLabel>(this, "LatTxt", "", {78, 44, 110, 16});
    DateTxt = Place<QLabel>(this, "DateTxt", "", {8, 66, 292, 16});
    Place<QLabel>(this, "LTLbl", "Local Time:", {8, 84, 76, 16});
    LTTxt = Place<QLabel>(this, "LTTxt", "", {84, 84, 70, 16});
    Place<QLabel>(this, "JDLbl", "J.D.", {160, 84, 30, 16});
    JDTxt = Place<QLabel>(this, "JDTxt", "", {190, 84, 110, 16});

    Caption(this, "UTLbl", "Universal Time", 8, 106);
    UTImage = new SegmentDisplay(142, digits, this);
    UTImage->setObjectName(QStringLiteral("UTImage"));
    UTImage->SetCaption(QStringLiteral("Universal Time"));
    UTImage->move(8, 124);
    Units(this, "Hrs", 8, 168);
    Caption(this, "LSTLbl", "Local Sidereal Time", 158, 106);
    LSTImage = new SegmentDisplay(142, digits, this);
    LSTImage->setObjectName(QStringLiteral("LSTImage"));
    LSTImage->SetCaption(QStringLiteral("Local Sidereal Time"));
    LSTImage->move(158, 124);
    Units(this, "Hrs", 158, 168);
    Caption(this, "RALbl", "Right Ascension", 8, 190);
    RAImage = new SegmentDisplay(170, digits, this);
    RAImage->setObjectName(QStringLiteral("RAImage"));
    RAImage->SetCaption(QStringLiteral("Right Ascension"));
    RAImage->move(8, 208);
    Units(this, "Hrs", 8, 252);
    Caption(this, "DecLbl", "Declination", 8, 272);
    DecImage = new SegmentDisplay(170, digits, this);
    DecImage->setObjectName(QStringLiteral("DecImage"));
    DecImage->SetCaption(QStringLiteral("Declination"));
    DecImage->move(8, 290);
    Units(this, "Degs", 30, 334);

    CoordBtn = Place<QPushButton>(this, "CoordBtn", "Set Coordinates", {190, 214, 110, 28});
    Rcvr1Btn = Place<QPushButton>(this, "Rcvr1Btn", "Receiver", {190, 250, 110, 28});
    ViewBtn = Place<QPushButton>(this, "ViewBtn", "View", {190, 296, 50, 28});
    // Starts empty. The text is filled in where the panel is wired.
    ViewLbl = Place<QLabel>(this, "ViewLbl", "", {246, 302, 60, 16});

    DriveBtn = Place<QPushButton>(this, "DriveBtn", "Tracking", {314, 270, 86, 28});
    // The drive state reads " Off " until it is changed.
    ClockLbl = Place<QLabel>(this, "ClockLbl", " Off ", {404, 276, 40, 16});
    NBtn = Place<QPushButton>(this, "NBtn", "N", {480, 262, 40, 30});
    EBtn = Place<QPushButton>(this, "EBtn", "E", {436, 296, 40, 30});
    WBtn = Place<QPushButton>(this, "WBtn", "W", {524, 296, 40, 30});
    SBtn = Place<QPushButton>(this, "SBtn", "S", {480, 330, 40, 30});
    SpinLbl = Place<QLabel>(this, "SpinLbl", "Slew Rate", {572, 262, 60, 16});
    // The two arrow buttons carry no text. The rate they step is shown in RateLbl, which starts at
    // "10" and is centred under them.
    RateUp = Place<QToolButton>(this, "RateSpinUp", "", {580, 282, 20, 18});
    RateUp->setArrowType(Qt::UpArrow);
    RateDown = Place<QToolButton>(this, "RateSpinDown", "", {580, 300, 20, 18});
    RateDown->setArrowType(Qt::DownArrow);
    RateLbl = Place<QLabel>(this, "RateLbl", "10", {572, 322, 56, 16});
    RateLbl->setAlignment(Qt::AlignHCenter);
}

}  // namespace lab
