// The targets of the main window's menus: the hot list (slew to an entry, add the pointing, save)
// and the table of pulsar data.

#include "app/main_window.h"

#include "catalogue/pulsar_data.h"

namespace lab {

// Slews to the hot-list entry the student chooses.
void TRadioLab::PListSelectClick() {
    if (platform_.dialogs.Run(*hotObjctDlg_) == QDialog::Accepted) {
        if (const std::optional<ObjctDat> entry = hotObjctDlg_->SelectedObject()) {
            drive_->SetTargetRA(entry->RA);
            drive_->SetTargetDec(entry->Dec);
            drive_->StartTargetSlew();
        }
    }
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
}

// Offers the current pointing (or the catalogue position of the pulsar in the beam) for the
// hot list.
void TRadioLab::PListAddClick() {
    // Without a receiver the clock tick does not follow the beam: look again, within 2 degrees
    // as the Receiver button does, so that the entry never names a pulsar left behind.
    if (MasterReceiver() == nullptr && catalogue_)
        drive_->SearchBeam(*catalogue_, kAskedBeamRadiusDeg);
    const PlsrRec& beam = drive_->BeamPulsar();
    ObjctDat& entry = hoVerifyDlg_->Entry();
    const bool exact = options_.ExactHotListPos != 0 && !beam.IsNone();
    entry.RA = exact ? beam.RA : drive_->TelescopeRA();
    entry.Dec = exact ? beam.Dec : drive_->TelescopeDec();
    entry.ObjectId = IdentifiedName(beam, options_.PulsarIdMode);
    entry.Comment = "";
    if (platform_.dialogs.Run(*hoVerifyDlg_) != QDialog::Accepted) return;
    hotObjctDlg_->AddObject(hoVerifyDlg_->Entry());
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
    Item("PListAdd")->setEnabled(hotObjctDlg_->Modified == 0);
}

void TRadioLab::PListSaveClick() {
    hotObjctDlg_->SaveList();
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
}

// The table of pulsar data, opened on the pulsar within 2 degrees of the pointing.
void TRadioLab::PulsarList1Click() {
    if (!catalogue_) return;
    drive_->SearchBeam(*catalogue_, kAskedBeamRadiusDeg);
    if (!plsrData_) {
        plsrData_ = new TPlsrDataForm1(platform_, *catalogue_, stationTime_, this);
        plsrData_->SetOptions(&options_);
        plsrData_->SetHelpHandler([this] {
            ShowTopicList(options_.ProgramFolder + options_.PulsarListHelpList.str(),
                          pulsarTopics_);
        });
    }
    plsrData_->ShowRecord(drive_->BeamPulsar().IsNone() ? nullptr : &drive_->BeamPulsar());
}

}  // namespace lab
