// CompareWin: "Pulsarion Comparisons", the bar chart of one test's rates on every machine
// of its list: the run just made first, then the result sets of other machines from the
// comparison store and from results files dropped on the window. The results window
// creates it on "Compare..." (ResultsWin::CompareResults) and quits it when it reports
// 'cmpq'.
//
// The store (ComparisonStore, "kv:benchmark") holds every set the window was ever given:
// it is read when the window is built and rewritten whole after each file that added a
// set. The current run never joins it; a set given twice is stored twice.
#pragma once

#include "foundation/ComparisonStore.h"
#include "interface/LibWindow.h"
#include "sysinfo/LibSysInfo.h"

#include <string>
#include <vector>

class BCheckBox;
class BLooper;
class BScrollView;
class CompareResultsView;
class CompareView;
class LibMenuButton;
class Results;

enum : uint32 {
    kCompareTestChosen = 1000,
    kCompareSave = 1001,
    kCompareRatio = 1002,
};

// Lets the results windows built from now on open this window on "Compare...". The
// program calls it once at start.
void InstallCompareWindow();

class CompareWin : public LibWindow {
public:
    CompareWin(BLooper* owner, bool maySave);
    virtual ~CompareWin();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;
    void FrameResized(float width, float height) override;
    void UpdateScrollBars(const float& contentHeight);

    // A drop: each "refs" entry from the last to the first; plain-text files are read as
    // results files, any other is named in one alert at the end with the files that held
    // no results.
    void LoadResults(BMessage* message);
    // Appends a set per good record of a results file, rewrites the store when one was
    // added and re-selects; the number of sets added, -1 for a file that is no results
    // file. What went wrong is told to the user.
    int32 LoadResults(const char* path);
    void SaveToResource();
    void ReadFromResource();
    // Puts the run at the head of the list (one current-run set, however often it is
    // called), makes it the selected set and fills the test menu with its tests.
    void SetResults(Results& run);
    // Writes the comparison table "Pulsarion.compare" in the working directory.
    void SaveComparison();

    CompareView* Background() const { return fBackground; }
    LibMenuButton* TestMenu() const { return fTestMenu; }
    BCheckBox* RatioBox() const { return fRatioBox; }
    CompareResultsView* Chart() const { return fChart; }
    BScrollView* Scroller() const { return fScroller; }
    const ComparisonStore& Store() const { return fStore; }

protected:
    // Shows a message to the user and waits for "OK"; tests record it instead.
    virtual void Tell(const char* text);

private:
    void Reselect();
    // Sizes the legend to the list's processor counts and moves the chart beside it.
    void LayOutLegend();
    // Reads one file into the chart, noting what went wrong; the caller writes the store
    // and chooses the test again (StoreAndReselect).
    int32 LoadFile(const char* path, std::vector<std::string>& notes);
    // Once for the files loaded: the store written when a set was added, then the test.
    void StoreAndReselect(int32 added);
    void TellNotes(const std::vector<std::string>& notes);

    BLooper* fOwner;
    CompareView* fBackground;
    LibMenuButton* fTestMenu;
    BCheckBox* fRatioBox;
    CompareResultsView* fChart;
    BScrollView* fScroller;
    ComparisonStore fStore;
    // The snapshot every set read starts from; each record replaces what it says.
    LibSysInfo fMachine;
    int32 fLegendColumns;
};
