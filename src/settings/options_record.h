#pragma once
// Every setting of the exercise that an instructor may change, and the folders of this run.
// The persistent fields are stored, in this order and with these widths, in the options file.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/short_string.h"

namespace lab {

struct OptionsRecord {
    // --- persistent fields, in file order ---
    ShortString<71> Version;             // version of the options data, "1.013"
    ShortString<71> LogoFile;            // logo picture drawn at start
    ShortString<71> TitleFile;           // title picture shown after login
    ShortString<71> ViewFile;            // picture of the telescope view
    ShortString<71> HelpFile;            // help text file
    ShortString<71> MainHelpList;        // help topics of the main window
    ShortString<71> AnalysisHelpList;    // help topics of the analysis window
    ShortString<71> PulsarListHelpList;  // help topics of the pulsar data window
    ShortString<71> UserHelpFile;        // the instructor's own help text
    ShortString<71> ReminderFile;        // shown when the exercise is quit
    ShortString<71> PulsarFile;          // pulsar catalogue
    ShortString<71> HotListFile;         // favourite targets
    ShortString<255> SpreadsheetProgram; // full path of the spreadsheet program
    ShortString<255> LogFileName;        // login log; may include a path
    ShortString<255> StationName;        // name of the observatory
    long double Longitude = 0;           // station longitude, radians, east positive
    long double Latitude = 0;            // station latitude, radians, north positive
    float Altitude = 0;                  // metres above sea level
    long double HorizonLimit = 0;        // lowest usable elevation, radians
    std::int32_t Aperture = 0;           // effective antenna aperture, metres
    std::int32_t BaseSlewRate = 0;       // slew increment, arcseconds
    float SoundSyncFactor = 0;           // sound synchronisation factor, at most 1.0
    std::uint16_t SoundSampleRate = 0;   // pulse sound sample rate, Hz
    float BaseGain = 0;                  // overall receiver gain factor
    std::int32_t BackgroundBase = 0;     // base of the background (noise) level
    float BeamWidth = 0;                 // degrees; 0: the calculated half-power width
    float DetectorTemp = 0;              // detector system temperature, kelvin
    std::array<std::uint8_t, 16> Password{};  // instructor password, scrambled
    std::uint8_t PasswordLength = 0;     // characters in Password
    ShortString<4> TableNumber;          // lab table number
    float UtMinusLocal = 0;              // UT minus local (zone) time, hours
    std::uint8_t TelescopeType = 0;      // 0 fully steerable, 1 transit only, 2 near zenith
    std::uint8_t PulsarIdMode = 0;       // 0 none, 1 B1950 name, 2 J2000 name
    std::uint8_t LoginRequired = 0;      // 0: demonstration mode
    std::uint8_t LimitSlewing = 0;       // 1: no pointing below HorizonLimit
    std::uint8_t MaxSlewRate = 0;        // highest slew-rate step: 5 fast, 4 without
    std::uint8_t PlotPulsars = 0;        // 1: pulsars drawn on the sky map
    std::uint8_t WriteHotList = 0;       // 1: a changed hot list may be saved
    std::uint8_t ExactHotListPos = 0;    // 1: hot-list items take the catalogue position
    std::uint8_t SoundFeatures = 0;      // 1: pulse sounds on
    std::uint8_t TestMode = 0;           // 1: instant slews, "Preferences" always enabled
    std::uint8_t AccessPulsarList = 0;   // 1: the table of pulsar data may be opened

    // --- this run only, never stored ---
    ShortString<71> ProgramVersion;   // version of the program, given to Load
    ShortString<71> OptionsFileName;  // bare name of the options file
    ShortString<71> BackupFileName;   // its backup's bare name (.BAK)
    std::string ProgramFolder;        // folder of the executable, ending in "/"
    std::string UserFolder;           // folder of the user's options, ending in "/"
    std::string StudentFolder;        // folder of the logged-in group; empty until login
    std::uint8_t Administrator = 0;   // options may become every user's defaults
    std::uint8_t NtPlatform = 0;      // 1: the user folder's write test runs

    // Applies f to every persistent field, in file order.
    template <typename Record, typename F>
    static void ForEachStoredField(Record& r, F&& f) {
        f(r.Version), f(r.LogoFile), f(r.TitleFile), f(r.ViewFile), f(r.HelpFile);
        f(r.MainHelpList), f(r.AnalysisHelpList), f(r.PulsarListHelpList), f(r.UserHelpFile);
        f(r.ReminderFile), f(r.PulsarFile), f(r.HotListFile), f(r.SpreadsheetProgram);
        f(r.LogFileName), f(r.StationName), f(r.Longitude), f(r.Latitude), f(r.Altitude);
        f(r.HorizonLimit), f(r.Aperture), f(r.BaseSlewRate), f(r.SoundSyncFactor);
        f(r.SoundSampleRate), f(r.BaseGain), f(r.BackgroundBase), f(r.BeamWidth);
        f(r.DetectorTemp), f(r.Password), f(r.PasswordLength), f(r.TableNumber);
        f(r.UtMinusLocal), f(r.TelescopeType), f(r.PulsarIdMode), f(r.LoginRequired);
        f(r.LimitSlewing), f(r.MaxSlewRate), f(r.PlotPulsars), f(r.WriteHotList);
        f(r.ExactHotListPos), f(r.SoundFeatures), f(r.TestMode), f(r.AccessPulsarList);
    }
};

// Size of the options file: the persistent fields without padding.
constexpr std::size_t kOptionsFileSize = 1733;

}  // namespace lab
