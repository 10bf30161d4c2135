// Packing a saved results file with the real tar and zip, and with tools missing or
// failing: the file left for the user, the archive's members, and nothing left behind in
// the private temporary folder.
#include "export/ResultsPacking.h"
#include "export/ExportFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using exportfix::TarMember;
using exportfix::TarMembers;
using exportfix::ZipMember;
using exportfix::ZipMembers;

// Replaces what the file held. The stream closes on return, so a tool started next reads the whole
// content.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Gives each test the real tools, a program that always fails, an "out" folder for the saved files
// and a temporary folder whose leftovers can be listed.
class ResultsPackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fReal = PackTools::Find();
        // PackTools does not look for unzip, which the tests need to read the zips back. The shell
        // prints nothing for a command it cannot find, so an empty answer means it is missing.
        if (fReal.tar.empty() || fReal.zip.empty() || exportfix::Output("command -v unzip").empty())
            GTEST_SKIP() << "needs tar, zip and unzip (tar, zip, unzip)";
        // A program that starts properly but ends with status 1, used for a tool that is there and
        // fails. It needs the execute bit set below.
        Write(fDir.Path("exits1"), "#!/bin/sh\nexit 1\n");
        chmod(fDir.Path("exits1").c_str(), 0700);
        mkdir(fDir.Path("out").c_str(), 0700);
    }
    std::string Saved(const char* leaf = "Pulsarion.results")
    {
        std::string path = fDir.Path("out") + "/" + leaf;
        Write(path, fResults);
        return path;
    }

    test::ScratchDir fDir{"pulsarion-pack"};
    exportfix::PrivateTemp fTemp;
    PackTools fReal;
    const std::string fResults = "1.0\n5\nhello\n";
};

} // namespace

TEST_F(ResultsPackingTest, BothToolsLeaveTheZipOfTheArchiveOnly)
{
    const std::string path = Saved();
    // The callback gets the folder that is about to be packed, and what it writes there travels in
    // the archive beside the results.
    PackOutcome packed = PackResults(path, fReal, [](const std::string& folder) {
        std::ofstream(folder + "/unknown_devices") << "pci class = <3>\n";
    });
    EXPECT_TRUE(packed.archived);
    EXPECT_TRUE(packed.compressed);
    EXPECT_EQ(packed.problem, "");
    EXPECT_EQ(packed.file, path + ".zip");
    EXPECT_FALSE(Exists(path));
    // Checked before unzipped.tar is written, which would be a third entry.
    EXPECT_EQ(fDir.Entries().size(), 2u); // out and the tool
    // The zip holds the archive under the chosen name; the archive, the folder "results".
    EXPECT_EQ(ZipMembers(packed.file), "Pulsarion.results\n");
    Write(fDir.Path("unzipped.tar"), ZipMember(packed.file, "Pulsarion.results"));
    std::string members = TarMembers(fDir.Path("unzipped.tar"));
    EXPECT_NE(members.find("results/Pulsarion.results\n"), std::string::npos) << members;
    EXPECT_NE(members.find("results/unknown_devices\n"), std::string::npos) << members;
    for (const char* line : {"results/", "results/Pulsarion.results",
                                    "results/unknown_devices"})
        EXPECT_NE(members.find(line), std::string::npos);
    EXPECT_EQ(TarMember(fDir.Path("unzipped.tar"), "results/Pulsarion.results"), fResults);
    EXPECT_EQ(fTemp.Left(), std::vector<std::string>{});
}

