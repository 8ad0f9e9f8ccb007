#include "settings/opts_obj.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "foundation/angles.h"
#include "foundation/file_path.h"
#include "foundation/io_error.h"
#include "foundation/one_line_text.h"
#include "foundation/safe_file.h"
#include "foundation/utf8_text.h"

namespace lab {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kMaxFolderLength = 184;  // folder + 71-character file name fit 255
constexpr const char* kContinueText = "Program will continue with defaults or alternative file.";

// True when every real field holds a finite number. The program never writes anything else (the
// dialogs refuse it), so a field that is not a number or infinite means a damaged file.
bool RealsAreNumbers(OptionsRecord& record) {
    bool finite = true;
    OptionsRecord::ForEachStoredField(record, [&finite](const auto& field) {
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(field)>>) {
            finite = finite && std::isfinite(field);
        }
    });
    return finite;
}

// A field as the options file gets it: a text (station name, file names, table number) without
// control characters; a clean text goes out byte for byte, as an older file held it.
template <std::size_t N>
ShortString<N> WrittenField(const ShortString<N>& text) {
    const std::string line = OneLineText(text.view());
    return line == text.view() ? text : ShortString<N>(line);
}
template <typename T>
const T& WrittenField(const T& field) {
    return field;
}

// A text field as the program reads it: UTF-8. A field that is not valid UTF-8 was written by an
// older installation in Latin-1 and is read as such; one whose UTF-8 no longer fits the field
// stays as it was (its bytes are kept, never cut).
template <std::size_t N>
void ReadAsUtf8(ShortString<N>& text) {
    if (IsValidUtf8(text.view())) return;
    const std::string utf8 = Latin1ToUtf8(text.view());
    if (utf8.size() <= N) text = utf8;
}
template <typename T>
void ReadAsUtf8(T&) {}

}  // namespace

OptsObj::OptsObj(Platform& platform) : platform_(platform) {}

std::string OptsObj::BackupNameOf(const std::string& fileName) {
    const auto dot = fileName.find('.');
    if (dot == std::string::npos) return fileName + ".BAK";
    std::string name = fileName;
    name.erase(dot, 4);
    return name + ".BAK";
}

void OptsObj::Load(const std::string& fileName, const std::string& version) {
    record_.ProgramVersion = version;
    record_.OptionsFileName = fileName;
    record_.BackupFileName = BackupNameOf(record_.OptionsFileName.str());
    record_.ProgramFolder = WithTrailingSlash(platform_.system.ExecutableFolder());
    record_.UserFolder = WithTrailingSlash(platform_.system.CurrentFolder());
    // On a desktop shared by many users the current folder may belong to someone else, so the
    // write test always runs.
    record_.NtPlatform = 1;
    if (record_.NtPlatform == 1 && FolderWriteFails(record_.UserFolder)) {
        ChooseUserFolder();
        if (record_.UserFolder.empty()) return;  // the program has been told to end
    }
    const std::string name = record_.OptionsFileName.str();
    bool loaded = ReadFrom(record_.UserFolder + name);
    if (!loaded && record_.UserFolder != record_.ProgramFolder) {
        loaded = ReadFrom(record_.ProgramFolder + name);
    }
    if (!loaded) SetDefaults();
    record_.Administrator = 0;
}

