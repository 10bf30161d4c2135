/*
 * Feeds the chart from the current run, the store and dropped files, and keeps the test menu,
 * ratio box, legend and scale in step with it. The sets live in the list owned by the chart, and
 * the window's lock guards them. Changes to the sets or the test end in Reselect, which makes the
 * menu's test current in the sets and then rescales and redraws. Until SetResults has put a
 * current run at the head of the list, Reselect does nothing, so sets read earlier wait for it.
 */
#include "compare/CompareWin.h"

#include "compare/CompareResultsView.h"
#include "compare/CompareView.h"
#include "export/ResultsWin.h"
#include "foundation/LibStorage.h"
#include "interface/LibAlert.h"
#include "interface/LibColorChooser.h"
#include "interface/LibGeometry.h"
#include "interface/LibMenuButton.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageDefs.h"
#include "kits/support/EntryRef.h"
#include "platform/OS.h"
#include "results/ResultList.h"
#include "results/StoredSets.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The chart's left edge beside a one-column legend; LayOutLegend shifts it from here for more
// columns.
const float kChartLeft = 30;
const float kChartTop = 35;

// The name a note gives a file: its leaf.
std::string Leaf(const char* path)
{
    // "/tmp/a.txt" gives "a.txt"; a path without a slash is returned whole.
    const char* slash = strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

} // namespace

// -- Construction ------------------------------------------------------------------------

CompareWin::CompareWin(BLooper* owner, bool maySave)
    : LibWindow(BRect(0, 0, 600, 300), "CompareWin", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                B_OUTLINE_RESIZE),
      fOwner(owner), fBackground(nullptr), fTestMenu(nullptr), fRatioBox(nullptr), fChart(nullptr),
      fScroller(nullptr), fLegendColumns(1)
{
    Lock();
    SetTitle("Pulsarion Comparisons");
    SetSizeLimits(550, 1200, 250, 1200);

    const BRect bounds = Bounds();
    fBackground = new CompareView(bounds);
    fBackground->SetViewColor(lib_nearest_system_color(216, 216, 216));
    AddChild(fBackground);

    fTestMenu = new LibMenuButton(BPoint(30, 3), "choices", "Test", 50, 250,
                                  B_FOLLOW_LEFT | B_FOLLOW_TOP, 12, true);
    // A placeholder: SetResults clears the menu and lists the run's tests.
    fTestMenu->AddItem("Overall", nullptr);
    fBackground->AddChild(fTestMenu);

    fRatioBox = new BCheckBox(BRect(350, 7, 550, 22), "ratio", "Percent of Current Selection",
                              new BMessage(kCompareRatio));
    fBackground->AddChild(fRatioBox);

    fChart =
        new CompareResultsView(BRect(kChartLeft, kChartTop, bounds.Width() - 14, bounds.Height()));
    fScroller =
        new BScrollView("scroll_view", fChart, B_FOLLOW_ALL_SIDES, 0, false, true, B_FANCY_BORDER);
    fBackground->AddChild(fScroller);
    // "S" reaches the chart without a click first.
    fChart->MakeFocus(true);

    if (maySave) {
        // Beyond the right edge at first: it shows when the window is widened.
        fBackground->AddChild(
            new BButton(BRect(600, 2, 660, 17), "save", "Save", new BMessage(kCompareSave)));
    }
    Unlock();

    ReadFromResource();
}

CompareWin::~CompareWin() {}

// -- The store ---------------------------------------------------------------------------

void CompareWin::ReadFromResource()
{
    if (!Lock())
        return;
    // LayOutLegend is called here as well because Reselect returns before its own call while there
    // is no current run.
    if (ReadStoredSets(fChart->List(), fStore, fMachine) > 0) {
        LayOutLegend();
        Reselect();
    }
    Unlock();
}

void CompareWin::SaveToResource()
{
    if (!Lock())
        return;
    BMessage message;
    // The message is built from the whole list, so each write replaces the stored sets instead of
    // adding to them.
    StoredSetsMessage(fChart->List(), message);
    // An unwritable store stays as it was; the chart keeps the sets all the same.
    if (!fStore.Write(message))
        fprintf(stderr, "Comparison store <%s> not written\n",
                static_cast<const char*>(fStore.WritePath()));
    Unlock();
}

