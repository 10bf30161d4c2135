/*
 * Checks the text record of a result set in both directions: Write into a growing string or a
 * fixed buffer, and Read back into a set. A record is the description and a tab, then "id:text"
 * and a tab for each device, then "code:cycles/time,time;" for each metric. The number of times is
 * not stored; Read takes the processor count from the description and expects that many times per
 * metric. Description and times therefore have to agree, and text that does not parse is reported
 * on standard error while Read keeps what it can.
 */
#include "results/Results.h"

#include "ResultsFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fixtures::AddDevice;
using fixtures::AddMetric;
using fixtures::Machine;
using fixtures::Text;

// The 2 after the parenthesis is the processor count that Read extracts. This is also the
// description a set made from Machine(2) writes, so the same text serves both directions.
const std::string kTwoCpus = "AT Clone (2-Intel Pentium@200/67MHz) 64MB RAM";

// Uses the growing form of Write, which has no length limit, so its text can serve as the
// reference for the fixed buffer.
std::string Record(Results& set)
{
    LibString record;
    set.Write(record);
    return Text(record);
}

TEST(RecordTest, WriteLaysOutDescriptionDevicesAndMetrics)
{
    struct Case {
        const char* name;
        std::vector<std::pair<long, const char*>> devices;
        std::vector<fixtures::MetricSpec> metrics;
        std::string record;
    };
    // The tab after the description is written even when nothing follows. Times have six decimals,
    // and a metric without times still gets its '/' and ';', which keeps the entry complete.
    const Case kCases[] = {
        {"empty set", {}, {}, kTwoCpus + "\t"},
        {"devices and metrics",
         {{-1, "32 bit color, 1024x768 resolution"}, {3, "Acme, Frame"}},
         {{100, 135, {1.5f, 1.6f}}, {601, 0, {12.25f, 13.5f}}},
         kTwoCpus + "\t-1:32 bit color, 1024x768 resolution\t3:Acme, Frame\t"
                    "100:135/1.500000,1.600000;601:0/12.250000,13.500000;"},
        {"metric without times", {}, {{200, 195, {}}}, kTwoCpus + "\t200:195/;"},
    };
    for (const Case& c : kCases) {
        Results set(false, Machine(2));
        for (const auto& [id, text] : c.devices)
            AddDevice(set, id, text);
        for (const auto& spec : c.metrics)
            AddMetric(set, spec);
        EXPECT_EQ(Record(set), c.record) << c.name;
    }
}

struct DeviceSpec {
    int32 id;
    std::string description;
};

// One record and the state expected after reading it. The entries of descriptions belong to those
// of metrics by position, so both lists need the same length: the loop indexes them together.
struct ReadCase {
    const char* name;
    std::string record;
    std::string description;
    int32 cpus;
    std::vector<DeviceSpec> devices;
    std::vector<fixtures::MetricSpec> metrics;
    std::vector<std::string> descriptions; // of the metrics
    const char* diagnostic;                // a line expected on standard error, or null
};

