/*
 * Checks the text form of a result set in both directions: Results::Write turns a set into one
 * record, and Results::Read rebuilds a set from a record or refuses it. Sets start from a fixture
 * machine with a chosen processor count, so a test can tell what a record brought from what the
 * set had before. The write tests compare exact text, the read tests walk tables of good and
 * malformed records, and the round trip feeds one into the other. For the fixed-buffer form, the
 * growing form serves as the full text that a cut record has to be a prefix of.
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

// The description that a set made from Machine(2) gives itself. A reader takes the processor count
// from the digits after the parenthesis, here 2, so this text also decides how many times a metric
// may hold.
const std::string kTwoCpus = "AT Clone (2-Intel Pentium@200/67MHz) 64MB RAM";

// The record in its growing form, which is not cut at the size of the fixed buffer.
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
    // A record is the description and a tab, then id:text and a tab for each device, then
    // code:cycles/time,time; for each metric. The tab closes the description even when nothing
    // follows, so the empty set still ends in one, and a comma in a device text needs no escape.
    // Times have six decimals, so 1.5 becomes 1.500000. A metric without times keeps its slash and
    // semicolon.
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

// A device as a record should give it back. The first colon ends the id and later ones belong to
// the text: 1:Disk: fast gives 1 and "Disk: fast".
struct DeviceSpec {
    int32 id;
    std::string description;
};

// One record and the state the set must be in after reading it. For a refused record the fields
// describe the set as it was before: three processors, no devices, no metrics.
struct ReadCase {
    const char* name;
    std::string record;
    const char* refused; // the start of the reason, or null when the record is taken
    std::string description;
    int32 cpus;
    std::vector<DeviceSpec> devices;
    // The good metrics in record order. The descriptions below are looked up with the same index,
    // so both lists need the same length.
    std::vector<fixtures::MetricSpec> metrics;
    std::vector<std::string> descriptions; // of the metrics
    // Counts the metrics left out of a record that was taken. A refused record reports 0 even when
    // bad metrics led to the refusal; the reason text then tells of the first one.
    int32 badMetrics;
};

// A record is read as the results file reader reads each of its records: whole or not at
// all, bad metrics left out.
TEST(RecordTest, ReadRebuildsWhatTheRecordHolds)
{
    // Every set starts from a 3-processor snapshot: a record refused leaves it so.
    const std::string kUnchanged = "AT Clone (3-Intel Pentium@200/67MHz) 64MB RAM";
    // A record needs a description, well-formed device entries and at least one good metric, or it
    // is refused whole. In a taken record a bad metric costs only itself: of 100:x/1.5,1.6;
    // 100:1/1.5,abc; and 300:2/3.0,4.0; the first two are counted and the third stays. Metrics
    // stand after the last tab, so "Plain" between two tabs is read as a device and fails for want
    // of an id. A newline after the last semicolon counts as one bad metric. 1e40 is past the
    // range of a float and is rejected like inf. A count of 1000000000 is held to kMaxRecordCpus.
    const ReadCase kCases[] = {
        {"empty record", "", "no metric", kUnchanged, 3, {}, {}, {}, 0},
        {"one byte, no tab", "7", "no metric", kUnchanged, 3, {}, {}, {}, 0},
        {"description only", kTwoCpus + "\t", "no metric", kUnchanged, 3, {}, {}, {}, 0},
        {"no description", "\t100:1/1.5;", "no machine description", kUnchanged, 3, {}, {}, {}, 0},
        {"the two-processor example",
         kTwoCpus + "\t100:135/1.500000,1.600000;",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{100, 135, {1.5f, 1.6f}}},
         {"Strings Copy"},
         0},
        {"devices",
         kTwoCpus + "\t-1:Screen text\t3:Acme, Frame\t7:\t1:Disk: fast\t100:1/1.5;",
         nullptr,
         kTwoCpus,
         2,
         {{-1, "Screen text"}, {3, "Acme, Frame"}, {7, ""}, {1, "Disk: fast"}},
         {{100, 1, {1.5f}}},
         {"Strings Copy"},
         0},
        {"a device entry without an id",
         kTwoCpus + "\t-1:Screen\tPlain\t100:1/1.5;",
         "bad device entry",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        {"count from the start without a group",
         "2 boxes\t100:1/1.5;",
         nullptr,
         "2 boxes",
         2,
         {},
         {{100, 1, {1.5f}}},
         {"Strings Copy"},
         0},
        {"ten processors",
         "Big (10-Xeon@1/1MHz) 1MB RAM\t100:1/1.5;",
         nullptr,
         "Big (10-Xeon@1/1MHz) 1MB RAM",
         10,
         {},
         {{100, 1, {1.5f}}},
         {"Strings Copy"},
         0},
        // No digit: no processor, so no time fits.
        {"no digit", "Box (x-y)\t100:1/1.5;", "no good metric", kUnchanged, 3, {}, {}, {}, 0},
        {"code not in the table",
         kTwoCpus + "\t42:5/1.0,2.0;100:1/1.5,1.6;",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f, 1.6f}}},
         {"Strings Copy"},
         1},
        {"bad code",
         kTwoCpus + "\tab:5/1.0,2.0;",
         "no good metric; first metric 1: bad test code",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        {"bad cycles, bad time and a fine metric",
         kTwoCpus + "\t100:x/1.5,1.6;100:1/1.5,abc;300:2/3.0,4.0;",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{300, 2, {3.0f, 4.0f}}},
         {"Savage"},
         2},
        {"cycles past 32 bits",
         kTwoCpus + "\t100:99999999999999999999/1.5;",
         "no good metric",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        {"negative, infinite and not-a-number times",
         kTwoCpus + "\t100:1/-1.5;100:1/inf;100:1/nan;100:1/1e40;",
         "no good metric",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        {"more times than processors",
         kTwoCpus + "\t100:1/1,2,3;",
         "no good metric",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        // Fewer times than processors: the configurations measured, never the next entry.
        {"fewer times than processors",
         kTwoCpus + "\t100:1/1.5;101:1/2.0,3.0;",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f}}, {101, 1, {2.0f, 3.0f}}},
         {"Strings Copy", "Strings Compare"},
         0},
        // A metric the run created but never timed is written so, and reads so.
        {"a metric without times",
         kTwoCpus + "\t200:195/;100:1/1.5,1.6;",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{200, 195, {}}, {100, 1, {1.5f, 1.6f}}},
         {"Memory", "Strings Copy"},
         0},
        {"trailing newline",
         kTwoCpus + "\t100:1/1.5,1.6;\n",
         nullptr,
         kTwoCpus,
         2,
         {},
         {{100, 1, {1.5f, 1.6f}}},
         {"Strings Copy"},
         1},
        {"cut short",
         kTwoCpus + "\t100:135/1.5",
         "no good metric; first metric 1: no ';'",
         kUnchanged,
         3,
         {},
         {},
         {},
         0},
        {"an absurd count reads what the text holds",
         "Huge (1000000000-x)\t100:1/1.0,2.0;",
         nullptr,
         "Huge (1000000000-x)",
         kMaxRecordCpus,
         {},
         {{100, 1, {1.0f, 2.0f}}},
         {"Strings Copy"},
         0},
    };
    for (const ReadCase& c : kCases) {
        Results set(false, Machine(3));
        RecordProblems problems;
        // Read must tell its troubles through the problems argument and print nothing. The check
        // after it also ends the capture, which has to happen before the next case, since
        // googletest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        const bool taken = set.Read(c.record.c_str(), problems);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;

        EXPECT_EQ(taken, c.refused == nullptr) << c.name << ": " << problems.refused;
        // With position 0, rfind can match at the start only, so this is a prefix test; the reason
        // may go on with details.
        if (c.refused)
            EXPECT_EQ(problems.refused.rfind(c.refused, 0), 0u)
                << c.name << ": " << problems.refused;
        else
            EXPECT_EQ(problems.refused, "") << c.name;
        EXPECT_EQ(problems.badMetrics, c.badMetrics) << c.name << ": " << problems.firstBadMetric;
        EXPECT_EQ(std::string(set.Description()), c.description) << c.name;
        EXPECT_EQ(set.NbrCpus(), c.cpus) << c.name;
        // The countdown starts one above the processor count and must follow a count taken from
        // the record: 3 for two processors, 4 where a refused record left the set with its three.
        EXPECT_EQ(set.CpuCountdown(), c.cpus + 1) << c.name;

        // Fatal on a wrong size, because the loop below walks the expected and the actual list
        // with one index.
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
            // The record holds codes, not names: 100 becomes "Strings Copy" on reading. Units are
            // not part of a record either, so they stay empty.
            EXPECT_EQ(std::string(m->Description()), c.descriptions[i]) << c.name;
            EXPECT_STREQ(m->Units(), "") << c.name;
            EXPECT_EQ(m->NbrCycles(), c.metrics[i].cycles) << c.name;
            ASSERT_EQ(m->Count(), static_cast<int32>(c.metrics[i].times.size())) << c.name;
            for (int32 k = 0; k < m->Count(); k++)
                EXPECT_FLOAT_EQ(m->TimeAt(k), c.metrics[i].times[k]) << c.name << " time " << k;
        }
    }
}

// The bounds of the results file reader hold for one record too; what lies within them
// reads in one pass.
TEST(RecordTest, ReadRefusesRecordsPastTheBounds)
{
    // The limit counts entries, not distinct ones: one metric repeated 100000 times is that many
    // metrics. The texts are built from kMaxRecordEntries, but the refusals in the table spell the
    // number out, so a new limit means changing those strings too.
    std::string metrics;
    for (int32 i = 0; i < kMaxRecordEntries; i++)
        metrics += "100:1/1.5;";
    std::string devices;
    for (int32 i = 0; i < kMaxRecordEntries; i++)
        devices += "1:d\t";

    struct Case {
        const char* name;
        std::string record;
        const char* refused; // null: taken
        int32 devices;
        int32 metrics;
    };
    const Case kCases[] = {
        {"as many metrics as allowed", kTwoCpus + "\t" + metrics, nullptr, 0, kMaxRecordEntries},
        {"one metric more", kTwoCpus + "\t" + metrics + "100:1/1.5;", "more than 100000 metrics", 0,
         0},
        {"as many devices as allowed", kTwoCpus + "\t" + devices + "100:1/1.5;", nullptr,
         kMaxRecordEntries, 1},
        {"one device more", kTwoCpus + "\t" + devices + "1:d\t100:1/1.5;",
         "more than 100000 devices", 0, 0},
    };
    for (const Case& c : kCases) {
        Results set(false, Machine(1));
        RecordProblems problems;
        EXPECT_EQ(set.Read(c.record.c_str(), problems), c.refused == nullptr) << c.name;
        EXPECT_EQ(problems.refused, c.refused ? c.refused : "") << c.name;
        // One entry too many leaves nothing behind, not the first 100000: the expected sizes of a
        // refused record are 0.
        EXPECT_EQ(set.Devices().Size(), c.devices) << c.name;
        EXPECT_EQ(set.Size(), c.metrics) << c.name;
    }
    Results set(false, Machine(1));
    // A null record is refused and adds nothing to the set.
    EXPECT_FALSE(set.Read(nullptr));
    EXPECT_EQ(set.Size(), 0);
}

// A rate is cycles divided by time: 135 / 1.5 = 90 and 135 / 1.6 = 84.375. The set starts with one
// processor, so there is room for the second time only because Read takes the count of 2 from the
// description.
TEST(RecordTest, TheExampleMetricReadsBackItsRates)
{
    Results set(false, Machine(1));
    set.Read((kTwoCpus + "\t100:135/1.500000,1.600000;").c_str());
    ASSERT_EQ(set.Size(), 1);
    EXPECT_FLOAT_EQ(set.First()->Rate(0), 90.0f);
    EXPECT_FLOAT_EQ(set.First()->Rate(1), 84.375f);
}

// Writes a set, reads the text into a second set, then compares the two and the text written
// again. The counts run from one digit to two, so a reader that took a single digit would see 1
// processor for 10, 16 or, wrongly again, 6 for 64.
TEST(RecordTest, RoundTripKeepsEveryConfiguration)
{
    for (int32 cpus : {1, 2, 9, 10, 16, 64}) {
        Results source(false, Machine(cpus));
        AddDevice(source, -1, "32 bit color, 1024x768 resolution");
        AddDevice(source, 2, "Netco, Fast Ethernet");
        const int32 codes[] = {100, 601, 1051};
        for (int32 code : codes) {
            // Times differ by code and by configuration, so a swapped or shifted value shows: code
            // 100 gives 100.125, 100.25 and so on. Being multiples of 0.125 they are exact in a
            // float as well, which lets the comparison below use EXPECT_EQ.
            std::vector<float> times;
            for (int32 k = 0; k < cpus; k++)
                times.push_back(0.125f * (k + 1) + code); // exact in six decimals
            AddMetric(source, {code, code * 3, times});
        }
        const std::string record = Record(source);

        // One processor to begin with, so that a higher count can only come from the record.
        Results copy(false, Machine(1));
        testing::internal::CaptureStderr();
        copy.Read(record.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << cpus;

        EXPECT_STREQ(copy.Description(), source.Description());
        EXPECT_EQ(copy.NbrCpus(), cpus);
        ASSERT_EQ(copy.Devices().Size(), 2);
        EXPECT_EQ(copy.Devices().Get(1)->Id(), 2);
        EXPECT_STREQ(copy.Devices().Get(1)->Description(), "Netco, Fast Ethernet");
        ASSERT_EQ(copy.Size(), 3) << cpus;
        for (int i = 0; i < 3; i++) {
            Metric* a = source.Get(static_cast<long>(i));
            Metric* b = copy.Get(static_cast<long>(i));
            EXPECT_EQ(b->Index(), a->Index());
            EXPECT_STREQ(b->Description(), a->Description());
            EXPECT_EQ(b->NbrCycles(), a->NbrCycles());
            ASSERT_EQ(b->Count(), cpus);
            for (int32 k = 0; k < cpus; k++)
                EXPECT_EQ(b->TimeAt(k), a->TimeAt(k)) << cpus << " time " << k;
        }
        // Equal text on the second writing also covers the order of the entries and the number
        // format.
        EXPECT_EQ(Record(copy), record) << cpus;
    }
}

// Into a fixed buffer, Write returns false and prints a diagnostic when the record does not fit,
// yet still leaves a terminated record that Read accepts.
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
    // The tab after the description counts: 8998 characters and a tab make 8999, which just fits
    // with the terminating null. At 8999 the description itself is cut to 8998 so that the tab
    // stays, and 20000 ends the same way.
    const Case kCases[] = {
        {8997, true, 8998}, {8998, true, 8999}, {8999, false, 8999}, {20000, false, 8999}};
    for (const Case& c : kCases) {
        Results set(false, Machine(1));
        set.Description(std::string(c.descriptionLength, 'd').c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(set.Write(buffer.data()), c.fits) << c.descriptionLength;
        const std::string diagnostics = testing::internal::GetCapturedStderr();
        EXPECT_EQ(strlen(buffer.data()), c.written) << c.descriptionLength;
        EXPECT_EQ(buffer[c.written - 1], '\t');
        EXPECT_EQ(diagnostics.empty(), c.fits);
    }

    // A 16-processor set of a hundred metrics does not fit: whole metrics only are kept.
    Results big(false, Machine(16));
    AddDevice(big, -1, "32 bit color, 1024x768 resolution");
    for (int i = 0; i < 100; i++) {
        // Each metric takes 152 characters: 8 for 100:135/, 16 times of 8, 15 commas and a
        // semicolon. A hundred make 15200, so fewer than 60 can fit.
        Metric* m = big.NewTest(("Test " + std::to_string(i)).c_str(), 135);
        m->Index(100);
        for (int k = 0; k < 16; k++)
            m->Time(0.125f * (k + 1));
    }
    const std::string whole = Record(big);
    ASSERT_GT(whole.size(), static_cast<size_t>(kRecordBufferSize));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(big.Write(buffer.data()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cut"), std::string::npos);
    const std::string cut = buffer.data();
    EXPECT_LE(cut.size(), static_cast<size_t>(kRecordBufferSize - 1));
    // The cut text must be a prefix of the whole record and end in a semicolon: a metric that does
    // not fit is dropped with all its times, not written short.
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(cut.back(), ';');

    Results read(false, Machine(1));
    testing::internal::CaptureStderr();
    read.Read(cut.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.Devices().Size(), 1);
    EXPECT_GT(read.Size(), 0);
    EXPECT_LT(read.Size(), 100);
    // Read accepts fewer times than processors, so a metric shortened but closed with a semicolon
    // would pass without complaint. The count of 16 is what shows that none lost its tail.
    for (Metric* m = read.First(); m; m = read.Next())
        EXPECT_EQ(m->Count(), 16);

    // What fits is written whole, and equals the growing form.
    Results small(false, Machine(2));
    AddMetric(small, {100, 135, {1.5f, 1.6f}});
    EXPECT_TRUE(small.Write(buffer.data()));
    EXPECT_EQ(std::string(buffer.data()), Record(small));
}

} // namespace
