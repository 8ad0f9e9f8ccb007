/*
 * Drives the pulsar browser form through its buttons and fields against the shipped catalogue,
 * with a scripted test desktop that answers dialogs and message prompts and counts beeps. The
 * fixture fixes the station time at MJD 46000.5 and builds a fresh form for each test, and SetUp
 * stops the test if the catalogue failed to open. Each test calls ShowRecord first to choose the
 * opening record. Answers to dialogs and prompts are registered before the action that raises
 * them. Field texts are compared with the catalogue's own formatting helpers.
 */
#include "catalogue/plsr_data_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "catalogue/pulsar_data.h"
#include "catalogue/search_input_dlg.h"
#include "prompter_script.h"

namespace lab {
namespace {

class PulsarDataFormTest : public ::testing::Test {
protected:
    PulsarDataFormTest() {
        SetFromDateTime(time, 46000.5);
        form = std::make_unique<TPlsrDataForm1>(desk.platform, catalogue, time);
        // With this attribute off, closing the form does not make Qt delete a widget the
        // unique_ptr still owns.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void SetUp() override { ASSERT_TRUE(catalogue.Opened()); }
    QString Field(const char* name) { return form->findChild<QLineEdit*>(name)->text(); }
    void Press(QWidget& owner, const char* name) { owner.findChild<QPushButton*>(name)->click(); }

    // Answers the search dialog with this name and type.
    void Search(const char* name, bool j2000) {
        // The handler is registered before FindPulsar1Click opens the modal dialog; it types the
        // name, picks the B1950 or J2000 button and presses OK.
        desk.dialogs.Expect("Find Pulsar Data", [this, name, j2000](QDialog& dlg) {
            dlg.findChild<QLineEdit*>("NameEd")->setText(QString::fromLatin1(name));
            dlg.findChild<QRadioButton*>(j2000 ? "J00RadBtn" : "B50RadBtn")->setChecked(true);
            Press(dlg, "OKBtn");
        });
        form->FindPulsar1Click();
    }

    testing::TestDesktop desk;
    PlsrList catalogue{LAB_DATA_DIR "/PULSARS.DAT"};
    StationTime time;
    std::unique_ptr<TPlsrDataForm1> form;
};

TEST_F(PulsarDataFormTest, OpensOnTheBeamPulsarWithTheStationDate) {
    // A 2-degree search around Dec 22.5, RA 5.6 h lands on the Crab, and the copy passed on stands
    // for the pulsar in the beam.
    const PlsrRec* crab = catalogue.FindNearest(2, 22.5L, 5.6L);
    ASSERT_NE(crab, nullptr);
    const PlsrRec beam = *crab;
    form->ShowRecord(&beam);
    EXPECT_EQ(Field("J00Ed"), "J0534+2200");
    EXPECT_EQ(Field("B50Ed"), "B0531+21");
    EXPECT_EQ(Field("JDEd").toStdString(), BrowserDateText(JulianDate(time)));
    EXPECT_EQ(Field("DnstyEd"), "0.030");
    EXPECT_EQ(Field("PrdEd").toStdString(), PeriodText(*form->Shown(), JulianDate(time)));
    EXPECT_FALSE(form->findChild<QPushButton*>("UpdateBtn")->isEnabled());

    // With no pulsar in the beam the form opens on record 0.
    form->ShowRecord(nullptr);
    EXPECT_EQ(form->Shown(), catalogue.Records().ItemAt(0));
}

TEST_F(PulsarDataFormTest, StepsWithBeepsAtTheEnds) {
    form->ShowRecord(nullptr);
    form->PrevBtnClick();
    EXPECT_EQ(desk.prompts.Beeps(), 1);
    // Moving the shared cursor elsewhere checks that Next steps from the shown record, 0 to 1, not
    // from wherever the cursor stands.
    catalogue.Records().ItemAt(100);  // another user of the shared cursor moves it
    form->NextBtnClick();
    EXPECT_EQ(form->Shown(), catalogue.Records().ItemAt(1));
    // From index 1, LastIndex - 1 more steps reach the last record without a beep; one step more
    // beeps and stays there.
    for (int i = 1; i < catalogue.Records().LastIndex(); ++i) form->NextBtnClick();
    EXPECT_EQ(desk.prompts.Beeps(), 1);
    form->NextBtnClick();
    EXPECT_EQ(desk.prompts.Beeps(), 2);
    EXPECT_EQ(form->Shown(), catalogue.Records().ItemAt(catalogue.Records().LastIndex()));
}

TEST_F(PulsarDataFormTest, FindsByNameAndReportsWhatItCannotFind) {
    form->ShowRecord(nullptr);
    Search("0531", false);
    EXPECT_EQ(Field("J00Ed"), "J0534+2200");

    // The prompt is expected before the empty search raises it; afterwards the dialog keeps the
    // type of that search.
    desk.prompts.ExpectMessage("Error", "\"\" Not Found in List!", Answer::Ok);
    Search("", false);
    EXPECT_EQ(Field("J00Ed"), "J0534+2200");  // the display keeps the pulsar shown before
    EXPECT_EQ(form->SearchDialog()->SearchType, 1);

    // The empty name is refilled from the beam pulsar on the next showing.
    const PlsrRec* crab = catalogue.FindNearest(2, 22.5L, 5.6L);
    ASSERT_NE(crab, nullptr);
    const PlsrRec beam = *crab;
    form->SetOptions(nullptr);
    form->ShowRecord(&beam);
    form->SearchDialog()->Prepare(2, &beam);
    EXPECT_EQ(form->SearchDialog()->SearchName.str(), "J0534+2200");
}

// A pulsar in the beam that has no B1950 name is proposed for the search by its J2000 name, so
// that Ok finds it instead of searching for an empty name.
TEST_F(PulsarDataFormTest, SearchProposesTheJ2000NameOfAPulsarWithoutB1950Name) {
    // A successful name search leaves the catalogue cursor on the match, so Current() yields that
    // record.
    ASSERT_GE(FindPulsarByName(catalogue.Records(), "J1915+1647", PulsarNameType::J2000), 0);
    const PlsrRec beam = *catalogue.Records().Current();
    ASSERT_TRUE(beam.B50Name.empty());  // B1913+167 does not fit the B1950 name's field
    form->SetOptions(nullptr);
    form->ShowRecord(&beam);
    // Stepping away first makes the later search's success visible in J00Ed.
    form->NextBtnClick();
    ASSERT_NE(Field("J00Ed"), "J1915+1647");
    desk.dialogs.Expect("Find Pulsar Data", [this](QDialog& dlg) {
        EXPECT_EQ(dlg.findChild<QLineEdit*>("NameEd")->text(), "J1915+1647");
        EXPECT_TRUE(dlg.findChild<QRadioButton*>("J00RadBtn")->isChecked());
        Press(dlg, "OKBtn");
    });
    form->FindPulsar1Click();
    EXPECT_EQ(Field("J00Ed"), "J1915+1647");
    EXPECT_EQ(Field("B50Ed"), "");
}

TEST_F(PulsarDataFormTest, UpdateAndReset) {
    form->ShowRecord(nullptr);
    auto* jd = form->findChild<QLineEdit*>("JDEd");
    auto* density = form->findChild<QLineEdit*>("DnstyEd");
    auto* update = form->findChild<QPushButton*>("UpdateBtn");
    // textEdited is emitted by hand because setText does not emit it, and the edit signals are
    // what enable UpdateBtn.
    density->setText("0");
    emit density->textEdited("0");
    jd->setText("51000");
    emit jd->textEdited("51000");
    ASSERT_TRUE(update->isEnabled());
    update->click();
    // MJD 51000 becomes JD 2451000.0, and a density of 0 leaves the distance undefined.
    EXPECT_EQ(form->DateJD(), 2451000.0L);
    EXPECT_EQ(Field("DistEd"), "undefined");
    EXPECT_EQ(Field("PrdEd").toStdString(), PeriodText(*form->Shown(), 2451000.0L));
    EXPECT_FALSE(update->isEnabled());

    density->setText("abc");
    emit density->textEdited("abc");
    // The rejected density raises this prompt, and the stored values stay as the last update left
    // them.
    desk.prompts.ExpectMessage("Skyhollow", "'abc' is not a valid floating point value",
                               Answer::Ok);
    update->click();
    EXPECT_EQ(form->Density(), 0.0L);  // nothing changed

    // Reset restores the station date and the default density of 0.030, and disables UpdateBtn
    // again.
    Press(*form, "ResetBtn");
    EXPECT_EQ(form->DateJD(), JulianDate(time));
    EXPECT_EQ(Field("DnstyEd"), "0.030");
    EXPECT_FALSE(update->isEnabled());
}

}  // namespace
}  // namespace lab
