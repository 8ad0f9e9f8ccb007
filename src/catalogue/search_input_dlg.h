#pragma once
// "Find Pulsar Data": asks the pulsar data browser's user for a name, or part of one, and
// whether it is a B1950 or a J2000 name. The dialog remembers the last search.

#include <QDialog>
#include <cstdint>

#include "catalogue/plsr_rec.h"
#include "foundation/short_string.h"

class QLineEdit;
class QRadioButton;

namespace lab {

class TSearchInput1 : public QDialog {
    Q_OBJECT

public:
    explicit TSearchInput1(QWidget* parent = nullptr);

    // Before each showing. With no remembered name, the type becomes `pulsarIdMode` (1 when that
    // is 0) and the name the beam pulsar's name of that type (when `beamPulsar` is set and not
    // none; a pulsar without a B1950 name gives its J2000 name and type); then the controls show
    // the remembered name and type.
    void Prepare(int pulsarIdMode, const PlsrRec* beamPulsar);

    // Ok: keeps the first 12 characters of the edit and the checked type, closes accepted.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

    ShortString<12> SearchName;   // empty until the first Ok
    std::uint8_t SearchType = 0;  // 1 B1950 name, 2 J2000 name; 0 until prepared

private:
    QLineEdit* nameEd_ = nullptr;
    QRadioButton* b50RadBtn_ = nullptr;
    QRadioButton* j00RadBtn_ = nullptr;
};

}  // namespace lab
