// The settings dialogs of the shape-analysis displays: the colour legend of the curvature and
// draft-angle colours, and the stripe settings.
#pragma once

#include "Foundation/Timer.h"
#include "Model/RgbColor.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class DrawingEntity;
class DynArray;
class String;
class ZebraSettings;
struct CurvatureRecord;

class AnalysisPlotSettingsDialog;

// Refreshes its dialog on every tick, before the timer restarts.
class AnalysisRefreshTimer : public Timer {
public:
    explicit AnalysisRefreshTimer(AnalysisPlotSettingsDialog* dialog);
    int32_t Notify(int32_t code) override;

private:
    AnalysisPlotSettingsDialog* mDialog;
};

// A modeless dialog that applies its settings to the plot on a timer of whole seconds; the timer runs
// from the dialog's opening until it is destroyed.
class AnalysisPlotSettingsDialog : public DialogBase {
public:
    AnalysisPlotSettingsDialog(const char16_t* title, const IntRect& rect, int32_t seconds,
                               const char16_t* name, int32_t clientWord, ControlFlags style);
    ~AnalysisPlotSettingsDialog() override;
    virtual void Refresh() = 0;
    // Id 1 (the dialog's own events): the opening starts the timer.
    void OnEvent(int32_t id, vekEvent& event) override;
    Timer& RefreshTimer() { return *mTimer; }

protected:
    // The close box: the dialog closes and the plot command ends.
    void EndPlot();

private:
    std::unique_ptr<AnalysisRefreshTimer> mTimer;
};

// The colour scale shared by the curvature and draft-angle plots: a strip of colours from the lowest
// value to the highest, a histogram of the plotted values beside it, and the top, middle and bottom
// values. Every vertex of the plotted solids and surfaces takes the colour of its value.
class AnalysisLegendDialog : public AnalysisPlotSettingsDialog {
public:
    // The legend fills `legendArea`, or the dialog rectangle less a margin when the area is empty.
    // `entities` stays the caller's. `reversed` puts red at the lowest value.
    AnalysisLegendDialog(const char16_t* title, DynArray* entities, const IntRect& dialogRect,
                         const IntRect& legendArea, const char16_t* name, bool reversed, int32_t clientWord,
                         ControlFlags style);

    // Finds the data range again; a changed range recolours and shows its values; a pending change is
    // drawn.
    void Refresh() override;
    // Colours every entity over the range and counts the histogram anew; nothing for an inverted range.
    void Recolour(double min, double max);
    // The strip colour of the value over the range (black on the highlighted row); counts the value.
    RgbColor ValueToColour(double value, double min, double max);
    void OnEvent(int32_t id, vekEvent& event) override;

    // Widens min and max with the values of one entity's vertices.
    virtual void AccumulateRange(double& min, double& max, int32_t count, const CurvatureRecord* data) = 0;
    // Writes a colour for every vertex of the entity.
    virtual void ColourEntity(DrawingEntity* entity, double min, double max) = 0;

    const IntRect& LegendRect() const { return mLegendRect; }
    const IntRect& StripRect() const { return mStripRect; }
    const IntRect& HistRect() const { return mHistRect; }
    int32_t Rows() const { return int32_t(mBins.size()); }
    const RgbColor& RampColour(int32_t row) const { return mRamp[size_t(row)]; }
    uint32_t Bin(int32_t row) const { return mBins[size_t(row)]; }
    double MaxBin() const { return mMaxBin; }
    int16_t HighlightRow() const { return mHighlightRow; }
    double DisplayMin() const { return mDisplayMin; }
    double DisplayMax() const { return mDisplayMax; }
    double DataMin() const { return mDataMin; }
    double DataMax() const { return mDataMax; }

protected:
    // Forgets both ranges, so that the next refresh shows the data's full range.
    void ResetRanges();
    void Paint();
    void OnRangeEdit(int32_t id);
    void OnMouseButton(vekEvent& event);
    void ShowMiddle();
    DynArray* Entities() const { return mEntities; }
    // ValueToColour over a whole array: colours[i] takes the colour of valueAt(i), each value counted.
    template <class ValueAt>
    void ColourValues(int32_t count, const ValueAt& valueAt, RgbColor* colours, double min, double max);
    // Adds a run of values on one row to the histogram.
    void CountRun(int32_t row, uint32_t run, int32_t top);