TEST_F(ResultsPackingTest, MissingOrFailingToolsLeaveTheResultsInSomeForm)
{
    // After the name, the first four flags choose the tools and the other four say what
    // PackResults() must report.
    struct Case {
        const char* what;
        bool tar, zip;
        bool failingTar, failingZip;
        bool archived, compressed, zipMissing;
        bool problem;
    };
    // A missing tool is not a problem, but a failing one is. Without a working tar, zip is not
    // tried on the bare results, so the plain file stays; zipMissing is reported only where an
    // archive was made and lacked just the zip.
    const Case kCases[] = {
        {"no zip", true, false, false, false, true, false, true, false},
        {"no tar", false, true, false, false, false, false, false, false},
        {"neither", false, false, false, false, false, false, false, false},
        {"tar fails", true, true, true, false, false, false, false, true},
        {"zip fails", true, true, false, true, true, false, false, true},
    };
    for (const Case& c : kCases) {
        const std::string path = Saved();
        PackTools tools;
        // A tool the case does not have keeps its empty path.
        if (c.tar)
            tools.tar = c.failingTar ? fDir.Path("exits1") : fReal.tar;
        if (c.zip)
            tools.zip = c.failingZip ? fDir.Path("exits1") : fReal.zip;
        PackOutcome packed = PackResults(path, tools);
        // No case here ends with a zip, so the file is in every case the path the results were
        // saved under, whether it now holds an archive or plain text.
        EXPECT_EQ(packed.file, path) << c.what;
        EXPECT_EQ(packed.archived, c.archived) << c.what;
        EXPECT_EQ(packed.compressed, c.compressed) << c.what;
        EXPECT_EQ(packed.zipMissing, c.zipMissing) << c.what;
        EXPECT_EQ(!packed.problem.empty(), c.problem) << c.what << ": " << packed.problem;
        EXPECT_FALSE(Exists(path + ".zip")) << c.what;
        if (c.archived)
            EXPECT_EQ(TarMember(path, "results/Pulsarion.results"), fResults) << c.what;
        else
            EXPECT_EQ(test::ReadWhole(path), fResults) << c.what;
        EXPECT_EQ(fTemp.Left(), std::vector<std::string>{}) << c.what;
        // The next case starts without a file from this one.
        unlink(path.c_str());
    }
}

// A zip left from an earlier save is replaced, not added to; a name that begins with a
// dash or holds spaces is one argument.
TEST_F(ResultsPackingTest, AnEarlierZipIsReplacedAndOddNamesStayWhole)
{
    for (const char* leaf : {"Pulsarion.results", "-my results; rm x"}) {
        const std::string path = Saved(leaf);
        // Not a valid archive, so a zip that tried to add to it could not give the single member
        // expected below.
        Write(path + ".zip", "stale");
        PackOutcome packed = PackResults(path, fReal);
        ASSERT_TRUE(packed.compressed) << leaf << ": " << packed.problem;
        EXPECT_EQ(ZipMembers(packed.file), std::string(leaf) + "\n");
        Write(fDir.Path("unzipped.tar"), ZipMember(packed.file, leaf));
        EXPECT_EQ(TarMember(fDir.Path("unzipped.tar"), std::string("results/") + leaf), fResults);
    }
}

// Two packings at once (two windows, two copies of the program) never share a scratch
// folder: each archive holds its own file.
TEST_F(ResultsPackingTest, PackingsAtOnceKeepApart)
{
    // Each run has its own name and text, so a mix-up would show in the member list or in the
    // content.
    const int kCount = 4;
    std::vector<std::string> paths;
    for (int i = 0; i < kCount; i++) {
        paths.push_back(fDir.Path("out") + "/run" + std::to_string(i));
        Write(paths.back(), "results of run " + std::to_string(i));
    }
    // Sized before the threads start: each one writes its own element and the vector never grows
    // meanwhile.
    std::vector<PackOutcome> packed(kCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCount; i++)
        threads.emplace_back([&, i] { packed[i] = PackResults(paths[i], fReal); });
    // The outcomes are read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kCount; i++) {
        ASSERT_TRUE(packed[i].compressed) << packed[i].problem;
        std::string leaf = "run" + std::to_string(i);
        Write(fDir.Path("unzipped.tar"), ZipMember(packed[i].file, leaf));
        // The exact list, and not a search in it, so that a file from another run would be
        // noticed.
        EXPECT_EQ(TarMembers(fDir.Path("unzipped.tar")), "results/\nresults/" + leaf + "\n");
        EXPECT_EQ(TarMember(fDir.Path("unzipped.tar"), "results/" + leaf),
                  "results of run " + std::to_string(i));
    }
    EXPECT_EQ(fTemp.Left(), std::vector<std::string>{});
}
