// The standard folders' names and the typed resource readers of the file utilities.
#include "foundation/LibStorage.h"

#include "kits/support/TypeConstants.h"
#include "kits/storage/Resources.h"

#include <cstring>

// Pairs the standard folder constants with their display names and reads typed resources into
// plain C++ values. Two lookups walk the same table from the top, one by constant and one by name,
// and the first matching row answers. A null name ends both walks, so new rows belong above the
// last one. The resource readers are separate from the table: those for fixed-size values share
// one exact-size check and touch the caller's output only after it has passed.
const lib_be_dir_name lib_be_dir_names[] = {
    {B_DESKTOP_DIRECTORY, "Desktop"},
    {B_TRASH_DIRECTORY, "Trash"},

    {B_BEOS_DIRECTORY, "BeOS"},
    {B_BEOS_SYSTEM_DIRECTORY, "BeOS System"},
    {B_BEOS_ADDONS_DIRECTORY, "BeOS Add-Ons"},
    {B_BEOS_BOOT_DIRECTORY, "BeOS Boot"},
    {B_BEOS_FONTS_DIRECTORY, "BeOS Fonts"},
    {B_BEOS_LIB_DIRECTORY, "BeOS Libraries"},
    {B_BEOS_SERVERS_DIRECTORY, "BeOS Servers"},
    {B_BEOS_APPS_DIRECTORY, "BeOS Applications"},
    {B_BEOS_BIN_DIRECTORY, "BeOS Bin"},
    {B_BEOS_ETC_DIRECTORY, "BeOS Etc"},
    {B_BEOS_DOCUMENTATION_DIRECTORY, "BeOS Documentation"},
    {B_BEOS_PREFERENCES_DIRECTORY, "BeOS Preferences"},
    {B_BEOS_TRANSLATORS_DIRECTORY, "BeOS Translators"},
    {B_BEOS_MEDIA_NODES_DIRECTORY, "BeOS Media Nodes"},
    {B_BEOS_SOUNDS_DIRECTORY, "BeOS Sounds"},

    {B_COMMON_DIRECTORY, "Common"},
    {B_COMMON_SYSTEM_DIRECTORY, "Common System"},
    {B_COMMON_ADDONS_DIRECTORY, "Common Add-Ons"},
    {B_COMMON_BOOT_DIRECTORY, "Common Boot"},
    {B_COMMON_FONTS_DIRECTORY, "Common Fonts"},
    {B_COMMON_LIB_DIRECTORY, "Common Libraries"},
    {B_COMMON_SERVERS_DIRECTORY, "Common Servers"},
    {B_COMMON_BIN_DIRECTORY, "Common Bin"},
    {B_COMMON_ETC_DIRECTORY, "Common Etc"},
    {B_COMMON_DOCUMENTATION_DIRECTORY, "Common Documentation"},
    {B_COMMON_SETTINGS_DIRECTORY, "Common Settings"},
    {B_COMMON_DEVELOP_DIRECTORY, "Common Develop"},
    {B_COMMON_LOG_DIRECTORY, "Common Log"},
    {B_COMMON_SPOOL_DIRECTORY, "Common Spool"},
    {B_COMMON_TEMP_DIRECTORY, "Common Temporary"},
    {B_COMMON_VAR_DIRECTORY, "Common Var"},
    {B_COMMON_TRANSLATORS_DIRECTORY, "Common Translators"},
    {B_COMMON_MEDIA_NODES_DIRECTORY, "Common Media Nodes"},
    {B_COMMON_SOUNDS_DIRECTORY, "Common Sounds"},

    {B_USER_DIRECTORY, "User"},
    {B_USER_CONFIG_DIRECTORY, "User Configuration"},
    {B_USER_ADDONS_DIRECTORY, "User Add-Ons"},
    {B_USER_BOOT_DIRECTORY, "User Boot"},
    {B_USER_FONTS_DIRECTORY, "User Fonts"},
    {B_USER_LIB_DIRECTORY, "User Libraries"},
    {B_USER_SETTINGS_DIRECTORY, "User Settings"},
    {B_USER_DESKBAR_DIRECTORY, "User Deskbar"},
    {B_USER_PRINTERS_DIRECTORY, "User Printers"},
    {B_USER_TRANSLATORS_DIRECTORY, "User Translators"},
    {B_USER_MEDIA_NODES_DIRECTORY, "User Media Nodes"},
    {B_USER_SOUNDS_DIRECTORY, "User Sounds"},

    {B_APPS_DIRECTORY, "Applications"},
    {B_PREFERENCES_DIRECTORY, "Preferences"},
    {B_UTILITIES_DIRECTORY, "Utilities"},

    {B_DESKTOP_DIRECTORY, NULL},
};

