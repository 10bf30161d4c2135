/*
 * Shows a copy of a run's results in a list with a rate column per processor count, and leads the
 * user through saving and mailing them. Control passes by messages: SaveResults may first put up
 * the device form, whose closing brings the save panel; the panel's answer reaches SaveResultFile,
 * which writes, packs and raises the alert; the alert's answer reaches EmailResults. fSavePath
 * links the last two, and fDeviceForm has to live until packing has saved its copies. Comparison
 * is reached through two member pointers that InstallCompare sets.
 */
#include "export/ResultsWin.h"

#include "export/GetSysDeviceWin.h"
#include "export/PulsarionAlert.h"
#include "foundation/LibStorage.h"
#include "interface/ActionView.h"
#include "interface/LibAlert.h"
#include "interface/LibGeometry.h"
#include "interface/WebUtils.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Alert.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/ListView.h"
#include "kits/interface/Screen.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringView.h"
#include "kits/interface/TextView.h"
#include "kits/mail/MailMessage.h"
#include "kits/support/EntryRef.h"
#include "results/RelatedDevices.h"
#include "results/Results.h"
#include "results/ResultsDrawing.h"
#include "sysinfo/LibDeviceInfo.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const float kHeight = 300;
const float kRateColumn = 290;
const float kColumnWidth = 55;
// Between the list's scroll view and the warnings under it.
const float kWarningsGap = 4;

// The list that takes its headings along when it scrolls sideways.
class ResultsListView : public BListView {
public:
    ResultsListView(BRect frame, BView* headings)
        : BListView(frame, "list", B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL_SIDES), fHeadings(headings)
    {
    }
    void ScrollTo(BPoint where) override
    {
        // The base scrolls first, because Bounds().left is read afterwards to place the headings.
        // Their vertical offset stays 0, so they follow sideways only.
        BListView::ScrollTo(where);
        if (fHeadings)
            fHeadings->ScrollTo(BPoint(Bounds().left, 0));
    }

private:
    BView* fHeadings;
};

// A row as wide as its rates, so that a list narrower than its columns scrolls to them.
class WideRow : public ResultRow {
public:
    using ResultRow::ResultRow;
    void Update(BView* owner, const BFont* font) override
    {
        ResultRow::Update(owner, font);
        // The width the base leaves is kept where it is larger. Four rates need 290 + 55 * 4 + 5 =
        // 515.
        SetWidth(std::max(Width(), kRateColumn + kColumnWidth * Item().Quantity() + 5));
    }
};

// What the comparison layer installs.
void (ResultsWin::*gCompare)() = nullptr;
void (ResultsWin::*gQuitCompare)() = nullptr;

} // namespace

// The two pointers are shared by all ResultsWin objects. The constructor tests gCompare once to
// enable the "Compare..." button, so a window made before this call starts with the button
// disabled.
void ResultsWin::InstallCompare(void (ResultsWin::*compare)(), void (ResultsWin::*quit)())
{
    gCompare = compare;
    gQuitCompare = quit;
}
const char* const kZipMissingText =
    "Pulsarion was unable to ZIP your results because the utility 'zip' was not found. You may "
    "have trouble emailing the results. It would be best if you install the package zip "
    "(sudo apt install zip), and re-run your test.";

// On a screen whose Width() is 1023, two processors get their natural 420, while sixteen would
// want 1190 and are held to 1003. A screen that leaves 320 or less is ignored and the natural
// width is used.
float ResultsWin::WidthFor(int processors, const BRect& screen)
{
    const float natural = std::max(kColumnWidth * processors + 310, 320.0f);
    // The screen's width less a margin on either side.
    const float widest = screen.Width() - 20;
    return widest > 320 ? std::min(natural, widest) : natural;
}

