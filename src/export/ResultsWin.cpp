#include "export/ResultsWin.h"

#include "interface/ActionView.h"
#include "interface/LibAlert.h"
#include "interface/LibGeometry.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Alert.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/ListView.h"
#include "kits/interface/Screen.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringView.h"
#include "kits/support/EntryRef.h"
#include "results/Results.h"
#include "results/ResultsDrawing.h"

#include <algorithm>
#include <cstdio>

namespace {

const float kHeight = 300;
const float kRateColumn = 290;
const float kColumnWidth = 55;

// The list that takes its headings along when it scrolls sideways.
class ResultsListView : public BListView {
public:
    ResultsListView(BRect frame, BView* headings)
        : BListView(frame, "list", B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL_SIDES), fHeadings(headings)
    {
    }
    void ScrollTo(BPoint where) override
    {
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
        SetWidth(std::max(Width(), kRateColumn + kColumnWidth * Item().Quantity() + 5));
    }
};

// What the comparison layer installs.
void (ResultsWin::*gCompare)() = nullptr;
void (ResultsWin::*gQuitCompare)() = nullptr;

} // namespace

void ResultsWin::InstallCompare(void (ResultsWin::*compare)(), void (ResultsWin::*quit)())
{
    gCompare = compare;
    gQuitCompare = quit;
}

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
      fResults(new Results(false)), fCompareWin(nullptr), fDeviceForm(nullptr), fHeadings(nullptr)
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
    for (int k = 0; k < processors; k++) {
        char text[32];
        snprintf(text, sizeof(text), "%d CPU", processors - k);
        fHeadings->AddChild(
            new BStringView(LibRect(300 + kColumnWidth * k, 3, 50, 14), text, text));
    }

    const bool sideways = natural > content.Width();
    BRect listFrame(10, 20, content.Width() - 25, content.Height() - 10);
    if (sideways)
        listFrame.bottom -= 14; // room for the horizontal bar
    fList = new ResultsListView(listFrame, fHeadings);
    fList->SetFontSize(10);
    fScroller =
        new BScrollView("scroll", fList, B_FOLLOW_ALL_SIDES, 0, sideways, true, B_FANCY_BORDER);
    fContent->AddChild(fScroller);

    BMessenger target(this);
    BMessage request(kResultsSaveRequested);
    fSavePanel =
        new BFilePanel(B_SAVE_PANEL, &target, nullptr, 0, false, &request, nullptr, false, true);
    Unlock();
}

ResultsWin::~ResultsWin()
{
    EmptyList();
    delete fSavePanel;
    delete fResults;
}

void ResultsWin::EmptyList()
{
    if (!fList)
        return;
    while (BListItem* item = fList->RemoveItem(int32(0)))
        delete item;
}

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
    if (fCompareWin != nullptr && gCompare != nullptr)
        (this->*gCompare)();
    Unlock();
}

bool ResultsWin::ConfirmPartialSave()
{
    BAlert* alert =
        new BAlert("", "Not all the tests were run.  Do you still wish to save the results?", "No",
                   "Yes", nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    alert->SetShortcut(0, 'n');
    alert->SetShortcut(1, 'y');
    return alert->Go() == 1;
}

void ResultsWin::SaveResults()
{
    if (fResults->Size() != kFullRunMetrics && !ConfirmPartialSave())
        return;
    ShowSavePanel();
}

void ResultsWin::ShowSavePanel()
{
    fSavePanel->SetSaveText(kResultsFileName);
    fSavePanel->Show();
}

void ResultsWin::SaveResultFile(BMessage* message)
{
    entry_ref directory;
    const char* name = nullptr;
    if (message->FindRef("directory", &directory) != B_OK ||
        message->FindString("name", &name) != B_OK || !name)
        return;
    BPath folder(&directory);
    fSavePath.SetTo(folder.Path(), name);
    if (!fResults->WriteResultsFile(fSavePath.Path()))
        LibError("The results could not be written to \"%s\".", fSavePath.Path());
}

void ResultsWin::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kResultsCancel:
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
        fCompareWin = nullptr;
        break;
    case kResultsDeviceFormClosed:
        if (fDeviceForm)
            ShowSavePanel();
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
    if (gQuitCompare != nullptr)
        (this->*gQuitCompare)();
    fCompareWin = nullptr;
    return true;
}
