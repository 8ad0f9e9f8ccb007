/*
 * Formats, splits and stores measurement lines and writes them to the comma-separated measurements
 * file. A line is built from the cursor readings and the data object, with text fields quoted and
 * zero readings written as an empty quoted field. SplitMeasurement reads the same layout back, so
 * JoinMeasurement can rebuild a line whose comment changed. MeasurementList keeps, per file, how
 * many of its leading lines that file already holds. WriteMeasurements uses that count to add only
 * newer lines and updates it after a successful write. The remaining functions hold the prompts
 * around choosing a file, saving and clearing.
 */
#include "analysis/measurements.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "analysis/analysis_files.h"
#include "foundation/date_time.h"
#include "foundation/io_error.h"
#include "foundation/lower_text.h"
#include "foundation/number_format.h"
#include "foundation/one_line_text.h"
#include "foundation/safe_file.h"
#include "foundation/utf8_text.h"

namespace lab {

namespace {

constexpr const char* kCrLf = "\r\n";
// An empty quoted field. It is written for a reading of exactly zero and read back as no reading.
constexpr const char* kEmptyField = "\"\"";
constexpr const char* kNothingTitle = "No Measurements Recorded!";
constexpr const char* kNothingText = "Nothing To Save!";
// At most this many characters of a search text are looked for.
constexpr std::size_t kSearchCapacity = 81;

// Receivers are indexed 0..2, matching the three-element arrays of the readings and the data.
bool ValidReceiver(int receiver) {
    return receiver >= 0 && receiver <= 2;
}

// Always gives two characters: 7 gives "07", and only the last two digits of a larger value
// remain, so 123 gives "23".
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// Reads a text field at `pos` (its opening quote, when there, is passed over) up to its closing
// quote; a doubled quote inside stands for one quote. `pos` ends behind the closing quote and
// the comma that follows it.
std::string ReadQuoted(const std::string& line, std::size_t& pos) {
    if (pos < line.size() && line[pos] == '"') ++pos;
    std::string text;
    // Example: for the text "a""b",1 at pos 0, the opening quote is passed, a is taken, the
    // doubled quote gives one quote and b is taken. The lone quote then ends the field, the comma
    // is passed and pos stops at 1, giving a"b. A field without a closing quote reads to the
    // line's end.
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c != '"') {
            text += c;
        } else if (pos < line.size() && line[pos] == '"') {
            text += '"';
            ++pos;
        } else {
            break;
        }
    }
    if (pos < line.size() && line[pos] == ',') ++pos;
    return text;
}

// Reads a number field at `pos` up to the next comma; `pos` ends behind that comma.
std::string ReadPlain(const std::string& line, std::size_t& pos) {
    // At or past the end every further field reads as empty, so a line with too few columns still
    // splits.
    if (pos >= line.size()) return std::string();
    const std::size_t comma = line.find(',', pos);
    const std::size_t end = comma == std::string::npos ? line.size() : comma;
    std::string text = line.substr(pos, end - pos);
    // The last field has no comma after it, so pos goes to the line's end.
    pos = comma == std::string::npos ? line.size() : comma + 1;
    return text;
}

// A reading column of a split line: "" stands for no reading.
std::string ReadReading(const std::string& line, std::size_t& pos) {
    std::string text = ReadPlain(line, pos);
    return text == kEmptyField ? std::string() : text;
}

// The inverse of ReadReading: an empty reading is written back as "" so that the columns keep
// their places.
std::string WrittenReading(const std::string& field) {
    return field.empty() ? std::string(kEmptyField) : field;
}

// The key under which a measurements file is remembered: its absolute path, with "." and ".."
// and symbolic links resolved as far as the path exists.
std::string FileKey(const std::string& path) {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and appends the rest as given. On
    // an error the path itself becomes the key, so one file named two ways may then count as two.
    const std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
    return error ? path : key.string();
}

}  // namespace

void MeasurementList::Replace(std::size_t index, std::string line) {
    // An index out of range is ignored.
    if (index < lines_.size()) lines_[index] = std::move(line);
}

