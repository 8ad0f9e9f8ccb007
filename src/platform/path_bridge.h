#pragma once
// Between the file system's paths and Qt's strings. A path is kept as the bytes the file system
// names its folders and files with, whatever script they are in; Qt reads and writes them in the
// desktop's own file-name encoding, so a path never passes through a single-byte conversion.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace lab {

inline QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string PathFromQt(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace lab
