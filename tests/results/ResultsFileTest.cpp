/*
 * Exercises results files on disk: a version line, then for each set a line with the length of its
 * record and a line with the record itself. The text is either put together by hand, through Pair
 * and WriteText, to probe the rules of the reader, or written by the program and read back.
 * ReadResultsFile returns the number of sets it added, or -1 for a file it refuses, and a
 * ResultsFileReport carries the details. The comparison table is checked as exact text. Files are
 * made in a scratch directory that the fixture owns.
 */
#include "results/ResultList.h"

#include "ResultsFixtures.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using fixtures::AddDevice;
using fixtures::AddMetric;
using fixtures::Machine;
using fixtures::Text;

class ResultsFileTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // directory.
    void SetUp() override { ASSERT_TRUE(fScratch.Ok()); }

    std::string Path(const char* name) { return fScratch.Path(name); }

    std::string WriteText(const char* name, const std::string& text)
    {
        std::string path = Path(name);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Returns the bytes unchanged. A file that cannot be opened gives the empty string, just as an
    // empty file does.
    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Has to stay declared before fDirectory, whose initialiser calls it: members are initialised
    // in the order of their declaration.
    test::ScratchDir fScratch{"results_file"};
    const std::string fDirectory = fScratch.Path();
};

// Record A has two processors and two times, record B one processor and a device, so the contents
// of a set tell which record it came from.
const std::string kRecordA = "Box A (2-x@1/1MHz) 1MB RAM\t100:135/1.500000,1.600000;";
const std::string kRecordB = "Box B (1-x@1/1MHz) 1MB RAM\t-1:Screen\t200:195/0.500000;";

// The two lines that a record takes up in the file. The length counts the bytes of the record
// without the closing newline: "Box D (1-x) 1MB RAM" with its tab gives 20.
std::string Pair(const std::string& record)
{
    return std::to_string(record.size()) + "\n" + record + "\n";
}

TEST_F(ResultsFileTest, ReaderFollowsTheLineRules)
{
    struct Case {
        const char* name;
        std::string text;
        int32 added; // -1: the file is refused
        std::vector<std::string> descriptions;
        // Records refused whole. Bad metrics inside such a record are not added to badMetrics.
        int32 badRecords;
        int32 badMetrics;
        // The line, counted from 1, whose length could not be used and so ended the reading; 0
        // when no line did.
        long stopLine;
    };
    const std::string kA = "Box A (2-x@1/1MHz) 1MB RAM";
    const std::string kB = "Box B (1-x@1/1MHz) 1MB RAM";
    const Case kCases[] = {
        {"empty file", "", -1, {}, 0, 0, 0},
        {"random first line", "\x89PNG\r\n" + Pair(kRecordA), -1, {}, 0, 0, 0},
        {"a long first line", "1.0 and a comment\n" + Pair(kRecordA), -1, {}, 0, 0, 0},
        {"version only", "1.0\n", 0, {}, 0, 0, 0},
        {"version without newline", "1.0", 0, {}, 0, 0, 0},
        {"one pair", "1.0\n" + Pair(kRecordA), 1, {kA}, 0, 0, 0},
        {"two pairs", "1.0\n" + Pair(kRecordA) + Pair(kRecordB), 2, {kA, kB}, 0, 0, 0},
        {"empty lines between",
         "1.0\n\n\n" + Pair(kRecordA) + "\n\n" + Pair(kRecordB) + "\n",
         2,
         {kA, kB},
         0,
         0,
         0},
        {"two files one after the other",
         "1.0\n" + Pair(kRecordA) + "1.0\n" + Pair(kRecordB),
         2,
         {kA, kB},
         0,
         0,
         0},
        {"length beyond the record: cut short",
         "1.0\n500\n" + kRecordA + "\n" + Pair(kRecordB),
         1,
         {kB},
         1,
         0,
         0},
        {"length shorter than the record", "1.0\n5\n" + kRecordA + "\n", 0, {}, 1, 0, 0},
        {"a length line that is no number stops the reading",
         "1.0\n" + Pair(kRecordA) + "abc\n" + Pair(kRecordB),
         1,
         {kA},
         0,
         0,
         4},
        {"zero length", "1.0\n0\n" + Pair(kRecordA), 0, {}, 0, 0, 2},
        {"negative length", "1.0\n-4\n" + Pair(kRecordA), 0, {}, 0, 0, 2},
        {"length with nothing after it",
         "1.0\n" + std::to_string(kRecordA.size()) + "\n",
         0,
         {},
         1,
         0,
         0},
        {"huge length", "1.0\n99999999999\nBox C (4-", 0, {}, 0, 0, 2},
        {"a record without metric", "1.0\n" + Pair("Box D (1-x) 1MB RAM\t"), 0, {}, 1, 0, 0},
        {"a record without description", "1.0\n" + Pair("\t100:1/0.5;"), 0, {}, 1, 0, 0},
        {"unknown code and wrapping cycles are bad metrics",
         "1.0\n" + Pair("Box E (2-x) 1MB RAM\t7:1/0.5;200:99999999999999999999/0.5;100:1/0.5;"),
         1,
         {"Box E (2-x) 1MB RAM"},
         0,
         2,
         0},
        {"more times than processors",
         "1.0\n" + Pair("Box F (1-x) 1MB RAM\t100:1/0.5,0.5;"),
         0,
         {},
         1,
         0,
         0},
        {"a metric cut before its end",
         "1.0\n" + Pair("Box G (2-x) 1MB RAM\t100:1/0.5;200:5/0.2"),
         1,
         {"Box G (2-x) 1MB RAM"},
         0,
         1,
         0},
    };
    int n = 0;
    for (const Case& c : kCases) {
        const std::string path = WriteText(("case" + std::to_string(n++)).c_str(), c.text);
        ResultList list;
        ResultsFileReport report;
        const int32 added = list.ReadResultsFile(path.c_str(), report);
        ASSERT_EQ(added, c.added) << c.name;
        // The error text belongs to a refused file. Skipped records and an early stop leave it
        // empty and show in the counters and stopLine instead.
        EXPECT_EQ(report.error.empty(), c.added >= 0) << c.name << ": " << report.error;
        EXPECT_EQ(report.badRecords, c.badRecords) << c.name << ": " << report.Summary();
        EXPECT_EQ(report.badMetrics, c.badMetrics) << c.name << ": " << report.Summary();
        EXPECT_EQ(report.stopLine, c.stopLine) << c.name;
        ASSERT_EQ(list.Size(), static_cast<int32>(c.descriptions.size())) << c.name;
        for (size_t i = 0; i < c.descriptions.size(); i++) {
            Results* set = list.Get(static_cast<long>(i));
            EXPECT_EQ(std::string(set->Description()), c.descriptions[i]) << c.name;
            EXPECT_FALSE(set->IsCurrentRun()) << c.name;
            for (Metric* metric = set->First(); metric; metric = set->Next()) {
                // A rejected metric must be gone, not left in the set as a blank entry: code 7 in
                // the record of Box E may not turn up here without an index or a name.
                EXPECT_NE(metric->Index(), 0) << c.name;
                EXPECT_STRNE(metric->Description(), "") << c.name;
            }
        }
    }
}

