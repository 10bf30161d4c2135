// The menus and toolbar pages: a main window's menu bar with the program's icon menu, a
// cascade and a radio group, and a toolbar of picture buttons that ask for tips.
#include "DemoPages.h"

#include "foundation/LibString.h"
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "interface/MainMenuBar.h"
#include "interface/ToolbarView.h"
#include "kits/app/Message.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Screen.h"
#include "kits/interface/StringView.h"

#include <vector>

namespace {

// Each code is four characters, because MenuWindow prints it as text; 'run ' is padded with a
// space for that reason.
constexpr uint32 kOpen = 'open', kSave = 'save', kQuit = 'quit', kSpeed = 'sped', kRecent = 'rcnt',
                 kAbout = 'abou', kRun = 'run ', kChart = 'chrt', kStop = 'stop';

// "menu CODE [LABEL]" for every choice; the radio group's items carry their label.
class MenuWindow : public LibWindow {
public:
    MenuWindow(BRect frame, const char* name)
        : LibWindow(frame, name, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        // 0x20202020 is four spaces, the lowest code made of four printable characters. Anything
        // below it cannot be one of the page's codes and goes to the base class.
        if (message->what < 0x20202020) {
            LibWindow::MessageReceived(message);
            return;
        }
        // The highest byte comes first, which puts the letters in reading order: kOpen is
        // 0x6F70656E and prints as "open". The fifth byte ends the string.
        char code[5] = {char(message->what >> 24), char(message->what >> 16),
                        char(message->what >> 8), char(message->what), 0};
        const char* label = "";
        message->FindString("label", &label);
        DemoLog("menu %s %s", code, label);
        // Asks the bar which item is marked now, so the log shows whether the mark followed the
        // choice.
        if (fBar != nullptr && message->what == kSpeed) {
            LibString marked;
            fBar->GetGroupMarked(kSpeed, marked);
            DemoLog("marked %s", static_cast<const char*>(marked));
        }
    }
    // Set by the page after construction, because the bar itself needs the window first; null
    // until then.
    MainMenuBar* fBar = nullptr;
};

// 24 x 24 pixels of the 8-bit colour map: a glyph drawn by inside() on a plain ground.
template <typename Inside>
std::vector<uint8> Image(rgb_color ground, rgb_color ink, int shift, Inside inside)
{
    // The colours are turned into indexes of the screen's colour map, one byte a pixel, row after
    // row: pixel (7, 12) is byte 12 * 24 + 7 = 295. A shift of 1 moves the glyph one pixel right
    // and down, since pixel (8, 13) then asks inside() about (7, 12). inside() must therefore
    // accept -1 as well.
    BScreen screen;
    std::vector<uint8> bits(24 * 24, screen.IndexForColor(ground));
    uint8 mark = screen.IndexForColor(ink);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++)
            if (inside(x - shift, y - shift))
                bits[y * 24 + x] = mark;
    return bits;
}

// One toolbar button. The name is also the key by which its tip is set, and the code is that of
// the menu item with the same effect.
struct Glyph {
    const char* name;
    uint32 what;
    bool gap;
    const char* tip;
    bool (*inside)(int x, int y);
};

// Points right, symmetrical about row 12. At x = 7 the distance d may reach 6, so rows 6 to 18 are
// filled; at x = 18 only row 12 is left.
bool Triangle(int x, int y)
{
    int d = y > 12 ? y - 12 : 12 - y;
    return x >= 7 && x <= 18 && d * 2 <= (18 - x) + 1;
}

// Three bars, each three pixels wide, standing on row 18 and 7, 11 and 15 rows high.
bool Bars(int x, int y)
{
    return (x >= 5 && x <= 7 && y >= 12 && y <= 18) || (x >= 10 && x <= 12 && y >= 8 && y <= 18) ||
           (x >= 15 && x <= 17 && y >= 4 && y <= 18);
}

// Twelve pixels each way, with a margin of six on all sides.
bool Square(int x, int y)
{
    return x >= 6 && x <= 17 && y >= 6 && y <= 17;
}

} // namespace