void CompareWin::LoadResults(BMessage* message)
{
    if (message == nullptr)
        return;
    // Notes are gathered over the whole drop, so that many bad files raise one alert.
    std::vector<std::string> notes;
    int32 added = 0;
    int32 count = 0;
    type_code type;
    message->GetInfo("refs", &type, &count);
    for (int32 i = count - 1; i >= 0; i--) {
        entry_ref ref;
        if (message->FindRef("refs", i, &ref) != B_OK)
            continue;
        BPath path(&ref);
        if (path.InitCheck() != B_OK)
            continue;
        char mime[B_MIME_TYPE_LENGTH];
        if (!LibGetMimeType(ref, mime, false) || strcmp(mime, "text/plain") != 0) {
            notes.push_back("\"" + Leaf(path.Path()) + "\" is not a results file.");
            continue;
        }
        // A refused file returns -1, which must not cancel another file's sets: 1 and -1 would sum
        // to 0 and the store would not be written.
        added += std::max<int32>(0, LoadFile(path.Path(), notes));
    }
    StoreAndReselect(added);
    // The alert waits for an answer, so it comes after the new sets are stored and the test is
    // chosen again.
    TellNotes(notes);
}

int32 CompareWin::LoadResults(const char* path)
{
    std::vector<std::string> notes;
    const int32 added = LoadFile(path, notes);
    StoreAndReselect(added);
    TellNotes(notes);
    return added;
}

// Returns the reader's count, or -1 without a note when the path is null or the lock fails. It
// neither writes the store nor selects the test, so a drop of several files does both once.
int32 CompareWin::LoadFile(const char* path, std::vector<std::string>& notes)
{
    if (path == nullptr || !Lock())
        return -1;
    ResultList& list = fChart->List();
    ResultsFileReport report;
    // The reader appends nothing from a file it refuses, so the store never takes a set
    // that failed to read.
    const int32 added = list.ReadResultsFile(path, report);
    const std::string name = "\"" + Leaf(path) + "\"";
    // No sets and no bad records means nothing in the file looked like a result. With 0 added and
    // 3 bad the note says "3 records were skipped."; with 2 added and 1 bad it says "1 record was
    // skipped." and 2 is returned.
    if (added < 0 || (added == 0 && report.badRecords == 0)) {
        if (!report.error.empty())
            fprintf(stderr, "%s\n", report.error.c_str());
        notes.push_back(name + " is not a results file.");
    } else if (report.badRecords > 0) {
        notes.push_back(name + ": " + std::to_string(report.badRecords) +
                        (report.badRecords == 1 ? " record was" : " records were") + " skipped.");
    }
    if (added > 0)
        LayOutLegend();
    Unlock();
    return added;
}

// Writing the store walks every set's tests, so the chart's test is chosen again after it.
void CompareWin::StoreAndReselect(int32 added)
{
    if (added > 0)
        SaveToResource();
    if (Lock()) {
        Reselect();
        Unlock();
    }
}

void CompareWin::TellNotes(const std::vector<std::string>& notes)
{
    if (notes.empty())
        return;
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n") + note;
    Tell(text.c_str());
}

void CompareWin::Tell(const char* text)
{
    // The text holds file names, and a percent sign in one would be taken as a format if it were
    // passed directly.
    LibInfo("%s", text);
}

// -- The current run and the selected test -----------------------------------------------

void CompareWin::SetResults(Results& run)
{
    if (!Lock())
        return;
    ResultList& list = fChart->List();
    Results* first = list.First();
    // A current run already at the head is refilled in place, so repeated calls do not add a
    // second one.
    if (first != nullptr && first->IsCurrentRun()) {
        first->Clear();
        *first = run;
    } else {
        first = new (std::nothrow) Results(true, fMachine);
        // Until the insertion succeeds the set belongs to this method, which therefore deletes it
        // on failure; deleting null is harmless.
        if (first == nullptr || !list.InsertBefore(first, 0)) {
            delete first;
            Unlock();
            return;
        }
        *first = run;
    }
    fChart->Selected(first);

    fTestMenu->Clear();
    // This walk moves the set's current metric, so Reselect has to come after it.
    for (Metric* metric = first->First(); metric; metric = first->Next())
        fTestMenu->AddItem(metric->Description(), new BMessage(kCompareTestChosen));
    // Reselect looks the test up by the menu's text, so an item must be chosen first.
    fTestMenu->SetItem(0);
    LayOutLegend();
    Reselect();
    Unlock();
}

