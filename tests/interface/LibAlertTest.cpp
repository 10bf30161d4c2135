// Alerts: the one the functions build, and the cut of a text too long for its buffer.
#include "interface/LibAlert.h"

#include "kits/interface/Button.h"
#include "kits/interface/TextView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

size_t Format(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t length = LibFormatAlertText(buffer, size, format, args);
    va_end(args);
    return length;
}

TEST(LibAlert, LongTextsAreCutAtACharacterBoundary)
{
    struct Case {
        const char* text;
        size_t size;
        const char* kept;
    };
    // The size includes the terminating null, so size 8 keeps at most 7 bytes. In abcdefé the
    // seventh byte would be the first half of é, so just 6 stay. Some literals are split because a
    // hex escape would take a following f or b as another digit.
    const Case kCases[] = {
        {"abcdefg", 8, "abcdefg"},
        {"abcdefgh", 8, "abcdefg"},
        {"abcd\xc3\xa9"
         "fg",
         8,
         "abcd\xc3\xa9"
         "f"},                                   // é whole, g dropped
        {"abcdef\xc3\xa9", 8, "abcdef"},         // é would be split
        {"abc\xe2\x82\xac", 5, "abc"},           // € would be split
        {"ab\xe2\x82\xac", 6, "ab\xe2\x82\xac"}, // € fits
        {"a\xf0\x9f\x98\x80", 4, "a"},           // an emoji would be split
        {"\xf0\x9f\x98\x80"
         "b",
         5, "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : kCases) {
        char buffer[16];
        // The fill turns the byte right behind the given size into a guard; the sizes must stay
        // below the 16 of the buffer.
        std::memset(buffer, 'x', sizeof(buffer));
        size_t length = Format(buffer, c.size, "%s", c.text);
        EXPECT_STREQ(c.kept, buffer) << c.text;
        // The result is the length kept after the cut, not the length the whole text would have
        // needed.
        EXPECT_EQ(std::strlen(c.kept), length);
        EXPECT_EQ('x', buffer[c.size]) << "nothing written past the buffer";
    }
    char buffer[32];
    Format(buffer, sizeof(buffer), "%d tests, %s", 12, "done");
    EXPECT_STREQ("12 tests, done", buffer);
}

TEST(LibAlert, BuildsAnAlertWithOneOkButtonAndTheKeyO)
{
    const alert_type kTypes[] = {B_STOP_ALERT, B_INFO_ALERT, B_WARNING_ALERT};
    for (alert_type type : kTypes) {
        BAlert* alert = LibBuildAlert(type, "Disk full");
        EXPECT_STREQ("", alert->Title());
        EXPECT_STREQ("Disk full", alert->TextView()->Text());
        EXPECT_EQ(type, alert->Type());
        ASSERT_NE(nullptr, alert->ButtonAt(0));
        EXPECT_STREQ("OK", alert->ButtonAt(0)->Label());
        EXPECT_EQ(nullptr, alert->ButtonAt(1));
        EXPECT_EQ('o', alert->Shortcut(0));
        // The alert is only built, not run, so the test ends it here; the pointer must not be used
        // after Quit.
        alert->Quit();
    }
}

} // namespace