void ShowMenusPage()
{
    // Comes before the bar is built, as the first menu takes its icon from what this records.
    DemoPackIdentity();
    auto* window = new MenuWindow(LibRect(60, 60, 360, 120), "menusdemo");
    window->SetTitle("Menus");
    auto* bar = new MainMenuBar(window, true, false);
    window->fBar = bar;
    // The bar is filled in order: an added item names no menu and lands in the one made current
    // last, so moving a line can move its item to another menu.
    bar->MakeAppIconMenuCurrent();
    bar->AddMenuItem("About Pulsarion"
                     "\xe2\x80\xa6",
                     kAbout);
    bar->AddSeparator();
    bar->AddMenuItem("Quit", kQuit, 'Q');
    bar->AddMenu("File");
    bar->AddMenuItem("Open"
                     "\xe2\x80\xa6",
                     kOpen, 'O');
    // The submenu has its own call for items; Save, added after it, belongs to File again.
    bar->AddCascadeMenu("Open Recent");
    bar->AddCascadeMenuItem("Pulsarion.results", kRecent);
    bar->AddCascadeMenuItem("Older.results", kRecent);
    bar->AddMenuItem("Save", kSave, 'S');
    // The three items share the code kSpeed, which stands for the whole group when a mark is set
    // or read; only the label tells them apart.
    bar->AddMenu("Speed", true);
    for (const char* label : {"Slow", "Normal", "Fast"})
        bar->AddMenuItem(label, kSpeed);
    bar->SetGroupMarked(kSpeed, "Normal", false);
    bar->Disable(kSave);
    window->AddChild(bar);
    // Starts at the bar's lower edge, so the bar has to be complete before this is worked out.
    auto* back = new BView(BRect(0, bar->yHi(), window->Bounds().right, window->Bounds().bottom),
                           "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    window->AddChild(back);
    back->AddChild(new BStringView(LibRect(10, 10, 280, 16), "hint",
                                   "The first menu shows the program's icon."));
    window->MoveTo(40, 260);
    window->Show();
    if (window->Lock()) {
        DemoLogWindow("menus", window);
        DemoLogFrame("menubar", bar);
        window->Unlock();
    }
}

void ShowToolbarPage()
{
    auto* window = new MenuWindow(LibRect(0, 0, 300, 90), "toolbardemo");
    window->SetTitle("Toolbar");
    auto* bar = new MainMenuBar(window, false, true);
    window->fBar = bar;
    bar->AddMenu("Run");
    bar->AddMenuItem("Test", kRun, 'T');
    bar->AddMenuItem("Stop", kStop);
    bar->AddMenuItem("Chart", kChart);
    window->AddChild(bar);

    const rgb_color ground = ui_color(B_PANEL_BACKGROUND_COLOR);
    const rgb_color pressed = {184, 184, 184, 255};
    const rgb_color grey = {160, 160, 160, 255};
    const Glyph kGlyphs[] = {
        {"test", kRun, false, "Run the selected tests", Triangle},
        {"stop", kStop, false, "Stop the run", Square},
        {"chart", kChart, true, "Compare with other machines", Bars},
    };
    // Goes by index with kGlyphs: test is green, stop red and chart blue. A new glyph needs an ink
    // in the same place.
    const rgb_color inks[] = {{0, 128, 0, 255}, {200, 0, 0, 255}, {0, 0, 200, 255}};
    for (size_t i = 0; i < std::size(kGlyphs); i++) {
        const Glyph& g = kGlyphs[i];
        // Three pictures a button: at rest, pressed on a darker ground with the glyph shifted by
        // one pixel, and disabled in grey.
        std::vector<uint8> up = Image(ground, inks[i], 0, g.inside);
        std::vector<uint8> down = Image(pressed, inks[i], 1, g.inside);
        std::vector<uint8> off = Image(ground, grey, 0, g.inside);
        bar->AddToolButton(g.name, up.data(), down.data(), g.what, g.gap, off.data());
        bar->SetToolTip(g.name, 'stip', g.tip);
    }
    // The menu item and the tool button for Stop both carry this code.
    bar->Disable(kStop);
    auto* back =
        new BView(BRect(0, bar->yHi() + 1, window->Bounds().right, window->Bounds().bottom), "back",
                  B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    window->AddChild(back);
    back->AddChild(new BStringView(LibRect(10, 10, 280, 16), "hint",
                                   "Stop is disabled; rest the pointer for a tip."));
    window->MoveTo(40, 350);
    window->Show();
    if (window->Lock()) {
        DemoLogWindow("toolbar", window);
        DemoLogFrame("toolbar-strip", bar->Toolbar());
        // Each child is logged under its own name, so that the tests can find the buttons on the
        // screen.
        for (int32 i = 0; i < bar->Toolbar()->CountChildren(); i++)
            DemoLogFrame(bar->Toolbar()->ChildAt(i)->Name(), bar->Toolbar()->ChildAt(i));
        window->Unlock();
    }
}
