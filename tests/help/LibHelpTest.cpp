// The manual: where it is looked for, the browser it is handed to (a recording xdg-open
// first on PATH) and what the user is told when it is missing.
#include "help/LibHelp.h"

#include "kits/storage/FakeTools.h"
#include "kits/storage/FindDirectory.h"
#include "kits/storage/Path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A product no machine has a manual for, so that only the test's own manual is found.
const char kProduct[] = "ProbeManual";

TEST(LibHelp, TheManualLivesInTheProductsDocumentationFolder)
{
    BPath doc;
    ASSERT_EQ(B_OK, find_directory(B_COMMON_DOCUMENTATION_DIRECTORY, &doc));
    BPath path;
    LibHelp::ManualPath("Pulsarion", path);
    EXPECT_EQ(std::string(doc.Path()) + "/pulsarion/PulsarionSUM", path.Path());
    EXPECT_STREQ("Unable to find help file for Pulsarion in '/x/PulsarionSUM'",
                 LibHelp::MissingText("Pulsarion", "/x/PulsarionSUM"));
}

class ManualTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    StorageSandbox fBox;
    FakeTools fTools{fBox};
};

TEST_F(ManualTest, AProgramInstalledElsewhereFindsTheManualBesideItsBinFolder)
{
    // <root>/bin/program and <root>/share/doc/probemanual/ProbeManualSUM, as an install
    // into a staging folder lays them out.
    std::string root = fBox.Path("stage");
    for (const char* folder : {"", "/bin", "/share", "/share/doc", "/share/doc/probemanual"})
        mkdir((root + folder).c_str(), 0700);
    std::string manual = root + "/share/doc/probemanual/ProbeManualSUM";
    setenv("PULSARION_APP_FILE", (root + "/bin/program").c_str(), 1);

    BPath path;
    EXPECT_FALSE(LibHelp::FindManual(kProduct, path));
    BPath expected;
    LibHelp::ManualPath(kProduct, expected);
    EXPECT_STREQ(expected.Path(), path.Path()) << "the message names the documentation folder";

    ASSERT_TRUE(StorageSandbox::Write(manual, "<html></html>"));
    ASSERT_TRUE(LibHelp::FindManual(kProduct, path));
    EXPECT_EQ(manual, path.Path());

    LibHelp::Show(kProduct);
    std::vector<std::vector<std::string>> calls = fTools.Calls(1, "xdg-open");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(std::vector<std::string>{"file://" + manual}, calls[0]);
}

TEST_F(ManualTest, SpacesInThePathAreEscapedInTheLink)
{
    std::string root = fBox.Path("my stage");
    for (const char* folder : {"", "/bin", "/share", "/share/doc", "/share/doc/probemanual"})
        mkdir((root + folder).c_str(), 0700);
    ASSERT_TRUE(StorageSandbox::Write(root + "/share/doc/probemanual/ProbeManualSUM", "x"));
    setenv("PULSARION_APP_FILE", (root + "/bin/program").c_str(), 1);
    LibHelp::Show(kProduct);
    std::vector<std::vector<std::string>> calls = fTools.Calls(1, "xdg-open");
    ASSERT_EQ(1u, calls.size());
    std::string url = "file://" + fBox.Path("my%20stage") + "/share/doc/probemanual/ProbeManualSUM";
    EXPECT_EQ(std::vector<std::string>{url}, calls[0]);
}

} // namespace