// The user folder cannot be written: the per-user folder in the home folder, or a folder the
// user names; refusing both ends the program.
void OptsObj::ChooseUserFolder() {
    std::string user = platform_.system.LoginName();
    if (user.empty()) user = "VORN User";
    std::string home = platform_.system.HomeFolder();
    if (home.empty()) home = "/home/" + user;
    const std::string candidate = WithTrailingSlash(home) + "VORN/RadioLab/";

    std::error_code error;
    std::filesystem::create_directories(NativePath(candidate), error);
    if (FolderExists(candidate)) {
        platform_.system.SetCurrentFolder(candidate);
        record_.UserFolder = candidate;
        return;
    }
    const std::string text =
        "Path \"" + record_.UserFolder + "\" is write-protected!" + kCrLf + kCrLf +
        "You must provide a path to write-enabled storage.  If you are using removable storage," +
        kCrLf +
        "such as a USB device, please mount it before continuing, then select it in the dialog "
        "that follows.";
    const Answer answer = platform_.prompts.Message("Write-Enabled Storage Required", text,
                                                    Buttons::OkCancel, Icon::Stop);
    std::optional<std::string> chosen;
    if (answer == Answer::Ok) {
        chosen = platform_.prompts.ChooseFolder("Select Write-Enabled Storage", candidate);
    }
    if (!chosen || chosen->empty()) {
        record_.UserFolder.clear();
        platform_.programEnd.End(1);
        return;
    }
    std::string folder = WithTrailingSlash(*chosen);
    if (folder.size() > kMaxFolderLength) folder = WithTrailingSlash(folder.substr(0, kMaxFolderLength - 1));
    record_.UserFolder = folder;
}

void OptsObj::SetDefaults() {
    OptionsRecord& r = record_;
    r.Version = kOptionsVersion;
    r.LogoFile = "VORNLOGO.BMP";
    r.TitleFile = "PULSRLAB.BMP";
    r.ViewFile = "RERAVEVE.ZUR";
    r.HelpFile = "VORNHELP.HLP";
    r.MainHelpList = "PULSRHLP.LST";
    r.AnalysisHelpList = "PLSANHLP.LST";
    r.PulsarListHelpList = "PLSLSHLP.LST";
    r.UserHelpFile = "";
    r.ReminderFile = "REMINDER.PLS";
    r.PulsarFile = "PULSARS.DAT";
    r.HotListFile = "HOTPLSRS.LST";
    r.SpreadsheetProgram = "";
    r.LogFileName = "VORNLOG.LOG";
    r.StationName = "Brennick College Radio Observatory";
    r.Longitude = DegToRad(-77.23222222L);
    r.Latitude = DegToRad(39.83111111L);
    r.Altitude = 176.784f;
    r.HorizonLimit = DegToRad(10.0L);
    r.Aperture = 100;
    r.BaseSlewRate = 50;
    r.SoundSyncFactor = 0.765f;
    r.SoundSampleRate = 5512;
    r.BaseGain = 1.0f;
    r.BackgroundBase = 5;
    r.BeamWidth = 0.0f;
    r.DetectorTemp = 50.0f;
    r.Password.fill(0);
    ScramblePassword("QUOB", r.Password, r.PasswordLength);
    r.TableNumber = "";
    r.UtMinusLocal = 5.0f;
    r.TelescopeType = 0;
    r.PulsarIdMode = 1;
    r.LoginRequired = 1;
    r.LimitSlewing = 0;
    r.MaxSlewRate = 5;
    r.PlotPulsars = 0;
    r.WriteHotList = 0;
    r.ExactHotListPos = 0;
    r.SoundFeatures = 1;
    r.TestMode = 0;
    r.AccessPulsarList = 0;
}

