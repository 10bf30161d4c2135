/*
 * Checks that system snapshots know no screen until the screen provider is installed, and then
 * report the main screen's size and colour space as BScreen gives them.
 */
#include "interface/ScreenProvider.h"

#include "kits/interface/Screen.h"
#include "sysinfo/LibSysInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ScreenProviderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("PULSARION_DISPLAY", "headless", 1); }
    // The provider outlives a test, so it is cleared to leave the next one without a screen.
    void TearDown() override { set_screen_provider(nullptr); }
};

TEST_F(ScreenProviderTest, SnapshotsReadTheMainScreenOnceInstalled)
{
    EXPECT_FALSE(LibSysInfo().HasScreen());
    InstallScreenProvider();
    BScreen screen(B_MAIN_SCREEN_ID);
    if (!screen.IsValid())
        GTEST_SKIP() << "the display server has no main screen";
    LibSysInfo snapshot;
    ASSERT_TRUE(snapshot.HasScreen());
    const BRect frame = screen.Frame();
    // A frame's width is one less than its pixels: 0 to 1023 makes 1024.
    EXPECT_EQ(snapshot.ScreenWidth(), static_cast<int32>(frame.Width()) + 1);
    EXPECT_EQ(snapshot.ScreenHeight(), static_cast<int32>(frame.Height()) + 1);
    EXPECT_EQ(snapshot.ColorSpace(), static_cast<int32>(screen.ColorSpace()));
    EXPECT_GT(snapshot.ScreenWidth(), 0);
}

} // namespace
