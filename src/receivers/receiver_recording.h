#pragma once
// The recording decisions of the master receiver: what the header of a recording holds, the
// questions when "Record" is switched on over data that is still held, and the end of a
// recorded reception (naming the object, the data properties, saving or analysing).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/plsr_rec.h"
#include "platform/prompter.h"
#include "receivers/recorded_data.h"

namespace lab {

// The object name a recording starts with: empty without a beam pulsar or in identification
// mode 0, else the pulsar's B1950 name (mode 1; its J2000 name when it has none) or J2000 name
// (mode 2).
std::string RecordedObjectName(const PlsrRec* beam, std::uint8_t pulsarIdMode);

// One receiver that takes part in a recording: its frequency (MHz) and display gain
// (VertGain x BaseGain).
struct RecordedChannel {
    long double freqMHz = 0;
    long double gain = 1;
};

// The header of a recording of the open receivers `channels` (master first, then the slaves in
// order), with the pulse buffer's epoch (JD - 2400000) and the seconds between points.
RecordingHeader MakeRecordingHeader(const PlsrRec* beam, std::uint8_t pulsarIdMode,
                                    std::int32_t apertureM,
                                    const std::vector<RecordedChannel>& channels,
                                    long double refEpoch, long double sampleInterval);

// "Record" was switched on. Points not yet saved are offered for saving first (`save` runs the
// analysis window's save and answers whether a file was written); then any points still held
// are erased after the student agrees. False when the student cancelled: "Record" goes off.
bool ConfirmRecording(Prompter& prompts, RcvrDataObj& data, const std::function<bool()>& save);

// What the end of a recording asks of the windows around the receiver.
struct RecordingEndHooks {
    // Shows "Identify Recorded Object" with the name; the name typed, or none for Cancel.
    std::function<std::optional<std::string>(const std::string& name)> askObjectName;
    std::function<void()> showDataProperties;
    std::function<bool()> saveRecordedData;
    std::function<void()> enableMainSave;  // the main window's "&Save Recorded Data..."
    std::function<void()> showAnalysis;    // the analysis window, in normal size
};

// A recorded reception has ended: reports a recording cut at 1600 points, lets the student name
// the object, shows the data properties and asks "Save Data Now?": Yes saves; No and Cancel
// leave the saving to the main window's menu, and No opens the analysis window.
void FinishRecording(Prompter& prompts, RcvrDataObj& data, const RecordingEndHooks& hooks);

}  // namespace lab
