/*
 * Turns the text of /proc/cpuinfo and a uname machine name into a processor-type code, a revision
 * and a clock in hertz. DescribeCpu picks one processor's block, settles the architecture from the
 * machine name or, failing that, from the keys in the block, and then reads the lines that
 * architecture uses. Whatever is missing or malformed leaves its field at 0 or falls back to a
 * broader code. Blocks and values are string views into the caller's text, so nothing here may
 * outlive it. The two parsers at the end stand apart and read clocks from other sources.
 */
#include "platform/CpuDescription.h"

#include "platform/OS.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Fixed means the machine name alone decides the code, taken from the row; the block is not
// consulted.
enum class Arch { Unknown, X86, Arm, PowerPc, Fixed };

struct MachineRow {
    const char* prefix;
    Arch arch;
    int32 code; // for Arch::Fixed
};

// uname's machine names by prefix; the first match wins.
const MachineRow kMachines[] = {
    {"x86_64", Arch::X86, 0},        {"i386", Arch::X86, 0},         {"i486", Arch::X86, 0},
    {"i586", Arch::X86, 0},          {"i686", Arch::X86, 0},         {"x86", Arch::X86, 0},
    {"aarch64", Arch::Arm, 0},       {"arm", Arch::Arm, 0},          {"ppc", Arch::PowerPc, 0},
    {"powerpc", Arch::PowerPc, 0},   {"alpha", Arch::Fixed, 0x0012}, {"mips", Arch::Fixed, 0x0013},
    {"parisc", Arch::Fixed, 0x0014}, {"m68k", Arch::Fixed, 0x0015},  {"sh", Arch::Fixed, 0x0017},
    {"sparc", Arch::Fixed, 0x0018},
};

struct VendorRow {
    const char* vendorId;
    int32 base;
};

const VendorRow kX86Vendors[] = {
    {"GenuineIntel", 0x1000}, {"AuthenticAMD", 0x1100}, {"CyrixInstead", 0x1200},
    {"CentaurHauls", 0x1300}, {"RiseRiseRise", 0x1400},
};

// Doubles as the "no vendor matched" mark in X86Type, so no vendor base may equal it.
const int32 kOtherX86 = 0x000F;

// The PowerPC processors the type table names, by /proc/cpuinfo's "cpu" text.
const struct {
    const char* cpu;
    int32 code;
} kPowerPcs[] = {
    {"601", 0x0001}, {"603", 0x0002}, {"603e", 0x0003}, {"604", 0x0004}, {"604e", 0x0005}};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// One block of /proc/cpuinfo: the lines of one processor, up to a blank line.
class CpuBlock {
public:
    explicit CpuBlock(std::string_view text) : fText(text) {}

    // Keys must match whole after trimming, so "model" does not hit a "model name" line. The first
    // match wins, and *value is written only on success.
    bool Find(std::string_view key, std::string_view* value) const
    {
        std::string_view rest = fText;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // A last line without a newline gives npos: substr above then takes all that is left,
            // and clearing rest ends the loop.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            if (Trim(line.substr(0, colon)) == key) {
                *value = Trim(line.substr(colon + 1));
                return true;
            }
        }
        return false;
    }

    // Succeeds only if the entire value is a number. *number may be changed even when this returns
    // false ("12 kB" stores 12), so use it only after true.
    bool FindNumber(std::string_view key, int64* number) const
    {
        std::string_view value;
        if (!Find(key, &value))
            return false;
        int base = 10;
        // from_chars does not accept a 0x prefix, so it is cut off here and the base switched.
        if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
            value.remove_prefix(2);
            base = 16;
        }
        auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), *number, base);
        return error == std::errc() && end == value.data() + value.size();
    }

private:
    std::string_view fText;
};

// Splits the text into blocks and picks the one of the given processor, else the first.
std::string_view SelectBlock(std::string_view text, int32 processor)
{
    std::string_view first;
    while (!text.empty()) {
        size_t end = text.find("\n\n");
        std::string_view block = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        // Skips an empty block, so that it cannot become the fallback.
        if (Trim(block).empty())
            continue;
        if (first.empty())
            first = block;
        int64 number;
        if (CpuBlock(block).FindNumber("processor", &number) && number == processor)
            return block;
    }
    return first;
}

