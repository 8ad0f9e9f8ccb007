/*
 * Loads a picture by reading the whole file at a byte path and letting Qt decode it; any failure
 * gives a null image.
 */
#include "platform/picture_file.h"

#include <limits>

#include "foundation/io_error.h"
#include "foundation/safe_file.h"

namespace lab {

QImage ReadPictureFile(const std::string& path) {
    std::string bytes;
    if (path.empty() || ReadWholeFile(path, bytes) != io::Ok) return QImage();
    // fromData takes an int length, so a larger file is refused rather than cut short.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return QImage();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()));
}

}  // namespace lab
