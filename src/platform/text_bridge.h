#pragma once
// Between the program's UTF-8 texts and Qt's strings. A text that is not valid UTF-8 comes from
// a file of an older installation and is read as Latin-1.

#include <QString>
#include <string>

#include "foundation/utf8_text.h"

namespace lab {

inline QString ToQt(const std::string& text) {
    const auto size = static_cast<qsizetype>(text.size());
    if (IsValidUtf8(text)) return QString::fromUtf8(text.data(), size);
    return QString::fromLatin1(text.data(), size);
}

inline std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The program separates lines with CR LF; on screen a line break is one LF.
inline QString ToQtDisplayText(const std::string& text) {
    QString shown = ToQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace lab