// "2445.404" or "1250.000000MHz" in hertz, without floating point or the locale.
int64 ParseMegahertz(std::string_view text)
{
    // The most megahertz whose hertz, fraction included, still fit: more reads as none.
    const int64 kMaxMegahertz = (INT64_MAX - 999999) / 1000000;
    // Holds megahertz until the multiplication below, then hertz. "2445.404" gives 2445000000,
    // then adds 4 * 100000 and 4 * 1000: 2445404000.
    int64 hz = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        hz = hz * 10 + (text[i] - '0');
        // Checked after each digit, so the next step's multiplication by 10 cannot overflow.
        if (hz > kMaxMegahertz)
            return 0;
    }
    if (i == 0)
        return 0;
    hz *= 1000000;
    if (i < text.size() && text[i] == '.') {
        int64 scale = 100000;
        // scale reaches 0 after six decimals, which is one hertz; further digits are dropped, and
        // so is a suffix such as "MHz".
        for (i++; i < text.size() && text[i] >= '0' && text[i] <= '9' && scale > 0; i++) {
            hz += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return hz;
}

const MachineRow* FindMachine(const char* machine)
{
    if (machine == nullptr || machine[0] == '\0')
        return nullptr;
    // Prefixes cover variants: "armv7l" matches "arm", "ppc64le" matches "ppc".
    for (const MachineRow& row : kMachines) {
        if (std::strncmp(machine, row.prefix, std::strlen(row.prefix)) == 0)
            return &row;
    }
    return nullptr;
}

// Goes by which keys are present. It never yields PowerPc or Fixed; those come only from the
// machine name.
Arch GuessArch(const CpuBlock& block)
{
    std::string_view value;
    if (block.Find("vendor_id", &value) && block.Find("cpu family", &value))
        return Arch::X86;
    if (block.Find("CPU implementer", &value))
        return Arch::Arm;
    return Arch::Unknown;
}

int32 X86Type(const CpuBlock& block)
{
    std::string_view vendor;
    if (!block.Find("vendor_id", &vendor))
        return kOtherX86;
    int32 base = kOtherX86;
    for (const VendorRow& row : kX86Vendors) {
        if (vendor == row.vendorId)
            base = row.base;
    }
    if (base == kOtherX86)
        return base;
    int64 family, model;
    if (!block.FindNumber("cpu family", &family) || !block.FindNumber("model", &model))
        return base;
    // Each must fit one hex digit. Otherwise the sum runs into another vendor's range: 0x1000 with
    // family 16, model 0 would give 0x1100, the AMD base.
    if (family < 0 || family >= 16 || model < 0 || model >= 16)
        return base;
    // Intel family 6, model 7: 0x1000 + 96 + 7 = 0x1067, which has a name. AMD family 6, model 5
    // gives 0x1165, which has none, so the base 0x1100 is returned.
    int32 code = base + int32(family) * 16 + int32(model);
    return cpu_type_name(code) != nullptr ? code : base;
}

int32 PowerPcType(const CpuBlock& block)
{
    std::string_view cpu;
    if (!block.Find("cpu", &cpu))
        return 0;
    // "604e, altivec supported" and the like: the name ends at the first comma or blank.
    cpu = cpu.substr(0, cpu.find_first_of(", \t"));
    // Compares the whole name, so "603e" is not taken for "603".
    for (const auto& row : kPowerPcs) {
        if (cpu == row.cpu)
            return row.code;
    }
    return 0;
}

} // namespace

CpuDescription DescribeCpu(const char* machine, const char* cpuinfo, int32 processor)
{
    CpuDescription description;
    if (cpuinfo == nullptr)
        cpuinfo = "";
    CpuBlock block(SelectBlock(cpuinfo, processor));
    const MachineRow* row = FindMachine(machine);
    Arch arch = row != nullptr ? row->arch : GuessArch(block);

    int64 number;
    std::string_view value;
    switch (arch) {
    case Arch::X86:
        description.type = X86Type(block);
        // The range check keeps the narrowing to int32 from changing the value.
        if (block.FindNumber("stepping", &number) && number >= 0 && number <= INT32_MAX)
            description.revision = int32(number);
        if (block.Find("cpu MHz", &value))
            description.clockHz = ParseMegahertz(value);
        break;
    case Arch::Arm:
        description.type = 0x0016;
        if (block.FindNumber("CPU revision", &number) && number >= 0 && number <= INT32_MAX)
            description.revision = int32(number);
        break;
    case Arch::PowerPc:
        description.type = PowerPcType(block);
        if (block.Find("clock", &value))
            description.clockHz = ParseMegahertz(value);
        break;
    case Arch::Fixed:
        // row is not null here, since GuessArch never returns Fixed.
        description.type = row->code;
        break;
    case Arch::Unknown:
        break;
    }
    return description;
}

int64 ParseCpufreqHz(const std::string& text)
{
    std::string_view digits(text);
    // The trailing newline has to go first, because the check below demands that parsing reach the
    // very end.
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == ' '))
        digits.remove_suffix(1);
    int64 kilohertz = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), kilohertz);
    // The upper bound is tested before multiplying, so the result in hertz fits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        kilohertz <= 0 || kilohertz > INT64_MAX / 1000)
        return 0;
    return kilohertz * 1000;
}

int64 ParseDeviceTreeClock(const std::string& cell)
{
    if (cell.size() != 4 && cell.size() != 8)
        return 0;
    uint64 value = 0;
    // Most significant byte first: 05 F5 E1 00 gives 100000000. The unsigned char keeps bytes from
    // 0x80 up from being sign-extended into the higher bits.
    for (unsigned char byte : cell)
        value = value << 8 | byte;
    return value <= uint64(INT64_MAX) ? int64(value) : 0;
}
