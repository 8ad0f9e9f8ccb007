#pragma once
// The telescope console: the program's main window, which owns the options, the station time
// and the exercise's shared records.

#include <QMainWindow>
#include <memory>

#include "foundation/station_time.h"
#include "platform/platform.h"
#include "settings/opts_obj.h"

namespace lab {

class TRadioLab : public QMainWindow {
    Q_OBJECT

public:
    // Size of the console's client area in pixels.
    static constexpr int kClientWidth = 634;
    static constexpr int kClientHeight = 436;

    explicit TRadioLab(Platform& platform, QWidget* parent = nullptr);
    ~TRadioLab() override;

    OptsObj& Options() { return *optsObj_; }
    // The working copy of the options that the rest of the program reads.
    const OptionsRecord& OptionsCopy() const { return options_; }
    const StationTime& Time() const { return stationTime_; }

private:
    void CenterOnScreen();

    Platform& platform_;
    std::unique_ptr<OptsObj> optsObj_;
    OptionsRecord options_;
    StationTime stationTime_{};
};

}  // namespace lab
