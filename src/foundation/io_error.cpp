/*
 * Maps errno values of failed system calls to the program's result codes, and result codes to the
 * texts shown to the user.
 */
#include "foundation/io_error.h"

#include <cerrno>

namespace lab {

std::string IoErrorText(int code) {
    switch (code) {
        case io::FileNotFound: return "File Not Found!";
        case io::PathNotFound: return "Path Not Found!";
        case io::TooManyOpenFiles: return "Too Many Open Files!";
        case io::AccessDenied: return "File Access Denied!";
        case io::ReadPastEnd: return "EOF!";
        case io::DiskFull: return "Disk Full!";
        case io::InvalidInput: return "Invalid Input!";
        // Codes without a text of their own, including those built from errno values, show their
        // number.
        default: return "IOResult = " + std::to_string(code);
    }
}

int IoResultFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT: return io::FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return io::PathNotFound;
        case EMFILE:
        case ENFILE: return io::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case ETXTBSY: return io::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return io::DiskFull;
        // Unlisted values above zero give 1000 plus the value, which keeps them clear of the
        // classic codes; zero or below gives 1000.
        default: return errnoValue > 0 ? 1000 + errnoValue : 1000;
    }
}

}  // namespace lab
