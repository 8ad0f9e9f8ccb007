#pragma once
// Everything the receiver windows need from the rest of the program, filled in by the main
// window, which owns it and keeps it alive for the whole run. The receivers depend on no window
// outside their own family: where they need the main window or the analysis window they call
// the hooks below (an empty hook does nothing, or answers "not saved").
//
// What the main window does with it:
//
//   ReceiverContext rx(platform, options_, recordedData_, stationTime_);
//   rx.sound = &sound;             // the run's PulsarSoundObj, and the output it plays on
//   rx.audioDevice = &device;
//   rx.saveRecordedData = [&] { return analysis.SaveRecordedData(); };
//   rx.showAnalysis = ...;            // the analysis window, created when needed, shown normal
//   rx.showDataProperties = ...;      // the "Data Properties" window on top
//   rx.enableSaveRecordedData = ...;  // enables "&Save Recorded Data..."
//   rx.receiverClosed = ...;          // ReceiverClosed: re-enables the menu items
//   rx.consoleMenu = ...;             // the console's title and menu bar on the screen
//
//   "Receiver" button (only while rx.stack.Master() is none):
//       TRcvr_Form1* master = TRcvr_Form1::CreateMaster(rx);
//       master->SetBeam(found ? &BeamPulsar : nullptr, LastDistance);  // radius 2 degrees
//       master->showNormal();
//   Every clock tick while rx.stack.Master() exists: search with radius 5 degrees, then
//       rx.stack.Master()->SetBeam(found ? &BeamPulsar : nullptr, LastDistance);
//
// The receiver windows delete themselves when closed; the master's close closes its slaves and
// then calls receiverClosed, after which rx.stack.Master() is none. Keep no pointer to a
// receiver: ask rx.stack.Master(). Before the context goes, delete a master that is still open
// (delete rx.stack.Master()): that takes its slaves and the pulse sound down with it.

#include <functional>

#include "foundation/station_time.h"
#include "platform/platform.h"
#include "platform/window_place.h"
#include "receivers/receiver_stack.h"
#include "receivers/recorded_data.h"
#include "settings/options_record.h"

namespace lab {

class AudioDevice;
class PulsarSoundObj;

struct ReceiverContext {
    ReceiverContext(Platform& platform, const OptionsRecord& options, RcvrDataObj& recordedData,
                    const StationTime& stationTime)
        : platform(platform),
          options(options),
          recordedData(recordedData),
          stationTime(stationTime) {}
    ReceiverContext(const ReceiverContext&) = delete;
    ReceiverContext& operator=(const ReceiverContext&) = delete;

    Platform& platform;               // prompts, beeps, the busy cursor, modal dialogs
    const OptionsRecord& options;     // the main window's working copy of the options
    RcvrDataObj& recordedData;        // the run's one store of recorded data
    const StationTime& stationTime;   // the simulated clock: JulianDate of the pulse buffer
    PulsarSoundObj* sound = nullptr;  // the run's pulse sound; none: the receivers are silent
    const AudioDevice* audioDevice = nullptr;  // the sound output it plays on

    // Seconds on a clock that only increases (the tick throttle); empty: the system's steady
    // clock. Tests set it.
    std::function<double()> tickClock;

    // The analysis window's save of the recorded data, with its file dialog; true when a file
    // was written.
    std::function<bool()> saveRecordedData;
    // Shows the analysis window in normal size (creating it when needed).
    std::function<void()> showAnalysis;
    // Shows the data properties window.
    std::function<void()> showDataProperties;
    // Enables the main window's "&Save Recorded Data..." command.
    std::function<void()> enableSaveRecordedData;
    // The master receiver has closed (ReceiverClosed).
    std::function<void()> receiverClosed;
    // Where the console's title bar and menu bar are on the screen: the receiver stack opens
    // clear of them, so that the console's menu stays in reach. Empty: nothing to keep clear.
    std::function<ScreenBox()> consoleMenu;

    // The family of open receivers and what they share.
    ReceiverStack stack;
};

}  // namespace lab
