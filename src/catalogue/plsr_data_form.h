#pragma once
// "Pulsar Parameters": the read-only browser of the pulsar catalogue. One pulsar at a time with
// all its catalogue values, Prev/Next in file order, Find by name, and the period on a chosen
// date and the distance for a chosen mean electron density.
//
// What the main window (TRadioLab) does in its "Pulsar &List..." handler:
//
//   Member:  QPointer<TPlsrDataForm1> plsrDataForm;   // the window deletes itself on Exit/close
//   Handler (menu entry enabled only when options.AccessPulsarList allows it and no receiver
//   is open):
//       if (!catalogue) return;                      // no catalogue: nothing to show
//       BeamPulsar = copy of catalogue->FindNearest(2, TelescopeDec, TelescopeRA), or none;
//       if (!plsrDataForm) {
//           plsrDataForm = new TPlsrDataForm1(platform, *catalogue, stationTime, this);
//           plsrDataForm->SetOptions(&optionsRecordCopy);         // PulsarIdMode, help list
//           plsrDataForm->SetHelpHandler([this] { /* topic list dialog for the loaded
//               ProgramFolder + PulsarListHelpList, then the help window at the chosen topic */ });
//       }
//       plsrDataForm->ShowRecord(BeamPulsar.IsNone() ? nullptr : &BeamPulsar);
//
// `stationTime` is the main window's live simulated instant; the browser reads its Julian Date
// on every opening and on Reset. The catalogue must outlive the window.

#include <QMainWindow>
#include <cstdint>
#include <functional>

#include "catalogue/plsr_list.h"
#include "catalogue/plsr_rec.h"
#include "foundation/station_time.h"
#include "platform/platform.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace lab {

struct OptionsRecord;
class TSearchInput1;

class TPlsrDataForm1 : public QMainWindow {
    Q_OBJECT

public:
    TPlsrDataForm1(Platform& platform, PlsrList& catalogue, const StationTime& stationTime,
                   QWidget* parent = nullptr);
    ~TPlsrDataForm1() override;

    // The options whose PulsarIdMode and PulsarListHelpList the window reads; not owned.
    void SetOptions(const OptionsRecord* options) { options_ = options; }
    // What the Help menu does; the menu is enabled only when one is set and the options name a
    // help topic list for this window.
    void SetHelpHandler(std::function<void()> handler);

    // Opening: shows the pulsar in the beam (null or none: the first record), the date of the
    // station clock and the default density, and brings the window up centred in normal size.
    // Does nothing for a catalogue that is empty or could not be read.
    void ShowRecord(const PlsrRec* beamPulsarOrNull);

    // The commands of the window's buttons and menu.
    void PrevBtnClick();
    void NextBtnClick();
    void FindPulsar1Click();
    void UpdateBtnClick();
    void ResetBtnClick();
    void Exit1Click();

    const PlsrRec* Shown() const { return shown_; }
    long double DateJD() const { return dateJD_; }
    long double Density() const { return density_; }
    TSearchInput1* SearchDialog() const { return searchDlg_; }

private:
    void ShowIndex(std::int32_t index);
    void DisplayShown();
    void DisplayDerived();
    void DerivedEdited();
    void SetUpdateEnabled(bool enabled);

    Platform& platform_;
    PlsrList& catalogue_;
    const StationTime& stationTime_;
    const OptionsRecord* options_ = nullptr;
    std::function<void()> helpHandler_;
    PlsrRec beamPulsar_;  // none when no pulsar was in the beam at opening

    PlsrRec* shown_ = nullptr;  // points into the catalogue
    std::int32_t shownIndex_ = -1;
    long double dateJD_ = 0;
    long double density_ = 0;
    TSearchInput1* searchDlg_ = nullptr;  // created on first use

    QAction* help_ = nullptr;
    QLineEdit *b50Ed_, *j00Ed_, *raHr_, *raMin_, *raSec_, *decDeg_, *decMin_, *decSec_;
    QLineEdit *pEd_, *pDtEd_, *pEpEd_, *bkgEd_, *dmEd_, *w50Ed_, *s400Ed_, *s600Ed_, *s1400Ed_;
    QLineEdit *jdEd_, *dnstyEd_, *prdEd_, *distEd_;
    QPushButton *updateBtn_, *resetBtn_;
};

}  // namespace lab
