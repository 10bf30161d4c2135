#include "platform/CpuDescription.h"
#include "platform/OS.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The clock is passed as text so that cases can give extra digits or no number at all. The closing
// blank line ends the block, which lets blocks be joined.
std::string X86(const char* vendor, int family, int model, int stepping, const char* mhz)
{
    return std::string("processor\t: 0\nvendor_id\t: ") + vendor +
           "\ncpu family\t: " + std::to_string(family) + "\nmodel\t\t: " + std::to_string(model) +
           "\nmodel name\t: Some Processor\nstepping\t: " + std::to_string(stepping) +
           "\ncpu MHz\t\t: " + mhz + "\nflags\t\t: fpu vme de pse\n\n";
}

// There is no clock line here, so the expected clock is 0; the revision comes from "CPU revision".
const char* kAarch64 = "processor\t: 0\nBogoMIPS\t: 50.00\nFeatures\t: fp asimd evtstrm\n"
                       "CPU implementer\t: 0x41\nCPU architecture: 8\nCPU variant\t: 0x3\n"
                       "CPU part\t: 0xd0c\nCPU revision\t: 1\n\n"
                       "processor\t: 1\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\n"
                       "CPU revision\t: 1\n\n";

// The clock carries its unit in the value, and the dotted revision "2.1" is expected to give 0.
const char* kPowerPc = "processor\t: 0\ncpu\t\t: 604e\nclock\t\t: 200.000000MHz\n"
                       "revision\t: 2.1\n\n";

const char* kPower9 = "processor\t: 0\ncpu\t\t: POWER9 (raw), altivec supported\n"
                      "clock\t\t: 2166.000000MHz\n\n";

} // namespace

