/*
 * Names the program's desktop entry and sets one icon for all its windows, looked up in the icon
 * theme first and then in picture files.
 */
#include "platform/desktop_identity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace lab {

namespace {

QIcon EntryIcon(const QString& programFolder) {
    const QString name = QString::fromLatin1(kDesktopEntryName);
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
    const QDir folder(programFolder);
    const QString picture = name + QStringLiteral(".png");
    for (const QString& path :
         {folder.filePath(picture),
          folder.filePath(QStringLiteral("../../share/icons/hicolor/256x256/apps/") + picture)}) {
        // A path counts only if it names a regular file, and a picture that fails to load falls
        // through to the next path.
        if (QFileInfo(path).isFile()) {
            icon = QIcon(path);
            if (!icon.isNull()) return icon;
        }
    }
    return {};
}

}  // namespace

void ApplyDesktopIdentity(const QString& programFolder) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
    const QIcon icon = EntryIcon(programFolder);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace lab
