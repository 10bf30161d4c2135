// The disk tests: clean-up, error lines, links in the scratch folder, and FileLife.
#include "EngineTestSupport.h"

#include "engine/Benchmark.h"
#include "engine/FileLife.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Metric* Find(Benchmark& benchmark, const char* name)
{
    Metric key;
    key.Description(name);
    return benchmark.GetResults().Get(&key);
}

class Disk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(fFolder.Path().empty());
        fBenchmark.SetCounts(BenchmarkCounts::Tiny());
        fBenchmark.SetScratchFolder(fFolder.Path().c_str());
        fOutside = fOther.Path() + "/precious";
        WriteFile(fOutside, "keep me");
    }

    std::string In(const std::string& name) { return fFolder.Path() + "/" + name; }

    ScratchDir fFolder;
    ScratchDir fOther;
    std::string fOutside;
    Benchmark fBenchmark;
};

TEST_F(Disk, FileIOLeavesNothingAndRecordsBothPhases)
{
    // A stale file and a link planted under the scratch name: neither survives, and the
    // link's target is never written through.
    for (bool link : {false, true}) {
        if (link)
            ASSERT_EQ(symlink(fOutside.c_str(), In("pulsarion_io_test").c_str()), 0);
        else
            WriteFile(In("pulsarion_io_test"), "stale");
        fBenchmark.RunFileIO();
        EXPECT_TRUE(fFolder.Entries().empty());
        EXPECT_EQ(ReadFile(fOutside), "keep me");
    }
    for (const char* name : {"Disk File Output", "Disk File Input"}) {
        Metric* metric = Find(fBenchmark, name);
        ASSERT_NE(metric, nullptr) << name;
        EXPECT_EQ(metric->Count(), 2);
        EXPECT_EQ(metric->NbrCycles(), 40000);
        EXPECT_STREQ(metric->Units(), "KB/sec");
    }
}

TEST_F(Disk, AMissingFolderGivesBothErrorLinesAndNoMetric)
{
    std::string missing = fFolder.Path() + "/missing";
    fBenchmark.SetScratchFolder(missing.c_str());
    testing::internal::CaptureStderr();
    fBenchmark.RunFileIO();
    std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, "Error writing <" + missing + "/pulsarion_io_test>\nError reading <" +
                         missing + "/pulsarion_io_test>\n");
    EXPECT_EQ(Find(fBenchmark, "Disk File Output"), nullptr);
    EXPECT_EQ(Find(fBenchmark, "Disk File Input"), nullptr);
}

TEST_F(Disk, LifeCycleRemovesEveryNumberedFile)
{
    // Numbered files left from before are truncated and removed; a planted link is not
    // followed, and goes too.
    WriteFile(In("pulsarion_lc_test.1"), "old");
    ASSERT_EQ(symlink(fOutside.c_str(), In("pulsarion_lc_test.0").c_str()), 0);
    WriteFile(In("unrelated"), "mine");
    fBenchmark.RunFileLifeCycle();
    EXPECT_EQ(fFolder.Entries(), std::vector<std::string>{"unrelated"});
    EXPECT_EQ(ReadFile(fOutside), "keep me");
    for (const char* name : {"Disk File Creation", "Disk File Deletion"}) {
        Metric* metric = Find(fBenchmark, name);
        ASSERT_NE(metric, nullptr) << name;
        EXPECT_EQ(metric->Count(), 1);
        EXPECT_EQ(metric->NbrCycles(), 1000);
        EXPECT_STREQ(metric->Units(), "files/second");
    }
}

TEST_F(Disk, FileLifeThreadsAndRanges)
{
    std::string prefix = In("f");
    FileLife life;
    life.SetPathPrefix(prefix.c_str());

    struct Step {
        long first, last;
        int mode;
        const char* thread;
        std::vector<std::string> after;
    };
    const Step kSteps[] = {
        {0, 2, 1, "CreateThread", {"f.0", "f.1", "f.2"}},
        {2, 1, 2, "RemoveThread", {"f.0", "f.1", "f.2"}}, // empty range: nothing removed
        {2, 1, 1, "CreateThread", {"f.0", "f.1", "f.2"}},
        {1, 2, 7, "RemoveThread", {"f.0"}},
        {0, 0, 2, "RemoveThread", {}},
    };
    for (const Step& step : kSteps) {
        life.SetIndexRange(step.first, step.last);
        thread_id thread = life.Go(step.mode);
        ASSERT_GT(thread, 0);
        thread_info info;
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        EXPECT_STREQ(info.name, step.thread);
        status_t exitValue = -1;
        ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
        EXPECT_EQ(exitValue, 0);
        std::vector<std::string> entries = fFolder.Entries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, step.after) << step.first << ".." << step.last;
    }
}

TEST_F(Disk, ANameTooLongForItsBufferIsSkipped)
{
    FileLife life;
    life.SetPathPrefix((fFolder.Path() + "/" + std::string(250, 'x')).c_str());
    life.SetIndexRange(0, 1);
    life.Create();
    EXPECT_TRUE(fFolder.Entries().empty());
}


} // namespace
