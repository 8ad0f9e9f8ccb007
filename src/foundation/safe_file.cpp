#include "foundation/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "foundation/file_path.h"
#include "foundation/io_error.h"
#include "foundation/write_fault.h"

namespace lab {

namespace {

// Writes all bytes to an open descriptor; 0 or the result code of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A disk running full (a test's fault) takes half of the bytes and refuses the rest.
        const bool diskFull = ScopedWriteFault::Strikes(WriteStep::Write);
        const std::size_t attempt = diskFull ? size / 2 : size;
        const ssize_t written = attempt > 0 ? ::write(fd, data, attempt) : 0;
        if (written < 0) {
            if (errno == EINTR) continue;
            return IoResultFromErrno(errno);
        }
        if (diskFull) return IoResultFromErrno(ENOSPC);
        if (written == 0) return io::DiskFull;  // a disk that takes nothing more
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return io::Ok;
}

// Flushes the file's data to the disk; 0 or the result code of the failure.
int FlushToDisk(int fd) {
    if (ScopedWriteFault::Strikes(WriteStep::Flush)) return IoResultFromErrno(ENOSPC);
    return ::fsync(fd) == 0 ? io::Ok : IoResultFromErrno(errno);
}

// Renames the complete temporary file over the target; 0 or the result code of the failure.
int RenameOver(const std::string& from, const std::filesystem::path& to) {
    if (ScopedWriteFault::Strikes(WriteStep::Rename)) return IoResultFromErrno(ENOSPC);
    return std::rename(from.c_str(), to.c_str()) == 0 ? io::Ok : IoResultFromErrno(errno);
}

}  // namespace

int ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target = NativePath(path);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    if (target.parent_path().empty()) pattern = "." + target.filename().string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return errno == ENOENT ? io::PathNotFound : IoResultFromErrno(errno);
    ::fchmod(fd, 0644);
    int result = WriteAll(fd, bytes.data(), bytes.size());
    if (result == io::Ok) result = FlushToDisk(fd);
    if (::close(fd) != 0 && result == io::Ok) result = IoResultFromErrno(errno);
    if (result == io::Ok) result = RenameOver(pattern, target);
    if (result != io::Ok) ::unlink(pattern.c_str());
    return result;
}

int ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

AppendResult AppendToFile(const std::string& path, std::string_view bytes) {
    AppendResult result;
    const int fd =
        ::open(NativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.code = IoResultFromErrno(errno);
        return result;
    }
    result.opened = true;
    result.code = WriteAll(fd, bytes.data(), bytes.size());
    // A failed close can mean that buffered data never reached the disk.
    if (::close(fd) != 0 && errno != EINTR && result.code == io::Ok) {
        result.code = IoResultFromErrno(errno);
    }
    return result;
}

int CopyFileBytes(const std::string& from, const std::string& to) {
    // Through a temporary file, so that a copy that fails half-way leaves `to` as it was.
    std::string contents;
    const int result = ReadWholeFile(from, contents);
    return result == io::Ok ? ReplaceFileContents(to, contents) : result;
}

bool RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(NativePath(path), error);
    return !std::filesystem::exists(NativePath(path), error);
}

int ReadWholeFile(const std::string& path, std::string& contents) {
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResultFromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return io::AccessDenied;
    }
    contents.clear();
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    int result = io::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = IoResultFromErrno(errno);
            break;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(NativePath(path), error);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(NativePath(path), error);
}

}  // namespace lab
