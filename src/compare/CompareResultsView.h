// CompareResultsView: the comparison chart. For the chosen test, one group per result set
// in list order: its description (blue for the selected set), its processor icon and one
// stacked bar per processor configuration, coloured by the processors enabled. Left of
// x = 320 the descriptions, right of it the bars against a grid scaled to the greatest
// rate, or in ratio mode to percentages of the selected set's greatest rate.
#pragma once

#include "kits/interface/View.h"
#include "platform/SupportDefs.h"

#include <memory>

class ResultList;
class Results;

// Where the bars start, and the descriptions end.
inline constexpr long kChartMargin = 320;

class CompareResultsView : public BView {
public:
    explicit CompareResultsView(BRect frame);
    virtual ~CompareResultsView();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

    // The scale from the greatest rate of the current metrics (and in ratio mode the
    // selected set's), raised to the next multiple of its step.
    void UpdateMaxScale();
    // The tidy ceiling of a value: the step (10 for values below 1000, else ten to the
    // power of its digits less two) and the next multiple of it above the value.
    static float TidyCeiling(float value, int64* step);

    float MaxScale() const { return fMaxScale; }
    int64 ScaleStep() const { return fScaleStep; }
    int32 ContentHeight() const { return fHeight; }
    bool Ratio() const { return fRatio; }
    void Ratio(bool ratio) { fRatio = ratio; }
    float RatioBase() const { return fRatioBase; }
    Results* Selected() const { return fSelected; }
    void Selected(Results* set) { fSelected = set; }
    ResultList& List() { return *fList; }
    // The processor counts the colours must cover: the largest of the list's sets and of
    // their current metrics' entries.
    int32 ColoursNeeded();

private:
    float fMaxScale;
    // 64 bits: rates of several thousand million (bytes a second) have steps beyond 32.
    int64 fScaleStep;
    int32 fHeight;
    bool fRatio;
    float fRatioBase;
    Results* fSelected;
    std::unique_ptr<ResultList> fList;
};
