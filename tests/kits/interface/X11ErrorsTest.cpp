// The X server's error replies under the SDL backend: the race of a wake-up with a
// window going away is dropped, anything else is reported, and the program goes on
// either way. A binary of its own: the display server here must start on the private
// Xvfb, never headless.
#include "EndToEnd.h"

#include "kits/interface/display/DisplayServer.h"

#include <X11/Xlib.h>

namespace {

using e2e::EndToEnd;

TEST_F(EndToEnd, ErrorRepliesOfTheXServerDoNotEndTheProgram)
{
    setenv("DISPLAY", fDisplay.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("PULSARION_DISPLAY");
    display::DisplayServer& server = display::DisplayServer::Get();
    ASSERT_STREQ("sdl2-x11", server.BackendName());

    Display* x = XOpenDisplay(fDisplay.c_str());
    ASSERT_NE(nullptr, x);
    struct Case {
        const char* what;
        void (*provoke)(Display*, Window);
        bool reported;
    } cases[] = {
        {"a wake-up sent to a window that is gone",
         [](Display* d, Window w) {
             XEvent event{};
             event.xclient.type = ClientMessage;
             event.xclient.window = w;
             event.xclient.format = 32;
             XSendEvent(d, w, False, NoEventMask, &event);
         },
         false},
        {"another request on a window that is gone", [](Display* d, Window w) { XMapWindow(d, w); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(x, gone);
        testing::internal::CaptureStderr();
        c.provoke(x, gone);
        XSync(x, False);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.reported, said.find("the X server refused") != std::string::npos) << said;
    }
    XCloseDisplay(x);

    // Still here, and the server still answers.
    EXPECT_GT(server.Screen().width, 0);
    server.Stop();
}

} // namespace
