#pragma once
// The reminder shown when students quit a running exercise: the instructor's text of what to
// save and write down before leaving, followed by the closing question.

#include <optional>
#include <string>

#include "platform/prompter.h"

namespace lab {

// The message the reminder file makes: each line (up to 255 characters) followed by CR LF, kept
// to 1023 characters, then CR LF and the closing sentence as far as the limit allows.
std::string ReminderText(const std::string& fileText);

// Shows the reminder file in a message box with the caption, buttons and icon, and returns the
// button pressed. A file that cannot be read is reported ("File Error!") and gives none, so that
// the caller asks its plain quit question instead.
std::optional<Answer> ShowReminder(Prompter& prompts, const std::string& path,
                                   const std::string& caption, Buttons buttons, Icon icon);

}  // namespace lab