// The caller holds the lock. The order matters: the legend and the scale are both worked out from
// the sets' current metrics, so MakeCurrent comes before them, and the redraw comes last.
void CompareWin::Reselect()
{
    ResultList& list = fChart->List();
    Results* first = list.First();
    if (first == nullptr || !first->IsCurrentRun())
        return;
    // The key carries just the description, which is what the menu shows; a text that the run has
    // no test for leaves the chart as it was.
    Metric key;
    key.Description(fTestMenu->Text());
    if (first->Get(&key) == nullptr)
        return;
    list.MakeCurrent(key);
    // Another test may have more configurations than colours.
    LayOutLegend();
    fChart->UpdateMaxScale();
    fChart->Invalidate();
}

void CompareWin::SaveComparison()
{
    if (!Lock())
        return;
    // The test is chosen again whether or not the write succeeded.
    const bool written = fChart->List().WriteComparisonTable(kComparisonTableName);
    // Writing walked every set's metrics.
    Reselect();
    Unlock();
    if (written)
        Tell("Pulsarion.compare has been created.");
}

// -- Layout ------------------------------------------------------------------------------

void CompareWin::LayOutLegend()
{
    SizeCpuLegend(fChart->ColoursNeeded());
    const int32 columns = LegendColumns(static_cast<int32>(cpu_rect.size()));
    fBackground->Invalidate();
    if (columns == fLegendColumns)
        return;
    // From 1 column to 3 the shift is 40: the scroller moves right by 40 and narrows by 40, so its
    // right edge stays put. Fewer columns give a negative shift and move it back.
    const float shift = kLegendColumnWidth * static_cast<float>(columns - fLegendColumns);
    fLegendColumns = columns;
    fScroller->MoveBy(shift, 0);
    fScroller->ResizeBy(-shift, 0);
    fChart->Invalidate();
}

void CompareWin::FrameResized(float width, float height)
{
    if (!Lock())
        return;
    fChart->Invalidate();
    Unlock();
}

void CompareWin::UpdateScrollBars(const float& contentHeight)
{
    if (!Lock())
        return;
    if (BScrollBar* bar = fScroller->ScrollBar(B_VERTICAL)) {
        // Content 400 high in a scroller 247 high gives 400 - 247 + 5 = 158; content that fits
        // gives 0, which leaves nothing to scroll.
        const float range = std::max(0.0f, contentHeight - fScroller->Bounds().Height() + 5);
        bar->SetRange(0, range);
        bar->SetSteps(17, 34);
    }
    Unlock();
}

// -- Messages ----------------------------------------------------------------------------

void CompareWin::MessageReceived(BMessage* message)
{
    // Tested before the code, since a dropped message comes from elsewhere and its code could
    // equal one of those below.
    if (message->WasDropped()) {
        LoadResults(message);
        return;
    }
    switch (message->what) {
    case kCompareTestChosen:
        if (Lock()) {
            Reselect();
            Unlock();
        }
        break;
    case kCompareSave:
        SaveComparison();
        break;
    case kCompareRatio:
        if (Lock()) {
            // The mode is set first because UpdateMaxScale depends on it. The test is unchanged,
            // so Reselect is not needed.
            fChart->Ratio(fRatioBox->Value() == B_CONTROL_ON);
            fChart->UpdateMaxScale();
            fChart->Invalidate();
            Unlock();
        }
        break;
    case kLibColorChooserClosed:
        // The chooser tells from its own thread; taking this window's lock there while it
        // holds its own would deadlock with a double click here, so it is handled here.
        if (find_thread(nullptr) != Thread()) {
            PostMessage(kLibColorChooserClosed);
            break;
        }
        if (Lock()) {
            // The chooser may have been quit while the posted message waited, and is then null.
            if (LibColorChooser* chooser = fBackground->Chooser()) {
                const rgb_color colour = chooser->Color();
                if (chooser->Lock()) {
                    // Hidden, not quit: the next double click shows the same chooser again.
                    chooser->Hide();
                    chooser->Unlock();
                }
                const int32 index = fBackground->ChooserIndex();
                // The index is -1 when no box is being edited.
                if (index >= 0 && index < static_cast<int32>(cpu_color.size())) {
                    cpu_color[static_cast<size_t>(index)] = colour;
                    fBackground->Invalidate();
                }
            }
            fChart->Invalidate();
            Unlock();
        }
        break;
    default:
        LibWindow::MessageReceived(message);
        break;
    }
}

// Refuses to close by itself. The owner still holds a pointer to this window, so it is told
// instead and does the quitting; without an owner the window stays open. The chooser goes now, and
// a later double click creates a new one.
bool CompareWin::QuitRequested()
{
    if (Lock()) {
        fBackground->QuitChooser();
        Unlock();
    }
    if (fOwner != nullptr)
        BMessenger(fOwner).SendMessage(kResultsCompareClosed);
    return false;
}