// The processor count is the number after '(' or, without a parenthesis, the one at the start of
// the description; no digit gives 0, and a record of one byte or none leaves the count alone.
// Errors cost different amounts: a bad code drops its whole entry, a bad cycle count leaves the
// default of 1, and a bad time ends that metric's times while the next entry is still read.
TEST(RecordTest, ReadRebuildsWhatTheRecordHolds)
{
    // Every set starts from a 3-processor snapshot: "unchanged" reads 3.
    const ReadCase kCases[] = {
        {"empty record", "", "", 3, {}, {}, {}, nullptr},
        {"one byte, no tab", "7", "7", 3, {}, {}, {}, nullptr},
        {"no tab", "abc", "abc", 0, {}, {}, {}, nullptr},
        {"description only", kTwoCpus + "\t", kTwoCpus, 2, {}, {}, {}, nullptr},
        {"count from the start without a group", "2 boxes\t", "2 boxes", 2, {}, {}, {}, nullptr},
        {"no digit", "Box (x-y)\t", "Box (x-y)", 0, {}, {}, {}, nullptr},
        {"ten processors",
         "Big (10-Xeon@1/1MHz) 1MB RAM\t",
         "Big (10-Xeon@1/1MHz) 1MB RAM",
         10,
         {},
         {},
         {},
         nullptr},
        {"sixteen", "B (16-", "B (16-", 16, {}, {}, {}, nullptr},
        {"devices",
         kTwoCpus + "\t-1:Screen text\t3:Acme, Frame\tx\tPlain\t7:\t1:Disk: fast\t",
         kTwoCpus,
         2,
         {{-1, "Screen text"},
          {3, "Acme, Frame"},
          {3, "x"},
          {0, "Plain"},
          {7, ""},
          {1, "Disk: fast"}},
         {},
         {},
         "Unable to get class id for <x>\n"},
        {"the two-processor example",
         kTwoCpus + "\t100:135/1.500000,1.600000;",
         kTwoCpus,
         2,
         {},
         {{100, 135, {1.5f, 1.6f}}},
         {"Strings Copy"},
         nullptr},
        {"code not in the table",
         kTwoCpus + "\t42:5/1.0,2.0;",
         kTwoCpus,
         2,
         {},
         {{42, 5, {1.0f, 2.0f}}},
         {""},
         nullptr},
        {"bad code drops the entry",
         kTwoCpus + "\tab:5/1.0,2.0;",
         kTwoCpus,
         2,
         {},
         {},
         {},
         "Error extracting metric type for <AT Clone (2-Intel Pentium@200/67MHz) 64MB RAM>. "
         "<ab>\n"},
        {"bad cycles stay 1",
         kTwoCpus + "\t100:x/1.5,1.6;",
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f, 1.6f}}},
         {"Strings Copy"},
         "Error extracting number of iterations\n"},
        {"bad time adds none",
         kTwoCpus + "\t100:1/1.5,abc;300:2/3.0,4.0;",
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f}}, {300, 2, {3.0f, 4.0f}}},
         {"Strings Copy", "Savage"},
         "Error extracting time for metric <Strings Copy> (100)\n"},
        {"too few times take the next entry as a time",
         kTwoCpus + "\t100:1/1.5;101:1/2.0,3.0;",
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f}}},
         {"Strings Copy"},
         "Error extracting time for metric <Strings Copy> (100)\n"},
        {"trailing newline",
         kTwoCpus + "\t100:1/1.5,1.6;\n",
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f, 1.6f}}},
         {"Strings Copy"},
         nullptr},
        // An unfinished last time is no time; the field iterator then hands the same text
        // out again, and "1.5" passes as the code 1.
        {"cut short",
         kTwoCpus + "\t100:135/1.5",
         kTwoCpus,
         2,
         {},
         {{100, 135, {}}, {1, 1, {}}},
         {"Strings Copy", ""},
         "Error extracting time for metric <Strings Copy> (100)\n"},
        {"an absurd count reads what the text holds",
         "Huge (1000000000-x)\t100:1/1.0,2.0;",
         "Huge (1000000000-x)",
         kMaxRecordCpus,
         {},
         {{100, 1, {1.0f, 2.0f}}},
         {"Strings Copy"},
         "Error extracting time for metric <Strings Copy> (100)\n"},
    };
    for (const ReadCase& c : kCases) {
        Results set(false, Machine(3));
        // The capture surrounds Read alone, so the text compared below holds nothing from building
        // the set.
        testing::internal::CaptureStderr();
        set.Read(c.record.c_str());
        const std::string diagnostics = testing::internal::GetCapturedStderr();

        EXPECT_EQ(std::string(set.Description()), c.description) << c.name;
        // A huge number in the description is limited to kMaxRecordCpus. Reading then stops where
        // the text ends, so the "absurd count" case still yields its two times.
        EXPECT_EQ(set.NbrCpus(), c.cpus) << c.name;
        // The countdown starts one above the processor count, also where Read left the count
        // alone: 3 processors give 4.
        EXPECT_EQ(set.CpuCountdown(), c.cpus + 1) << c.name;
        // A null diagnostic demands silence. Otherwise the expected line only has to occur
        // somewhere in the output, since one fault can lead to further messages.
        if (c.diagnostic)
            EXPECT_NE(diagnostics.find(c.diagnostic), std::string::npos) << c.name << diagnostics;
        else
            EXPECT_EQ(diagnostics, "") << c.name;

        // Stops the test on a wrong size, because the loop below fetches devices by index.
        ASSERT_EQ(set.Devices().Size(), static_cast<int32>(c.devices.size())) << c.name;
        for (size_t i = 0; i < c.devices.size(); i++) {
            RelatedDevices* d = set.Devices().Get(static_cast<long>(i));
            EXPECT_EQ(d->Id(), c.devices[i].id) << c.name << " device " << i;
            EXPECT_EQ(std::string(d->Description()), c.devices[i].description) << c.name;
        }
        ASSERT_EQ(set.Size(), static_cast<int32>(c.metrics.size())) << c.name;
        for (size_t i = 0; i < c.metrics.size(); i++) {
            Metric* m = set.Get(static_cast<long>(i));
            EXPECT_EQ(m->Index(), c.metrics[i].code) << c.name;
            // The name is looked up from the code. Code 42 is not in the table, yet its metric is
            // kept, with an empty name and both of its times.
            EXPECT_EQ(std::string(m->Description()), c.descriptions[i]) << c.name;
            EXPECT_STREQ(m->Units(), "") << c.name;
            EXPECT_EQ(m->NbrCycles(), c.metrics[i].cycles) << c.name;
            // With two processors, two times are sought per metric. In "100:1/1.5;101:1/2.0,3.0;"
            // the first is 1.5 and the second is sought in the 101 entry, which is used up by the
            // failed attempt: metric 100 keeps one time and 101 never appears.
            ASSERT_EQ(m->Count(), static_cast<int32>(c.metrics[i].times.size())) << c.name;
            for (int32 k = 0; k < m->Count(); k++)
                EXPECT_FLOAT_EQ(m->TimeAt(k), c.metrics[i].times[k]) << c.name << " time " << k;
        }
    }
}

