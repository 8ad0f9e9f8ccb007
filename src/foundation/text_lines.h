#pragma once
// The lines of a text file as the program's readers take them, whichever desktop wrote it.

#include <string_view>
#include <vector>

namespace lab {

// The lines of a file's contents. A line ends at CR LF, at LF or at a lone CR; the line ends are
// not part of the lines, and a final line end does not start another, empty line. The views
// point into `text`.
std::vector<std::string_view> SplitTextFileLines(std::string_view text);

}  // namespace lab