ResultsWin::ResultsWin(const int& processors)
    : DialogWindow(LibRect(0, 0, WidthFor(processors, BScreen(B_MAIN_SCREEN_ID).Frame()), kHeight),
                   "ResultsWin", 3, 75, B_HORIZONTAL),
      fAllowSavingComparisons(false), fList(nullptr), fScroller(nullptr), fSavePanel(nullptr),
      fResults(new Results(false)), fCompareWin(nullptr), fDeviceForm(nullptr), fHeadings(nullptr),
      fWarnings(nullptr), fWarningsSpace(0), fHavePackTools(false)
{
    Lock();
    SetTitle("Results");
    fActions->CreateButton(0, "cancel", "Cancel", kResultsCancel);
    fActions->CreateButton(1, "compare", "Compare...", kResultsCompare);
    fActions->CreateButton(2, "save", "Save...", kResultsSave);
    fActions->MakeDefault();
    fActions->SetEnabled("compare", gCompare != nullptr);

    const BRect content = fContent->Bounds();
    const float natural = kColumnWidth * processors + 310;
    fHeadings = new BView(BRect(0, 0, content.right, 19), "headings",
                          B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW);
    fHeadings->SetViewColor(fContent->ViewColor());
    fContent->AddChild(fHeadings);
    fHeadings->AddChild(new BStringView(LibRect(15, 3, 60, 14), "banner1", "Test"));
    fHeadings->AddChild(new BStringView(LibRect(198, 3, 60, 14), "banner2", "Units"));
    // The headings count down: with four processors "4 CPU" stands at 300 and "1 CPU" at 465. The
    // step must stay kColumnWidth, which WideRow and WidthFor reckon with too.
    for (int k = 0; k < processors; k++) {
        char text[32];
        snprintf(text, sizeof(text), "%d CPU", processors - k);
        fHeadings->AddChild(
            new BStringView(LibRect(300 + kColumnWidth * k, 3, 50, 14), text, text));
    }

    // True when WidthFor had to hold the window below its natural width, or the content view is
    // narrower than that; only then is there a horizontal bar.
    const bool sideways = natural > content.Width();
    BRect listFrame(10, 20, content.Width() - 25, content.Height() - 10);
    if (sideways)
        listFrame.bottom -= 14; // room for the horizontal bar
    fList = new ResultsListView(listFrame, fHeadings);
    fList->SetFontSize(10);
    fScroller =
        new BScrollView("scroll", fList, B_FOLLOW_ALL_SIDES, 0, sideways, true, B_FANCY_BORDER);
    fContent->AddChild(fScroller);

    // Where the list ends, until a run with warnings takes its last lines.
    const BRect scroll = fScroller->Frame();
    fWarnings = new BTextView(BRect(scroll.left, scroll.bottom - 11, scroll.right, scroll.bottom),
                              "warnings", BRect(0, 0, scroll.Width(), 11),
                              B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW);
    fWarnings->SetViewColor(fContent->ViewColor());
    fWarnings->SetLowColor(fContent->ViewColor());
    fWarnings->MakeEditable(false);
    fWarnings->SetWordWrap(true);
    // Hide and Show calls are counted by the view, so they must stay paired. This one is answered
    // by the Show in ShowWarnings, which hides the view again only while fWarningsSpace is above
    // 0.
    fWarnings->Hide();
    fContent->AddChild(fWarnings);

    BMessenger target(this);
    // What the panel sends back to this window when a name is chosen; MessageReceived passes it to
    // SaveResultFile.
    BMessage request(kResultsSaveRequested);
    fSavePanel =
        new BFilePanel(B_SAVE_PANEL, &target, nullptr, 0, false, &request, nullptr, false, true);
    Unlock();
}

ResultsWin::~ResultsWin()
{
    // The form posts to this window when it is closed, so it has to go before the window does.
    ForgetDeviceForm();
    EmptyList();
    delete fSavePanel;
    delete fResults;
}

void ResultsWin::EmptyList()
{
    if (!fList)
        return;
    // A BListView does not own its items, so each is deleted here. The cast picks the overload
    // that takes an index; RemoveItem returns null on an empty list, which ends the loop.
    while (BListItem* item = fList->RemoveItem(int32(0)))
        delete item;
}

