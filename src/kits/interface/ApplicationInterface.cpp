// The members of BApplication that belong to the interface kit: the pointer and the
// list of windows.
#include "kits/app/Application.h"

#include "kits/interface/Cursor.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/CursorImage.h"
#include "kits/interface/display/DisplayServer.h"

#include <cstring>

// The raw data is wrapped in a BCursor so that the InitCheck in the other overload also turns down
// data that makes no valid cursor.
void BApplication::SetCursor(const void* cursorData)
{
    BCursor cursor(cursorData);
    SetCursor(&cursor, false);
}

void BApplication::SetCursor(const BCursor* cursor, bool sync)
{
    // A cursor that is not one leaves the pointer as it is.
    if (cursor != nullptr && cursor->InitCheck() != B_OK)
        return;
    display::DisplayServer& server = display::DisplayServer::Get();
    // A null cursor does reach the server, as a null image, unlike an invalid one.
    server.SetCursor(cursor != nullptr ? cursor->fImage : nullptr);
    if (sync)
        server.Sync();
}

void BApplication::HideCursor()
{
    display::DisplayServer::Get().HideCursor();
}

void BApplication::ShowCursor()
{
    display::DisplayServer::Get().ShowCursor();
}

void BApplication::ObscureCursor()
{
    display::DisplayServer::Get().ObscureCursor();
}

bool BApplication::IsCursorHidden() const
{
    return display::DisplayServer::Get().IsCursorHidden();
}

int32 BApplication::CountWindows() const
{
    int32 count = 0;
    int32 loopers = BLooper::CountLoopers(true);
    // Windows are picked out of the list of all loopers by type. WindowAt must use the same test
    // and order, or its indices would not match this count.
    for (int32 i = 0; i < loopers; i++)
        if (dynamic_cast<BWindow*>(BLooper::LooperAt(i, true)) != nullptr)
            count++;
    return count;
}

BWindow* BApplication::WindowAt(int32 index) const
{
    if (index < 0)
        return nullptr;
    int32 loopers = BLooper::CountLoopers(true);
    for (int32 i = 0; i < loopers; i++) {
        BWindow* window = dynamic_cast<BWindow*>(BLooper::LooperAt(i, true));
        // The && keeps index from counting down on loopers that are not windows. With the loopers
        // application, A, B and index 1, A lowers it to 0 and B is returned.
        if (window != nullptr && index-- == 0)
            return window;
    }
    return nullptr;
}