bool LibGetStdDirName(const directory_which& which, LibString& name)
{
    // The null name ends the walk, not the constant: the last row repeats B_DESKTOP_DIRECTORY only
    // to fill its field.
    for (const lib_be_dir_name* row = lib_be_dir_names; row->name != NULL; row++) {
        if (row->which == which) {
            name = row->name;
            return true;
        }
    }
    return false;
}

bool LibGetStdDirName(const char* name, directory_which& which)
{
    // strcmp needs a real string, so a null name simply finds nothing and leaves which as it was.
    if (name == NULL)
        return false;
    for (const lib_be_dir_name* row = lib_be_dir_names; row->name != NULL; row++) {
        // The match is exact, letter case included: "BeOS Bin" is found, "beos bin" is not.
        if (strcmp(row->name, name) == 0) {
            which = row->which;
            return true;
        }
    }
    return false;
}

bool LibStdDirNameExists(const char* name)
{
    // Left unset on purpose: the lookup needs somewhere to put its answer, and only the true or
    // false is used here.
    directory_which which;
    return LibGetStdDirName(name, which);
}

namespace {

// The resource's data when it is exactly size bytes long.
const void* Exactly(BResources& resources, type_code type, long id, size_t size)
{
    size_t found = 0;
    // Resource ids are 32-bit, while the public functions take long, so the id is narrowed here.
    const void* data = resources.LoadResource(type, static_cast<int32>(id), &found);
    // A longer resource is refused as well as a shorter one, so the callers can read their fixed
    // number of bytes without checking again.
    return data != NULL && found == size ? data : NULL;
}

} // namespace

bool LibFindRGBResource(BResources& resources, const long& id, rgb_color& color)
{
    // Four single bytes in the order red, green, blue, alpha, so byte order plays no part: 255,
    // 128, 0, 255 is an opaque orange.
    const uint8* data = static_cast<const uint8*>(Exactly(resources, B_RGB_COLOR_TYPE, id, 4));
    if (data == NULL)
        return false;
    color.red = data[0];
    color.green = data[1];
    color.blue = data[2];
    color.alpha = data[3];
    return true;
}

bool LibFindRectResource(BResources& resources, const long& id, BRect& rect)
{
    const void* data = Exactly(resources, B_RECT_TYPE, id, 4 * sizeof(float));
    if (data == NULL)
        return false;
    float sides[4];
    // Copied rather than read through a float pointer, because the resource data need not be
    // aligned for float. The order is the one BRect::Set takes: left, top, right, bottom.
    memcpy(sides, data, sizeof(sides));
    rect.Set(sides[0], sides[1], sides[2], sides[3]);
    return true;
}

bool LibFindStringResource(BResources& resources, const long& id, char* text, size_t size)
{
    if (text == NULL || size == 0)
        return false;
    // Emptied before the lookup, so that every failure below leaves a valid empty string behind.
    text[0] = '\0';
    size_t length = 0;
    const char* data = static_cast<const char*>(
        resources.LoadResource(B_STRING_TYPE, static_cast<int32>(id), &length));
    if (data == NULL)
        return false;
    // Stops at the first zero byte or at the end of the resource, so a string stored without its
    // zero byte is not read past its end.
    size_t count = strnlen(data, length);
    // One byte must stay free for the closing zero: "Hello" counts 5, fits when size is 6 and is
    // refused when it is 5. Text is never cut short to fit.
    if (count >= size)
        return false;
    memcpy(text, data, count);
    text[count] = '\0';
    return true;
}

bool LibFindShortResource(BResources& resources, const long& id, signed char& value)
{
    const void* data = Exactly(resources, B_INT8_TYPE, id, 1);
    if (data == NULL)
        return false;
    // The byte is taken as signed: 0xFF becomes -1, not 255.
    value = *static_cast<const signed char*>(data);
    return true;
}

bool LibFindLongResource(BResources& resources, const long& id, long& value)
{
    const void* data = Exactly(resources, B_INT32_TYPE, id, 4);
    if (data == NULL)
        return false;
    int32 v;
    // Goes through an int32 because long has 8 bytes on 64-bit Linux: copying 4 bytes straight
    // into value would leave its other half stale. The assignment then widens with the sign, so -2
    // stays -2.
    memcpy(&v, data, sizeof(v));
    value = v;
    return true;
}

bool LibFindBoolResource(BResources& resources, const long& id, bool& value)
{
    const void* data = Exactly(resources, B_BOOL_TYPE, id, 1);
    if (data == NULL)
        return false;
    // Compared with zero instead of copied into the bool, since a bool may hold only 0 or 1 while
    // the stored byte can be anything; 2 reads as true.
    value = *static_cast<const uint8*>(data) != 0;
    return true;
}
