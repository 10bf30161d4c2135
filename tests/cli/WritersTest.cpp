// The table, JSON and CSV forms of a small hand-built result set.
#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "cli/RunSummary.h"
#include "cli/TableWriter.h"
#include "support/FakeMachine.h"
#include "sysinfo/LibSysInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the text that the table, JSON and CSV writers produce for small result sets, whole or by
// telling fragments. The writers print to a FILE*, so Capture hands them a stream in memory and
// returns what they wrote. Writers holds one set for two processors; RepeatedWriters holds three
// runs and the RunSummary built from them. Times are added in the order of the configurations,
// most processors first, so the first Time call fills the 2 CPU column and the second the 1 CPU
// column.
std::string Capture(const std::function<void(FILE*)>& writer)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    writer(out);
    // Must come before text and size are used: open_memstream brings both up to date at a flush or
    // at the close. The buffer is then the caller's to free.
    fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

// For the writers that take a list of sets, so a test can pass the list in braces. Writers that
// take a RunSummary go through the lambda form above.
std::string Capture(void (*writer)(FILE*, const std::vector<Results*>&),
                    const std::vector<Results*>& sets)
{
    return Capture([&](FILE* out) { writer(out, sets); });
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Moves on by one character after a match, so overlapping matches count: "aa" is found twice
    // in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
}

// Two processors: Strings Copy at 1.5 and 1.6 seconds, a duration metric, and a metric
// read from a file (no units: they come from its code).
class Writers : public ::testing::Test {
protected:
    void SetUp() override
    {
        fSet = std::make_unique<Results>(false, fake::Machine(2));
        // The comma and the quotes are there to make the JSON and CSV writers escape them.
        fSet->Description("Box, \"two\" (2-x86@1/0MHz) 4MB RAM");
        Metric* copy = fSet->NewTest("Strings Copy", 135);
        copy->Index(100);
        copy->Units("MegaChars/sec");
        copy->Time(1.5f);
        copy->Time(1.6f);
        // A duration has 0 cycles, and its rate is the time itself. Twice the processors take half
        // the time, 2.25 against 4.5 seconds, so the efficiency is 4.5 / (2 * 2.25) = 1.00.
        Metric* threaded = fSet->NewTest("Ten Threaded Whetstones", 0);
        threaded->Index(602);
        threaded->Units("seconds");
        threaded->Time(2.25f);
        threaded->Time(4.5f);
        Metric* sieve = fSet->NewTest("Sieve", 10);
        sieve->Index(700);
        // A time of 0 holds the place of the missing entry, so that 5 seconds lands at 1 CPU,
        // where the rate is 10 / 5 = 2.
        sieve->Time(0.0f); // no result at 2 CPU
        sieve->Time(5.0f);
        // Device -1 is the screen. It appears in the JSON but not in the table or the CSV.
        fSet->Devices().Insert(new RelatedDevices(-1, "32 bits/pixel, 1024x768 resolution"));
    }

    std::unique_ptr<Results> fSet;
};

// The columns are as wide as their longest cell, so a longer name or unit in SetUp shifts all the
// lines. A missing entry is shown as a dash.
TEST_F(Writers, Table)
{
    EXPECT_EQ(Capture(WriteTable, {fSet.get()}),
              "Box, \"two\" (2-x86@1/0MHz) 4MB RAM\n"
              "Test                     Units          2 CPU  1 CPU\n"
              "Strings Copy             MegaChars/sec  90.00  84.38\n"
              "Ten Threaded Whetstones  seconds        2.250  4.500\n"
              "  scaling efficiency                     1.00   1.00\n"
              "Sieve                    IPS                \u2014  2.000\n");
}

// Times are written with nine significant digits, enough to read the same float back, which is why
// 1.6 appears as 1.60000002. The configuration spread is 0.1 / 1.55, the gap between the two times
// over their middle. The duration has an efficiency instead, and the sieve, with one time, has
// neither.
TEST_F(Writers, Json)
{
    EXPECT_EQ(Capture(WriteJson, {fSet.get()}),
              "{\"format\": \"pulsarion-results\", \"version\": 1,\n"
              " \"results\": [\n"
              "    {\"machine\": \"Box, \\\"two\\\" (2-x86@1/0MHz) 4MB RAM\", \"processors\": 2,\n"
              "     \"configurations\": [2, 1],\n"
              "     \"devices\": [\n"
              "       {\"id\": -1, \"description\": \"32 bits/pixel, 1024x768 resolution\"}\n"
              "     ],\n"
              "     \"metrics\": [\n"
              "       {\"code\": 100, \"test\": \"Strings Copy\", \"units\": \"MegaChars/sec\", "
              "\"cycles\": 135,\n"
              "        \"seconds\": [1.5, 1.60000002],\n"
              "        \"rates\": [90, 84.375],\n"
              "        \"configuration_spread\": 0.064516129},\n"
              "       {\"code\": 602, \"test\": \"Ten Threaded Whetstones\", \"units\": "
              "\"seconds\", \"cycles\": 0,\n"
              "        \"seconds\": [2.25, 4.5],\n"
              "        \"rates\": [2.25, 4.5],\n"
              "        \"scaling_efficiency\": [1, 1]},\n"
              "       {\"code\": 700, \"test\": \"Sieve\", \"units\": \"IPS\", \"cycles\": 10,\n"
              "        \"seconds\": [null, 5],\n"
              "        \"rates\": [null, 2]}\n"
              "     ]}\n"
              " ]}\n");
}