TEST(CpuDescription, ComposesTheProcessorTypeCode)
{
    struct Case {
        const char* what;
        // When this is empty or null, the kind of processor is told from the text.
        const char* machine;
        std::string cpuinfo;
        int32 type;
        int32 revision;
        int64 clockHz;
    };
    // For x86 with a known row, the code is the vendor's base plus family and model as hex digits:
    // Intel 5 and 4 give 0x1054, AMD 5 and 6 give 0x1156. Without a row the base alone remains, as
    // for Intel 6 and 2, which give 0x1000. An unlisted or absent vendor gives 0x000F. The x86
    // revision is the stepping.
    const Case kCases[] = {
        {"modern Intel", "x86_64", X86("GenuineIntel", 6, 85, 4, "2000.000"), 0x1000, 4,
         2000000000},
        {"Pentium MMX", "i586", X86("GenuineIntel", 5, 4, 3, "233.866"), 0x1054, 3, 233866000},
        {"Pentium III", "i686", X86("GenuineIntel", 6, 7, 3, "500.0"), 0x1067, 3, 500000000},
        {"Intel without a row", "i686", X86("GenuineIntel", 6, 2, 0, "1"), 0x1000, 0, 1000000},
        {"Pentium 4", "i686", X86("GenuineIntel", 15, 2, 7, "2400.1234567"), 0x1000, 7, 2400123456},
        {"K6", "i586", X86("AuthenticAMD", 5, 6, 2, "166.0"), 0x1156, 2, 166000000},
        {"modern AMD", "x86_64", X86("AuthenticAMD", 25, 1, 1, "2445.404"), 0x1100, 1, 2445404000},
        // Family 6 model 6 is an Intel row; an AMD of that family and model is no Celeron.
        {"Athlon", "i686", X86("AuthenticAMD", 6, 6, 2, "1533"), 0x1100, 2, 1533000000},
        {"Cyrix GXm", "i586", X86("CyrixInstead", 5, 4, 1, "233"), 0x1254, 1, 233000000},
        {"VIA C3", "i686", X86("CentaurHauls", 6, 7, 8, "800"), 0x1300, 8, 800000000},
        {"Rise mP6", "i586", X86("RiseRiseRise", 5, 0, 0, "200"), 0x1450, 0, 200000000},
        {"another vendor", "x86_64", X86("HygonGenuine", 24, 0, 1, "3000"), 0x000F, 1, 3000000000},
        {"x86 without a vendor", "x86_64", "processor : 0\n", 0x000F, 0, 0},
        {"aarch64", "aarch64", kAarch64, 0x0016, 1, 0},
        {"arm told by the text", "", kAarch64, 0x0016, 1, 0},
        {"x86 told by the text", nullptr, X86("GenuineIntel", 5, 2, 5, "75"), 0x1052, 5, 75000000},
        {"PowerPC 604e", "ppc", kPowerPc, 0x0005, 0, 200000000},
        {"POWER9", "ppc64le", kPower9, 0, 0, 2166000000},
        {"Alpha", "alpha", "cpu\t\t\t: Alpha\n", 0x0012, 0, 0},
        {"SuperH", "sh4", "", 0x0017, 0, 0},
        {"RISC-V", "riscv64", "processor\t: 0\nisa\t\t: rv64imafdc\n", 0, 0, 0},
        {"nothing at all", "", "", 0, 0, 0},
        {"garbled numbers", "x86_64", X86("GenuineIntel", 5, 4, 3, "fast"), 0x1054, 3, 0},
        {"largest clock", "x86_64", X86("GenuineIntel", 5, 4, 3, "9223372036853.999999"), 0x1054, 3,
         9223372036853999999},
        {"clock past 64 bits", "x86_64", X86("GenuineIntel", 5, 4, 3, "9223372036859.5"), 0x1054, 3,
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CpuDescription cpu = DescribeCpu(c.machine, c.cpuinfo.c_str(), 0);
        EXPECT_EQ(cpu.type, c.type);
        EXPECT_EQ(cpu.revision, c.revision);
        // Megahertz become hertz with six decimals kept and the rest cut: "2400.1234567" gives
        // 2400123456. The limit is 9223372036854775807, so 9223372036853.999999 still fits, while
        // 9223372036859.5 would pass it and gives 0, as does "fast".
        EXPECT_EQ(cpu.clockHz, c.clockHz);
    }
    // Null text is accepted, and the machine name alone still gives the general x86 code.
    EXPECT_EQ(DescribeCpu("x86_64", nullptr, 0).type, 0x000F);
}

TEST(CpuDescription, ReadsTheBlockOfTheGivenProcessor)
{
    std::string text = X86("GenuineIntel", 6, 85, 4, "1200.000");
    std::string second = X86("GenuineIntel", 6, 85, 7, "3400.000");
    // The 13 characters replaced are exactly "processor", a tab, a colon, a space and the digit,
    // so the second block becomes processor 1.
    second.replace(second.find("processor\t: 0"), 13, "processor\t: 1");
    text += second;
    EXPECT_EQ(DescribeCpu("x86_64", text.c_str(), 1).clockHz, 3400000000);
    // The steppings differ too, which shows that every field comes from the same block.
    EXPECT_EQ(DescribeCpu("x86_64", text.c_str(), 1).revision, 7);
    EXPECT_EQ(DescribeCpu("x86_64", text.c_str(), 0).clockHz, 1200000000);
    // A processor the text does not list: the first block stands for all.
    EXPECT_EQ(DescribeCpu("x86_64", text.c_str(), 9).clockHz, 1200000000);
}

TEST(CpuTypeName, GivesTheTableTextOrNull)
{
    // Codes between known rows have no name: 0x1062 is null, which matches Intel 6 and 2 falling
    // back to 0x1000 above. The base 0x1300 is null as well, although DescribeCpu() can return it,
    // so callers must handle null.
    const struct {
        int32 code;
        const char* text;
    } kCases[] = {
        {0x0001, "601"},
        {0x000F, "x86"},
        {0x0016, "Arm"},
        {0x1000, "Intel x86"},
        {0x1058, "Intel Pentium MMX Model 8"},
        {0x1067, "Intel Pentium III"},
        {0x1100, "AMD x86"},
        {0x1159, "AMD K6 m9"},
        {0x1260, "Cyrix 6 x86MX"},
        {0x1358, "IDT WinChip 2"},
        {0x1450, "Rise mP6"},
        {0, nullptr},
        {6, nullptr},
        {0x1062, nullptr},
        {0x1300, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : kCases) {
        if (c.text == nullptr) {
            EXPECT_EQ(cpu_type_name(c.code), nullptr) << c.code;
        } else {
            EXPECT_STREQ(cpu_type_name(c.code), c.text) << c.code;
        }
    }
}

TEST(CpuDescription, ClockFilesGiveHertzOrNothing)
{
    const struct {
        std::string text;
        int64 hz;
    } kFrequencies[] = {
        {"3500000\n", 3500000000},
        {"800000", 800000000},
        {"0\n", 0},
        {"-5\n", 0},
        {"fast\n", 0},
        {"", 0},
        {"12 13\n", 0},
        {"9223372036854775\n", 9223372036854775000},
        {"9223372036854776\n", 0}, // its hertz would pass 64 bits
    };
    for (const auto& c : kFrequencies)
        EXPECT_EQ(ParseCpufreqHz(c.text), c.hz) << c.text;

    const struct {
        std::string cell;
        int64 hz;
    } kCells[] = {
        {std::string("\x05\xf5\xe1\x00", 4), 100000000},
        {std::string("\x00\x00\x00\x00\x05\xf5\xe1\x00", 8), 100000000},
        {std::string("\x80\x00\x00\x00\x00\x00\x00\x00", 8), 0}, // above INT64_MAX
        {std::string("\x05\xf5\xe1", 3), 0},
        {"", 0},
    };
    for (const auto& c : kCells)
        EXPECT_EQ(ParseDeviceTreeClock(c.cell), c.hz) << c.cell.size();
}