void MeasurementList::Remove(std::size_t index) {
    if (index >= lines_.size()) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    // A file that held the line holds one line fewer of the list.
    for (auto& [file, count] : written_) {
        if (index < count) --count;
    }
}

void MeasurementList::Assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    // The new lines are in no file yet, so every written count is dropped.
    written_.clear();
}

void MeasurementList::Clear() {
    lines_.clear();
    written_.clear();
}

std::size_t MeasurementList::LinesIn(const std::string& path) const {
    const auto found = written_.find(FileKey(path));
    // The count is capped at the list's size. A file never written gives 0, so every line goes to
    // it.
    return found == written_.end() ? 0 : std::min(found->second, lines_.size());
}

void MeasurementList::MarkWritten(const std::string& path) {
    // The file now holds every current line, so its count is the list's whole size.
    written_[FileKey(path)] = lines_.size();
}

bool MeasurementList::HasUnwrittenLines() const {
    std::size_t most = 0;
    // Lines count as written once a single file holds all of them; counts of different files are
    // not added. Example: 6 lines, with one file at 4 and another at 6, gives false.
    for (const auto& [file, lines] : written_) most = std::max(most, lines);
    return most < lines_.size();
}

std::string QuotedField(const std::string& text) {
    std::string quoted = "\"";
    // The text passes through OneLineText before quoting, and each quote inside is doubled, so
    // ab"c becomes "ab""c".
    for (const char c : OneLineText(text)) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

std::string TimeColumn(double seconds) {
    // Exactly zero is taken as no reading and written as an empty field, so a time of 0 s reads
    // back as none.
    return seconds == 0 ? std::string(kEmptyField) : FormatFixed(6, seconds);
}

std::string IntensityColumn(double value) {
    return value == 0 ? std::string(kEmptyField) : FormatExponent(5, value);
}

std::string MeasurementLine(const CursorReadings& readings, int receiver, const RcvrDataObj& data) {
    // An invalid receiver gives an empty line, and the list then stores it as it is.
    if (!ValidReceiver(receiver)) return std::string();
    const auto r = static_cast<std::size_t>(receiver);
    // The column order is object, frequency, gain, reference, vertical, horizontal, start epoch
    // and comment, then point count, interval in ms, aperture and an optional file name;
    // SplitMeasurement depends on the first eight.
    std::string line = QuotedField(data.ObjectName.str());
    line += ',' + FormatFixed(2, data.Freqs[r]);
    line += ',' + FormatFixed(3, data.Gains[r]);
    line += ',' + TimeColumn(readings.RefTime);
    line += ',' + TimeColumn(readings.VertTime[r]);
    line += ',' + IntensityColumn(readings.HorzValue[r]);
    line += ',' + FormatFixed(8, data.RefEpoch);
    line += ',' + QuotedField(readings.Comment[r].str());
    line += ',' + std::to_string(data.PointCount());
    line += ',' + FormatFixed(2, data.SampleInterval * 1000);
    line += ',' + std::to_string(data.Aperture);
    // The file-name column is added only when Loaded is set, so lines can differ by one column,
    // all of it kept in MRest.
    if (data.Loaded) line += ',' + QuotedField(data.FileName.str());
    return line;
}

void RecordMeasurement(MeasurementList& list, CursorReadings& readings, const RcvrDataObj& data,
                       const std::string& comment) {
    const int receiver = readings.CurrentReceiver;
    if (!ValidReceiver(receiver)) return;
    // The comment is stored in the readings first because MeasurementLine takes it from there.
    readings.Comment[static_cast<std::size_t>(receiver)] = comment;
    list.Add(MeasurementLine(readings, receiver, data));
}

MeasurementFields SplitMeasurement(const std::string& line) {
    MeasurementFields f;
    std::size_t pos = 0;
    // The object name and the comment are cut by Utf8Prefix to their field capacities, so a longer
    // text from an edited file comes back shorter.
    f.MObject = Utf8Prefix(ReadQuoted(line, pos), MeasurementFields::kObjectCapacity);
    f.MFreq = ReadPlain(line, pos);
    f.MGain = ReadPlain(line, pos);
    f.MRef = ReadReading(line, pos);
    f.MVert = ReadReading(line, pos);
    f.MHorz = ReadReading(line, pos);
    f.MStart = ReadPlain(line, pos);
    f.MComment = Utf8Prefix(ReadQuoted(line, pos), MeasurementFields::kCommentCapacity);
    // Everything after the comment (points, interval, aperture and any file name) stays raw text
    // for JoinMeasurement to put back.
    f.MRest = pos < line.size() ? line.substr(pos) : std::string();
    return f;
}

std::string JoinMeasurement(const MeasurementFields& f) {
    // Object and comment are quoted afresh, and MRest follows its comma as read; an empty MRest
    // leaves a trailing comma.
    return QuotedField(f.MObject) + ',' + f.MFreq + ',' + f.MGain + ',' + WrittenReading(f.MRef) +
           ',' + WrittenReading(f.MVert) + ',' + WrittenReading(f.MHorz) + ',' + f.MStart + ',' +
           QuotedField(f.MComment) + ',' + f.MRest;
}

MeasurementView ViewOfReadings(const CursorReadings& readings, const RcvrDataObj& data) {
    MeasurementView view;
    const int receiver = readings.CurrentReceiver;
    // An invalid receiver shows a note in the title and empty values.
    if (!ValidReceiver(receiver)) {
        view.panel = "No Panel Selected!";
        return view;
    }
    const auto r = static_cast<std::size_t>(receiver);
    view.panel = data.ObjectName.str() + " (Receiver " + std::to_string(receiver + 1) + ")";
    view.start = FormatFixed(8, data.RefEpoch);
    view.freq = FormatFixed(2, data.Freqs[r]);
    view.gain = FormatFixed(3, data.Gains[r]);
    // Unlike the line, the view shows zero readings as numbers.
    view.ref = FormatFixed(6, readings.RefTime);
    view.vert = FormatFixed(6, readings.VertTime[r]);
    view.horz = FormatExponent(5, readings.HorzValue[r]);
    view.comment = readings.Comment[r].str();
    return view;
}

MeasurementView ViewOfFields(const MeasurementFields& f) {
    // The panel title is the object name alone here, without the receiver number that the live
    // view adds.
    return MeasurementView{f.MObject, f.MStart, f.MFreq, f.MGain,
                           f.MRef,    f.MVert,  f.MHorz, f.MComment};
}

std::optional<std::size_t> FindMeasurement(const std::vector<std::string>& lines,
                                           const std::string& lowerText, std::size_t start) {
    // The text is expected in lower case already, as FindBtnClick passes it; each line is lowered
    // before the match. A start past the end returns none.
    const std::string wanted = Utf8Prefix(lowerText, kSearchCapacity);
    for (std::size_t i = start; i < lines.size(); ++i) {
        if (LowerText(lines[i]).find(wanted) != std::string::npos) return i;
    }
    return std::nullopt;
}

// --- the measurements file ---

std::string MeasurementHeader(const LoginRecord& login, double now) {
    const CalendarDate date = DecodeDate(now);
    const ClockTime time = DecodeTime(now);
    // Month and day get two digits and the year is written in full: 5 March gives 03/05 followed
    // by the year.
    const std::string dateText =
        TwoDigits(date.Month) + '/' + TwoDigits(date.Day) + '/' + std::to_string(date.Year);
    const std::string timeText =
        TwoDigits(time.Hour) + ':' + TwoDigits(time.Minute) + ':' + TwoDigits(time.Second);
    std::string header = QuotedField(dateText) + ',' + QuotedField(timeText) + kCrLf;
    header += QuotedField("Table Number: " + login.Table.str()) + kCrLf;
    header += kCrLf;
    // Names left empty take no line, so the header length varies with the number of students.
    for (const auto* name : {&login.Name1, &login.Name2, &login.Name3, &login.Name4}) {
        if (!name->empty()) header += QuotedField(name->str()) + kCrLf;
    }
    header += kCrLf;
    header += std::string(kCsvColumnTitles) + kCrLf;
    return header;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A measurements file of UTF-8 text with letters beyond ASCII starts with the UTF-8 byte-order
// mark, so that a spreadsheet opens it as UTF-8 whatever its desktop's own encoding; a file of
// ASCII text alone, or an older Latin-1 file that only had ASCII lines added, stays as it was.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string MarkedAsUtf8(const std::string& content) {
    // Content that is already marked, pure ASCII or not valid UTF-8 is returned unchanged, so the
    // mark is never doubled.
    if (content.starts_with(kUtf8Mark) || IsAscii(content) || !IsValidUtf8(content)) {
        return content;
    }
    return std::string(kUtf8Mark) + content;
}

}  // namespace

