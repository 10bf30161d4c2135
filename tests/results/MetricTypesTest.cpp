// The metric type table, and the metrics NewTest and Record make from it.
#include "results/MetricTypes.h"

#include "ResultsFixtures.h"
#include "results/Results.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::Machine;

// Checks the table row by row against the lookups in both directions. Names have to be unique as
// well as codes, or MetricTypeCode could not lead back from a description to its own row.
TEST(MetricTypes, EveryCodeHasOneNameAndUnits)
{
    // Adding or removing a type fails here first; the groups in the units test below then need the
    // same change.
    ASSERT_EQ(kMetricTypeCount, 30);
    std::set<std::string> names;
    // Starting at 0 also requires the first code to be positive.
    int32 previous = 0;
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        const MetricType& type = kMetricTypes[i];
        SCOPED_TRACE(type.code);
        EXPECT_GT(type.code, previous) << "codes ascend, each once";
        previous = type.code;
        // These two stop the test on null, because the string comparisons and the set of names
        // below need real text.
        ASSERT_NE(type.description, nullptr);
        ASSERT_NE(type.units, nullptr);
        EXPECT_STRNE(type.description, "");
        EXPECT_STRNE(type.units, "");
        EXPECT_TRUE(names.insert(type.description).second) << type.description;
        // Compares addresses: the lookup must return the table's own row, not an equal copy.
        EXPECT_EQ(FindMetricType(type.code), &type);
        EXPECT_STREQ(MetricTypeDescription(type.code), type.description);
        EXPECT_STREQ(MetricTypeUnits(type.code), type.units);
        EXPECT_EQ(MetricTypeCode(type.description), type.code);
    }
    // 42 lies below the lowest code, 100, and 1052 just above the highest, 1051. For an unknown
    // code the description is null but the units are an empty string, so a caller has to check
    // only the former before using it as text.
    for (int32 unknown : {0, 42, 1052, -1}) {
        EXPECT_EQ(FindMetricType(unknown), nullptr) << unknown;
        EXPECT_EQ(MetricTypeDescription(unknown), nullptr) << unknown;
        EXPECT_STREQ(MetricTypeUnits(unknown), "") << unknown;
    }
    // Names match by exact case: code 100 is "Strings Copy", and the lower-case form finds
    // nothing.
    EXPECT_EQ(MetricTypeCode("strings copy"), -1);
    EXPECT_EQ(MetricTypeCode(nullptr), -1);
}

// The units each test gives its rate, grouped; a results file carries none, so a set read
// back shows these.
TEST(MetricTypes, EveryCodeHasTheUnitsOfItsTest)
{
    struct Case {
        const char* units;
        std::vector<int32> codes;
    };
    const Case kCases[] = {
        {"MegaChars/sec", {100, 101}},
        {"MB/sec", {200}},
        {"KIPS", {300}},
        {"IPS", {400, 500, 700}},
        {"FLOPS", {550}},
        {"MWIPS", {600}},
        {"seconds", {601, 602}},
        {"KB/sec", {800, 801}},
        {"files/second", {900, 901, 902, 903}},
        {"vectors/sec", {1010, 1011}},
        {"ellipses/sec", {1020, 1021, 1022}},
        {"rectangles/sec", {1030, 1031, 1032}},
        {"polygons/sec", {1040, 1041, 1042}},
        {"KiloChars/sec", {1050, 1051}},
    };
    int32 covered = 0;
    for (const Case& c : kCases) {
        for (int32 code : c.codes) {
            EXPECT_STREQ(MetricTypeUnits(code), c.units) << code;
            covered++;
        }
    }
    // The loop checks only codes that are listed. The total shows that none was forgotten: a new
    // table row without a place in a group leaves covered one short.
    EXPECT_EQ(covered, kMetricTypeCount);
}

TEST(MetricTypes, NewTestByCodeFillsNameCodeAndUnits)
{
    Results results(false, Machine(1));
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        const MetricType& type = kMetricTypes[i];
        SCOPED_TRACE(type.code);
        // Each type gets its own cycle count, so a metric mixed up with another one would show a
        // wrong number.
        Metric* metric = results.NewTest(type.code, 10 + i);
        ASSERT_NE(metric, nullptr);
        EXPECT_STREQ(metric->Description(), type.description);
        EXPECT_STREQ(metric->Units(), type.units);
        EXPECT_EQ(metric->Index(), type.code);
        EXPECT_EQ(metric->NbrCycles(), 10 + i);
        // The next configuration finds the same metric, its cycles unchanged; so does its
        // name.
        EXPECT_EQ(results.NewTest(type.code, 999), metric);
        EXPECT_EQ(results.NewTest(type.description, 999), metric);
        EXPECT_EQ(metric->NbrCycles(), 10 + i);
    }
    // Three calls per type still leave one metric per type, because a repeated code or name finds
    // the existing one.
    EXPECT_EQ(results.Size(), kMetricTypeCount);
}