// Old results files may hold Latin-1 descriptions; the JSON must stay valid UTF-8.
TEST_F(Writers, JsonTakesBytesThatAreNotUtf8AsLatin1)
{
    struct Case {
        const char* description;
        const char* written;
    };
    const Case kCases[] = {
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},       // UTF-8 as it is
        {"Caf\xe9", "Caf\\u00e9"},            // a Latin-1 byte
        {"\xe2\x82\xac 1", "\xe2\x82\xac 1"}, // a three-byte character
        {"x\xc3", "x\\u00c3"},                // a sequence cut off at the end
        {"\xc0\xaf", "\\u00c0\\u00af"},       // an overlong form is not UTF-8
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.written);
        fSet->Description(c.description);
        const std::string json = Capture(WriteJson, {fSet.get()});
        EXPECT_NE(json.find(std::string("{\"machine\": \"") + c.written + "\","), std::string::npos)
            << json.substr(0, 120);
    }
}

// A field with a comma or a quote is put in quotes and its inner quotes are doubled. The missing
// sieve entry keeps its row, with seconds and rate empty, so each metric has a row for each
// configuration.
TEST_F(Writers, Csv)
{
    EXPECT_EQ(Capture(WriteCsv, {fSet.get()}),
              "machine,test,code,units,cpus,seconds,rate\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Strings Copy,100,MegaChars/sec,2,"
              "1.500000,90\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Strings Copy,100,MegaChars/sec,1,"
              "1.600000,84.375\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Ten Threaded Whetstones,602,seconds,2,"
              "2.250000,2.25\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Ten Threaded Whetstones,602,seconds,1,"
              "4.500000,4.5\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Sieve,700,IPS,2,,\n"
              "\"Box, \"\"two\"\" (2-x86@1/0MHz) 4MB RAM\",Sieve,700,IPS,1,5.000000,2\n");
}

// A set without metrics still gets its machine and heading lines, but no processor columns. The
// JSON check passes the same set twice to see the comma between two of them.
TEST_F(Writers, SeveralSetsAndAnEmptyOne)
{
    Results empty(false, fake::Machine(1));
    empty.Description("Empty (1-x)");
    std::string table = Capture(WriteTable, {fSet.get(), &empty});
    EXPECT_NE(table.find("\n\nEmpty (1-x)\nTest  Units\n"), std::string::npos) << table;
    std::string json = Capture(WriteJson, {&empty, &empty});
    EXPECT_NE(json.find("\"devices\": [],\n     \"metrics\": []},\n    {\"machine\""),
              std::string::npos)
        << json;
}

TEST_F(Writers, TableKeepsControlBytesOffTheTerminal)
{
    // Holds an escape sequence that would set a terminal's title, and a line break that would
    // split the machine line in two.
    fSet->Description("Box \033]0;owned\007\r\n(2-x)");
    const std::string table = Capture(WriteTable, {fSet.get()});
    // The four control bytes each become a question mark. The expected text is split because two
    // question marks followed by "(" form a trigraph, which some language modes replace with "[".
    EXPECT_EQ(table.substr(0, table.find('\n')), "Box ?]0;owned?"
                                                 "??"
                                                 "(2-x)");
}

