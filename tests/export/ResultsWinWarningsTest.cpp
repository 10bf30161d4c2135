// The results window's lines under the list, the processor's model and the warnings: shown
// with the run's, the list shortened by the lines they take, and gone again (the list at its
// full height) for a run without.
#include "export/ResultsWin.h"
#include "kits/interface/ListView.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/TextView.h"
#include "results/RelatedDevices.h"
#include "results/ResultsFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ResultsWinWarningsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fWindow = new ResultsWin(2);
        fWindow->Run();
        ASSERT_TRUE(fWindow->Lock());
        fFullScroller = fWindow->Scroller()->Frame();
        fFullList = fWindow->List()->Frame();
        fWindow->Unlock();
    }
    void TearDown() override
    {
        fWindow->Lock();
        fWindow->Quit();
    }
    void Update(const std::vector<std::string>& warnings, const char* processor = nullptr)
    {
        Results set(true, fixtures::Machine(2));
        fixtures::AddMetric(set, {1000, 100, {1.0f, 2.0f}}, "things/sec");
        set.Warnings(warnings);
        if (processor != nullptr)
            set.Devices().Insert(new RelatedDevices(kProcessorDeviceId, processor));
        fWindow->Update(set, false);
    }
    // Whether the view itself is hidden, whatever the window's state.
    static bool Hidden(const BView* view) { return view->IsHidden(view->Parent()); }

    // The warnings below the list across its width, ending where the full list ended, the
    // list shortened by what they take.
    void ExpectUnderTheList(const char* label)
    {
        const BRect scroller = fWindow->Scroller()->Frame();
        const BRect warnings = fWindow->WarningsView()->Frame();
        EXPECT_EQ(warnings.left, fFullScroller.left) << label;
        EXPECT_EQ(warnings.right, fFullScroller.right) << label;
        EXPECT_EQ(warnings.bottom, fFullScroller.bottom) << label;
        EXPECT_GT(warnings.top, scroller.bottom) << label;
        EXPECT_LE(warnings.top - scroller.bottom, 5.0f) << label;
        const float taken = fFullScroller.bottom - scroller.bottom;
        EXPECT_EQ(fWindow->List()->Frame().Height(), fFullList.Height() - taken) << label;
        EXPECT_EQ(scroller.top, fFullScroller.top) << label;
    }

    ResultsWin* fWindow;
    BRect fFullScroller;
    BRect fFullList;
};

} // namespace

TEST_F(ResultsWinWarningsTest, ARunWithoutWarningsKeepsTheListAtItsFullHeight)
{
    Update({});
    ASSERT_TRUE(fWindow->Lock());
    ASSERT_NE(fWindow->WarningsView(), nullptr);
    EXPECT_TRUE(Hidden(fWindow->WarningsView()));
    EXPECT_EQ(fWindow->Scroller()->Frame(), fFullScroller);
    EXPECT_EQ(fWindow->List()->Frame(), fFullList);
    fWindow->Unlock();
}

// Each warning a line of its own under the list; a second Update with the same warnings
// takes the same room, one without gives the list all of it back.
TEST_F(ResultsWinWarningsTest, WarningsTakeTheirLinesFromTheList)
{
    const std::vector<std::string> kWarnings = {
        "load average 2.15 before the run (above 0.5)",
        "running on battery",
    };
    Update(kWarnings);
    ASSERT_TRUE(fWindow->Lock());
    BTextView* view = fWindow->WarningsView();
    EXPECT_FALSE(Hidden(view));
    EXPECT_FALSE(view->IsEditable());
    EXPECT_STREQ(view->Text(), "Warning: load average 2.15 before the run (above 0.5)\n"
                               "Warning: running on battery");
    EXPECT_EQ(view->CountLines(), 2);
    ExpectUnderTheList("two warnings");
    const float twoLines = view->Frame().Height();
    EXPECT_GE(twoLines + 1, 2 * view->LineHeight(0));
    const BRect shortened = fWindow->Scroller()->Frame();
    fWindow->Unlock();

    Update(kWarnings);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(fWindow->Scroller()->Frame(), shortened);
    ExpectUnderTheList("the same warnings again");
    fWindow->Unlock();

    Update({"running on battery"});
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(view->CountLines(), 1);
    EXPECT_LT(view->Frame().Height(), twoLines);
    ExpectUnderTheList("one warning");
    fWindow->Unlock();

    Update({});
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_TRUE(Hidden(view));
    EXPECT_EQ(fWindow->Scroller()->Frame(), fFullScroller);
    EXPECT_EQ(fWindow->List()->Frame(), fFullList);
    fWindow->Unlock();
}

// A warning longer than the list is wide wraps onto more lines, all of them shown; however
// many there are, the list keeps at least half its height.
TEST_F(ResultsWinWarningsTest, LongWarningsWrapAndTheListKeepsHalf)
{
    const std::string kLong =
        "a hypervisor stole 12.5 % of the processor time during the run, and the frequency "
        "governor \"powersave\" held every processor below its rated clock";
    Update({kLong});
    ASSERT_TRUE(fWindow->Lock());
    BTextView* view = fWindow->WarningsView();
    EXPECT_GT(view->CountLines(), 1);
    for (int32 line = 0; line < view->CountLines(); line++)
        EXPECT_LE(view->LineWidth(line), view->Bounds().Width() + 1) << line;
    EXPECT_GE(view->Frame().Height() + 1,
              view->TextHeight(0, view->CountLines() - 1) - 0.5f);
    ExpectUnderTheList("a long warning");
    fWindow->Unlock();

    Update(std::vector<std::string>(40, kLong));
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_GE(fWindow->Scroller()->Frame().Height() + 1, fFullScroller.Height() / 2);
    ExpectUnderTheList("forty warnings");
    fWindow->Unlock();
}

// The processor's model comes first, alone when there is no warning; a set without one (an
// older record) shows only its warnings.
TEST_F(ResultsWinWarningsTest, TheProcessorsModelLeadsTheLines)
{
    const char* kModel = "AMD EPYC 7B13, family 25 model 1 stepping 1";
    Update({}, kModel);
    ASSERT_TRUE(fWindow->Lock());
    BTextView* view = fWindow->WarningsView();
    EXPECT_FALSE(Hidden(view));
    EXPECT_STREQ(view->Text(), "Processor: AMD EPYC 7B13, family 25 model 1 stepping 1");
    ExpectUnderTheList("the model alone");
    fWindow->Unlock();

    Update({"running on battery"}, kModel);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(view->Text(), "Processor: AMD EPYC 7B13, family 25 model 1 stepping 1\n"
                               "Warning: running on battery");
    ExpectUnderTheList("the model and a warning");
    fWindow->Unlock();

    Update({"running on battery"});
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(view->Text(), "Warning: running on battery");
    fWindow->Unlock();
}
