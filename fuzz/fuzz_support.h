#pragma once
// What the fuzz targets share: a private folder of this process for the files that the readers
// take by path, and a prompter that answers every message OK.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/utf8_text.h"
#include "platform/scripted_prompter.h"

namespace lab::fuzz {

// The folder of this process (ending in "/"), made on first use and removed with everything in
// it when the process ends normally. It lies in $TMPDIR (or /tmp).
const std::string& TempFolder();

// Writes the bytes to `name` in the process folder (replacing an earlier file of that name) and
// returns its path.
std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string WriteTempFile(const std::string& name, const std::string& bytes);

// Removes a file of the process folder again; a missing file is no error.
void RemoveTempFile(const std::string& path);

// The whole file as bytes; empty when it cannot be read.
std::string ReadTempFile(const std::string& path);

// The characters of a text as the program counts them for widths: each well-formed UTF-8
// sequence is one, and so is each byte that begins none (an older single-byte text).
inline std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(lab::Utf8SequenceLength(text.substr(at)), 1);
    return count;
}

// Prints the reason to stderr and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what);

// A scripted prompter without a script: every message box is answered OK (Yes where there is
// no OK) and its text ignored; dialogs are cancelled.
class OkPrompter : public ScriptedPrompter {
public:
    OkPrompter();
    Answer Message(const std::string& title, const std::string& text, Buttons buttons,
                   Icon icon) override;
};

}  // namespace lab::fuzz
