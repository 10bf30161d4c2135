/*
 * Checks how a processor list in the /proc/cpuinfo format becomes one line of text. ParseCpuModel
 * takes the list as text, ReadCpuModel finds it as proc/cpuinfo under a given root, and
 * CpuModelText turns the result of either into the line. The samples are constant, so the expected
 * lines do not depend on the host's processor.
 */
#include "sysinfo/CpuModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The second processor has another model, name and stepping; the expected line shows 158 and 10,
// so the first block must win over later ones.
const char kIntel[] = "processor\t: 0\n"
                      "vendor_id\t: GenuineIntel\n"
                      "cpu family\t: 6\n"
                      "model\t\t: 158\n"
                      "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                      "stepping\t: 10\n"
                      "microcode\t: 0xf4\n"
                      "\n"
                      "processor\t: 1\n"
                      "vendor_id\t: GenuineIntel\n"
                      "cpu family\t: 6\n"
                      "model\t\t: 159\n"
                      "model name\t: Another\n"
                      "stepping\t: 11\n";

const char kAmd[] = "processor\t: 0\n"
                    "vendor_id\t: AuthenticAMD\n"
                    "cpu family\t: 25\n"
                    "model\t\t: 1\n"
                    "model name\t: AMD EPYC 7B13\n"
                    "stepping\t: 1\n"
                    "cpu MHz\t\t: 2450.000\n";

// Without a model name the line opens with "ARM", and the ids follow as written, the hexadecimal
// ones included. The second block's implementer, 0x42, must not replace 0x41.
const char kArm[] = "processor\t: 0\n"
                    "BogoMIPS\t: 108.00\n"
                    "Features\t: fp asimd evtstrm aes pmull sha1 sha2 crc32 cpuid\n"
                    "CPU implementer\t: 0x41\n"
                    "CPU architecture: 8\n"
                    "CPU variant\t: 0x3\n"
                    "CPU part\t: 0xd0c\n"
                    "CPU revision\t: 1\n"
                    "\n"
                    "processor\t: 1\n"
                    "CPU implementer\t: 0x42\n";

// Has both a model name and the ARM ids: the name takes the place of "ARM" and the ids still
// follow it.
const char kArmNamed[] = "processor\t: 0\n"
                         "model name\t: ARMv7 Processor rev 3 (v7l)\n"
                         "CPU implementer\t: 0x41\n"
                         "CPU architecture: 7\n"
                         "CPU variant\t: 0x0\n"
                         "CPU part\t: 0xd08\n"
                         "CPU revision\t: 3\n"
                         "Hardware\t: BCM2835\n";

TEST(CpuModel, SampleProcessorLists)
{
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    };
    const Case kCases[] = {
        {"Intel", kIntel,
         "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz, family 6 model 158 stepping 10"},
        {"AMD", kAmd, "AMD EPYC 7B13, family 25 model 1 stepping 1"},
        {"ARM", kArm, "ARM, implementer 0x41 architecture 8 variant 0x3 part 0xd0c revision 1"},
        {"ARM with a name", kArmNamed,
         "ARMv7 Processor rev 3 (v7l), implementer 0x41 architecture 7 variant 0x0 part 0xd08 "
         "revision 3"},
        {"empty", "", ""},
        {"garbage", "no colons here\n\n", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CpuModelText(ParseCpuModel(c.text)), c.line) << c.name;
}

TEST(CpuModel, ReadsTheListUnderARoot)
{
    char folder[] = "/tmp/cpumodel-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string proc = std::string(folder) + "/proc";
    ASSERT_EQ(mkdir(proc.c_str(), 0700), 0);
    {
        // The inner block closes the stream, which flushes the text to the file before
        // ReadCpuModel opens it.
        std::ofstream file(proc + "/cpuinfo");
        file << kAmd;
    }
    EXPECT_EQ(CpuModelText(ReadCpuModel(folder)), "AMD EPYC 7B13, family 25 model 1 stepping 1");
    EXPECT_FALSE(ReadCpuModel((std::string(folder) + "/missing").c_str()).Known());
    // rmdir takes empty folders only, so the file goes first and the outer folder last.
    unlink((proc + "/cpuinfo").c_str());
    rmdir(proc.c_str());
    rmdir(folder);
}

} // namespace