TEST(RecordTest, TheExampleMetricReadsBackItsRates)
{
    Results set(false, Machine(1));
    // The set was built for one processor, yet both times are read, because the count comes from
    // the record's description. The rates follow as 135 / 1.5 = 90 and 135 / 1.6 = 84.375.
    set.Read((kTwoCpus + "\t100:135/1.500000,1.600000;").c_str());
    ASSERT_EQ(set.Size(), 1);
    EXPECT_FLOAT_EQ(set.First()->Rate(0), 90.0f);
    EXPECT_FLOAT_EQ(set.First()->Rate(1), 84.375f);
}

TEST(RecordTest, RoundTripKeepsEveryConfiguration)
{
    // The counts include one and two digits, with 9 and 10 on either side of the change. If 10
    // were read as 1, Read would expect one time per metric and misplace the other nine.
    for (int32 cpus : {1, 2, 9, 10, 16, 64}) {
        Results source(false, Machine(cpus));
        AddDevice(source, -1, "32 bit color, 1024x768 resolution");
        AddDevice(source, 2, "Netco, Fast Ethernet");
        const int32 codes[] = {100, 601, 1051};
        for (int32 code : codes) {
            std::vector<float> times;
            for (int32 k = 0; k < cpus; k++)
                times.push_back(0.125f * (k + 1) + code); // exact in six decimals
            AddMetric(source, {code, code * 3, times});
        }
        const std::string record = Record(source);

        // Starts with one processor, so for the larger counts the right number can only come from
        // the record.
        Results copy(false, Machine(1));
        testing::internal::CaptureStderr();
        copy.Read(record.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << cpus;

        EXPECT_STREQ(copy.Description(), source.Description());
        EXPECT_EQ(copy.NbrCpus(), cpus);
        ASSERT_EQ(copy.Devices().Size(), 2);
        EXPECT_EQ(copy.Devices().Get(1)->Id(), 2);
        // A comma separates times but not devices: the device text runs to the next tab and keeps
        // its comma.
        EXPECT_STREQ(copy.Devices().Get(1)->Description(), "Netco, Fast Ethernet");
        ASSERT_EQ(copy.Size(), 3) << cpus;
        for (int i = 0; i < 3; i++) {
            Metric* a = source.Get(static_cast<long>(i));
            Metric* b = copy.Get(static_cast<long>(i));
            EXPECT_EQ(b->Index(), a->Index());
            EXPECT_STREQ(b->Description(), a->Description());
            EXPECT_EQ(b->NbrCycles(), a->NbrCycles());
            ASSERT_EQ(b->Count(), cpus);
            // Exact comparison is possible because the times are multiples of 0.125 and at most
            // 1051 + 8 = 1059, which a float holds exactly and six decimals print in full.
            for (int32 k = 0; k < cpus; k++)
                EXPECT_EQ(b->TimeAt(k), a->TimeAt(k)) << cpus << " time " << k;
        }
        // Writing the copy again has to give the same text, which also covers what is not compared
        // one by one above, such as the first device.
        EXPECT_EQ(Record(copy), record) << cpus;
    }
}

// This form of Write is given no size, so the caller must supply kRecordBufferSize bytes. It
// returns true when the whole record fits; otherwise it stores a shortened record, reports that on
// standard error and returns false.
TEST(RecordTest, FixedBufferCutsAtAnEntryBoundary)
{
    // Exactly the buffer, on the heap, so that a write past it is caught.
    std::vector<char> buffer(kRecordBufferSize);

    // Description-only records around the limit of 8 999 characters.
    struct Case {
        size_t descriptionLength;
        bool fits;
        size_t written;
    };
    // The closing tab counts too: 8998 + 1 = 8999 just fits. A description of 8999 is shortened by
    // one character to make room for the tab, and one of 20000 is cut to the same length.
    const Case kCases[] = {
        {8997, true, 8998}, {8998, true, 8999}, {8999, false, 8999}, {20000, false, 8999}};
    for (const Case& c : kCases) {
        Results set(false, Machine(1));
        set.Description(std::string(c.descriptionLength, 'd').c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(set.Write(buffer.data()), c.fits) << c.descriptionLength;
        const std::string diagnostics = testing::internal::GetCapturedStderr();
        EXPECT_EQ(strlen(buffer.data()), c.written) << c.descriptionLength;
        // The tab ends the description even after a cut, so Read can still tell where it stops.
        EXPECT_EQ(buffer[c.written - 1], '\t');
        EXPECT_EQ(diagnostics.empty(), c.fits);
    }

    // A 16-processor set of a hundred metrics does not fit: whole metrics only are kept.
    Results big(false, Machine(16));
    AddDevice(big, -1, "32 bit color, 1024x768 resolution");
    for (int i = 0; i < 100; i++) {
        // Each metric needs a name of its own, since NewTest returns the existing metric for a
        // name it knows. These names have no code in the table, so the code is set by hand.
        Metric* m = big.NewTest(("Test " + std::to_string(i)).c_str(), 135);
        m->Index(100);
        for (int k = 0; k < 16; k++)
            m->Time(0.125f * (k + 1));
    }
    const std::string whole = Record(big);
    // Makes sure the set really overflows. A metric takes 152 characters: 8 for "100:135/", 16
    // times of 8, 15 commas and a semicolon. A hundred of them make 15200.
    ASSERT_GT(whole.size(), static_cast<size_t>(kRecordBufferSize));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(big.Write(buffer.data()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cut"), std::string::npos);
    const std::string cut = buffer.data();
    EXPECT_LE(cut.size(), static_cast<size_t>(kRecordBufferSize - 1));
    // The shortened record has to be an unchanged beginning of the whole one, ending with a
    // complete metric. A metric cut in the middle would give Read too few times, and it would
    // report an error.
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(cut.back(), ';');

    Results read(false, Machine(1));
    testing::internal::CaptureStderr();
    read.Read(cut.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.Devices().Size(), 1);
    EXPECT_GT(read.Size(), 0);
    EXPECT_LT(read.Size(), 100);
    // Sixteen times in each metric that was read confirm that the cut fell between metrics.
    for (Metric* m = read.First(); m; m = read.Next())
        EXPECT_EQ(m->Count(), 16);

    // What fits is written whole, and equals the growing form.
    Results small(false, Machine(2));
    AddMetric(small, {100, 135, {1.5f, 1.6f}});
    // The buffer still holds the long record from above, so equality also shows that the short
    // text is properly terminated.
    EXPECT_TRUE(small.Write(buffer.data()));
    EXPECT_EQ(std::string(buffer.data()), Record(small));
}

} // namespace
