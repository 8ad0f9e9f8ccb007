/*
 * Builds the analysis window's controls at fixed pixel positions and returns pointers to the
 * widgets the window later reads and updates. Small helpers create each kind of widget with its
 * object name and geometry. BuildAnalysisControls first places, for each of the three display
 * boxes, the box itself, its scale arrows, its gain read-out and a cursor group. It then adds the
 * pan strip under the boxes and the reference cursor and zoom controls at the lower right. Every
 * widget gets a Qt parent, the client area or a group box, which owns and deletes it; the returned
 * struct only refers to them.
 */
#include "analysis/analysis_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace lab {

namespace {

// The x of the scale buttons, gain read-outs and cursor groups of all three boxes, and of the
// reference cursor and zoom rows.
constexpr int kPanelLeft = 428;  // left edge of the controls beside the boxes

// The height defaults to 18 pixels, one line of text; callers pass a taller height for labels they
// word-wrap onto two lines.
QLabel* Label(QWidget* parent, const QString& text, int x, int y, int width, int height = 18) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    return label;
}

// Read-only and never focused, so only code changes the value and keyboard focus skips it. The
// palette's Base role gives the background, and the text starts black (kActiveText).
QLineEdit* ReadOut(QWidget* parent, const QString& name, QRect place,
                   const QColor& background = QColor(Qt::white)) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setGeometry(place);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, kActiveText);
    edit->setPalette(palette);
    return edit;
}

QToolButton* Arrow(QWidget* parent, const QString& name, Qt::ArrowType arrow, QRect place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setGeometry(place);
    return button;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

}  // namespace

// palette() returns a copy, so the changed palette must be set back before the colour shows.
void SetTextColour(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

AnalysisControls BuildAnalysisControls(QWidget* client) {
    AnalysisControls c;
    const QColor aqua(0, 255, 255), fuchsia(255, 0, 255), lime(0, 255, 0);

    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Names are numbered from 1, so box r = 0 gets DispGain1Up, Gain1Ed, Crsr1Ed and so on,
        // the names listed in the header.
        const QString n = QString::number(r + 1);
        c.DispBox[i] = new AnalysisDisplay(r, client);
        const int top = kDisplayBoxes[i].top;

        auto* scale = Label(client, QStringLiteral("Vertical Scale"), kPanelLeft, top + 4, 70, 36);
        scale->setWordWrap(true);
        c.DispGainUp[i] =
            Arrow(client, "DispGain" + n + "Up", Qt::UpArrow, QRect(kPanelLeft, top + 42, 18, 13));
        c.DispGainDown[i] = Arrow(client, "DispGain" + n + "Down", Qt::DownArrow,
                                  QRect(kPanelLeft, top + 55, 18, 13));
        c.GainEd[i] = ReadOut(client, "Gain" + n + "Ed", QRect(kPanelLeft + 21, top + 44, 46, 22));

        // The group's children are placed relative to the group box, so their coordinates are the
        // same for every box.
        auto* group = new QGroupBox(QStringLiteral("Cursor ") + n, client);
        group->setGeometry(kPanelLeft + 72, top + 2, 130, 78);
        Label(group, QStringLiteral("V"), 8, 26, 12);
        c.CrsrEd[i] = ReadOut(group, "Crsr" + n + "Ed", QRect(24, 24, 100, 22), aqua);
        c.CrsrEd[i]->setToolTip(QStringLiteral("Horizontal Cursor Position in Seconds"));
        Label(group, QStringLiteral("H"), 8, 51, 12);
        c.HorzEd[i] = ReadOut(group, "Horz" + n + "Ed", QRect(24, 49, 100, 22), fuchsia);
        c.HorzEd[i]->setToolTip(QStringLiteral("Relative Intensity at Vertical Cursor Position"));
        // The intensity read-out starts silver while the time read-out keeps black from ReadOut,
        // the header's colours for when the vertical cursor mode is active.
        SetTextColour(c.HorzEd[i], kSilverText);
    }

    // Under the boxes: the times at their two ends, and panning between them.
    constexpr int kStripTop = 402;
    c.XStrtEd = ReadOut(client, QStringLiteral("XStrtEd"), QRect(21, kStripTop + 3, 64, 22));
    Label(client, QStringLiteral("Horizontal Pan"), 104, kStripTop, 76, 32)->setWordWrap(true);
    c.PanLftBtn = Arrow(client, QStringLiteral("PanLftBtn"), Qt::LeftArrow,
                        QRect(182, kStripTop + 3, 24, 22));
    c.PanRtBtn = Arrow(client, QStringLiteral("PanRtBtn"), Qt::RightArrow,
                       QRect(208, kStripTop + 3, 24, 22));
    Label(client, QStringLiteral("Pan Rate"), 252, kStripTop, 40, 32)->setWordWrap(true);
    c.PRateSpin = new QSpinBox(client);
    c.PRateSpin->setObjectName(QStringLiteral("PRateSpin"));
    c.PRateSpin->setRange(1, 3);
    c.PRateSpin->setValue(2);
    c.PRateSpin->setGeometry(294, kStripTop + 3, 40, 22);
    // The spin box's inner editor is made read-only, so the pan rate (1 to 3) changes only through
    // the arrows. If no inner line edit is found, typing is left as it was.
    if (auto* typing = c.PRateSpin->findChild<QLineEdit*>()) typing->setReadOnly(true);
    c.XEndEd = ReadOut(client, QStringLiteral("XEndEd"), QRect(357, kStripTop + 3, 64, 22));

    // Lower right: the reference cursor, zoom and reset.
    constexpr int kRefTop = 342;
    Label(client, QStringLiteral("Reference Cursor"), kPanelLeft, kRefTop, 200);
    c.CrsrXEd =
        ReadOut(client, QStringLiteral("CrsrXEd"), QRect(kPanelLeft, kRefTop + 20, 114, 22), lime);
    Label(client, QStringLiteral("(Seconds)"), kPanelLeft + 120, kRefTop + 22, 80);
    Label(client, QStringLiteral("Horz Zoom"), kPanelLeft, 389, 84);
    c.ZmInBtn = Button(client, QStringLiteral("ZmInBtn"), QStringLiteral("In"),
                       QRect(kPanelLeft + 86, 386, 40, 23));
    c.ZmOutBtn = Button(client, QStringLiteral("ZmOutBtn"), QStringLiteral("Out"),
                        QRect(kPanelLeft + 128, 386, 44, 23));
    Label(client, QStringLiteral("Zm Factor"), kPanelLeft, 413, 84);
    c.Zoom1Ed = ReadOut(client, QStringLiteral("Zoom1Ed"), QRect(kPanelLeft + 86, 410, 50, 22));
    c.ZmRSetBtn = Button(client, QStringLiteral("ZmRSetBtn"), QStringLiteral("Reset"),
                         QRect(kPanelLeft + 140, 409, 60, 24));
    return c;
}

}  // namespace lab
