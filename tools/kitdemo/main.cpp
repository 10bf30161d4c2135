// kitdemo: a window with each control and each drawing primitive of the interface
// kit, to look at and to drive under a real or a virtual X server.
//
// It logs what reaches its window on standard output ("message 2000 value 1",
// "focus graphics", "key-down key 2 modifiers 0x101 byte 0x10 help", "refs NAME DIR")
// and reads commands on standard input: "drop PATH" drops a file on the window as the
// desktop would, "png PATH" writes the window's picture, "quit" ends it.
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
