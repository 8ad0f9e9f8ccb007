#include "foundation/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "foundation/file_path.h"
#include "foundation/io_error.h"

namespace lab {

namespace {

// Writes all bytes to an open descriptor; 0 or the result code of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return IoResultFromErrno(errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return io::Ok;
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
    if (result == io::Ok && ::fsync(fd) != 0) result = IoResultFromErrno(errno);
    if (::close(fd) != 0 && result == io::Ok) result = IoResultFromErrno(errno);
    if (result == io::Ok && std::rename(pattern.c_str(), target.c_str()) != 0) {
        result = IoResultFromErrno(errno);
    }
    if (result != io::Ok) ::unlink(pattern.c_str());
    return result;
}

int ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int CopyFileBytes(const std::string& from, const std::string& to) {
    const int in = ::open(NativePath(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return IoResultFromErrno(errno);
    const int out = ::open(NativePath(to).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const int result = IoResultFromErrno(errno);
        ::close(in);
        return result;
    }
    int result = io::Ok;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result = IoResultFromErrno(errno);
            break;
        }
        if (got == 0) break;
        result = WriteAll(out, buffer, static_cast<std::size_t>(got));
        if (result != io::Ok) break;
    }
    ::close(in);
    if (::close(out) != 0 && result == io::Ok) result = IoResultFromErrno(errno);
    return result;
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
