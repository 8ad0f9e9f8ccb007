#pragma once
// The exercise's options: loaded once when the main window is made, from the user's options
// file, the program folder's copy, or the built-in defaults; saved on request with a backup.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/byte_stream.h"
#include "platform/platform.h"
#include "settings/options_record.h"

namespace lab {

class OptsObj {
public:
    explicit OptsObj(Platform& platform);
    virtual ~OptsObj() = default;

    OptionsRecord& Record() { return record_; }
    const OptionsRecord& Record() const { return record_; }

    // Chooses the user folder (asking for write-enabled storage when needed) and reads the
    // user's or the program folder's options file, or takes the defaults. May end the program
    // through the platform when the user refuses to name writable storage; it then returns at
    // once.
    void Load(const std::string& fileName, const std::string& version);

    // The default of every persistent field, with version "1.013" and the default password.
    void SetDefaults();

    // Reads an options file into the record. An obsolete or damaged file is reported, deleted
    // and answered with false; a missing or unreadable one with false alone.
    bool ReadFrom(const std::string& path);

    // Writes the record to folder + OptionsFileName; the previous file is kept as the backup.
    // On failure the message is shown, false returned and the previous file left as it was.
    bool SaveTo(const std::string& folder);

    // True when the two version texts agree up to the second digit behind the first point.
    static bool SameVersion(const std::string& programVersion, const std::string& fileVersion);

    // True when no file can be created in the folder.
    static bool FolderWriteFails(const std::string& folder);

    // Stores a password of up to 16 characters as complemented four-character groups.
    static void ScramblePassword(const std::string& text, std::array<std::uint8_t, 16>& groups,
                                 std::uint8_t& length);
    static std::string UnscramblePassword(const std::array<std::uint8_t, 16>& groups,
                                          std::uint8_t length);

    // The name of the backup of an options file: the extension becomes ".BAK".
    static std::string BackupNameOf(const std::string& fileName);

    // The file's bytes for the record as it stands.
    std::vector<std::uint8_t> Encode();

protected:
    // Points at which a derived options class reads or writes further data at the file's end.
    virtual void ReadExtra(ByteReader& reader);
    virtual void WriteExtra(ByteWriter& writer);

private:
    void ChooseUserFolder();

    Platform& platform_;
    OptionsRecord record_;
};

// The text of the options' version and of the program that writes it.
inline constexpr const char* kOptionsVersion = "1.013";
inline constexpr const char* kOptionsFileName = "PLSROPTS.INI";

}  // namespace lab
