/*
 * Passes path bytes unchanged between text and file-system path, and ends folder texts with one
 * slash.
 */
#include "foundation/file_path.h"

namespace lab {

std::filesystem::path NativePath(const std::string& path) {
    return std::filesystem::path(path);
}

std::string PathText(const std::filesystem::path& path) {
    return path.native();
}

std::string WithTrailingSlash(std::string folder) {
    // Shrinks a trailing run of slashes to one, e.g. "a//" to "a/".
    while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/') {
        folder.pop_back();
    }
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

}  // namespace lab
