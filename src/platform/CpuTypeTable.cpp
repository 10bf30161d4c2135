// The processor-type codes that name a known processor, with their display texts. The
// system snapshot shows these texts; cpu_type composition asks here whether a code has
// one, so both agree on a single table.
#include "platform/OS.h"

namespace {

struct CpuTypeRow {
    int32 code;
    const char* text;
};

const CpuTypeRow kCpuTypes[] = {
    {0x0001, "601"},
    {0x0002, "603"},
    {0x0003, "603e"},
    {0x0004, "604"},
    {0x0005, "604e"},
    {0x000D, "686"},
    {0x000E, "AMD 29K"},
    {0x000F, "x86"},
    {0x0010, "MC6502"},
    {0x0011, "Z80"},
    {0x0012, "Alpha"},
    {0x0013, "Mips"},
    {0x0014, "Hppa"},
    {0x0015, "M68K"},
    {0x0016, "Arm"},
    {0x0017, "SH"},
    {0x0018, "Sparc"},
    {0x1000, "Intel x86"},
    {0x1051, "Intel Pentium"},
    {0x1052, "Intel Pentium 75"},
    {0x1053, "Intel Pentium 486"},
    {0x1054, "Intel Pentium MMX"},
    {0x1058, "Intel Pentium MMX Model 8"},
    {0x1059, "Intel Pentium 75-486"},
    {0x1061, "Intel Pentium Pro"},
    {0x1063, "Intel Pentium II"},
    {0x1065, "Intel Pentium II m5"},
    {0x1066, "Intel Pentium Celeron"},
    {0x1067, "Intel Pentium III"},
    {0x1100, "AMD x86"},
    {0x1150, "AMD K5 m0"},
    {0x1151, "AMD K5 m1"},
    {0x1152, "AMD K5 m2"},
    {0x1153, "AMD K5 m3"},
    {0x1156, "AMD K6 m6"},
    {0x1157, "AMD K6 m7"},
    {0x1158, "AMD K6 m8"},
    {0x1159, "AMD K6 m9"},
    {0x1200, "Cyrix x86"},
    {0x1254, "Cyrix GXm"},
    {0x1260, "Cyrix 6 x86MX"},
    {0x1354, "IDT WinChip C6"},
    {0x1358, "IDT WinChip 2"},
    {0x1400, "Rise x86"},
    {0x1450, "Rise mP6"},
};

} // namespace

const char* cpu_type_name(int32 code)
{
    for (const CpuTypeRow& row : kCpuTypes) {
        if (row.code == code)
            return row.text;
    }
    return nullptr;
}