bool OptsObj::ReadFrom(const std::string& path) {
    if (!FileExists(path)) return false;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in.is_open()) return false;

    ByteReader reader(in);
    reader.Read(record_.Version);
    if (!reader.Ok()) {
        // Too short to hold even its version: damaged.
    } else if (!SameVersion(record_.ProgramVersion.str(), record_.Version.str())) {
        in.close();
        platform_.prompts.Message("Version Error",
                                  "Options File " + path + " is obsolete." + kCrLf + kContinueText,
                                  Buttons::Ok, Icon::Information);
        RemoveFile(path);
        return false;
    }
    bool first = true;
    OptionsRecord::ForEachStoredField(record_, [&](auto& field) {
        if (first) {  // the version, read above
            first = false;
            return;
        }
        reader.Read(field);
    });
    std::string error;
    if (!reader.Ok()) {
        error = IoErrorText(reader.Result());
    } else {
        ReadExtra(reader);
        if (!reader.Ok()) {
            error = IoErrorText(reader.Result());
        } else if (!reader.AtEnd()) {
            error = "EOF Not Reached!";
        } else if (!RealsAreNumbers(record_)) {
            error = IoErrorText(io::InvalidInput);
        }
    }
    in.close();
    if (error.empty()) {
        OptionsRecord::ForEachStoredField(record_, [](auto& field) { ReadAsUtf8(field); });
        return true;
    }
    platform_.prompts.Message("File Error",
                              "Options File " + path + " is Invalid." + kCrLf + kContinueText +
                                  kCrLf + kCrLf + error,
                              Buttons::Ok, Icon::Information);
    RemoveFile(path);
    return false;
}

std::vector<std::uint8_t> OptsObj::Encode() {
    ByteWriter writer;
    OptionsRecord::ForEachStoredField(
        record_, [&](const auto& field) { writer.Write(WrittenField(field)); });
    WriteExtra(writer);
    return writer.Bytes();
}

bool OptsObj::SaveTo(const std::string& folder) {
    const std::string target = folder + record_.OptionsFileName.str();
    std::string failedFile;
    int result = io::Ok;
    if (FileExists(target)) {
        const std::string backup = folder + record_.BackupFileName.str();
        result = CopyFileBytes(target, backup);
        if (result != io::Ok) failedFile = backup;
    }
    if (result == io::Ok) {
        // The new contents replace the file only once they are completely on the disk.
        result = ReplaceFileContents(target, Encode());
        if (result != io::Ok) failedFile = target;
    }
    if (result == io::Ok) return true;
    platform_.prompts.Message("Options File Error!",
                              std::string("Unable to save Options!") + kCrLf + kCrLf +
                                  "FileName: " + failedFile + kCrLf + IoErrorText(result),
                              Buttons::Ok, Icon::Stop);
    return false;
}

bool OptsObj::SameVersion(const std::string& programVersion, const std::string& fileVersion) {
    const auto significant = [](const std::string& version) {
        const auto dot = version.find('.');
        return version.substr(0, dot == std::string::npos ? 2 : dot + 3);
    };
    return significant(programVersion) == significant(fileVersion);
}

bool OptsObj::FolderWriteFails(const std::string& folder) {
    // The probe never touches a file of the user's: it is created new, under a name that is
    // not taken, and removed again.
    std::string probe = NativePath(folder + "Test.tmp").string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        probe = NativePath(folder + "Test.XXXXXX.tmp").string();
        fd = ::mkstemps(probe.data(), 4);
    }
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

void OptsObj::ScramblePassword(const std::string& text, std::array<std::uint8_t, 16>& groups,
                               std::uint8_t& length) {
    const std::size_t n = std::min<std::size_t>(text.size(), groups.size());
    length = static_cast<std::uint8_t>(n);
    const std::size_t groupCount = (n + 3) / 4;
    for (std::size_t g = 0; g < groupCount; ++g) {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t k = 4 * g + i;
            // Behind the last character of a short group stands a zero byte.
            const auto plain = static_cast<std::uint8_t>(k < n ? text[k] : 0);
            groups[k] = static_cast<std::uint8_t>(~plain);
        }
    }
}

std::string OptsObj::UnscramblePassword(const std::array<std::uint8_t, 16>& groups,
                                        std::uint8_t length) {
    const std::size_t n = std::min<std::size_t>(length, groups.size());
    std::string text;
    for (std::size_t k = 0; k < n; ++k) text.push_back(static_cast<char>(~groups[k]));
    return text;
}

void OptsObj::ReadExtra(ByteReader&) {}

void OptsObj::WriteExtra(ByteWriter&) {}

}  // namespace lab
