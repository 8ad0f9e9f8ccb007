/*
 * Builds the header of a recording and runs the prompts around its start and end.
 * MakeRecordingHeader copies the object name, the clamped aperture and up to three channels'
 * frequencies and gains. ConfirmRecording must pass before a new recording begins: it offers to
 * save points held but not saved, then asks to erase whatever is still held. FinishRecording runs
 * when reception ends and reaches the surrounding windows only through the RecordingEndHooks it is
 * given; hooks left unset are skipped.
 */
#include "receivers/receiver_recording.h"

#include <algorithm>

#include "catalogue/pulsar_data.h"

namespace lab {

namespace {
template <typename F, typename... Args>
void Call(const F& hook, Args&&... args) {
    // Unset hooks are skipped, so an empty std::function is never invoked and never throws
    // std::bad_function_call.
    if (hook) hook(std::forward<Args>(args)...);
}
}  // namespace

std::string RecordedObjectName(const PlsrRec* beam, std::uint8_t pulsarIdMode) {
    // A null beam gives an empty name; otherwise IdentifiedName chooses the name by the mode.
    return beam == nullptr ? "" : IdentifiedName(*beam, pulsarIdMode);
}

RecordingHeader MakeRecordingHeader(const PlsrRec* beam, std::uint8_t pulsarIdMode,
                                    std::int32_t apertureM,
                                    const std::vector<RecordedChannel>& channels,
                                    long double refEpoch, long double sampleInterval) {
    RecordingHeader header;
    header.ObjectName = RecordedObjectName(beam, pulsarIdMode);
    // The aperture is clamped into the uint16 range: -5 becomes 0 and 70000 becomes 65535.
    header.Aperture = static_cast<std::uint16_t>(std::clamp<std::int32_t>(apertureM, 0, 65535));
    const std::size_t count = std::min<std::size_t>(channels.size(), 3);
    // At most three channels are stored, and SlaveCount counts those after the master: 3 channels
    // give 2, 1 gives 0, and none also gives 0.
    header.SlaveCount = static_cast<std::uint8_t>(count > 0 ? count - 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        header.Freqs[i] = channels[i].freqMHz;
        header.Gains[i] = channels[i].gain;
    }
    header.RefEpoch = refEpoch;
    header.SampleInterval = sampleInterval;
    return header;
}

bool ConfirmRecording(Prompter& prompts, RcvrDataObj& data, const std::function<bool()>& save) {
    // The save offer appears only when points are held and not yet saved.
    if (data.PointCount() > 0 && !data.Saved) {
        prompts.Beep();
        const Answer answer = prompts.Message(
            "Recorded Data Not Saved!",
            "You have not saved your previously recorded data!  You will lose the previous data "
            "if you record now.\r\n\r\nSave previous data now?",
            Buttons::YesNoCancel, Icon::Question);
        // Cancel leaves the held data untouched and reports false.
        if (answer == Answer::Cancel) return false;
        // A save that wrote nothing (cancelled or failed) keeps the previous data.
        if (answer == Answer::Yes && !(save && save())) return false;
    }
    // This runs for saved data too, and after a save that kept the points, so any held points need
    // consent before they are erased.
    if (data.PointCount() > 0) {
        const Answer answer =
            prompts.Message("Erasing Data", "Deleting Previously Recorded Data From Memory",
                            Buttons::OkCancel, Icon::Warning);
        // Any answer other than Ok keeps the data and aborts the recording.
        if (answer != Answer::Ok) return false;
        data.Clear();
    }
    return true;
}

void FinishRecording(Prompter& prompts, RcvrDataObj& data, const RecordingEndHooks& hooks) {
    if (data.Full) {
        prompts.Message("Data Buffer Filled", "Data Recording Was Terminated at 1600 Points.",
                        Buttons::Ok, Icon::Information);
    }
    if (hooks.askObjectName) {
        // A Cancel (no value) keeps the existing object name.
        if (const auto name = hooks.askObjectName(data.ObjectName.str())) data.ObjectName = *name;
    }
    prompts.Beep();
    Call(hooks.showDataProperties);
    const Answer answer = prompts.Message(
        "Save Data Now?",
        "You must save your data if you don't plan to analyze it immediately.\r\n\r\n"
        "Save the current recorded data now?\r\n(\"No\" -> Open Analysis Window)",
        Buttons::YesNoCancel, Icon::Question);
    // A save that did not write a file leaves the main window's save command to the student.
    if (answer == Answer::Yes && hooks.saveRecordedData && hooks.saveRecordedData()) return;
    Call(hooks.enableMainSave);
    // Cancel only enables the main window's save; No also opens the analysis window.
    if (answer == Answer::No) Call(hooks.showAnalysis);
}

}  // namespace lab