// Rounding may carry into a new digit: 999.96 becomes "1000" and 9999.7 becomes "10000". Larger
// rates are filled up with zeros, as 123456.7 gives "123500". Zero is a rate of its own, while
// negative, infinite and NaN values count as missing and give the dash.
TEST(TableRates, FourSignificantDigitsWithoutExponentBelowABillion)
{
    const struct {
        double rate;
        const char* shown;
    } kCases[] = {
        {0.0135, "0.01350"},  {0.135, "0.1350"}, {1.0, "1.000"},       {84.375, "84.38"},
        {999.96, "1000"},     {9999.7, "10000"}, {123456.7, "123500"}, {987654321, "987700000"},
        {1.5e9, "1.500e+09"}, {0, "0"},          {-1, "\u2014"},       {INFINITY, "\u2014"},
        {NAN, "\u2014"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FormatTableRate(c.rate), c.shown) << c.rate;
}

// Entry k is configuration k in every form: a metric with fewer times than the others
// has its last entries missing, and a metric without code or name is no metric at all.
TEST_F(Writers, MissingEntriesAndNamelessMetrics)
{
    Metric* shortOne = fSet->NewTest("Fourier", 10);
    shortOne->Index(500);
    // The single time belongs to 2 CPU, where the rate is 10 / 2 = 5. The 1 CPU entry must show as
    // missing and not move the other.
    shortOne->Time(2.0f);
    // Has a time but no name and no code. The checks for code 0 below make sure that it is left
    // out.
    Metric* phantom = fSet->NewTest("", 0);
    phantom->Time(1.0f);
    const std::string table = Capture(WriteTable, {fSet.get()});
    EXPECT_NE(table.find("IPS            5.000      \u2014\n"), std::string::npos) << table;
    const std::string json = Capture(WriteJson, {fSet.get()});
    EXPECT_NE(json.find("\"seconds\": [2, null],\n        \"rates\": [5, null]"), std::string::npos)
        << json;
    EXPECT_EQ(json.find("\"code\": 0"), std::string::npos) << json;
    const std::string csv = Capture(WriteCsv, {fSet.get()});
    EXPECT_NE(csv.find(",500,IPS,2,2.000000,5\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",500,IPS,1,,\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",0,"), std::string::npos) << csv;
}

TEST_F(Writers, CsvDefusesFormulasAndTakesBytesThatAreNotUtf8AsLatin1)
{
    // Spreadsheets may take a field that begins with =, +, - or @ as a formula, so it gets an
    // apostrophe in front. The same sign inside a text, as in "a-b", is left alone. A Latin-1 byte
    // becomes real UTF-8 here, not an escape as in the JSON.
    const struct {
        const char* description;
        const char* written;
    } kCases[] = {
        {"=HYPERLINK(1)", "'=HYPERLINK(1)"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},
        {"a-b", "a-b"},
    };
    for (const auto& c : kCases) {
        fSet->Description(c.description);
        const std::string csv = Capture(WriteCsv, {fSet.get()});
        EXPECT_NE(csv.find(std::string("\n") + c.written + ",Strings Copy,"), std::string::npos)
            << csv.substr(0, 120);
    }
}

// Three runs of two processors: Strings Copy measured in all of them at 2 CPU and in two
// at 1 CPU (the second run's failed), the sieve only once, at 2 CPU.
class RepeatedWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One row for each run, with the times at 2 CPU and then at 1 CPU; 0 marks the failed
        // measurement.
        const float kCopy[3][2] = {{1.5f, 2.0f}, {1.6f, 0.0f}, {1.4f, 2.2f}};
        for (int run = 0; run < 3; run++) {
            fRuns.push_back(std::make_unique<Results>(false, fake::Machine(2)));
            Results& set = *fRuns.back();
            set.Description("Box (2-x86@1/0MHz) 4MB RAM");
            // The runs warn of governor and steal, load and steal, then governor and steal again,
            // so the summary has both repeats and a late newcomer to merge.
            set.Warnings({run == 1 ? "load" : "governor", "steal"});
            // Made from its code alone: name, units and code are not set here, yet the tests below
            // expect them in the output.
            Metric* copy = set.NewTest(kMetricStringsCopy, 135);
            copy->Time(kCopy[run][0]);
            copy->Time(kCopy[run][1]);
            Metric* sieve = set.NewTest(kMetricSieve, 10);
            sieve->Time(run == 2 ? 5.0f : 0.0f);
            sieve->Time(0.0f);
            fSets.push_back(&set);
        }
        fSummary = std::make_unique<RunSummary>(fSets);
    }

    // Owns the sets, while fSets only points to them. The sets live on the heap, so these pointers
    // stay good when the vector grows. fSummary is declared last and so is destroyed before the
    // sets it was built from.
    std::vector<std::unique_ptr<Results>> fRuns;
    std::vector<Results*> fSets;
    std::unique_ptr<RunSummary> fSummary;
};

