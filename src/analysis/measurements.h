#pragma once
// The students' measurements: one receiver's cursor readings with the data's identification and
// a comment, held from the start as the very CSV line the measurements file will contain. Here
// are the line's building, its splitting and rebuilding when a comment is edited, the list of
// the whole run, the search in it, the measurements file with its header block, and the
// questions of the save and clear commands. Windows only show and collect.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/cursor_readings.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "receivers/recorded_data.h"
#include "settings/login_record.h"

namespace lab {

// The measurement lines recorded during the whole run, in the order of recording. Only Clear
// empties it; loading new data or closing the analysis window leaves it as it is. The list also
// remembers, for each measurements file it was written to, how many of its first lines that file
// holds, so that an append adds only the lines recorded since.
class MeasurementList {
public:
    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsEmpty() const { return lines_.empty(); }
    std::size_t Count() const { return lines_.size(); }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // Puts an edited line in the place of line `index`. A file that holds the line keeps the
    // text it was written with.
    void Replace(std::size_t index, std::string line);
    // Takes line `index` out of the list. A file that holds the line keeps it.
    void Remove(std::size_t index);
    // Takes over other lines, which no file holds yet.
    void Assign(std::vector<std::string> lines);
    // Empties the list; the lines recorded afterwards are new to every file.
    void Clear();

    // How many of the first lines the measurements file at `path` holds: 0 for a file the list
    // was never written to.
    std::size_t LinesIn(const std::string& path) const;
    // The whole list has just been written to (or appended to) the file at `path`.
    void MarkWritten(const std::string& path);
    // Some lines are in no file yet: no file the list went to holds them all.
    bool HasUnwrittenLines() const;

private:
    std::vector<std::string> lines_;
    std::map<std::string, std::size_t> written_;  // file (absolute path) -> first lines it holds
};

// A text field as spreadsheets read it: in double quotes, an embedded double quote doubled.
std::string QuotedField(const std::string& text);

// A reading's column: FormatFixed / FormatExponent text, or an empty quoted field "" for a
// reading of exactly 0 (a cursor never placed, or placed on time 0).
std::string TimeColumn(double seconds);     // 6 decimals
std::string IntensityColumn(double value);  // 5 significant digits

// The measurement line of receiver `receiver` (0..2) of the data: object, frequency (MHz),
// gain, reference, vertical and horizontal readings, start (JD - 2400000), comment, points,
// sample interval (ms), aperture (m) and, for data loaded from a file, the quoted file path.
// Lines end without CR LF.
std::string MeasurementLine(const CursorReadings& readings, int receiver, const RcvrDataObj& data);

// Records the current readings of `readings.CurrentReceiver`: the comment becomes that
// receiver's comment and its line is appended to the list.
void RecordMeasurement(MeasurementList& list, CursorReadings& readings, const RcvrDataObj& data,
                       const std::string& comment);

// A measurement line taken apart for editing its comment. Text fields hold their text without
// quotes (doubled quotes made single again); readings written as "" are empty; `MRest` is
// everything behind the comment's comma (points, interval, aperture, file path) byte for byte.
struct MeasurementFields {
    static constexpr std::size_t kObjectCapacity = 40;
    static constexpr std::size_t kCommentCapacity = 81;

