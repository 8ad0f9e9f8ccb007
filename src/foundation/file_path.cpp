#include "foundation/file_path.h"

namespace lab {

std::filesystem::path NativePath(const std::string& latin1Path) {
    std::u8string utf8;
    utf8.reserve(latin1Path.size());
    for (const char c : latin1Path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(static_cast<char8_t>(byte));
        } else {
            utf8.push_back(static_cast<char8_t>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char8_t>(0x80 | (byte & 0x3F)));
        }
    }
    return std::filesystem::path(utf8);
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char32_t code = byte;
        std::size_t length = 1;
        if (byte >= 0xF0) {
            length = 4;
        } else if (byte >= 0xE0) {
            length = 3;
        } else if (byte >= 0xC0) {
            length = 2;
            if (i + 1 < utf8.size()) {
                code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            }
        }
        text.push_back(code < 0x100 && length <= 2 ? static_cast<char>(code) : '?');
        i += length;
    }
    return text;
}

std::string WithTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/') {
        folder.pop_back();
    }
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

}  // namespace lab
