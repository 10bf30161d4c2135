#include "KitDemoWindow.h"

#include "PrimitivesView.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Alert.h"
#include "kits/interface/Box.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/StringView.h"
#include "kits/interface/display/WindowAccess.h"
#include "kits/storage/EntryRef.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum : uint32 {
    kGraphics = 2000,
    kStrings = 2001,
    kDisabled = 2002,
    kPress = 500,
    kAlert = 501,
    kDefault = 502,
    kReady = 'rdy?',
};

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

} // namespace

KitDemoWindow::KitDemoWindow()
    : BWindow(BRect(40, 40, 679, 459), "KitDemo", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_ZOOMABLE)
{
    auto* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, 0);
    panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(panel);

    auto* controls = new BBox(BRect(10, 10, 250, 190), "controls");
    controls->SetLabel("Controls");
    panel->AddChild(controls);
    controls->AddChild(
        new BCheckBox(BRect(10, 20, 120, 38), "graphics", "Graphics", new BMessage(kGraphics)));
    controls->AddChild(
        new BCheckBox(BRect(10, 42, 120, 60), "strings", "Strings", new BMessage(kStrings)));
    auto* disabled =
        new BCheckBox(BRect(10, 64, 120, 82), "disabled", "Disabled", new BMessage(kDisabled));
    disabled->SetValue(B_CONTROL_ON);
    disabled->SetEnabled(false);
    controls->AddChild(disabled);
    controls->AddChild(
        new BButton(BRect(130, 20, 220, 44), "press", "Press", new BMessage(kPress)));
    controls->AddChild(
        new BButton(BRect(130, 54, 220, 78), "alert", "Alert...", new BMessage(kAlert)));
    auto* defaultButton =
        new BButton(BRect(133, 98, 217, 120), "default", "Default", new BMessage(kDefault));
    controls->AddChild(defaultButton);
    defaultButton->MakeDefault(true);
    fStatus = new BStringView(BRect(10, 150, 230, 164), "status", "0:00");
    controls->AddChild(fStatus);

    auto* plain = new BBox(BRect(10, 200, 250, 260), "plainbox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                           B_WILL_DRAW, B_PLAIN_BORDER);
    plain->SetLabel("Plain border");
    panel->AddChild(plain);
    auto* centred = new BStringView(BRect(10, 25, 230, 39), "centred", "Centred text");
    centred->SetAlignment(B_ALIGN_CENTER);
    plain->AddChild(centred);

    auto* bare = new BBox(BRect(10, 270, 250, 320), "barebox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                          B_WILL_DRAW, B_NO_BORDER);
    panel->AddChild(bare);
    auto* right = new BStringView(BRect(0, 10, 230, 24), "right", "Right-aligned text");
    right->SetAlignment(B_ALIGN_RIGHT);
    bare->AddChild(right);

    auto* tip = new BStringView(BRect(10, 395, 250, 409), "tip_help",
                                "Select <Shift><F1> for on-line help");
    tip->SetFontSize(10);
    panel->AddChild(tip);

    panel->AddChild(new PrimitivesView(BRect(260, 10, 629, 409)));
}

bool KitDemoWindow::QuitRequested()
{
    if (be_app != nullptr)
        be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

// The screen frames of the controls, for a test that clicks them.
void KitDemoWindow::Report()
{
    Log("backend %s", display::BackendName());
    const char* kNames[] = {"graphics", "strings", "disabled", "press",
                            "alert",    "default", "status"};
    for (const char* name : kNames) {
        BView* view = FindView(name);
        BRect r = view->ConvertToScreen(view->Bounds());
        Log("frame %s %.0f %.0f %.0f %.0f", name, r.left, r.top, r.right, r.bottom);
    }
    BRect frame = Frame();
    Log("window %.0f %.0f %.0f %.0f", frame.left, frame.top, frame.right, frame.bottom);
    Log("ready");
}

void KitDemoWindow::Command(const char* line)
{
    std::string text = line;
    if (text.rfind("drop ", 0) == 0) {
        // As the desktop drops a file: through the display server's entry for events.
        display::InputEvent drop;
        drop.type = display::EventType::kFilesDropped;
        drop.where = BPoint(400, 200);
        drop.paths.push_back(text.substr(5));
        display::InjectEvent(this, drop);
    } else if (text.rfind("png ", 0) == 0) {
        Log("png %s %s", text.substr(4).c_str(),
            display::WriteWindowPng(this, text.substr(4).c_str()) ? "written" : "failed");
    } else if (text == "quit") {
        PostMessage(B_QUIT_REQUESTED);
    }
}

void KitDemoWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    BWindow::DispatchMessage(message, handler);
    if (CurrentFocus() != fLastFocus) {
        fLastFocus = CurrentFocus();
        Log("focus %s", fLastFocus != nullptr ? fLastFocus->Name() : "none");
    }
}

void KitDemoWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kReady:
        Report();
        return;
    case 'cmd ': {
        const char* line = nullptr;
        if (message->FindString("line", &line) == B_OK)
            Command(line);
        return;
    }
    case kGraphics:
    case kStrings:
    case kDisabled: {
        int32 value = -1;
        message->FindInt32("be:value", &value);
        Log("message %u value %d", unsigned(message->what), int(value));
        return;
    }
    case kPress:
    case kDefault:
        Log("message %u", unsigned(message->what));
        fPresses++;
        fStatus->SetText((std::to_string(fPresses / 60) + ":" + (fPresses % 60 < 10 ? "0" : "") +
                          std::to_string(fPresses % 60))
                             .c_str());
        return;
    case kAlert: {
        auto* alert = new BAlert("",
                                 "To properly test the graphics portion, the screen should "
                                 "be set to 8 Bits/Pixel, and a resolution of 1024x768",
                                 "Abort", "Continue", nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
        alert->SetShortcut(0, 'a');
        Log("alert chose %d", int(alert->Go()));
        return;
    }
    case B_KEY_DOWN: {
        int32 key = 0;
        int32 mods = 0;
        const char* bytes = "";
        message->FindInt32("key", &key);
        message->FindInt32("modifiers", &mods);
        message->FindString("bytes", &bytes);
        Log("key-down key %d modifiers 0x%x byte 0x%02x%s", int(key), unsigned(mods),
            unsigned(static_cast<unsigned char>(bytes[0])),
            (mods & B_SHIFT_KEY) && key == B_F1_KEY ? " help" : "");
        break;
    }
    case B_SIMPLE_DATA: {
        entry_ref ref;
        for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
            Log("refs %s %s dropped %s", ref.name, ref.directory_path,
                message->WasDropped() ? "yes" : "no");
        return;
    }
    default:
        break;
    }
    BWindow::MessageReceived(message);
}