TEST_F(ResultsFileTest, ReaderRefusesWhatIsNoRegularFileWithoutBlocking)
{
    ResultList list;
    ResultsFileReport report;
    // A directory can be opened for reading, so the reader has to look at the file type and not
    // count on the open to fail.
    EXPECT_EQ(list.ReadResultsFile(fDirectory.c_str(), report), -1);
    EXPECT_NE(report.error.find("is not a regular file"), std::string::npos) << report.error;
    const std::string fifo = Path("fifo");
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a reader that
    // opened it the plain way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(list.ReadResultsFile(fifo.c_str(), report), -1);
    EXPECT_NE(report.error.find("is not a regular file"), std::string::npos) << report.error;
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(ResultsFileTest, ReaderAppendsAndTellsAnUnopenableFile)
{
    ResultList list;
    // A set of the current run is already in the list. The sets of the file must go behind it in
    // file order, which puts A at 1 and B at 2.
    list.Insert(new Results(true, Machine(2)));
    const std::string path = WriteText("two", "1.0\n" + Pair(kRecordA) + Pair(kRecordB));
    EXPECT_EQ(list.ReadResultsFile(path.c_str()), 2);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_TRUE(list.Get(0)->IsCurrentRun());
    EXPECT_EQ(list.Get(2)->Devices().Size(), 1);
    EXPECT_EQ(list.Get(1)->First()->Count(), 2);

    // A file that cannot be opened gives -1 and leaves the three sets in place.
    EXPECT_EQ(list.ReadResultsFile((fDirectory + "/missing").c_str()), -1);
    EXPECT_EQ(list.Size(), 3);
}

TEST_F(ResultsFileTest, WriterWritesVersionLengthAndTheWholeRecord)
{
    // With 16 processors a metric takes 151 characters: 7 for 100:10/ and 144 for the times with
    // their separators. The 80 metrics come to 12080.
    Results set(false, Machine(16));
    AddDevice(set, -1, "32 bit color, 1024x768 resolution");
    for (int i = 0; i < 80; i++) { // far over the fixed record buffer
        Metric* m = set.NewTest(("Test " + std::to_string(i)).c_str(), 10);
        m->Index(100);
        for (int k = 0; k < 16; k++)
            m->Time(0.5f);
    }
    LibString record;
    set.Write(record);
    ASSERT_GT(record.Length(), kRecordBufferSize);

    const std::string path = Path("Pulsarion.results");
    // The file must hold the growing form at its full length; going through the fixed buffer would
    // cut the record.
    ASSERT_TRUE(set.WriteResultsFile(path.c_str()));
    EXPECT_EQ(ReadText(path),
              "1.0\n" + std::to_string(record.Length()) + "\n" + Text(record) + "\n");

    ResultList list;
    EXPECT_EQ(list.ReadResultsFile(path.c_str()), 1);
    LibString again;
    list.First()->Write(again);
    EXPECT_EQ(Text(again), Text(record));
}

TEST_F(ResultsFileTest, WriterReplacesALinkAndLeavesNoTemporaryFile)
{
    Results set(false, Machine(1));
    AddMetric(set, {100, 135, {1.5f}});
    const std::string other = WriteText("other", "precious\n");
    const std::string link = Path("link.results");
    // Writing through the link would overwrite the file it points to. The writer has to put a new
    // file in the place of the link, so the other file keeps its text.
    ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);
    ASSERT_TRUE(set.WriteResultsFile(link.c_str()));
    EXPECT_EQ(ReadText(other), "precious\n");
    struct stat info;
    // lstat looks at the name itself; stat would follow a link and report a regular file even if
    // the link were still there.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    ResultList list;
    EXPECT_EQ(list.ReadResultsFile(link.c_str()), 1);
    // Nothing beside the files the test made.
    int entries = 0;
    // Counts the names that begin with a dot. The iterator leaves out . and .., so 0 means that no
    // hidden file stayed behind.
    for (const auto& entry : std::filesystem::directory_iterator(fDirectory))
        entries += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(entries, 0);
}

