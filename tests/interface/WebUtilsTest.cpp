// The browser and mail launchers: which links they accept, and the command lines they
// start (a recording xdg-open and xdg-email stand first on PATH).
#include "interface/WebUtils.h"

#include "kits/storage/FakeTools.h"
#include "platform/OS.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(WebUtils, OnlyWebFileAndMailLinksAreOpenable)
{
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme is matched whatever its case, and it must be followed by something: "https:"
    // alone is refused. A text such as "--help" has no scheme, and a tool could take it for an
    // option.
    const Case kCases[] = {
        {"https://pulsarion.example/", true},
        {"http://a.example/x?y=1", true},
        {"HTTPS://A.EXAMPLE/", true},
        {"file:///tmp/results", true},
        {"mailto:support@a.example", true},
        {"javascript:alert(1)", false},
        {"ftp://a.example/", false},
        {"--help", false},
        {"/etc/passwd", false},
        {"https:", false},
        {"", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LibIsOpenableLink(c.url), c.ok) << c.url;
    // Kept out of the table because the loop prints the link when a check fails, and a null
    // pointer cannot be printed as text.
    EXPECT_FALSE(LibIsOpenableLink(nullptr));
}

TEST(WebUtils, MailAddressesArePlainAddresses)
{
    struct Case {
        const char* address;
        bool ok;
    };
    // An address may come bare or with "mailto:" in front, but a leading dash, a space, a missing
    // @ or an empty address is refused.
    const Case kCases[] = {
        {"support@pulsarion.example", true},
        {"mailto:a@b.example", true},
        {"-x@b.example", false},
        {"file:///etc/passwd", false},
        {"a b@c.example", false},
        {"nobody", false},
        {"mailto:", false},
        {"", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LibIsMailAddress(c.address), c.ok) << c.address;
}

TEST(WebUtils, MakerAddressesComeFromTheEnvironment)
{
    // Cleared first so that values from the caller's environment cannot hide the defaults.
    unsetenv("PULSARION_WEB_ADDRESS");
    unsetenv("PULSARION_SUPPORT_EMAIL");
    EXPECT_STREQ(LibMakerWebAddress(), "https://pulsarion.example/");
    EXPECT_STREQ(LibMakerSupportEmail(), "support@pulsarion.example");
    setenv("PULSARION_WEB_ADDRESS", "https://maker.example/", 1);
    setenv("PULSARION_SUPPORT_EMAIL", "help@maker.example", 1);
    EXPECT_STREQ(LibMakerWebAddress(), "https://maker.example/");
    EXPECT_STREQ(LibMakerSupportEmail(), "help@maker.example");
    // Cleared again, as the environment belongs to the whole process and later tests would see the
    // values.
    unsetenv("PULSARION_WEB_ADDRESS");
    unsetenv("PULSARION_SUPPORT_EMAIL");
}

// xdg-open and xdg-email stand-ins that record their arguments, in a sandbox of the test's
// own.
class RecordingTools : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    // The one tool started, then its arguments, one a line; waits for it, as the tools run
    // in the background.
    std::string Log() const
    {
        // Looks every 5 ms until some tool has a recorded call and has no time limit, so call it
        // only after a launch that should succeed.
        for (;;) {
            for (const char* tool : kTools) {
                std::vector<std::vector<std::string>> calls = fTools.Collect(tool);
                if (calls.empty())
                    continue;
                std::string log = std::string(tool) + "\n";
                // Only the tool's first call is written out, so an earlier, unwanted start would
                // show up in place of the expected one.
                for (const std::string& argument : calls[0])
                    log += argument + "\n";
                return log;
            }
            snooze(5000);
        }
    }
    bool Started() const
    {
        for (const char* tool : kTools)
            if (!fTools.Collect(tool).empty())
                return true;
        return false;
    }

    static constexpr const char* kTools[] = {"xdg-open", "xdg-email"};
    // Must stand before fTools, which is built on it.
    StorageSandbox fBox;
    FakeTools fTools{fBox};
};

TEST_F(RecordingTools, WebLinkToRunsXdgOpenWithTheAddress)
{
    EXPECT_TRUE(WebLinkTo("https://pulsarion.example/a b;$(x)"));
    // The space, semicolon and $(x) arrive unchanged on a single line: the address is one argument
    // and no shell has interpreted it.
    EXPECT_EQ(Log(), "xdg-open\nhttps://pulsarion.example/a b;$(x)\n");
}

TEST_F(RecordingTools, EmailToRunsXdgEmailWithSubjectBodyAndAddress)
{
    EXPECT_TRUE(
        EmailTo("support@pulsarion.example", "Pulsarion results", "see \"attached\"", nullptr));
    // The bare address gains its "mailto:" and comes last, after the options. The quotes in the
    // body pass through as they are, and the null last argument adds nothing.
    EXPECT_EQ(Log(), "xdg-email\n--subject\nPulsarion results\n--body\nsee \"attached\"\n"
                     "mailto:support@pulsarion.example\n");
}

TEST_F(RecordingTools, RefusedLinksStartNothing)
{
    EXPECT_FALSE(WebLinkTo("javascript:alert(1)"));
    EXPECT_FALSE(WebLinkTo("-help"));
    EXPECT_FALSE(EmailTo("file:///etc/passwd", nullptr, nullptr, nullptr));
    // A refused call starts nothing; a good one afterwards shows the log was not written.
    EXPECT_FALSE(Started());
    EXPECT_TRUE(WebLinkTo("file:///tmp/x"));
    // Had a refused link reached xdg-open late, its call would stand first in the log in place of
    // this one.
    EXPECT_EQ(Log(), "xdg-open\nfile:///tmp/x\n");
}

} // namespace
