// The interface kit's answer to BApplication's pointer and window calls; the display
// server installs it when it starts.
#include "kits/interface/display/Desktop.h"

#include "kits/app/ApplicationDesktop.h"
#include "kits/interface/Cursor.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/CursorImage.h"
#include "kits/interface/display/DisplayServer.h"

namespace display {

class Desktop : public BApplicationDesktop {
public:
    void SetCursor(const void* cursorData) override
    {
        BCursor cursor(cursorData);
        SetCursor(&cursor, false);
    }

    void SetCursor(const BCursor* cursor, bool sync) override
    {
        // A cursor that is not one leaves the pointer as it is.
        if (cursor != nullptr && cursor->InitCheck() != B_OK)
            return;
        DisplayServer& server = DisplayServer::Get();
        server.SetCursor(cursor != nullptr ? cursor->fImage : nullptr);
        if (sync)
            server.Sync();
    }

    void HideCursor() override { DisplayServer::Get().HideCursor(); }
    void ShowCursor() override { DisplayServer::Get().ShowCursor(); }
    void ObscureCursor() override { DisplayServer::Get().ObscureCursor(); }
    bool IsCursorHidden() override { return DisplayServer::Get().IsCursorHidden(); }
    BWindow* WindowOf(BLooper* looper) override { return dynamic_cast<BWindow*>(looper); }
};

void InstallDesktop()
{
    static Desktop desktop;
    set_application_desktop(&desktop);
}

} // namespace display
