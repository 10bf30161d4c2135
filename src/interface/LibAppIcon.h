// The program's own 16 x 16 icon. Its source is data/icons/pulsarion.svg; the build embeds
// the 16 px rendering, and the application file carries it as its mini icon resource, where
// the application-icon menu reads it.
#pragma once

#include "kits/support/EntryRef.h"
#include "platform/SupportDefs.h"

class BBitmap;

inline constexpr type_code kLibMiniIconType = 'MICN';
inline constexpr int32 kLibMiniIconId = 101;
inline constexpr const char* kLibMiniIconName = "BEOS:M:STD_ICON";
// 16 x 16 pixels of the 8-bit colour map.
inline constexpr int32 kLibMiniIconBytes = 256;

// The embedded icon, 16 x 16 pixels of red, green, blue and alpha bytes.
const uint8* LibBuiltInMiniIcon();
// The embedded icon in the 8-bit colour map, transparent pixels as the transparent index;
// a new bitmap owned by the caller.
BBitmap* LibBuiltInMiniIconBitmap();
// The mini icon resource of the file at ref in a new 8-bit colour-map bitmap owned by the
// caller; null when the file has none or it is damaged.
BBitmap* LibReadMiniIcon(const entry_ref& ref);
// Stores the embedded icon as the application file's mini icon; a file that holds it
// already is left alone. True when the file holds it afterwards.
bool LibPackAppMiniIcon();
