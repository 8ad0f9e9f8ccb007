/*
 * Each fuzz process gets its own temporary folder for the files that path-taking readers need.
 * TempFolder makes the folder on its first call, and it is removed with everything in it at normal
 * exit. Fail prints its reason and aborts, so libFuzzer keeps the input as a crash. OkPrompter
 * records each message and answers it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace lab::fuzz {

namespace {

// Owns the process folder; its destructor runs at normal process end.
class ProcessFolder {
public:
    // With TMPDIR unset or empty and process 4242, the pattern is "/tmp/labfuzz.4242.XXXXXX".
    // mkdtemp replaces the Xs in place, so it needs a writable, zero-ended copy rather than the
    // string's own buffer.
    ProcessFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/labfuzz." + std::to_string(::getpid()) + ".XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // No target can run without the folder, so a failure to make it ends the process at once.
        if (::mkdtemp(buffer.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = std::string(buffer.data()) + "/";
    }
    // The error_code overload keeps remove_all from throwing out of a destructor that runs at
    // process exit.
    ~ProcessFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& TempFolder() {
    // As a function-local static, the folder is made on the first call and destroyed at normal
    // process end.
    static const ProcessFolder folder;
    return folder.Path();
}

std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = TempFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // The stream is checked only after close, so a failed final flush is caught as well as a
    // failed write.
    if (!out) Fail("cannot write the temporary file " + path);
    return path;
}

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    return WriteTempFile(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void RemoveTempFile(const std::string& path) {
    std::error_code error;
    // The error_code overload turns a missing file, or any other failure, into a silent no-op.
    std::filesystem::remove(path, error);
}

std::string ReadTempFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fail(const std::string& what) {
    std::cerr << "FUZZ CHECK FAILED: " << what << std::endl;
    std::abort();
}

OkPrompter::OkPrompter() : ScriptedPrompter([](const std::string&) {}) {}

Answer OkPrompter::Message(const std::string& title, const std::string& text, Buttons buttons,
                           Icon icon) {
    ScriptedPrompter::Message(title, text, buttons, icon);  // kept in the history only
    // YesNo and YesNoCancel boxes have no OK button, so they get Yes; every other kind gets Ok.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

}  // namespace lab::fuzz
