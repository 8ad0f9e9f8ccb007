#pragma once
// The program keeps folder and file names as single-byte (Latin-1) texts like every other text;
// the file system of the desktop names files in UTF-8. All file access goes through NativePath.

#include <filesystem>
#include <string>

namespace lab {

// The file-system path of a Latin-1 path text.
std::filesystem::path NativePath(const std::string& latin1Path);

// The Latin-1 text of a file-system path; characters beyond Latin-1 become "?".
std::string PathText(const std::filesystem::path& path);

// A folder text with exactly one "/" at its end (an empty folder stays empty).
std::string WithTrailingSlash(std::string folder);

}  // namespace lab
