#pragma once
// The options dialogs' edits show what the record holds and store only what somebody changed.
// An edit's maximum length is a typing limit: it bounds what can be typed, never what is shown.
// A stored value longer than the limit (written by an older dialog or by hand) is shown whole,
// and a value that nobody edited goes back into the record exactly as it was, neither cut nor
// rounded again from the text shown.

#include <string>

class QLineEdit;

namespace lab {

// Shows `text` in `edit`, whole. The edit's maximum length when it is first shown this way is
// its typing limit; for a longer stored text the edit takes as many characters as that text has.
void ShowStored(QLineEdit* edit, const std::string& text);

// True when the edit's text differs from what ShowStored last put there (or ShowStored was
// never called for it).
bool Edited(const QLineEdit* edit);

}  // namespace lab