bool WriteMeasurements(Prompter& prompts, const Clock& clock, const std::string& path, bool append,
                       MeasurementList& list, const LoginRecord& login, CursorReadings& readings) {
    // With an empty list nothing is written and the counts stay as they were.
    if (list.IsEmpty()) {
        prompts.Beep();
        prompts.Message(kNothingTitle, kNothingText, Buttons::Ok, Icon::Warning);
        return false;
    }
    int code = io::Ok;
    {
        // The busy cursor lasts only for this block, so the error message below appears with the
        // normal cursor.
        const BusyCursor busy(prompts);
        // The whole new file is built in memory and then replaces the old one, so that a
        // failure never loses lines that were there before.
        std::string content;
        // A new file gets the header, and so does an appended one that turns out missing.
        bool header = !append;
        std::size_t first = 0;  // the first line of the list to be written
        if (append) {
            code = ReadWholeFile(path, content);
            if (code == io::FileNotFound) {
                header = true;  // the file has gone: it is made new
                code = io::Ok;
            } else if (code == io::Ok) {
                first = list.LinesIn(path);
                if (!content.empty() && content.back() != '\n' && content.back() != '\r') {
                    content += kCrLf;  // the last line had no line end of any kind
                }
            }
        }
        // When the file already holds every line nothing is written, yet the save counts as done
        // and the readings are cleared.
        if (code == io::Ok && first < list.Count()) {
            // For a new or vanished file the header becomes the whole start of the content.
            if (header) content = MeasurementHeader(login, clock.Now());
            std::string added;
            for (std::size_t i = first; i < list.Count(); ++i) added += list.Lines()[i] + kCrLf;
            // Lines of an older Latin-1 installation become UTF-8 when letters beyond ASCII are
            // added, so that the file holds one encoding; otherwise the old bytes stay.
            if (!IsAscii(added) && !IsValidUtf8(content)) content = TextFileAsUtf8(content);
            // The mark decision sees the old and the new text together.
            code = ReplaceFileContents(path, MarkedAsUtf8(content + added));
        }
    }
    if (code != io::Ok) {
        prompts.Message(
            "Data Not Saved!",
            "Cannot Save Recorded Data to " + path + "\r\n\r\nIOResult = " + std::to_string(code),
            Buttons::Ok, Icon::Warning);
        return false;
    }
    // Lines are marked and the readings cleared only after a successful write; a failure leaves
    // both as they were, so the save can be tried again.
    list.MarkWritten(path);
    readings.Clear();
    return true;
}

