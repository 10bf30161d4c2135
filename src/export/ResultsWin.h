// ResultsWin: the rates of the last run, one row per quantity with its name, units and one
// rate per processor configuration ("n CPU" down to "1 CPU"), and the buttons "Cancel",
// "Compare..." and "Save...". The main window builds it once, hands it each run with
// Update and brings it to the front; the window keeps its own copy of the run.
//
// A machine with many processors would make the window wider than the screen: it is held
// to the screen's width, and the list scrolls sideways with its headings.
//
// What made the run's numbers unfair (its warnings) is shown under the list, one line
// each, the list shortened by the lines they take; a run without warnings has the list at
// its full height.
#pragma once

#include "export/ResultsPacking.h"
#include "interface/DialogWindow.h"
#include "kits/interface/Alert.h"
#include "kits/storage/Path.h"

#include <memory>
#include <string>

class BFilePanel;
class BListView;
class BMessage;
class BScrollView;
class BTextView;
class BView;
class CompareWin;
class GetSysDeviceWin;
class LibDeviceInfo;
class Results;

enum : uint32 {
    kResultsCancel = 500,
    kResultsCompare = 501,
    kResultsSave = 502,
    kResultsSaveRequested = 503,
    kResultsEmail = 5000,
    kResultsCompareClosed = 'cmpq',
};

// A full run holds this many metrics; saving fewer asks first.
inline constexpr int32 kFullRunMetrics = 27;
// The name the save panel proposes.
inline constexpr const char* kResultsFileName = "Pulsarion.results";

class ResultsWin : public DialogWindow {
public:
    explicit ResultsWin(const int& processors);
    virtual ~ResultsWin();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    // Copies the run under the window's lock and rebuilds the rows.
    void Update(Results& results, bool maySaveComparisons);
    void SaveResults();
    void ShowSavePanel();
    // Writes the run as a results file to the directory and name of the save panel's
    // reply, packs it for sending (ResultsPacking.h) and asks whether to e-mail it.
    void SaveResultFile(BMessage* message);
    // Mails the saved file to the maker's support address with the configuration text;
    // a failure is told to the user with the reason and where the file is.
    void EmailResults(const char* configuration);

    // The run's PCI inventory. Without one the window reads this machine's own the first
    // time it needs it: a "Save..." with unknown devices shows the unknown-devices form
    // before the save panel.
    void SetInventory(std::unique_ptr<LibDeviceInfo> inventory);
    // The packing tools, for a machine that lacks some; found afresh each save otherwise.
    void SetPackTools(const PackTools& tools);

    // "Compare...": opens the comparison window on this run, or refreshes it; QuitCompare
    // locks it, makes it quit and forgets it. The comparison window lives in a higher layer,
    // which defines both and installs them (InstallCompare); until then the button is off.
    void CompareResults();
    void QuitCompare();
    static void InstallCompare(void (ResultsWin::*compare)(), void (ResultsWin::*quit)());

    // The window's width for a machine: 55 for each processor and 310 besides, at least
    // 320, and no wider than the screen.
    static float WidthFor(int processors, const BRect& screen);

    BListView* List() const { return fList; }
    BScrollView* Scroller() const { return fScroller; }
    BFilePanel* SavePanel() const { return fSavePanel; }
    Results* RunCopy() const { return fResults; }
    const BPath& SavePath() const { return fSavePath; }
    bool MaySaveComparisons() const { return fAllowSavingComparisons; }
    CompareWin* CompareWindow() const { return fCompareWin; }
    GetSysDeviceWin* DeviceForm() const { return fDeviceForm; }
    // The run's warnings under the list; hidden when it has none.
    BTextView* WarningsView() const { return fWarnings; }

protected:
    // Asks whether a run with fewer than all the tests is to be saved anyway.
    virtual bool ConfirmPartialSave();
    // Shows the e-mail question (PulsarionAlert) and waits for the user.
    virtual void AskToSend();
    // Tells the user something and waits for "OK".
    virtual void Tell(alert_type type, const std::string& text);

private:
    void EmptyList();
    // Fills the lines under the list (the processor's model, then the warnings) and gives
    // the list what they leave.
    void ShowWarnings();
    LibDeviceInfo* Inventory();
    void ForgetDeviceForm();

    bool fAllowSavingComparisons;
    BListView* fList;
    BScrollView* fScroller;
    BFilePanel* fSavePanel;
    Results* fResults;
    CompareWin* fCompareWin;
    GetSysDeviceWin* fDeviceForm;
    BPath fSavePath;
    BView* fHeadings;
    BTextView* fWarnings;
    float fWarningsSpace; // taken from the list's height
    std::unique_ptr<LibDeviceInfo> fInventory;
    bool fHavePackTools;
    PackTools fPackTools;
};

// What the user is told when zip is missing.
extern const char* const kZipMissingText;
