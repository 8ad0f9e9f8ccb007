#pragma once
// The program's identity on the desktop: the desktop entry its windows belong to, so that a
// desktop ties them to the launcher, and the icon they show.

#include <QString>

namespace lab {

// The desktop entry's file name without ".desktop"; its icon has the same name.
inline constexpr const char* kDesktopEntryName = "skyhollow";

// Names the desktop entry and gives every window of the program the entry's icon: the icon
// theme's own where the program is installed, else the picture beside the executable (the
// build folder), else the one installed under the same prefix as the program folder
// (<prefix>/lib/skyhollow -> <prefix>/share/icons/hicolor/256x256/apps). Without any, the
// windows keep the desktop's default icon.
void ApplyDesktopIdentity(const QString& programFolder);

}  // namespace lab
