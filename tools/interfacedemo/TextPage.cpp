// The text page: a tab view whose first tab shows a help page through SetXml and whose
// second takes typing and plain-text drops, logging keys, focus and the chosen tab.
#include "DemoPages.h"

#include "help/xmlParser.h"
#include "help/xmlTag.h"
#include "interface/LibGeometry.h"
#include "interface/LibTabView.h"
#include "interface/LibTextView.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/interface/Tab.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// kTyped and kFocus go to the constructor of the notes view and kTab to SetTabSelection;
// TextWindow::MessageReceived has a case for each, so a new code needs one there too.
constexpr uint32 kTyped = 'typd', kFocus = 'focs', kTab = 'tabs';

constexpr const char* kPage = "<PAGE NAME=\"results\"><B>Results</B><P/>Saving<BR/>writes the file;"
                              "<BR/>Compare draws the chart.</PAGE>\n";

class TextWindow : public LibWindow {
public:
    TextWindow()
        : LibWindow(LibRect(0, 0, 320, 180), "textdemo", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                    B_NOT_ZOOMABLE)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        bool focus = false;
        int32 tab = 0;
        switch (message->what) {
        case kTyped:
            DemoLog("typed");
            break;
        case kFocus:
            message->FindBool("focus", &focus);
            DemoLog("focus %d", focus ? 1 : 0);
            break;
        case kTab:
            message->FindInt32("tab", &tab);
            DemoLog("tab %d", int(tab));
            break;
        default:
            LibWindow::MessageReceived(message);
        }
    }
};

// The help page, read back through the help file's parser as the help window does.
void ShowHelpPage(LibTextView* view)
{
    // mkstemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal. Afterwards it holds the real name, which the parser and unlink use.
    char path[] = "/tmp/interfacedemo-page-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return;
    // The length leaves out the closing NUL, so the file holds just the markup.
    ssize_t written = write(fd, kPage, std::char_traits<char>::length(kPage));
    close(fd);
    xmlParser parser(path);
    xmlTag page;
    // With a failed write or no PAGE tag the view keeps what it had; nothing is reported.
    if (written > 0 && parser.FindTag("PAGE", page))
        view->SetXml(page);
    // Comes after SetXml, so the file exists for as long as the parser may need it, and runs
    // whether or not a page was found.
    unlink(path);
}

} // namespace

void ShowTextPage()
{
    auto* window = new TextWindow();
    window->SetTitle("Text and tabs");
    auto* tabs = new LibTabView(window->Bounds(), "tabs");
    BRect inside = window->Bounds().InsetByCopy(6, 6);
    // The panes sit below the row of tabs, so its height and a margin of 4 come off the bottom.
    // The tab view must exist by now to be asked for that height.
    inside.bottom -= tabs->TabHeight() + 4;
    // A child's frame is in its parent's coordinates, so the rectangle keeps its size but moves to
    // the origin.
    auto* help = new LibTextView(inside.OffsetToCopy(0, 0), "help_pane");
    help->MakeEditable(false);
    auto* notes = new LibTextView(inside.OffsetToCopy(0, 0), "notes", kTyped, kFocus);
    notes->SetText("Type here, or drop a plain-text file.");
    auto* helpTab = new BTab();
    auto* notesTab = new BTab();
    tabs->AddTab(help, helpTab);
    tabs->AddTab(notes, notesTab);
    helpTab->SetLabel("Help page");
    notesTab->SetLabel("Notes");
    window->AddChild(tabs);
    ShowHelpPage(help);
    tabs->SetTabSelection(kTab);
    window->MoveTo(40, 470);
    window->Show();
    // Once shown, a window runs in its own thread, so its frame is read under its lock. If the
    // lock fails, no frame line is logged.
    if (window->Lock()) {
        DemoLogWindow("text", window);
        window->Unlock();
    }
}
