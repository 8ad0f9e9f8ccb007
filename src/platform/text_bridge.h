#pragma once
// Between the program's single-byte (Latin-1) texts and Qt's strings.

#include <QString>
#include <string>

namespace lab {

inline QString ToQt(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Latin-1 where the text allows it; characters beyond it become "?".
inline std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The program separates lines with CR LF; on screen a line break is one LF.
inline QString ToQtDisplayText(const std::string& text) {
    QString shown = ToQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace lab