TEST_F(RepeatedWriters, EachEntryIsTheMedianOfTheRunsThatMeasuredIt)
{
    Results& median = fSummary->Median();
    EXPECT_STREQ(median.Description(), "Box (2-x86@1/0MHz) 4MB RAM");
    // Each warning appears once, in the order in which the runs first gave it.
    EXPECT_EQ(median.Warnings(), (std::vector<std::string>{"governor", "steal", "load"}));
    Metric* copy = median.First();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Index(), kMetricStringsCopy);
    EXPECT_EQ(copy->NbrCycles(), 135);
    ASSERT_EQ(copy->Count(), 2);
    // The middle one of 1.4, 1.5 and 1.6. With two times left, as in the next line, the median is
    // halfway between them.
    EXPECT_FLOAT_EQ(copy->TimeAt(0), 1.5f);
    EXPECT_FLOAT_EQ(copy->TimeAt(1), 2.1f); // of 2.0 and 2.2: the failed run has none
    // Slowest minus fastest over the median: (1.6 - 1.4) / 1.5 is about 0.133, and (2.2 - 2.0) /
    // 2.1 about 0.095.
    EXPECT_NEAR(fSummary->Spread(kMetricStringsCopy, 0), 0.2 / 1.5, 1e-6);
    EXPECT_NEAR(fSummary->Spread(kMetricStringsCopy, 1), 0.2 / 2.1, 1e-6);
    // Goes on from the First call above, so the two calls must stay in this order.
    Metric* sieve = median.Next();
    ASSERT_NE(sieve, nullptr);
    EXPECT_FLOAT_EQ(sieve->TimeAt(0), 5.0f);
    EXPECT_TRUE(sieve->Missing(1));
    // One run, or none, has no spread.
    EXPECT_LT(fSummary->Spread(kMetricSieve, 0), 0.0);
    EXPECT_LT(fSummary->Spread(kMetricSieve, 1), 0.0);
    EXPECT_LT(fSummary->Spread(kMetricMemory, 0), 0.0);
}

// The rates come from the median times: 135 / 1.5 = 90.00 and 135 / 2.1 = 64.29. The sieve was
// measured once at 2 CPU, so its rate stands without a spread.
TEST_F(RepeatedWriters, Table)
{
    EXPECT_EQ(Capture([&](FILE* out) { WriteRepeatedTable(out, *fSummary); }),
              "Box (2-x86@1/0MHz) 4MB RAM\n"
              "Test          Units                  2 CPU          1 CPU\n"
              "Strings Copy  MegaChars/sec  90.00 \u00b113.3 %   64.29 \u00b19.5 %\n"
              "Sieve         IPS                    2.000              \u2014\n"
              "Each rate is the median of 3 runs, \u00b1 the spread of their times (slowest - "
              "fastest) / median.\n");
}

TEST_F(RepeatedWriters, JsonKeepsEveryRun)
{
    const std::string json = Capture([&](FILE* out) { WriteRepeatedJson(out, *fSummary); });
    EXPECT_NE(json.find("\"configurations\": [2, 1], \"run_count\": 3,\n"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"seconds\": [1.5, 2.0999999],\n        \"rates\": [90, 64.2857208],\n"
                        "        \"run_spread\": [0.133333"),
              std::string::npos)
        << json;
    // Too few runs give null for the spread, although the sieve does have a median time at 2 CPU.
    EXPECT_NE(json.find("\"run_spread\": [null, null]"), std::string::npos) << json;
    // The median set, then the three runs whole.
    EXPECT_EQ(Occurrences(json, "{\"machine\""), 4u) << json;
    EXPECT_EQ(Occurrences(json, "\"run_count\""), 1u) << json;
    EXPECT_NE(json.find(" ],\n \"runs\": [\n    {\"machine\""), std::string::npos) << json;
    // The second run keeps its failed entry as null in its own place, while the median passes over
    // it.
    EXPECT_NE(json.find("\"seconds\": [1.60000002, null]"), std::string::npos) << json;
    EXPECT_TRUE(json.ends_with("\n     ]}\n ]}\n")) << json;
}

TEST_F(RepeatedWriters, Csv)
{
    const std::string csv = Capture([&](FILE* out) { WriteRepeatedCsv(out, *fSummary); });
    const std::string box = "Box (2-x86@1/0MHz) 4MB RAM,";
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "machine,test,code,units,cpus,seconds,rate,run,run_spread");
    // The run column says "median" or the number of the run, counted from 1. The spread belongs to
    // the median rows, so it is empty in the rows of single runs, and also for the sieve, which
    // has too few times.
    for (const std::string& row : {
             box + "Strings Copy,100,MegaChars/sec,2,1.500000,90,median,0.133333\n",
             box + "Strings Copy,100,MegaChars/sec,1,2.100000,64.2857208,median,0.0952381\n",
             box + "Sieve,700,IPS,2,5.000000,2,median,\n",
             box + "Sieve,700,IPS,1,,,median,\n",
             box + "Strings Copy,100,MegaChars/sec,1,,,2,\n",
             box + "Sieve,700,IPS,2,5.000000,2,3,\n",
         }) {
        // Exactly one match also shows that a median row is not repeated among the rows of the
        // runs.
        EXPECT_EQ(Occurrences(csv, row), 1u) << row << csv;
    }
    // Four rows for the median and for each of the three runs.
    EXPECT_EQ(Occurrences(csv, "\n"), 1u + 4 * 4) << csv;
}

} // namespace
