#pragma once
// Saving files so that a failed or interrupted save never destroys the previous good copy.
// Paths are the program's Latin-1 path texts. Results are input/output result codes (0 = ok).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// Writes the bytes to a new temporary file in the target's folder, flushes it to the disk and
// only then renames it over the target. On any failure the target is untouched and the
// temporary file is removed.
int ReplaceFileContents(const std::string& path, std::string_view bytes);
int ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes);

// What an append did: its result code, and whether the file was opened at all (a failure after
// that may have left part of the bytes at the file's end).
struct AppendResult {
    int code = 0;
    bool opened = false;
};

// Appends the bytes to the file, creating it when it is missing. What the file held before is
// never truncated or changed; a write that fails half-way (a disk that runs full) may leave part
// of the bytes behind.
AppendResult AppendToFile(const std::string& path, std::string_view bytes);

// Replaces `to` with a copy of `from`, byte for byte; as ReplaceFileContents, a failed copy
// leaves an existing `to` as it was.
int CopyFileBytes(const std::string& from, const std::string& to);

// Removes a file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// Reads a whole regular file into `contents`; a folder or other non-file gives "access denied".
int ReadWholeFile(const std::string& path, std::string& contents);

bool FileExists(const std::string& path);      // a regular file stands there
bool FolderExists(const std::string& path);

}  // namespace lab
