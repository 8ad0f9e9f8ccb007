#pragma once
// A picture of the program folder (logo, title, station view, read-out digits), read by its
// path's own bytes so that a folder named in any script, or in an older single-byte encoding,
// shows its pictures.

#include <QImage>
#include <string>

namespace lab {

// The picture in the file at `path`; a null image where the file is missing or no picture.
QImage ReadPictureFile(const std::string& path);

}  // namespace lab
