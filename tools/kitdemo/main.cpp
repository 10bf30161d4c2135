// kitdemo: a window with a page for each part of the interface kit (the controls and
// drawing primitives, menus, lists, text, tabs, colours, picture buttons, the save panel),
// to look at and to drive under a real or a virtual X server.
//
// It logs what reaches its window on standard output ("message 2000 value 1",
// "focus graphics", "key-down key 2 modifiers 0x101 byte 0x10 help", "refs NAME DIR",
// "menu hello", "field cpu 4 CPUs", "list scroll 42", "outline expanded Disk",
// "text Hello", "tab 2 CPU", "color 255 0 0", "saved PATH written", with "frame NAME
// left top right bottom" lines for what a test clicks) and reads commands on standard
// input: "drop PATH" drops a file on the window as the desktop would, "png PATH" writes
// the window's picture, "page N" shows page N and reports its frames, "menuframes" and
// "panelframes" report the items of the open menus and the rows of the save panel,
// "quit" ends it.
#include "KitDemoWindow.h"

#include "kits/app/Application.h"
#include "kits/app/Message.h"

#include <iostream>
#include <string>
#include <thread>

namespace {

class KitDemo : public BApplication {
public:
    KitDemo() : BApplication("application/x-vnd.Kelvaris-KitDemo") {}

    void ReadyToRun() override
    {
        fWindow = new KitDemoWindow();
        fMessenger = BMessenger(fWindow);
        fWindow->Show();
        // Commands go to the window on its own thread.
        std::thread([messenger = fMessenger] {
            std::string line;
            while (std::getline(std::cin, line)) {
                BMessage command('cmd ');
                command.AddString("line", line.c_str());
                messenger.SendMessage(&command);
            }
        }).detach();
    }

private:
    KitDemoWindow* fWindow = nullptr;
    BMessenger fMessenger;
};

} // namespace

int main()
{
    KitDemo app;
    app.Run();
    return 0;
}