// Work shorter than its calibration comes out below zero; the run's own file must still
// read back, with no result at that configuration.
TEST_F(ResultsFileTest, ATimeBelowZeroIsRecordedAsNoResultAndReadsBack)
{
    Results set(false, Machine(2));
    Metric* copy = set.NewTest(kMetricStringsCopy, 135);
    // Written as it is, the time would appear as -0.000004, and the reader rejects a metric with a
    // negative time. Record makes it a missing result instead.
    set.Record(copy, -0.000004f);
    // Moves the set on to its second configuration, so that the next time is recorded at index 1.
    ASSERT_TRUE(set.CycleCpu());
    set.Record(copy, 1.5f);
    EXPECT_TRUE(copy->Missing(0));
    const std::string path = Path("short.results");
    ASSERT_TRUE(set.WriteResultsFile(path.c_str()));
    ResultList list;
    ResultsFileReport report;
    ASSERT_EQ(list.ReadResultsFile(path.c_str(), report), 1);
    Metric* back = list.First()->First();
    ASSERT_NE(back, nullptr);
    // The gap has to survive the file: were it dropped, 1.5 would slide to index 0 and count for
    // the other configuration.
    EXPECT_TRUE(back->Missing(0));
    EXPECT_FLOAT_EQ(back->TimeAt(1), 1.5f);
}

// What the program writes, the strict readers take whole: a run with failures and an
// untimed metric, through the results file and through the store's single records (the
// fixed buffer's cut included).
TEST_F(ResultsFileTest, EverythingTheProgramWritesReadsBackWhole)
{
    Results run(false, Machine(16));
    AddDevice(run, -1, "32 bit color, 1024x768 resolution");
    AddDevice(run, 3, "Acme: Graphics, Frame Maker");
    run.Record(run.NewTest(kMetricDiskOutput, 40000), 0.0f); // failed: no result
    run.RecordFailure(run.NewTest(kMetricDiskInput, 40000), "No space left on device");
    for (int32 k = 0; k < 16; k++)
        run.Record(run.NewTest(kMetricSieve, 12345), 5.0f + k);
    run.NewTest(kMetricFourier, 100); // created, never timed
    // The fillers make the record too large for the fixed buffer: with 16 times each, they need
    // 144 characters apiece for times and separators, 28800 for the 200. They are given a known
    // code because the reader rejects one that is not in its table.
    for (int i = 0; i < 200; i++)
        run.NewTest(("Filler " + std::to_string(i)).c_str(), 1)->Index(kMetricMemory);
    // Fills up the metrics with the fillers' code. Each call of Time raises Count by one, which
    // ends the inner loop; the failed and the untimed metrics have other codes and stay as they
    // are.
    for (Metric* metric = run.First(); metric; metric = run.Next()) {
        while (metric->Index() == kMetricMemory && metric->Count() < 16)
            metric->Time(0.125f);
    }

    const std::string path = Path("own.results");
    ASSERT_TRUE(run.WriteResultsFile(path.c_str()));
    ResultList list;
    ResultsFileReport report;
    ASSERT_EQ(list.ReadResultsFile(path.c_str(), report), 1) << report.error;
    // The failures and the metric without times must read as good entries, so nothing is reported
    // and the sizes agree.
    EXPECT_FALSE(report.Troubled()) << report.Summary();
    EXPECT_EQ(list.First()->Size(), run.Size());
    EXPECT_EQ(list.First()->Devices().Size(), 2);

    LibString whole;
    run.Write(whole);
    std::vector<char> buffer(kRecordBufferSize);
    // The cut prints a diagnostic, which is captured and dropped to keep it out of the test
    // output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.Write(buffer.data())); // too large for the buffer: cut
    testing::internal::GetCapturedStderr();
    // The cut record must read as well as the whole one: it ends on a complete metric, so no bad
    // metric is counted, and its description still gives 16 processors.
    for (const char* record : {static_cast<const char*>(whole), const_cast<const char*>(buffer.data())}) {
        Results set(false, Machine(1));
        RecordProblems problems;
        EXPECT_TRUE(set.Read(record, problems)) << problems.refused;
        EXPECT_EQ(problems.badMetrics, 0) << problems.firstBadMetric;
        EXPECT_EQ(set.NbrCpus(), 16);
        EXPECT_GT(set.Size(), 3);
    }
}

