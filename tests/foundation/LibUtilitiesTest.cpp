/*
 * Checks the conversion between byte counts and text in both directions, and that the login name
 * falls back to the user entry of the process.
 */
#include "foundation/LibUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

TEST(LibUtilitiesTest, BytesToString)
{
    struct Case {
        unsigned long bytes;
        int digits;
        const char* text;
    };
    // The larger unit starts above 1024, not at it: 1024 stays in bytes while 1025 becomes 1.0 KB.
    // With no digits, 1572864 is 1.5 MB and prints as 2.
    const Case kCases[] = {
        {512, 2, "512.00 bytes"}, {1024, 2, "1024.00 bytes"}, {1025, 1, "1.0 KB"},
        {2048, 2, "2.00 KB"},     {1048576, 2, "1024.00 KB"}, {3145728, 2, "3.00 MB"},
        {1572864, 0, "2 MB"},     {0, 0, "0 bytes"},
    };
    for (const Case& c : kCases) {
        LibString text;
        LibBytesToString(c.bytes, text, c.digits);
        EXPECT_STREQ(text, c.text) << c.bytes;
    }
}

TEST(LibUtilitiesTest, StringToBytes)
{
    struct Case {
        const char* text;
        unsigned long bytes;
        bool complains;
    };
    // A bad text yields 0, but only the unreadable number is reported on stderr. Units are
    // case-sensitive and nothing may follow them.
    const Case kCases[] = {
        {"2.5 KB", 2560, false}, {"3 MB", 3145728, false},   {"512 bytes", 512, false},
        {"2.5 kb", 0, false},    {"abc KB", 0, true},        {"512", 0, false},
        {"-2 KB", 0, false},     {"1.5 MB extra", 0, false},
    };
    for (const Case& c : kCases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(LibStringToBytes(c.text), c.bytes) << c.text;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.complains ? "LibConvertBytes <abc> not a float\n" : "") << c.text;
    }
    // These counts survive the trip because two digits express them exactly.
    for (unsigned long bytes : {512ul, 2048ul, 3145728ul}) {
        LibString text;
        LibBytesToString(bytes, text, 2);
        EXPECT_EQ(LibStringToBytes(text), bytes) << static_cast<const char*>(text);
    }
}

TEST(LibUtilitiesTest, LoginName)
{
    char name[256];
    struct passwd* entry = getpwuid(getuid());
    if (getlogin_r(name, sizeof(name)) != 0 && entry == nullptr)
        GTEST_SKIP() << "this process has neither a login nor a user entry";
    std::string login = static_cast<const char*>(LibGetLogin());
    EXPECT_FALSE(login.empty());
    // A login name can differ from the user entry, so the entry is compared only when there is no
    // login.
    if (getlogin_r(name, sizeof(name)) != 0) {
        EXPECT_EQ(login, entry->pw_name);
    }
}

} // namespace
