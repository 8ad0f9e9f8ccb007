#pragma once
// "Select Object for Slew": the hot list of favourite targets in a sorted list box, from which
// the students pick a slew target, delete entries, and to which the console adds the current
// target. The dialog lives for the whole run; the list is loaded once.
//
// What the console (TRadioLab) does with it:
//
//   Creation (program start, after TSkyCoordsDlg):
//       hotObjctDlg = new THotObjctDlg(platform, mainWindow);
//       hoVerifyDlg = new THOVerifyDlg(platform, mainWindow);
//   Run, step 10 (after login, catalogue loaded):
//       hotObjctDlg->SetOptions(&optionsRecordCopy);   // the console's working copy
//       hotObjctDlg->LoadList();
//   PListSelectClick:
//       if (platform.dialogs.Run(*hotObjctDlg) == QDialog::Accepted)
//           if (std::optional<ObjctDat> entry = hotObjctDlg->SelectedObject()) {
//               TargetRA = entry->RA; TargetDec = entry->Dec; StartTargetSlew();
//           }
//       PListSave->setEnabled(hotObjctDlg->Modified != 0);      // in every case
//   PListAddClick:
//       ObjctDat& entry = hoVerifyDlg->Entry();
//       entry.RA/Dec = BeamPulsar's RA/Dec when ExactHotListPos and a pulsar is in the beam,
//                      else TelescopeRA/TelescopeDec;
//       entry.ObjectId = IdentifiedName(BeamPulsar, PulsarIdMode): mode 1 the B1950 name (the
//                        J2000 name when there is none), 2 the J2000 name, else or without a
//                        pulsar in the beam "";
//       entry.Comment = "";
//       if (platform.dialogs.Run(*hoVerifyDlg) == QDialog::Accepted) {
//           hotObjctDlg->AddObject(hoVerifyDlg->Entry());
//           PListSave->setEnabled(hotObjctDlg->Modified != 0);
//           PListAdd->setEnabled(hotObjctDlg->Modified == 0);
//       }
//   PListSaveClick:
//       hotObjctDlg->SaveList();
//       PListSave->setEnabled(hotObjctDlg->Modified != 0);
//   Close query, hot-list step:
//       if (options.WriteHotList && hotObjctDlg->Modified) {
//           beep; ask "You Have Not Saved the Updated Hot List!\r\n\r\nDo You Still Want to
//           Quit?" ("Hot List Updated!", Yes/No); No refuses the close;
//           Yes: hotObjctDlg->Modified = 0;
//       }

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/hot_list.h"
#include "platform/platform.h"

class QListWidget;

namespace lab {

struct OptionsRecord;

class THotObjctDlg : public QDialog {
    Q_OBJECT

public:
    explicit THotObjctDlg(Platform& platform, QWidget* parent = nullptr);

    // The options that name the list file and the folders (not owned; must outlive the
    // dialog's use). Read afresh on every load and save.
    void SetOptions(const OptionsRecord* options) { options_ = options; }

    // Loads the list from the group folder, else from the program folder (HotListPath), and
    // selects its first non-empty line. A missing file gives an empty list. Clears Modified.
    void LoadList();

    // Adds the entry's line at its sorted place and sets Modified.
    void AddObject(const ObjctDat& entry);

    // Asks whether to save to ListPath (Yes), elsewhere (No: a save dialog) or not at all
    // (Cancel); writes the list, clears Modified and confirms. True when the list was written.
    bool SaveList();

    // The highlighted line, or none.
    std::optional<std::string> SelectedLine() const;
    // The highlighted line read as an entry; none when nothing is highlighted or the line holds
    // no coordinates (that is reported to the user).
    std::optional<ObjctDat> SelectedObject();

    // The lines in list order.
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& ListPath() const { return listPath_; }

    // 1 while the list holds additions or deletions that are not saved.
    std::uint8_t Modified = 0;

    void OKBtnClick() { accept(); }
    void CancelBtnClick() { reject(); }
    // Asks "Delete Highlighted Entry from Hot List?"; on Yes removes the highlighted line and
    // highlights the one before it (or the new first line).
    void DelBtnClick();

private:
    void ShowLines();
    // Widens the dialog so that the longest line, comment and all, shows in full.
    void FitLines();
    void Select(int row);
    int SelectedRow() const;

    Platform& platform_;
    const OptionsRecord* options_ = nullptr;
    QListWidget* hotList_ = nullptr;
    std::vector<std::string> lines_;  // sorted as the list box shows them
    std::string listPath_;
};

}  // namespace lab