bool HasCsvExtension(const std::string& path) { return HasExtension(path, kCsvExtension); }

std::string ProposeCsvName(const std::string& folder, const std::string& studentId,
                           const std::function<bool(const std::string&)>& exists) {
    // Tries numbers 1, 2, 3, and so on, returning the first numbered name that `exists` reports
    // absent in `folder`.
    for (int n = 1;; ++n) {
        std::string name = NumberedName(studentId, n, kCsvExtension);
        if (!exists(folder + name)) return name;
    }
}

std::optional<MeasurementTarget> ChooseMeasurementFile(
    Prompter& prompts, const MeasurementList& list, bool readingPending, const std::string& folder,
    const std::string& name, const std::string& studentId,
    const std::function<bool(const std::string&)>& exists) {
    if (list.IsEmpty()) {
        prompts.Beep();
        prompts.Message(kNothingTitle, kNothingText, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    // A reading taken but not recorded is lost unless the student records it first; only Yes goes
    // on without it.
    if (readingPending) {
        prompts.Beep();
        const Answer answer = prompts.Message(
            "Measurements Not Recorded!",
            "You have not recorded your current measurements!  You must record all measurements "
            "you want to save.\r\n\r\nDo you want to continue with the Save process?",
            Buttons::YesNo, Icon::Warning);
        if (answer != Answer::Yes) return std::nullopt;
    }

    FileRequest request{"Select File Name for Data Save", folder, name, kCsvFilter, kCsvExtension};
    request.confirmOverwrite = false;  // "Overwrite Existing File?" below asks instead
    MeasurementTarget target;
    // The file dialog repeats until a name is settled. Yes to retyping a non-.CSV name and Cancel
    // on an existing file both go round again; cancelling the file dialog or the extension
    // question ends with none.
    for (;;) {
        const std::optional<std::string> path = prompts.SaveFile(request);
        if (!path) return std::nullopt;
        // A dialog opened again starts from the name just chosen.
        request.folder = FolderOf(*path);
        request.fileName = NameOf(*path);
        if (!HasCsvExtension(*path)) {
            const Answer answer = prompts.Message(
                "Extension Not .CSV!",
                "The file extension you specified is not \".CSV\".  This may lead to confusion "
                "and errors when identfying and loading the file into the Spreadsheet "
                "Program." +
                    std::string(kRetypeNameQuestion),
                Buttons::YesNoCancel, Icon::Question);
            if (answer == Answer::Cancel) return std::nullopt;
            // Yes asks for a new name; No keeps this one as it is.
            if (answer == Answer::Yes) continue;
        }
        // The target is set afresh each round, so an append choice from an earlier round does not
        // linger.
        target = MeasurementTarget{*path, false};
        if (exists(*path)) {
            const Answer answer = prompts.Message(
                "Overwrite Existing File?",
                "The File " + *path +
                    " Already Exists.\r\n\r\nOverwrite Existing Data With New "
                    "Measurements?\r\n\r\n\"No\" => Append To Existing Data\r\n\"Cancel\" => "
                    "Select New File Name",
                Buttons::YesNoCancel, Icon::Question);
            if (answer == Answer::Cancel) {
                // Cancel proposes the first free numbered name for the student in the same folder.
                request.fileName = ProposeCsvName(request.folder, studentId, exists);
                continue;
            }
            // No appends to the existing file; Yes overwrites it.
            target.append = answer == Answer::No;
        }
        break;
    }
    const std::string verb = target.append ? "Appending Data to " : "Writing Data to ";
    // Anything but OK on this last check abandons the save.
    if (prompts.Message("Verify Data Save", verb + target.path, Buttons::OkCancel,
                        Icon::Question) != Answer::Ok) {
        return std::nullopt;
    }
    return target;
}

bool SettleUnsavedMeasurements(Prompter& prompts, const std::string& text,
                               const std::function<bool()>& save) {
    prompts.Beep();
    const Answer answer =
        prompts.Message("Measurements Not Saved!", text, Buttons::YesNoCancel, Icon::Warning);
    // Cancel stops the caller, Yes gives the save's own result, and No lets the caller go on
    // without saving.
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) return save();
    return true;
}

bool ConfirmClearMeasurements(Prompter& prompts, bool saved, const std::function<bool()>& save) {
    // A list already saved skips straight to the final question; a save that fails stops the
    // clear.
    if (!saved) {
        prompts.Beep();
        const Answer answer = prompts.Message(
            "Recorded Measurements Not Saved!",
            "You have not saved all your recorded measurements!  You will lose recorded "
            "measurements if you clear the list now without saving.\r\n\r\nSave recorded "
            "measurements now?",
            Buttons::YesNoCancel, Icon::Stop);
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::Yes && !save()) return false;
    }
    return prompts.Message("Confirm", "Clear List of All Current Measurements?", Buttons::YesNo,
                           Icon::Question) == Answer::Yes;
}

}  // namespace lab
