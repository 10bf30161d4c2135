/*
 * Checks the rate arithmetic, the drawing walk and the assignment of Metric, with no result set
 * around it. Make builds a metric from a cycle count and a list of times, and the computed rates
 * are compared with numbers worked out by hand. The walk rests on two pieces of state: the drawn
 * marks inside the metric, and a bound held by the caller, which starts at the value MaxRate
 * returns and is lowered by NextSmallestRate.
 */
#include "results/Metric.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Metric Make(int32 cycles, const std::vector<float>& times)
{
    Metric m;
    m.NbrCycles(cycles);
    for (float t : times)
        m.Time(t);
    return m;
}

TEST(MetricTest, NewMetricHasTheDefaults)
{
    Metric m;
    EXPECT_EQ(m.Index(), 0);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.NbrCycles(), 1);
    EXPECT_STREQ(m.Description(), "");
    EXPECT_STREQ(m.Units(), "");
    EXPECT_FALSE(m.Drawn(0));
}

TEST(MetricTest, RateIsCyclesOverTimeWithTheZeroRules)
{
    struct Case {
        int32 cycles;
        float time;
        float rate;
    };
    // A zero time gives rate 0 instead of a division by zero. Negative cycles have no rule of
    // their own: -10 / 2 is -5.
    const Case kCases[] = {
        {135, 1.5f, 90.0f}, {135, 1.6f, 84.375f}, {0, 2.5f, 2.5f}, // cycles 0: the time
        {100, 0.0f, 0.0f},  {0, 0.0f, 0.0f},      {-10, 2.0f, -5.0f},
    };
    for (const Case& c : kCases) {
        Metric m = Make(c.cycles, {c.time});
        EXPECT_FLOAT_EQ(m.Rate(0), c.rate) << c.cycles << " / " << c.time;
    }
    // Entries not recorded have no time, hence no rate.
    Metric m = Make(10, {1.0f});
    EXPECT_EQ(m.Rate(1), 0.0f);
    EXPECT_EQ(m.Rate(-1), 0.0f);
}

TEST(MetricTest, MaxRateTakesTheEarliestGreatest)
{
    // MaxRate writes its argument only when it finds a rate above 0. No case has an entry 99, so
    // reading 99 back shows that the argument was left alone.
    const int kUnchanged = 99;
    struct Case {
        std::vector<float> times; // cycles 120
        float rate;
        int entry;
    };
    // With 120 cycles the times 3, 4 and 12 give 40, 30 and 10. {4, 3, 3} reaches 40 at entries 1
    // and 2 and must report 1.
    const Case kCases[] = {
        {{}, 0.0f, kUnchanged},          {{0.0f, 0.0f}, 0.0f, kUnchanged},
        {{3.0f, 12.0f, 4.0f}, 40.0f, 0}, {{12.0f, 4.0f, 3.0f}, 40.0f, 2},
        {{4.0f, 3.0f, 3.0f}, 40.0f, 1},  {{0.0f, 12.0f}, 10.0f, 1},
    };
    for (const Case& c : kCases) {
        Metric m = Make(120, c.times);
        int entry = kUnchanged;
        EXPECT_FLOAT_EQ(m.MaxRate(entry), c.rate) << c.times.size();
        EXPECT_EQ(entry, c.entry) << c.times.size();
    }
}

// The bar drawing's walk: the maximum first, then NextSmallestRate until it gives -1.
std::vector<int> DrawOrder(Metric& m)
{
    std::vector<int> order;
    // Marks left from an earlier walk would make NextSmallestRate pass over those entries.
    m.SetDrawn(false);
    int entry = -1;
    float bound = m.MaxRate(entry);
    if (bound <= 0.0f)
        return order;
    m.SetDrawn(entry, true);
    order.push_back(entry);
    // NextSmallestRate marks the entry it returns and lowers bound to that entry's rate. A rate
    // equal to the bound does not qualify, so 40, 40, 10 is walked as 0, 2.
    for (int next = m.NextSmallestRate(bound); next >= 0; next = m.NextSmallestRate(bound))
        order.push_back(next);
    return order;
}

TEST(MetricTest, NextSmallestRateWalksDownEachEntryOnce)
{
    struct Case {
        const char* name;
        std::vector<float> times; // cycles 120
        std::vector<int> order;
    };
    const Case kCases[] = {
        {"40, 10, 30", {3.0f, 12.0f, 4.0f}, {0, 2, 1}},
        {"equal maxima draw the first only", {3.0f, 3.0f, 12.0f}, {0, 2}},
        {"zero rates are never drawn", {0.0f, 12.0f, 0.0f, 3.0f}, {3, 1}},
        {"all zero", {0.0f, 0.0f}, {}},
        {"sixteen configurations",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : kCases) {
        Metric m = Make(120, c.times);
        EXPECT_EQ(DrawOrder(m), c.order) << c.name;
        for (int entry : c.order)
            EXPECT_TRUE(m.Drawn(entry)) << c.name << " entry " << entry;
    }
}

TEST(MetricTest, NextSmallestRateSkipsDrawnEntriesAndKeepsTheBoundOnFailure)
{
    Metric m = Make(120, {3.0f, 12.0f, 4.0f}); // 40, 10, 30
    // Entry 2, with rate 30, is marked beforehand, so the walk steps from 40 straight to 10. The
    // starting bound of 1000 lies above the rates, which lets the first call return the greatest.
    m.SetDrawn(2, true);
    float bound = 1000.0f;
    EXPECT_EQ(m.NextSmallestRate(bound), 0);
    EXPECT_FLOAT_EQ(bound, 40.0f);
    EXPECT_EQ(m.NextSmallestRate(bound), 1);
    EXPECT_FLOAT_EQ(bound, 10.0f);
    EXPECT_EQ(m.NextSmallestRate(bound), -1);
    EXPECT_FLOAT_EQ(bound, 10.0f);
}

TEST(MetricTest, AssignmentCopiesTheMeasurementButNotTheDrawnMarks)
{
    std::vector<float> times;
    for (int i = 1; i <= 12; i++) // more configurations than the old fixed arrays held
        times.push_back(0.5f * i);
    Metric source = Make(300, times);
    source.Index(300);
    source.Description("Savage");
    source.Units("KIPS");
    source.SetDrawn(true);

    Metric copy;
    copy = source;
    EXPECT_EQ(copy.Index(), 300);
    EXPECT_EQ(copy.NbrCycles(), 300);
    EXPECT_STREQ(copy.Description(), "Savage");
    EXPECT_STREQ(copy.Units(), "KIPS");
    ASSERT_EQ(copy.Count(), 12);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(copy.TimeAt(i), times[i]);
        EXPECT_FALSE(copy.Drawn(i));
    }
    // The copy now has 13 times and the source still 12, so the two share no storage; they compare
    // equal all the same.
    copy.Time(9.0f);
    EXPECT_EQ(source.Count(), 12);
    EXPECT_TRUE(copy == source); // by description
    // Comparison is case-sensitive: 's' sorts after 'S', which makes the copy the greater one.
    copy.Description("savage");
    EXPECT_FALSE(copy == source);
    EXPECT_TRUE(copy > source);
}

} // namespace