TEST_F(ResultsFileTest, WriterReportsFailure)
{
    Results set(false, Machine(1));
    EXPECT_FALSE(set.WriteResultsFile((fDirectory + "/no/such/folder/file").c_str()));
    // The target name is an existing directory, which a file cannot replace.
    EXPECT_FALSE(set.WriteResultsFile(fDirectory.c_str()));
    // /dev/full can be opened, but writing to it fails with ENOSPC. Where it is absent the skip
    // leaves out the last check alone, as the two above have already run.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full to show a failing write";
    EXPECT_FALSE(set.WriteResultsFile("/dev/full"));
}

TEST_F(ResultsFileTest, TableRowsLineUpEveryMachineOnItsProcessorColumns)
{
    ResultList list;
    auto* two = new Results(false, Machine(2));
    // A cell shows the rate where a metric has cycles and the time where it has 0. So 135 / 1.5
    // gives 90.0 and 135 / 3.0 gives 45.0, while 12.25 seconds appears as 12.2, an exact half
    // going to the even digit.
    AddMetric(*two, {100, 135, {1.5f, 3.0f}}, "MegaChars/sec");
    AddMetric(*two, {601, 0, {12.25f, 13.5f}}, "seconds");
    list.Insert(two);
    auto* one = new Results(false, Machine(1));
    AddMetric(*one, {100, 135, {2.7f}}, "MegaChars/sec");
    AddMetric(*one, {601, 0, {20.0f}}, "seconds");
    list.Insert(one);

    const std::string path = Path(kComparisonTableName);
    ASSERT_TRUE(list.WriteComparisonTable(path.c_str()));
    const std::string twoRow = "AT Clone (2-Intel Pentium@200/67MHz) 64MB RAM\t"
                               "90.0\t45.0\t12.2\t13.5\t\n";
    // Each metric has a column for 2 cpu and then one for 1 cpu. The one-processor machine leaves
    // its 2 cpu cells empty, so that 135 / 2.7 = 50.0 and 20.0 stand under 1 cpu.
    const std::string oneRow = "AT Clone (1-Intel Pentium@200/67MHz) 64MB RAM\t"
                               "\t50.0\t\t20.0\t\n";
    EXPECT_EQ(ReadText(path), "\tStrings Copy\t\tTen Sequential Whetstones\t\t\n"
                              "\t(MegaChars/sec)\t\t(seconds)\t\t\n"
                              "\t2 cpu\t1 cpu\t2 cpu\t1 cpu\t\n" +
                                  twoRow + twoRow + oneRow);

    ResultList empty;
    const std::string emptyPath = Path("empty.compare");
    // An empty list is no failure: the call succeeds and the table is empty.
    ASSERT_TRUE(empty.WriteComparisonTable(emptyPath.c_str()));
    EXPECT_EQ(ReadText(emptyPath), "");
    EXPECT_FALSE(list.WriteComparisonTable((fDirectory + "/no/such/table").c_str()));

    // A link at the table's name is replaced, never written through; /dev/full fails.
    const std::string other = WriteText("other", "precious\n");
    const std::string link = Path("link.compare");
    ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);
    ASSERT_TRUE(list.WriteComparisonTable(link.c_str()));
    EXPECT_EQ(ReadText(other), "precious\n");
    struct stat info;
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadText(link), ReadText(path));
    if (access("/dev/full", W_OK) == 0) {
        // Cleared first, so that ENOSPC must come from this call. The writer has to carry the
        // errno of the failed write past its own cleanup.
        errno = 0;
        EXPECT_FALSE(list.WriteComparisonTable("/dev/full"));
        EXPECT_EQ(errno, ENOSPC);
    }
}

} // namespace
