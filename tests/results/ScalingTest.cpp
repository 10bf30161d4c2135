/*
 * Checks two figures worked out from a metric's times: the efficiency at each processor count and
 * the relative spread of the rates. The times run from the most processors down to one, so the
 * last is the yardstick for the others.
 */
#include "results/Scaling.h"

#include "results/MetricTypes.h"

#include <gtest/gtest.h>

namespace {

Metric Threaded(std::initializer_list<float> times)
{
    Metric metric;
    metric.Index(kMetricThreadedWhetstones);
    metric.NbrCycles(0);
    for (float t : times)
        metric.Time(t);
    return metric;
}

TEST(Scaling, EfficiencyIsTheSpeedUpOverTheUsableProcessors)
{
    // 12 processors down to 1: ten threads can use at most 10 of the 12.
    Metric metric = Threaded({1.0f, 1.0f, 1.25f, 0, 0, 0, 0, 0, 2.5f, 5.0f, 5.0f, 10.0f});
    // Place i stands for 12 - i processors. Place 8 is 4 processors: 10.0 / 2.5 is a speed-up of
    // 4, and over 4 processors that makes 1.0.
    const std::vector<double> e = ScalingEfficiency(metric, 12);
    ASSERT_EQ(e.size(), 12u);
    EXPECT_DOUBLE_EQ(e[0], 10.0 / 1.0 / 10);  // 12 processors, 10 usable
    EXPECT_DOUBLE_EQ(e[1], 10.0 / 1.0 / 10);  // 11
    EXPECT_DOUBLE_EQ(e[2], 10.0 / 1.25 / 10); // 10
    EXPECT_EQ(e[3], 0.0);                     // no time
    EXPECT_DOUBLE_EQ(e[8], 10.0 / 2.5 / 4);   // 4 processors
    EXPECT_DOUBLE_EQ(e[9], 10.0 / 5.0 / 3);
    EXPECT_DOUBLE_EQ(e[11], 1.0);
}

TEST(Scaling, NoEfficiencyWithoutAOneProcessorTimeOrForOneThread)
{
    EXPECT_TRUE(ScalingEfficiency(Threaded({1.0f, 0.0f}), 2).empty());
    EXPECT_TRUE(ScalingEfficiency(Threaded({1.0f}), 2).empty());
    Metric single;
    single.Index(kMetricWhetstone);
    single.Time(1.0f);
    single.Time(1.0f);
    EXPECT_TRUE(ScalingEfficiency(single, 2).empty());
}

TEST(Scaling, SpreadAcrossConfigurations)
{
    Metric metric;
    metric.NbrCycles(100);
    for (float t : {1.0f, 0.0f, 1.25f, 1.0f})
        metric.Time(t); // rates 100, none, 80, 100
    // The zero time has no rate and is left out; counted as 0, it would make the spread 1.0
    // instead of 0.2.
    EXPECT_DOUBLE_EQ(ConfigurationSpread(metric), (100.0 - 80.0) / 100.0);
    Metric one;
    one.Time(1.0f);
    EXPECT_EQ(ConfigurationSpread(one), 0.0);
}

} // namespace
