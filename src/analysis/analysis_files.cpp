/*
 * Builds and splits file names for the analysis window. ProposeSaveName keeps calling NumberedName
 * until the caller's exists test answers no. HasExtension upper-cases the text after the last dot
 * of NameOf's result and compares it with the wanted extension. FolderOf and NameOf both split a
 * path at its last '/'.
 */
#include "analysis/analysis_files.h"

#include <algorithm>
#include <cctype>

#include "foundation/utf8_text.h"

namespace lab {

std::string ProposeSaveName(const std::string& current, const std::string& studentId,
                            const std::function<bool(const std::string&)>& exists) {
    std::string proposal = current;
    // The current name is kept when it is free; otherwise n counts up from 1. For example, with id
    // "DEMO" and DEMO001.PLR taken, the result is DEMO002.PLR. The loop ends only once exists says
    // no.
    for (int n = 1; exists(proposal); ++n) proposal = NumberedName(studentId, n, kPlrExtension);
    return proposal;
}

std::string NumberedName(const std::string& studentId, int n, const std::string& extension) {
    const std::string base = studentId.empty() ? "File" : Utf8Prefix(studentId, 5);
    std::string digits = std::to_string(n);
    // Pads to three digits only: n = 7 gives "007", while n = 1000 stays "1000".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return base + digits + "." + extension;
}

bool HasExtension(const std::string& path, const std::string& wanted) {
    const std::string name = NameOf(path);
    const auto dot = name.rfind('.');
    // The dot is sought in the bare name only, so a dot in a folder name never counts as an
    // extension.
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == wanted;
}

bool HasPlrExtension(const std::string& path) { return HasExtension(path, kPlrExtension); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace lab
