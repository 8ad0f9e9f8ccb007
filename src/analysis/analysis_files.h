#pragma once
// Names of recorded-data files as the analysis window offers them: the free numbered name
// proposed for a save, the extension test and the folder/name split of a chosen path.

#include <functional>
#include <string>

namespace lab {

// The filter and extension of recorded-data files in the open and save dialogs.
inline constexpr const char* kPlrFilter = "Pulsar Data Files (*.PLR *.plr)";
inline constexpr const char* kPlrExtension = "PLR";

// The closing question of the "Extension Not .PLR!" and "Extension Not .CSV!" boxes, which ask
// whether the student wants to type the file name again (the wording is the program's own).
inline constexpr const char* kRetypeNameQuestion =
    "\r\n\r\nDo you want to change your specification?";

// The name proposed for a save: `current` when no such file exists, else the first free
// name of the form base + n + ".PLR", base being the first five characters of the group
// identifier and n counting from 1 with at least three digits (DEMO001.PLR ... DEMO999.PLR,
// then DEMO1000.PLR). `exists` answers for a bare file name.
std::string ProposeSaveName(const std::string& current, const std::string& studentId,
                            const std::function<bool(const std::string&)>& exists);

// True when the path's extension is PLR, in any letter case.
bool HasPlrExtension(const std::string& path);

// True when the file name's extension is `extension` (without the dot), in any letter case.
bool HasExtension(const std::string& path, const std::string& extension);

// The n-th numbered file name of a group: the first five characters of its identifier (or
// "File"), n with at least three digits, and the extension: "DEMO002.CSV".
std::string NumberedName(const std::string& studentId, int n, const std::string& extension);

// The folder of a path with its trailing "/", and the bare file name.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace lab