    std::string MObject;  // at most kObjectCapacity characters
    std::string MFreq;
    std::string MGain;
    std::string MRef;
    std::string MVert;
    std::string MHorz;
    std::string MStart;
    std::string MComment;  // at most kCommentCapacity characters
    std::string MRest;
};

// Splits a line as MeasurementLine writes it. The numeric fields and the rest are kept whole
// whatever their width (a time of 100 s or more, a negative intensity); a line cut short gives
// empty fields from there on.
MeasurementFields SplitMeasurement(const std::string& line);

// The line of split fields: the inverse of SplitMeasurement, with empty readings written "".
std::string JoinMeasurement(const MeasurementFields& fields);

// What the measurement dialogs show: the panel caption, the start date, frequency and gain
// texts, the three readings and the comment.
struct MeasurementView {
    std::string panel;
    std::string start, freq, gain;
    std::string ref, vert, horz;
    std::string comment;
};

// The readings of `readings.CurrentReceiver` as the record dialog shows them; a receiver
// outside 0..2 gives the panel "No Panel Selected!" and empty texts.
MeasurementView ViewOfReadings(const CursorReadings& readings, const RcvrDataObj& data);
// A split line as the edit dialog shows it.
MeasurementView ViewOfFields(const MeasurementFields& fields);

// The first line at or after `start` that contains `lowerText` when compared in lower case;
// none without a hit.
std::optional<std::size_t> FindMeasurement(const std::vector<std::string>& lines,
                                           const std::string& lowerText, std::size_t start);

// The measurements file ------------------------------------------------------------------

inline constexpr const char* kCsvFilter = "Comma Delimited Text (*.CSV *.csv)";
inline constexpr const char* kCsvExtension = "CSV";
inline constexpr const char* kCsvColumnTitles =
    "\"Object\",\"Freq (MHz)\",\"Gain (Rel)\",\"Ref (Secs)\",\"Vert (Secs)\",\"Horz (Rel)\","
    "\"Start (JD)\",\"Comments\",\"Data Pts\",\"Del T (msec)\",\"Aperture (M)\",\"File Name\"";

// The header block of a new measurements file, each line ended by CR LF: the moment of writing
// ("MM/dd/yyyy","HH:mm:ss"; `now` a local date-time count), the table number, an empty line,
// the group's names, an empty line and the column titles.
std::string MeasurementHeader(const LoginRecord& login, double now);

// Writes the list to `path`: appended behind the existing lines, or as a new file with the
// header block when not appending or when the file to be appended to has gone. An append adds
// only the lines the file does not hold yet (all of them for a file the list was never written
// to); a new file gets every line. The file is replaced only when the whole new content was
// written, so a failure leaves it as it was. An empty list is only reported. Failures are shown;
// on success the list remembers that the file holds all its lines and the cursor readings are
// cleared. True when the file was written.
bool WriteMeasurements(Prompter& prompts, const Clock& clock, const std::string& path, bool append,
                       MeasurementList& list, const LoginRecord& login, CursorReadings& readings);

// True when the path's extension is CSV, in any letter case.
bool HasCsvExtension(const std::string& path);

// The free name proposed in `folder` when the student does not want to overwrite or append:
// base + n + ".CSV", base the first five characters of the group identifier ("File" without
// one), n counting from 1 with at least three digits (DEMO001.CSV ... DEMO999.CSV, then
// DEMO1000.CSV). `exists` answers for a whole path.
std::string ProposeCsvName(const std::string& folder, const std::string& studentId,
                           const std::function<bool(const std::string&)>& exists);

// What the measurements file is to be and how it is written.
struct MeasurementTarget {
    std::string path;
    bool append = false;
};

// The save command's conversation up to the write: nothing to save, readings not yet recorded,
// the save dialog (opening on `folder` and `name`) with the extension and overwrite / append /
// new-name questions, and the final confirmation. None when the save ends without writing.
std::optional<MeasurementTarget> ChooseMeasurementFile(
    Prompter& prompts, const MeasurementList& list, bool readingPending, const std::string& folder,
    const std::string& name, const std::string& studentId,
    const std::function<bool(const std::string&)>& exists);

// The question before a command that would leave unsaved measurements behind (closing the
// window, starting the spreadsheet): Yes runs `save` (the save command, answering whether
// everything is saved then), No goes on, Cancel stops. True when the command may go on.
bool SettleUnsavedMeasurements(Prompter& prompts, const std::string& text,
                               const std::function<bool()>& save);

// The clear command's questions: with unsaved measurements whether to save first (`save` runs
// the save command and answers whether everything is saved then), then the confirmation.
// True when the list is to be emptied.
bool ConfirmClearMeasurements(Prompter& prompts, bool saved, const std::function<bool()>& save);

}  // namespace lab
