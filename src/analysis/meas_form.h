#pragma once
// The measurement dialogs. "Record Current Measurements - Cursor n" shows one receiver's cursor
// readings with the data's identification and takes the student's comment; "Measurement Data"
// shows a recorded line taken apart and lets only its comment be changed.

#include <QDialog>
#include <string>

#include "analysis/cursor_readings.h"
#include "analysis/measurements.h"
#include "receivers/recorded_data.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace lab {

class TMeasForm : public QDialog {
    Q_OBJECT

public:
    // Shows the readings of `readings.CurrentReceiver`; both must outlive the dialog.
    TMeasForm(const CursorReadings& readings, const RcvrDataObj& data, QWidget* parent = nullptr);

    // The comment typed, at most 80 characters.
    std::string Comment() const;

    // Fills the controls; the comment edit gets the focus.
    virtual void FormActivate();
    virtual void OKBtnClick() { accept(); }
    void CancelBtnClick() { reject(); }

protected:
    explicit TMeasForm(QWidget* parent);
    void ShowView(const MeasurementView& view);

    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();

    const CursorReadings* readings_ = nullptr;
    const RcvrDataObj* data_ = nullptr;
    QGroupBox* panel_ = nullptr;
    QLabel* start_ = nullptr;
    QLabel* freq_ = nullptr;
    QLabel* gain_ = nullptr;
    QLineEdit* ref_ = nullptr;
    QLineEdit* vert_ = nullptr;
    QLineEdit* horz_ = nullptr;
    QLineEdit* comment_ = nullptr;
};

// The edit dialog of one recorded line: OK rebuilds the line with the new comment, every other
// column as it was.
class TMeasForm2 : public TMeasForm {
    Q_OBJECT

public:
    explicit TMeasForm2(std::string line, QWidget* parent = nullptr);

    // The line, rebuilt after OK.
    const std::string& Line() const { return line_; }

    void FormActivate() override;
    // An empty line closes the dialog as if cancelled.
    void OKBtnClick() override;

private:
    std::string line_;
    MeasurementFields fields_;
};

}  // namespace lab