// An unknown code yields null, adds nothing to the set and names the code on standard error.
// Record accepts that null, so a test may pass on what NewTest returned without checking it.
TEST(MetricTypes, NewTestRefusesACodeTheTableLacks)
{
    Results results(false, Machine(1));
    testing::internal::CaptureStderr();
    Metric* metric = results.NewTest(42, 10);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(metric, nullptr);
    EXPECT_EQ(results.Size(), 0);
    EXPECT_NE(diagnostics.find("<metric 42>"), std::string::npos) << diagnostics;
    results.Record(metric, 1.0f); // nothing to record into
    EXPECT_EQ(results.Size(), 0);
}

TEST(MetricTypes, RecordPutsEachTimeUnderItsConfiguration)
{
    Results results(false, Machine(3));
    // Before the first configuration is counted, times go to entry 0.
    Metric* early = results.NewTest(kMetricMemory, 195);
    results.Record(early, 0.5f);
    ASSERT_EQ(early->Count(), 1);

    // Creating a metric adds no time to it. Both exist before the first configuration, but output
    // gets its first time only in the third.
    Metric* copy = results.NewTest(kMetricStringsCopy, 135);
    Metric* output = results.NewTest(kMetricDiskOutput, 40000);
    // CycleCpu has to come before the Record calls of a configuration: the first call moves to
    // configuration 0, the next to 1, and Record files the time under the current one.
    ASSERT_TRUE(results.CycleCpu());
    EXPECT_EQ(results.Configuration(), 0);
    results.Record(copy, 1.0f);
    ASSERT_TRUE(results.CycleCpu());
    EXPECT_EQ(results.Configuration(), 1);
    results.Record(copy, 2.0f);
    ASSERT_TRUE(results.CycleCpu());
    EXPECT_EQ(results.Configuration(), 2);
    results.Record(copy, 3.0f);
    // A test that missed the first two configurations gets "no result" for them.
    results.Record(output, 4.0f);

    ASSERT_EQ(copy->Count(), 3);
    EXPECT_FLOAT_EQ(copy->TimeAt(0), 1.0f);
    EXPECT_FLOAT_EQ(copy->TimeAt(1), 2.0f);
    EXPECT_FLOAT_EQ(copy->TimeAt(2), 3.0f);
    // One Record call at configuration 2 makes three entries, 0, 0 and 4. The zeros keep entry and
    // configuration numbers equal, and a zero time has rate 0.
    ASSERT_EQ(output->Count(), 3);
    EXPECT_EQ(output->TimeAt(0), 0.0f);
    EXPECT_EQ(output->TimeAt(1), 0.0f);
    EXPECT_FLOAT_EQ(output->TimeAt(2), 4.0f);
}

// A record keeps codes only: the names come back from the table, the units stay with it.
TEST(MetricTypes, ARecordRebuildsNamesAndTheTableKeepsTheUnits)
{
    Results run(false, Machine(1));
    for (int32 code : {kMetricSieve, kMetricStringsFlushed, kMetricDiskThreadDeletion}) {
        Metric* metric = run.NewTest(code, 7);
        run.Record(metric, 1.25f);
    }
    LibString record;
    run.Write(record);

    Results back(false, Machine(1));
    back.Read(record);
    ASSERT_EQ(back.Size(), run.Size());
    // Metrics are paired by position, so this also requires Write and Read to keep their order.
    for (int32 i = 0; i < run.Size(); i++) {
        Metric* original = run.Get(i);
        Metric* read = back.Get(i);
        SCOPED_TRACE(original->Index());
        EXPECT_EQ(read->Index(), original->Index());
        EXPECT_STREQ(read->Description(), original->Description());
        // The units of a metric that was read are empty; code that shows them has to ask
        // MetricTypeUnits with the metric's Index.
        EXPECT_STREQ(read->Units(), "");
        EXPECT_STREQ(MetricTypeUnits(read->Index()), original->Units());
    }
}

} // namespace
