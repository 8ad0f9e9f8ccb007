// The analysis window at work: activation, scales, zoom and pan, the cursors and their
// read-outs, closing and printing.

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

#include "analysis_window.h"

namespace lab {
namespace {

using D = AnalysisDisplay;
using testing::AnalysisWindowTest;

class AnalysisFormTest : public AnalysisWindowTest {};

// Drives the form's own press and release handlers directly, press first, so a test can check the
// cursor logic without going through Qt event delivery. SendMouse below covers the widget path
// instead.
void Click(TPlsrAnalysisForm1& form, int display, Qt::MouseButton button, QPoint at) {
    form.DispBoxMouseDown(display, button, at);
    form.DispBoxMouseUp(display, button, at);
}

// A mouse button pressed or released over a widget, as the desktop delivers it.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // On a press the pressed button counts as held; on a release no button is held any more, as Qt
    // reports a finished click.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    // The global position comes from mapToGlobal, so the local and screen coordinates the widget
    // receives agree with each other.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    // sendEvent delivers at once rather than queueing, so the form's state is already updated when
    // this returns.
    QApplication::sendEvent(widget, &event);
}

// Compares whole QRgb values, alpha included, so only pixels painted in exactly that colour are
// counted.
int CountColour(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The read-outs show which cursor mode is active through their text colour, and the tests read it
// back from the palette.
QColor TextColour(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Text);
}

TEST_F(AnalysisFormTest, FirstActivationWithoutDataShowsNoData) {
    auto form = Create();
    EXPECT_EQ(form->windowTitle(), "Analyze Pulsar Data");
    EXPECT_EQ(form->centralWidget()->size(), QSize(632, 434));
    // The expected message is registered before FormActivate asks, and VerifyDone afterwards
    // checks that it was actually shown.
    prompts.ExpectMessage("No Current Data to Analyze",
                          "Select \"File\"->\"Load\" from Menu to begin.", Answer::Ok, Buttons::Ok,
                          Icon::Information);
    form->FormActivate();
    prompts.VerifyDone();

    // With 0.01 s between samples the reset span of 0.000 to 4.000 s covers 400 samples, one per
    // column at zoom 1.00.
    EXPECT_EQ(data.SampleInterval, 0.01L);
    const AnalysisControls& c = form->Controls();
    EXPECT_EQ(c.XStrtEd->text(), "0.000");
    EXPECT_EQ(c.XEndEd->text(), "4.000");
    EXPECT_EQ(c.Zoom1Ed->text(), "1.00");
    EXPECT_EQ(c.PRateSpin->value(), 2);
    EXPECT_EQ(form->windowTitle(), "Analyze Current Data");
    for (const char* item : {"Save1", "Record1", "Review1", "Save2", "Spreadsheet1", "Help1"}) {
        EXPECT_FALSE(Enabled(*form, item)) << item;
    }
    EXPECT_FALSE(mainSaveEnabled);
    EXPECT_EQ(propertiesShown, 0);

    // "No Data" in each display at the same place, no object name, no trace.
    const QImage label = form->Box(0).Picture().copy(310, 15, 90, 13);
    EXPECT_GT(CountColour(label, D::kYellow), 20);
    for (int r = 0; r < 3; ++r) {
        const QImage& p = form->Box(r).Picture();
        EXPECT_EQ(p.copy(310, 15, 90, 13), label) << r;
        EXPECT_EQ(CountColour(p.copy(5, 0, 180, 15), D::kNavy), 180 * 15) << r;
        EXPECT_EQ(CountColour(p, D::kWhite), 0) << r;
    }
    // Nothing new: a second activation leaves everything as it is and asks nothing.
    form->FormActivate();
}

TEST_F(AnalysisFormTest, ActivationReinitialisesOnlyForNewDataOrAfterClosing) {
    // The second argument is the flat sample value: with 50 the trace lands on the 50-pixel tick,
    // as a later test shows.
    RecordFlat(2, 20);
    auto form = Create();
    // One line already in the measurement list, before the form is activated.
    measurements.Add("\"B0329+54\",408.00");  // recorded and saved earlier in the run
    form->FormActivate();
    EXPECT_FALSE(data.NewData);
    EXPECT_EQ(propertiesShown, 1);
    EXPECT_TRUE(mainSaveEnabled);
    for (const char* item : {"Save1", "Review1"}) EXPECT_TRUE(Enabled(*form, item)) << item;
    EXPECT_FALSE(Enabled(*form, "Save2"));
    EXPECT_FALSE(Enabled(*form, "Record1"));

    // Column 100 becomes display 0's vertical cursor; the next activation must leave it there
    // because nothing is new.
    Click(*form, 0, Qt::LeftButton, {100, 30});
    EXPECT_EQ(form->Display(0).CursorX, 100);
    form->FormActivate();
    EXPECT_EQ(form->Display(0).CursorX, 100);  // nothing new: the cursor stays
    EXPECT_EQ(propertiesShown, 1);

    // NewData forces a full reinitialisation: cursor column and time go back to -1, the read-out
    // is emptied, the shared reading is zeroed and the properties are shown again.
    data.NewData = true;  // a receiver started a new recording
    form->FormActivate();
    EXPECT_EQ(form->Display(0).CursorX, -1);
    EXPECT_EQ(form->Display(0).CursorTime, -1);
    EXPECT_EQ(form->Controls().CrsrEd[0]->text(), "");
    EXPECT_EQ(readings.VertTime[0], 0);
    EXPECT_EQ(propertiesShown, 2);

    // Closing marks the form for initialisation, so the next activation reinitialises even though
    // NewData is false.
    form->Exit1Click();
    EXPECT_TRUE(form->NeedsInit());
    form->FormActivate();
    EXPECT_EQ(propertiesShown, 3);
}

TEST_F(AnalysisFormTest, ASampleOfFiftyLiesOnTheFiftyPixelTick) {
    RecordFlat(0, 50);
    auto form = Open();
    const QImage& p = form->Box(0).Picture();
    // The trace is one pixel thick: only the tick row is white, and the rows just above and below
    // stay navy.
    const int tick = form->Box(0).Baseline() - 50;
    EXPECT_EQ(p.pixel(200, tick), D::kWhite);
    EXPECT_EQ(p.pixel(200, tick - 1), D::kNavy);
    EXPECT_EQ(p.pixel(200, tick + 1), D::kNavy);

    // At display gain 8 the trace lies far above the box and is clipped away.
    for (int i = 0; i < 3; ++i) form->DispGainUpClick(0);
    EXPECT_EQ(form->Controls().GainEd[0]->text(), "8.00");
    EXPECT_EQ(CountColour(p, D::kWhite), 0);
    // A fourth press at the limit only beeps. The gain is per display, so display 1 still shows
    // its trace on the 50-pixel tick.
    form->DispGainUpClick(0);
    EXPECT_EQ(prompts.Beeps(), 1);
    EXPECT_EQ(form->Display(0).DisplayGain, 8);
    EXPECT_EQ(form->Box(1).Picture().pixel(200, form->Box(1).Baseline() - 50), D::kWhite);

    // The horizontal cursor on the tick reads one half.
    for (int i = 0; i < 3; ++i) form->DispGainDownClick(0);
    form->HorzEdClick(0);
    EXPECT_EQ(TextColour(form->Controls().CrsrEd[0]), kGreyText);
    EXPECT_EQ(TextColour(form->Controls().HorzEd[0]), kActiveText);
    // A row 50 pixels above the baseline at gain 1 reads 50 / 100 = 0.5, shown in exponent form
    // and drawn in fuchsia.
    Click(*form, 0, Qt::LeftButton, {30, tick});
    EXPECT_EQ(form->Controls().HorzEd[0]->text(), "5.0000E-01");
    EXPECT_EQ(readings.HorzValue[0], 0.5);
    EXPECT_EQ(p.pixel(200, tick), D::kFuchsia);
    // Doubling the gain keeps the reading and moves the line to the 100-pixel tick.
    form->DispGainUpClick(0);
    EXPECT_EQ(form->Display(0).HorzCursorY, tick - 50);
    EXPECT_EQ(p.pixel(200, tick - 50), D::kFuchsia);
    EXPECT_EQ(form->Controls().HorzEd[0]->text(), "5.0000E-01");
}

// Rows on or below the baseline stand for zero or negative values: they place no cursor, repaint
// nothing and leave both the read-out and the shared reading empty.
TEST_F(AnalysisFormTest, AHorizontalCursorOnOrBelowTheBaselineDoesNothing) {
    RecordFlat(2, 20);
    auto form = Open();
    for (int r : {0, 2}) {
        form->HorzEdClick(r);
        const int baseline = form->Box(r).Baseline();
        const QImage before = form->Box(r).Picture().copy();
        for (int row : {baseline, baseline + 5}) {
            Click(*form, r, Qt::LeftButton, {30, row});
            EXPECT_EQ(form->Display(r).HorzCursorY, -1) << r << " " << row;
        }
        EXPECT_EQ(form->Box(r).Picture(), before);
        EXPECT_EQ(form->Controls().HorzEd[static_cast<std::size_t>(r)]->text(), "");
        EXPECT_EQ(readings.HorzValue[static_cast<std::size_t>(r)], 0);
    }
}

TEST_F(AnalysisFormTest, CursorsKeepOffEachOthersColumns) {
    RecordFlat(2, 20);
    auto form = Open();
    const AnalysisControls& c = form->Controls();
    // A real left click on the first display places its vertical cursor.
    SendMouse(&form->Box(0), QEvent::MouseButtonPress, Qt::LeftButton, {50, 30});
    SendMouse(&form->Box(0), QEvent::MouseButtonRelease, Qt::LeftButton, {50, 30});
    EXPECT_EQ(form->Display(0).CursorX, 50);
    // Column 50 at 0.01 s per column from 0 s gives 0.5 s, shown with six decimals.
    EXPECT_EQ(c.CrsrEd[0]->text(), "0.500000");

    // A right click sets the reference cursor in all three displays at once, at 1.0 s.
    Click(*form, 1, Qt::RightButton, {100, 30});
    for (int r = 0; r < 3; ++r) EXPECT_EQ(form->Display(r).RefCursorX, 100) << r;
    EXPECT_EQ(c.CrsrXEd->text(), "1.000000");
    EXPECT_EQ(readings.RefTime, 1.0);

    // A left click on the reference cursor's column leaves the vertical cursor where it was.
    Click(*form, 0, Qt::LeftButton, {100, 30});
    EXPECT_EQ(form->Display(0).CursorX, 50);
    EXPECT_EQ(c.CrsrEd[0]->text(), "0.500000");
    EXPECT_EQ(readings.VertTime[0], 0.5);
    EXPECT_EQ(form->Box(0).Picture().pixel(100, 10), D::kLime);
    EXPECT_EQ(form->Box(0).Picture().pixel(50, 10), D::kAqua);

    // A right click on the vertical cursor's column moves the reference cursor elsewhere only.
    Click(*form, 2, Qt::RightButton, {50, 30});
    EXPECT_EQ(form->Display(0).RefCursorX, 100);
    EXPECT_EQ(form->Display(0).RefTime, 1.0L);
    EXPECT_EQ(form->Box(0).Picture().pixel(100, 10), D::kLime);
    EXPECT_EQ(form->Box(0).Picture().pixel(50, 10), D::kAqua);
    for (int r : {1, 2}) {
        EXPECT_EQ(form->Display(r).RefCursorX, 50) << r;
        EXPECT_EQ(form->Box(r).Picture().pixel(50, 10), D::kLime) << r;
        EXPECT_NE(form->Box(r).Picture().pixel(100, 10), D::kLime) << r;
    }
    EXPECT_EQ(c.CrsrXEd->text(), "0.500000");
}

TEST_F(AnalysisFormTest, ReleasingTheMouseOffersRecordingOnlyForRecordedReceivers) {
    // Each pass opens a fresh form so no pending reading carries over. Only displays 0 and 1 have
    // recorded data, so only they offer Record1.
    RecordFlat(1, 20);  // two receivers
    const bool expected[] = {true, true, false};
    for (int r = 0; r < 3; ++r) {
        auto form = Open();
        Click(*form, r, Qt::LeftButton, {10, 10});
        EXPECT_EQ(form->Display(r).ReadingPending, expected[r]) << r;
        EXPECT_EQ(Enabled(*form, "Record1"), expected[r]) << r;
    }
}

TEST_F(AnalysisFormTest, ZoomInAndOutAboutTheCentre) {
    RecordFlat(0, 20);
    auto form = Open();
    const AnalysisControls& c = form->Controls();
    // Column 150 is 1.5 s in the reset view.
    Click(*form, 0, Qt::LeftButton, {150, 30});
    // Zooming in halves the 4 s span about its centre of 2 s, giving 1 to 3 s at 2 pixels per
    // sample. The 1.5 s cursor lands at (1.5 − 1.0) / 0.01 × 2 = 100.
    form->ZmInBtnClick();
    EXPECT_EQ(c.XStrtEd->text(), "1.000");
    EXPECT_EQ(c.XEndEd->text(), "3.000");
    EXPECT_EQ(c.Zoom1Ed->text(), "2.00");
    EXPECT_EQ(form->Display(0).CursorX, 100);  // the cursor keeps its time, 1.5 s
    EXPECT_EQ(c.CrsrEd[0]->text(), "1.500000");
    // Zoom 4, then 8. Reaching the limit disables the button and beeps once, and the further click
    // leaves the zoom at 8.
    form->ZmInBtnClick();
    form->ZmInBtnClick();
    EXPECT_FALSE(c.ZmInBtn->isEnabled());
    EXPECT_EQ(prompts.Beeps(), 1);
    form->ZmInBtnClick();
    EXPECT_EQ(c.Zoom1Ed->text(), "8.00");
    for (int i = 0; i < 3; ++i) form->ZmOutBtnClick();
    EXPECT_TRUE(c.ZmInBtn->isEnabled());
    EXPECT_EQ(c.XStrtEd->text(), "0.000");
    EXPECT_EQ(c.XEndEd->text(), "4.000");
    EXPECT_EQ(form->Display(0).CursorX, 150);

    // Zoom 0.5, 0.25, then 0.125 gives a 32 s span about 2 s. Column = (1.5 + 14) / 0.08 = 193.75,
    // rounded to 194, which converts back to −14 + 194 × 0.08 = 1.52 s.
    for (int i = 0; i < 3; ++i) form->ZmOutBtnClick();
    EXPECT_FALSE(c.ZmOutBtn->isEnabled());
    EXPECT_EQ(prompts.Beeps(), 2);
    EXPECT_EQ(c.XStrtEd->text(), "-14.000");
    EXPECT_EQ(c.XEndEd->text(), "18.000");
    // At 8 samples per column the cursor's time moves onto the column grid: 1.52 s.
    EXPECT_EQ(form->Display(0).CursorX, 194);
    EXPECT_EQ(c.CrsrEd[0]->text(), "1.520000");
}

TEST_F(AnalysisFormTest, PanningBeforeTheFirstSampleShowsTheBaseline) {
    RecordFlat(0, 50);
    auto form = Open();
    const AnalysisControls& c = form->Controls();
    // Pressing starts the repeat timer and pans one step at once: 10 samples, or 0.1 s, at the
    // default rate of 2.
    SendMouse(c.PanLftBtn, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    EXPECT_TRUE(form->PanTimerRunning());
    EXPECT_EQ(c.XStrtEd->text(), "-0.100");
    form->PanTimerTimer();
    EXPECT_EQ(c.XStrtEd->text(), "-0.200");
    EXPECT_EQ(c.XEndEd->text(), "3.800");
    // Releasing stops the timer, so no further steps are taken.
    SendMouse(c.PanLftBtn, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
    EXPECT_FALSE(form->PanTimerRunning());

    // Samples 0.. start at column 20; before them the trace lies on the baseline.
    const QImage& p = form->Box(0).Picture();
    const int baseline = form->Box(0).Baseline();
    for (int x : {16, 17, 18}) EXPECT_EQ(p.pixel(x, baseline - 50), D::kNavy) << x;
    EXPECT_EQ(p.pixel(17, baseline), D::kYellow);
    EXPECT_EQ(p.pixel(22, baseline - 50), D::kWhite);

    // At rate 3 one step is 100 samples, or 1.0 s, taking the start from −0.200 to 0.800. The
    // handlers are called directly here: down steps once, up stops.
    c.PRateSpin->setValue(3);
    form->PanRtBtnMouseDown();
    form->PanBtnMouseUp();
    EXPECT_EQ(c.XStrtEd->text(), "0.800");
}

TEST_F(AnalysisFormTest, ResetClearsViewScalesAndCursors) {
    RecordFlat(2, 20);
    auto form = Open();
    const AnalysisControls& c = form->Controls();
    // Every kind of per-display and view state is changed first, so the reset below can be checked
    // against all of it.
    Click(*form, 0, Qt::LeftButton, {50, 30});
    Click(*form, 0, Qt::RightButton, {80, 30});
    form->HorzEdClick(1);
    Click(*form, 1, Qt::LeftButton, {50, 30});
    form->DispGainUpClick(2);
    form->ZmInBtnClick();
    c.PRateSpin->setValue(3);
    ASSERT_TRUE(Enabled(*form, "Record1"));

    form->ZmRSetBtnClick();
    EXPECT_FALSE(Enabled(*form, "Record1"));
    EXPECT_EQ(c.XStrtEd->text(), "0.000");
    EXPECT_EQ(c.Zoom1Ed->text(), "1.00");
    EXPECT_EQ(c.PRateSpin->value(), 2);
    for (std::size_t r = 0; r < 3; ++r) {
        const DisplayState& s = form->Display(static_cast<int>(r));
        EXPECT_EQ(s.Mode, CursorMode::Vertical);
        EXPECT_EQ(s.DisplayGain, 1);
        EXPECT_FALSE(s.ReadingPending);
        EXPECT_EQ(s.CursorTime, -1);
        EXPECT_EQ(s.RefTime, -1);
        EXPECT_EQ(s.HorzValue, -1);
        EXPECT_EQ(c.CrsrEd[r]->text(), "");
        EXPECT_EQ(c.HorzEd[r]->text(), "");
        EXPECT_EQ(c.GainEd[r]->text(), "1.00");
        // Back in vertical mode: the vertical read-out is active, the horizontal one silver, and
        // no aqua cursor line is left in any box.
        EXPECT_EQ(TextColour(c.CrsrEd[r]), kActiveText);
        EXPECT_EQ(TextColour(c.HorzEd[r]), kSilverText);
        EXPECT_EQ(CountColour(form->Box(static_cast<int>(r)).Picture(), D::kAqua), 0);
    }
    EXPECT_EQ(c.CrsrXEd->text(), "");
    // The shared readings are zeroed as well as the form's own fields.
    EXPECT_EQ(readings.RefTime, 0);
    EXPECT_EQ(readings.VertTime[0], 0);
    EXPECT_EQ(readings.HorzValue[1], 0);
}

TEST_F(AnalysisFormTest, ClosingAsksAboutUnsavedMeasurements) {
    struct Case {
        bool unsaved;
        // The Case fields are: whether a measurement is recorded before closing, the answer given
        // to the close question, and whether the window is expected to hide.
        std::optional<Answer> answer;  // none: no question
        bool hidden;
    };
    const Case cases[] = {
        {false, std::nullopt, true},
        {true, Answer::Cancel, false},
        {true, Answer::No, true},
        {true, Answer::Yes, false},  // the save dialog is cancelled: still unsaved
    };
    RecordFlat(0, 20);
    for (const Case& c : cases) {
        auto form = Open();
        if (c.unsaved) {
            Click(*form, 0, Qt::LeftButton, {100, 30});
            // Recording goes through the measurement dialog, which the desktop fake completes by
            // clicking its OK button.
            desktop.dialogs.Expect("Record Current Measurements - Cursor 1", [](QDialog& dialog) {
                dialog.findChild<QPushButton*>("OKBtn")->click();
            });
            form->Record1Click();
        }
        if (c.answer) {
            prompts.ExpectMessage(
                "Measurements Not Saved!",
                "You have not saved all your recorded measurements!  You will lose these "
                "measurements if you Close the program.\r\n\r\nSave Recorded Measurements Now?",
                *c.answer, Buttons::YesNoCancel, Icon::Warning);
        }
        if (c.answer == Answer::Yes) prompts.ExpectSaveFile("Select File Name for Data Save", {});
        // FormCloseQuery returns whether the window may hide, and only a hidden window needs
        // initialising again.
        EXPECT_EQ(form->FormCloseQuery(), c.hidden);
        EXPECT_EQ(form->NeedsInit(), c.hidden);
        prompts.VerifyDone();
    }
}

TEST_F(AnalysisFormTest, PrintScreenPrintsBlackOnWhiteAndRestoresTheScreen) {
    RecordFlat(0, 50);
    auto form = Open();
    form->HorzEdClick(0);
    const QImage before = form->Box(0).Picture();
    // A cancelled print must leave the mode, colours and picture untouched, re-enable the form and
    // end every busy state it began.
    desktop.printing.ExpectCancel();
    form->PrintScreen1Click();  // a cancelled print changes nothing
    EXPECT_EQ(form->Display(0).Mode, CursorMode::Horizontal);
    EXPECT_EQ(TextColour(form->Controls().CrsrEd[0]), kGreyText);
    EXPECT_EQ(form->Box(0).Picture(), before);
    EXPECT_FALSE(form->View().PrintMode);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->Box(0).Picture().pixel(300, 10), D::kNavy);
    EXPECT_EQ(prompts.BusyDepth(), 0);

    // The printed picture has the print colours: no navy anywhere on the page.
    const std::string pdf = Folder() + "report.pdf";
    // After a real print the display shows vertical mode, as the page does, and the screen colours
    // are back.
    desktop.printing.ExpectPdf(pdf);
    form->PrintScreen1Click();
    EXPECT_EQ(form->Display(0).Mode, CursorMode::Vertical);  // as the page shows it
    EXPECT_FALSE(form->View().PrintMode);
    EXPECT_EQ(form->Box(0).Picture().pixel(300, 10), D::kNavy);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const QString png = QString::fromStdString(Folder() + "page");
    // pdftoppm renders the page at 40 dpi into one PNG; with -singlefile it adds the ".png"
    // extension itself.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile",
                                             QString::fromStdString(pdf), png}),
              0);
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    int navy = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            // Navy is taken as strong blue with little red or green. Dark pixels are counted to
            // show the trace and labels did print.
            navy += colour.blue() > 100 && colour.red() < 60 && colour.green() < 60 ? 1 : 0;
            dark += colour.lightness() < 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(navy, 0);
    EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace lab
