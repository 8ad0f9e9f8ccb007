#pragma once
// The one store of recorded receiver data: the master receiver fills it while a recording runs,
// the analysis window shows and measures it, and it is saved to and loaded from recorded-data
// files (.PLR, comma-separated single-byte text, lines ended by CR LF).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/record_list.h"
#include "foundation/short_string.h"
#include "platform/prompter.h"

namespace lab {

// One recorded point: the simultaneous samples (counts) of receivers 1..3 (master, slave 1,
// slave 2); 0 for a receiver that was not open.
struct RecordedPoint {
    std::array<double, 3> Samples{};
};
static_assert(sizeof(RecordedPoint) == 24, "a recorded point is three doubles");

// What the master receiver knows when a recorded reception starts.
struct RecordingHeader {
    std::string ObjectName;                     // cut to 40 characters
    std::uint16_t Aperture = 0;                 // antenna aperture, m
    std::uint8_t SlaveCount = 0;                // slave receivers present, 0..2
    std::array<long double, 3> Freqs{};         // MHz, receivers 1..3
    std::array<long double, 3> Gains{1, 1, 1};  // display gain of receivers 1..3
    long double RefEpoch = 0;                   // Julian Date - 2400000 of pulse-buffer position 0
    long double SampleInterval = 0;             // s between points
};

// The recorded data of the whole run: the header of the last recording or loaded file and its
// points, with the flags that tell the receivers, the analysis window and the main window
// whether the data is new, came from a file or still needs saving.
class RcvrDataObj {
public:
    // Points a recording may hold; a file may hold more.
    static constexpr std::int32_t MaxRecordedPoints = 1600;

    // Failures of SaveToFile and LoadFromFile are reported through `prompts`, which must
    // outlive the object.
    explicit RcvrDataObj(Prompter& prompts);
    RcvrDataObj(const RcvrDataObj&) = delete;
    RcvrDataObj& operator=(const RcvrDataObj&) = delete;

    // Empties Points and clears Loaded, Saved and Full; the header fields keep their values.
    void Clear();

    // Begins a recorded reception: Clear, then the header is taken over (SlaveCount at most 2;
    // receivers beyond the first SlaveCount + 1 get frequency 0 and gain 1) and NewData is set.
    void StartRecording(const RecordingHeader& header);

    // One point of a running recording (samples of receivers 1..3, counts). Data that came
    // from a file (Loaded) is cleared first and this point is dropped; with MaxRecordedPoints
    // held the point is dropped and Full set; otherwise it is appended behind the last point,
    // wherever the list's cursor stood, and Saved goes off: a save during the recording keeps
    // the recording going, and the points added after it still wait to be saved. (A new
    // recording starts afresh through StartRecording.) The cursor is left on the new point;
    // readers address points by index (Points.ItemAt).
    void AddPoint(double sample1, double sample2, double sample3);

    // Writes the .PLR file: a temporary file in the same folder renamed over `path` when
    // complete, so a failed save leaves an existing file as it was. On success sets Saved and
    // FileName and resets the list's cursor; on failure shows the error and leaves Saved as it
    // was. Apostrophes in the object name are written as back-quotes (`) and control
    // characters as blanks, so that every saved file loads again.
    bool SaveToFile(const std::string& path);

    // Reads a .PLR file, with or without its four header lines (without them the header fields keep
    // their values; a store that never held data is named after the file, takes a 0.01 s interval
    // when it has none, and counts as recorded the receivers whose columns hold a sample other
    // than 0); blank lines are passed over. A gain that reads 0 with the file's three
    // decimals (the "0.0" of a receiver that was not recorded) is taken as 1. A file that cannot be
    // read leaves the store as it was. A damaged line (a field that is not a number, a receiver
    // count outside 0..2, an aperture outside 0..65535, a sample interval that does not read above
    // 0 with the file's five decimals, a header value or sample beyond the range of a double, a
    // header cut short) aborts the load after Clear: a header is taken only whole, the points read
    // before the line are kept, Loaded and Saved are off. On success sets Loaded and Saved, clears
    // Full, stores FileName and resets the list's cursor. Failures are shown in a message box. The
    // caller resets the measurements that belong to the previous data.
    bool LoadFromFile(const std::string& path);

    std::int32_t PointCount() const { return Points.LastIndex() + 1; }

    // Input/output result code of the last save or load: 0 after success, 106 ("Invalid
    // Input!") for a value that is not a number or out of range.
    int IOCode() const { return ioCode_; }

    ShortString<40> ObjectName{"No Data"};      // name or identifier of the recorded object
    std::uint16_t Aperture = 0;                 // antenna aperture at the recording, m
    std::uint8_t SlaveCount = 0;                // slave receivers recorded, 0..2
    std::array<long double, 3> Freqs{};         // frequencies of receivers 1..3, MHz
    std::array<long double, 3> Gains{1, 1, 1};  // display gains (VertGain x BaseGain) of 1..3
    long double RefEpoch = 0;                   // Julian Date - 2400000 of pulse-buffer position 0
    long double SampleInterval = 0;             // s between points
    RecordList<RecordedPoint> Points;
    bool Loaded = false;        // the data came from a file
    bool Saved = false;         // the data has been written to (or read from) a file
    bool Full = false;          // a point was refused because MaxRecordedPoints were held
    bool NewData = false;       // a recording started that the analysis window has not taken up
    ShortString<255> FileName;  // path of the last file saved or loaded

private:
    // The file's text for the header and the points; walks Points and leaves its cursor reset.
    std::string FileText();
    void ReportDamage(const std::string& path, std::size_t lineNumber, const std::string& reason);

    Prompter& prompts_;
    int ioCode_ = 0;
};

}  // namespace lab
