/*
 * Checks how a list of result sets selects a metric, finds its maxima and handles clicks, and how
 * a ResultItem stores rates. Fill supplies three machines with known rates. MakeCurrent picks in
 * each set the metric whose description equals the key's, and MaxRate works from those selections,
 * so it must follow MakeCurrent, again after anything that walks a set's metrics. Contains turns a
 * point into the set whose icon frame holds it and toggles that set.
 */
#include "results/ResultList.h"
#include "results/ResultItem.h"

#include "ResultsFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::AddMetric;
using fixtures::Machine;

// Metrics compare equal by description, so a key needs nothing else.
Metric Key(const char* description)
{
    Metric key;
    key.Description(description);
    return key;
}

// Three machines: the run (2 processors, both tests), one without Memory, one with both.
void Fill(ResultList& list)
{
    // The order of insertion gives the indexes used below: 0 is the run, 1 the machine without
    // Memory, 2 the large one.
    auto* run = new Results(true, Machine(2));
    AddMetric(*run, {100, 120, {3.0f, 4.0f}}); // 40, 30
    AddMetric(*run, {200, 195, {1.0f, 2.0f}});
    list.Insert(run);
    auto* old = new Results(false, Machine(1));
    AddMetric(*old, {100, 120, {2.0f}}); // 60
    list.Insert(old);
    auto* big = new Results(false, Machine(16));
    // Memory comes first here but second in the run, so selecting by position instead of by name
    // would fail.
    AddMetric(*big, {200, 195, std::vector<float>(16, 0.5f)});
    AddMetric(*big, {100, 120, std::vector<float>(16, 6.0f)}); // 20
    list.Insert(big);
}

TEST(ResultListTest, MakeCurrentSelectsEachSetsMetricOfTheTest)
{
    ResultList list;
    Fill(list);
    testing::internal::CaptureStderr();
    list.MakeCurrent(Key("Memory"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to make given metric <Memory> current\n");
    ASSERT_NE(list.Get(0)->Current(), nullptr);
    EXPECT_EQ(list.Get(0)->Current()->Index(), 200);
    // The set without Memory ends with no selection and causes the one message; the sets before
    // and after it are still served.
    EXPECT_EQ(list.Get(1)->Current(), nullptr);
    EXPECT_EQ(list.Get(2)->Current()->Index(), 200);

    list.MakeCurrent(Key("Strings Copy"));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(list.Get(i)->Current()->Index(), 100) << i;
    // A name that matches nothing also clears the selection made just before.
    list.MakeCurrent(Key("strings copy"));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(list.Get(i)->Current(), nullptr) << "case-sensitive, set " << i;
}

TEST(ResultListTest, MaxRateAndMaxNbrCpusCoverTheWholeList)
{
    ResultList list;
    EXPECT_EQ(list.MaxNbrCpus(), 0);
    EXPECT_FLOAT_EQ(list.MaxRate(), 0.0f);
    Fill(list);
    EXPECT_EQ(list.MaxNbrCpus(), 16);
    EXPECT_FLOAT_EQ(list.MaxRate(), 0.0f) << "no current metric yet";

    list.MakeCurrent(Key("Strings Copy"));
    // The sets offer 40 and 30, then 60, then 20, so the maximum comes from the middle one.
    EXPECT_FLOAT_EQ(list.MaxRate(), 60.0f);
    testing::internal::CaptureStderr();
    list.MakeCurrent(Key("Memory"));
    testing::internal::GetCapturedStderr();
    // 195 / 0.5 is 390, from the large machine; the set without a current metric adds nothing.
    EXPECT_FLOAT_EQ(list.MaxRate(), 390.0f);
    // Writing walks the metric lists: the selection is gone until it is made again.
    LibString record;
    list.Get(2)->Write(record);
    EXPECT_EQ(list.Get(2)->Current(), nullptr);

    ResultList pair;
    pair.Insert(new Results(false, Machine(1)));
    pair.Insert(new Results(false, Machine(2)));
    EXPECT_EQ(pair.MaxNbrCpus(), 2);
}

TEST(ResultListTest, ContainsTogglesTheSetWhoseIconWasHit)
{
    ResultList list;
    Fill(list);
    list.Get(0)->IconFrame(BRect(2, 19, 17, 34));
    list.Get(1)->IconFrame(BRect(2, 36, 17, 51));
    // The third set was never drawn: its frame stays invalid and holds no point.

    struct Click {
        BPoint where;
        int hit; // index of the set, or -1
        std::vector<bool> expanded;
    };
    // The clicks share one list, so expanded is the state after all clicks so far. (2, 19) and
    // (17, 51) are corners and count as inside. (10, 35) falls in the gap between the frames,
    // which end at 34 and start at 36. The second hit on set 0, at (10, 30), closes it again.
    const Click kClicks[] = {
        {BPoint(100, 25), -1, {false, false, false}}, {BPoint(2, 19), 0, {true, false, false}},
        {BPoint(17, 51), 1, {true, true, false}},     {BPoint(10, 30), 0, {false, true, false}},
        {BPoint(0, 0), -1, {false, true, false}},     {BPoint(10, 35), -1, {false, true, false}},
    };
    for (const Click& c : kClicks) {
        Results* hit = list.Contains(c.where);
        EXPECT_EQ(hit, c.hit < 0 ? nullptr : list.Get(c.hit)) << c.where.x << "," << c.where.y;
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(list.Get(i)->IsExpanded(), c.expanded[i]) << i;
            EXPECT_EQ(list.Get(i)->IconOpen(), c.expanded[i]) << "picture follows, set " << i;
        }
    }

    // Overlapping frames: the first set in list order wins.
    list.Get(2)->IconFrame(BRect(2, 19, 17, 34));
    EXPECT_EQ(list.Contains(BPoint(5, 20)), list.Get(0));
}

TEST(ResultListTest, ResultItemKeepsRatesInEntryOrder)
{
    ResultItem item("Strings Copy");
    item.Units("MegaChars/sec");
    EXPECT_STREQ(item.Name(), "Strings Copy");
    EXPECT_STREQ(item.Units(), "MegaChars/sec");
    EXPECT_EQ(item.Quantity(), 0);
    for (int i = 0; i < 12; i++) // more than eight configurations
        item.Rate(i, 10.0f * i);
    // An index below Quantity replaces a rate and one equal to it appends. With 12 rates stored,
    // 20 would leave a gap and is dropped, as is a negative index.
    item.Rate(3, 7.0f);  // replaces
    item.Rate(20, 1.0f); // out of order: ignored
    item.Rate(-1, 1.0f); // ignored
    ASSERT_EQ(item.Quantity(), 12);
    EXPECT_FLOAT_EQ(item.Rate(3), 7.0f);
    EXPECT_FLOAT_EQ(item.Rate(11), 110.0f);
    // Reading past the last rate gives 0.
    EXPECT_FLOAT_EQ(item.Rate(12), 0.0f);
}

} // namespace