// The results are copied into fResults, and saving and the rows work from that copy, so the window
// does not need the caller's object afterwards. Nothing changes when the window cannot be locked.
void ResultsWin::Update(Results& results, bool maySaveComparisons)
{
    if (!Lock())
        return;
    fAllowSavingComparisons = maySaveComparisons;
    fResults->Clear();
    *fResults = results;
    EmptyList();
    for (Metric* metric = fResults->First(); metric; metric = fResults->Next()) {
        WideRow* row = new WideRow(metric->Description());
        row->Item().Units(metric->Units());
        for (int entry = 0; entry < metric->Count(); entry++)
            row->Item().Rate(entry, metric->Rate(entry));
        fList->AddItem(row);
    }
    ShowWarnings();
    // An open comparison is run again, so that it does not go on showing the previous results.
    if (fCompareWin != nullptr && gCompare != nullptr)
        (this->*gCompare)();
    Unlock();
}

void ResultsWin::ShowWarnings()
{
    std::string text;
    // Which processor made the numbers: the machine line alone does not tell two apart.
    LinkList<RelatedDevices>& devices = fResults->Devices();
    for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
        // The first processor entry with a description is enough; one with an empty description is
        // passed over.
        if (device->Id() == kProcessorDeviceId && device->Description()[0] != '\0') {
            text = std::string("Processor: ") + device->Description();
            break;
        }
    }
    for (const std::string& warning : fResults->Warnings()) {
        if (!text.empty())
            text += '\n';
        text += "Warning: " + warning;
    }

    // The list back at its full height first.
    if (fWarningsSpace > 0) {
        // Undoes the previous call's shrinking, so that the measurements below start from the full
        // list and repeated updates do not make it smaller and smaller.
        fScroller->ResizeBy(0, fWarningsSpace);
        fWarnings->Hide();
        fWarningsSpace = 0;
    }
    fWarnings->SetText(text.c_str());
    if (text.empty())
        return;

    // Laid out across the list's width, as many lines as that takes; the list keeps at
    // least half its height.
    const BRect scroll = fScroller->Frame();
    fWarnings->ResizeTo(scroll.Width(), fWarnings->Bounds().Height());
    fWarnings->SetTextRect(BRect(0, 0, scroll.Width(), scroll.Height()));
    // With a frame 200 high, room is 100 - 4 = 96. If lines are 13 high, seven of them (91) fit
    // and an eighth (104) is dropped from view. The first line stays even when it is higher than
    // room.
    const float room = std::floor(scroll.Height() / 2) - kWarningsGap;
    int32 last = fWarnings->CountLines() - 1;
    while (last > 0 && fWarnings->TextHeight(0, last) > room)
        last--;
    const float height = std::ceil(fWarnings->TextHeight(0, last));
    fWarnings->SetTextRect(BRect(0, 0, scroll.Width(), height - 1));
    // A view of height h covers h + 1 pixel rows, hence the + 1 and - 1: 91 rows run from bottom -
    // 90 to bottom. The list then gives up 91 + 4 = 95 and keeps 105 of its 200.
    fWarnings->MoveTo(scroll.left, scroll.bottom - height + 1);
    fWarnings->ResizeTo(scroll.Width(), height - 1);
    fWarningsSpace = height + kWarningsGap;
    fScroller->ResizeBy(0, -fWarningsSpace);
    fWarnings->Show();
}

