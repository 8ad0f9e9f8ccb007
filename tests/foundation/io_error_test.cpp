/*
 * Checks the texts that numeric I/O result codes show to the user, and how system errno values map
 * onto those codes. A code without a listed text, including 0 and negative codes, falls back to
 * "IOResult = n".
 */
#include "foundation/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace lab {
namespace {

TEST(IoErrorTextTest, TextsOfTheResultCodes) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {2, "File Not Found!"},
        {3, "Path Not Found!"},
        {4, "Too Many Open Files!"},
        {5, "File Access Denied!"},
        {100, "EOF!"},
        {101, "Disk Full!"},
        {106, "Invalid Input!"},
        {32, "IOResult = 32"},
        {0, "IOResult = 0"},
        {-7, "IOResult = -7"},
        {1002, "IOResult = 1002"},
    };
    for (const auto& c : cases) EXPECT_EQ(IoErrorText(c.code), c.text) << c.code;
}

TEST(IoErrorTextTest, SystemErrorsReachTheUserAsTheirTexts) {
    struct Case {
        int errnoValue;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "File Not Found!"},      {ENOTDIR, "Path Not Found!"},
        {EMFILE, "Too Many Open Files!"}, {EACCES, "File Access Denied!"},
        {EROFS, "File Access Denied!"},   {ENOSPC, "Disk Full!"},
    };
    // EACCES and EROFS both map to the access-denied text.
    for (const auto& c : cases)
        EXPECT_EQ(IoErrorText(IoResultFromErrno(c.errnoValue)), c.text) << c.errnoValue;
    // Unknown system errors never collide with the listed codes.
    EXPECT_EQ(IoErrorText(IoResultFromErrno(EIO)).rfind("IOResult = ", 0), 0u);
}

}  // namespace
}  // namespace lab
