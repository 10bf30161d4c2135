/*
 * Finds the user's login name, and writes byte counts as a number with a unit and reads them back.
 * LibStringToBytes expects the single space that LibBytesToString puts between number and unit;
 * decimals dropped in writing are not recovered.
 */
#include "foundation/LibUtilities.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

LibString LibGetLogin()
{
    char name[256];
    if (getlogin_r(name, sizeof(name)) == 0 && name[0] != '\0')
        return LibString(name);
    struct passwd entry;
    struct passwd* found = NULL;
    // The entry's strings lie in this buffer, so the name must be copied into the result before it
    // goes.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return LibString(found->pw_name);
    return LibString();
}

void LibBytesToString(const unsigned long& bytes, LibString& text, int digits)
{
    const double kKilo = 1024.0;
    const double kMega = 1048576.0;
    // The limits are exclusive: with one digit 1536 gives "1.5 KB", and exactly 1048576 gives
    // "1024.0 KB".
    if (bytes > 1048576)
        text.Formatted("%.*f %s", digits, bytes / kMega, "MB");
    else if (bytes > 1024)
        text.Formatted("%.*f %s", digits, bytes / kKilo, "KB");
    else
        text.Formatted("%.*f %s", digits, static_cast<double>(bytes), "bytes");
}

unsigned long LibStringToBytes(const char* text)
{
    if (text == NULL)
        return 0;
    const char* space = strchr(text, ' ');
    LibString number(space != NULL ? std::string(text, space - text).c_str() : text);
    // Without a space the unit is empty, which matches no factor and makes the result 0.
    const char* unit = space != NULL ? space + 1 : "";

    float value = 0;
    if (!number.GetFloat32(value)) {
        fprintf(stderr, "LibConvertBytes <%s> not a float\n", static_cast<const char*>(number));
        return 0;
    }
    double factor = strcmp(unit, "KB") == 0      ? 1024.0
                    : strcmp(unit, "MB") == 0    ? 1048576.0
                    : strcmp(unit, "bytes") == 0 ? 1.0
                                                 : 0.0;
    double product = static_cast<double>(value) * factor;
    // Out of range the conversion to an unsigned count has no meaning.
    if (!(product >= 0))
        return 0;
    // With a 64-bit count the maximum rounds up to 2^64 as a double, which no longer fits, so
    // equality must be caught too.
    if (product >= static_cast<double>(std::numeric_limits<unsigned long>::max()))
        return std::numeric_limits<unsigned long>::max();
    return static_cast<unsigned long>(product);
}