bool ResultsWin::ConfirmPartialSave()
{
    BAlert* alert =
        new BAlert("", "Not all the tests were run.  Do you still wish to save the results?", "No",
                   "Yes", nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    alert->SetShortcut(0, 'n');
    alert->SetShortcut(1, 'y');
    // Go waits for the answer and returns the button's index, 1 being "Yes". Any other value
    // counts as a refusal.
    return alert->Go() == 1;
}

// Takes ownership. It has to come before the first save to have an effect on the device form,
// which is built once and then kept; a null pointer makes Inventory create its own.
void ResultsWin::SetInventory(std::unique_ptr<LibDeviceInfo> inventory)
{
    fInventory = std::move(inventory);
}

void ResultsWin::SetPackTools(const PackTools& tools)
{
    fPackTools = tools;
    // The flag, not the paths, says that tools were given: a PackTools with empty paths is used as
    // it is and does not fall back to PackTools::Find.
    fHavePackTools = true;
}

LibDeviceInfo* ResultsWin::Inventory()
{
    // Created at the first need, so a window whose results are never saved does not build an
    // inventory.
    if (!fInventory)
        fInventory = std::make_unique<LibDeviceInfo>();
    return fInventory.get();
}

void ResultsWin::SaveResults()
{
    if (fResults->Size() != kFullRunMetrics && !ConfirmPartialSave())
        return;
    // Devices the tables cannot name are asked for first; the form's closing brings the
    // save panel.
    if (fDeviceForm == nullptr) {
        LibDeviceInfo* inventory = Inventory();
        if (inventory != nullptr && !inventory->AllDevicesKnown())
            fDeviceForm = new GetSysDeviceWin(*inventory, this);
    }
    // A form left from an earlier, unfinished save is shown again, with what was typed in it. The
    // save goes on when its kDeviceFormClosed arrives, so this returns without a panel.
    if (fDeviceForm != nullptr) {
        fDeviceForm->Lock();
        fDeviceForm->SetPosition(LibWindow::kCentre, nullptr);
        fDeviceForm->Unlock();
        fDeviceForm->Show();
        return;
    }
    ShowSavePanel();
}

void ResultsWin::ShowSavePanel()
{
    fSavePanel->SetSaveText(kResultsFileName);
    fSavePanel->Show();
}

void ResultsWin::ForgetDeviceForm()
{
    if (fDeviceForm == nullptr)
        return;
    // Quit needs the window locked and destroys it together with its lock, so there is no Unlock
    // and the pointer must be dropped. Called directly, it does not pass through QuitRequested, so
    // no kDeviceFormClosed is posted.
    if (fDeviceForm->Lock())
        fDeviceForm->Quit();
    fDeviceForm = nullptr;
}

void ResultsWin::SaveResultFile(BMessage* message)
{
    BPath path;
    // Without a usable path nothing has been touched yet: the panel, the form and any earlier
    // fSavePath stay as they are.
    if (LibGetFilePath(message, path) <= 0)
        return;
    fSavePath = path;
    fSavePanel->Hide();

    // Nothing is packed or offered for mailing when the results themselves are not there:
    // what the path held before is not theirs.
    if (!fResults->WriteResultsFile(path.Path())) {
        // Taken at once, because building the text below may change errno.
        const int error = errno;
        Tell(B_STOP_ALERT, std::string("The results could not be written to \"") + path.Path() +
                               "\" (" + strerror(error) + ").");
        // With no path set, EmailResults refuses to send, so a file from before cannot be mailed
        // as these results.
        fSavePath.Unset();
        ForgetDeviceForm();
        return;
    }
    const PackTools tools = fHavePackTools ? fPackTools : PackTools::Find();
    PackOutcome packed = PackResults(path.Path(), tools, [this](const std::string& folder) {
        // Runs while PackResults is still filling its scratch folder, which is why the form is
        // forgotten only at the end of this method. Without a form there is no such file.
        if (fDeviceForm != nullptr)
            fDeviceForm->Save((folder + "/unknown_devices").c_str());
    });
    // Packing may have left a file named path plus ".zip"; mailing has to enclose the file that is
    // really there.
    fSavePath.SetTo(packed.file.c_str());
    // PackResults returns as soon as it sets zipMissing, so the two cases do not meet. A missing
    // tar sets neither and passes without an alert.
    if (packed.zipMissing) {
        Tell(B_INFO_ALERT, kZipMissingText);
    } else if (!packed.problem.empty()) {
        fprintf(stderr, "Packing <%s>: %s\n", path.Path(), packed.problem.c_str());
        Tell(B_WARNING_ALERT, "Pulsarion could not pack your results: " + packed.problem +
                                  ".\n\nThe results are saved in \"" + packed.file + "\".");
    }
    // Asked even after a packing problem, since packed.file still names a file that can be sent.
    AskToSend();
    ForgetDeviceForm();
}

// The answer is not taken from Go: the alert posts kResultsEmail itself, and this window handles
// that after SaveResultFile has returned.
void ResultsWin::AskToSend()
{
    (new PulsarionAlert(this))->Go();
}

void ResultsWin::Tell(alert_type type, const std::string& text)
{
    BAlert* alert = new BAlert("", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, type);
    alert->SetShortcut(0, 'o');
    alert->Go();
}

void ResultsWin::EmailResults(const char* configuration)
{
    const char* support = LibMakerSupportEmail();
    // Path() is null while nothing has been saved or after a failed write; both are caught below
    // as an empty name.
    const std::string file = fSavePath.Path() != nullptr ? fSavePath.Path() : "";
    auto failed = [&](const std::string& why) {
        fprintf(stderr, "Results not e-mailed: %s\n", why.c_str());
        Tell(B_WARNING_ALERT, "Your results could not be e-mailed: " + why +
                                  ".\n\nThe file is saved as \"" + file +
                                  "\"; you can send it yourself to " + support + ".");
    };
    if (file.empty()) {
        failed("no results file has been saved");
        return;
    }
    // "BeBox 133" gives "Results for : BeBox 133."; a null configuration leaves the place empty.
    std::string body = std::string("Results for : ") + (configuration ? configuration : "") + ".";
    BMailMessage mail;
    if (mail.InitCheck() != B_OK)
        return;
    if (mail.AddHeaderField(B_MAIL_TO, support) != B_OK) {
        failed(std::string("the support address <") + support + "> is not a mail address");
        return;
    }
    // Stays B_OK when the subject or the body fails, because || stops before AddEnclosure. The
    // message below can thus tell an unreadable file from a message that could not be made.
    status_t enclosed = B_OK;
    if (mail.AddHeaderField(B_MAIL_SUBJECT, "Pulsarion results") != B_OK ||
        mail.AddContent(body.c_str(), int32(body.size()), 0) != B_OK ||
        (enclosed = mail.AddEnclosure(file.c_str())) != B_OK) {
        failed(enclosed != B_OK ? "the file cannot be read (" + std::string(strerror(
                                      enclosed == B_ENTRY_NOT_FOUND ? ENOENT : EACCES)) + ")"
                                : std::string("the message could not be made"));
        return;
    }
    if (mail.Send(true, false) != B_OK) {
        failed(mail.ErrorText());
        return;
    }
    // Handing over is logged apart from sending, since the mail program then has the message and
    // it may not have gone out yet.
    if (mail.HandedToMailProgram())
        fprintf(stderr, "Results <%s> handed to the mail program for <%s>\n", file.c_str(),
                support);
    else
        fprintf(stderr, "Results <%s> e-mailed to <%s>\n", file.c_str(), support);
}

void ResultsWin::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kResultsCancel:
        // The window is only hidden, so its results and any device form survive.
        Hide();
        break;
    case kResultsCompare:
        if (gCompare != nullptr)
            (this->*gCompare)();
        break;
    case kResultsSave:
        SaveResults();
        break;
    case kResultsSaveRequested:
        SaveResultFile(message);
        break;
    case kResultsCompareClosed:
        if (gQuitCompare != nullptr)
            (this->*gQuitCompare)();
        // Cleared so that Update does not run the comparison again for a window that has closed.
        fCompareWin = nullptr;
        break;
    case kResultsEmail: {
        const char* configuration = nullptr;
        if (message->FindString("config", &configuration) != B_OK)
            configuration = "";
        EmailResults(configuration);
        break;
    }
    case kDeviceFormClosed:
        // A message that arrives after ForgetDeviceForm finds no form and is ignored. Otherwise
        // the form is hidden and not destroyed, because SaveResultFile still needs its copies.
        if (fDeviceForm) {
            if (fDeviceForm->Lock()) {
                fDeviceForm->Hide();
                fDeviceForm->Unlock();
            }
            ShowSavePanel();
        }
        break;
    default:
        LibWindow::MessageReceived(message);
        break;
    }
}

bool ResultsWin::QuitRequested()
{
    // The panel's window goes with the panel, in the destructor.
    if (fSavePanel)
        fSavePanel->Hide();
    // Called whether or not a comparison is open, so the installed function must cope with there
    // being none.
    if (gQuitCompare != nullptr)
        (this->*gQuitCompare)();
    fCompareWin = nullptr;
    // The destructor calls this again, which does nothing once the pointer is null.
    ForgetDeviceForm();
    return true;
}
