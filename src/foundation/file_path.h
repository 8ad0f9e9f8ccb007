#pragma once
// The program keeps folder and file names as the bytes the file system names them with, whatever
// script (or older single-byte encoding) they are in. All file access goes through NativePath.

#include <filesystem>
#include <string>

namespace lab {

// The file-system path of a path text: the same bytes, unconverted.
std::filesystem::path NativePath(const std::string& path);

// The path text of a file-system path: the same bytes, unconverted.
std::string PathText(const std::filesystem::path& path);

// A folder text with exactly one "/" at its end (an empty folder stays empty).
std::string WithTrailingSlash(std::string folder);

}  // namespace lab