    IntRect mLegendRect;
    int16_t mReversed = 0;
    IntRect mStripRect;
    IntRect mHistRect;
    DialogControl* mTopEdit = nullptr;
    DialogControl* mBottomEdit = nullptr;
    DialogControl* mMidLabel = nullptr;
    double mDisplayMin = 1e12;
    double mDisplayMax = -1e12;
    double mDataMin = 1e12;
    double mDataMax = -1e12;
    DynArray* mEntities = nullptr;
    std::vector<RgbColor> mRamp;
    int16_t mHighlightRow = -1;
    std::vector<uint32_t> mBins;
    double mMaxBin = 0;
    int16_t mNeedsRedraw = 0;
};

// The legend over one kind of curvature: Gaussian, mean, or either principal curvature.
class CurvaturePlotSettingsDialog : public AnalysisLegendDialog {
public:
    CurvaturePlotSettingsDialog(DynArray* entities, int32_t clientWord, ControlFlags style);
    void OnEvent(int32_t id, vekEvent& event) override;
    void AccumulateRange(double& min, double& max, int32_t count, const CurvatureRecord* data) override;
    void ColourEntity(DrawingEntity* entity, double min, double max) override;
    // The plotted value of a vertex with the two principal curvatures, for the mode (radio 102 to 105).
    static double ValueOf(int16_t mode, const CurvatureRecord& record);
    int16_t Mode() const { return mMode; }

private:
    int16_t mMode = 102;
};

// The legend over draft angles against the current Z axis; its range is kept in the dialogs file.
class DraftAngleDialog : public AnalysisLegendDialog {
public:
    DraftAngleDialog(DynArray* entities, int32_t clientWord, ControlFlags style);
    // Keeps the displayed range for the next draft plot, when there is one.
    ~DraftAngleDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    void AccumulateRange(double& min, double& max, int32_t count, const CurvatureRecord* data) override;
    void ColourEntity(DrawingEntity* entity, double min, double max) override;
};

// The stripe settings of the zebra plots: stripe count, axis and the two colours, applied to the stripe
// record on the timer's tick.
class ZebraPlotSettingsDialog : public AnalysisPlotSettingsDialog {
public:
    // Edits `settings` for the plot of `entities`; both stay the caller's.
    ZebraPlotSettingsDialog(const char16_t* title, ZebraSettings* settings, DynArray* entities,
                            int32_t clientWord, ControlFlags style);
    // Writes the changed settings into the record, rebuilds the stripe texture and redraws.
    void Refresh() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t StripeCount() const { return mStripeCount; }
    double Radius() const { return mRadius; }
    const RgbColor& Colour(int which) const { return which == 1 ? mColour1 : mColour2; }
    bool Changed() const { return mChanged != 0; }

private:
    void OnOpen(DialogEvent& event);
    void SelectDirection(int32_t radio);
    void SelectColour(int32_t radio);
    void SyncCombo();
    void ApplyComboColour();
    void ShowChannels();
    void OnChannelEdit(int channel);
    void OnSlider(int channel, int16_t reason, double value);
    void Paint();

    int16_t mStripeCount = 8;
    int16_t mDirectionRadio = 105;
    int16_t mColourRadio = 108;
    double mRadius = 50;
    double mCentre[3] = {0, 0, 0};
    double mRatio = 0.5;
    double mRadii[3] = {50, 50, 50};
    RgbColor mColour1;
    RgbColor mColour2;
    std::vector<int32_t> mSortedColours;
    int16_t mChanged = 1;
    RgbColor* mCurrentColour = nullptr;
    const IntRect* mCurrentSwatch = nullptr;
    DynArray* mEntities = nullptr;
    ZebraSettings* mSettings = nullptr;
    bool mSliderSetsEdit = false;
};
