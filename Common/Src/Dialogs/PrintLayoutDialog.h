// The Print Layout dialog: how a drawing window's sheet is made (one printer page, a named drawing size,
// a number of pages), its size, page overlap, print scale and placement, with a preview. The dialog edits
// the window's layout live, so that a sheet shown in the window follows every edit; Cancel (also the
// close box and Escape) puts the layout back as it was.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"
#include "Views/PrintLayout.h"

#include <cstdint>
#include <vector>

class ValueControl;

class PrintLayoutDialog : public DialogBase {
public:
    // Builds the dialog on a window's layout and keeps a copy of it for Cancel.
    explicit PrintLayoutDialog(PrintLayout* layout);
    void OnEvent(int32_t id, vekEvent& event) override;

    // The values are valid (and OK enabled) while sizes and page counts are positive, the overlap is
    // not negative and the scale is above 0.00001.
    bool ValuesValid() const;
    double SheetWidth() const { return mWidth; }
    double SheetHeight() const { return mHeight; }
    bool BoxKnown() const;

    PrintLayout* layout;

private:
    struct NamedSize {
        String name;
        double width, height; // in the file's unit: millimetres for the metric list
    };
    struct NamedScale {
        String name;
        double value;
    };

    void Opened();
    void DisableEditing();
    void ReadDrawSizes();
    void ApplyMode(bool forced);
    void SinglePage();
    void ApplyNamedSize(bool forced);
    bool ApplyScaleEntry(bool forced);
    void UpdateWidth();
    void UpdateHeight();
    int32_t SelectMatchingSize();
    int32_t SelectMatchingScale();
    void Commit();
    void ComputeBox();
    void WidthTyped();
    void HeightTyped();
    void PagesTyped(bool across);
    void OverlapTyped();
    void ScaleTyped();
    void CheckChanged(int32_t id);
    void Centre();
    void FitSheetToDrawing();
    void FitDrawingToSheet();
    void PrinterSetup();
    void Cancel();
    void PaintPreview();
    void DrawPreview(int32_t width, int32_t height);

    // Display-unit texts in and out of the edits; the program's own texts are not taken as typing.
    void ShowLength(int32_t id, double inches);
    void ShowNumber(int32_t id, double value);
    void ShowCount(int32_t id, int32_t value);
    bool TypedByUser(int32_t id);
    double ToInches(double shown) const;
    int32_t SelectedEntry(ValueControl* list, String* text = nullptr) const;
    void RedrawWindowView() const;
    void RepaintPreview();

    PrintLayout mSaved;
    double mWidth = 0.0;
    double mHeight = 0.0;
    int32_t mColumns = 1;
    int32_t mRows = 1;
    bool mWidthFromPages = false;
    bool mHeightFromPages = false;
    Vec3 mBoxMin;
    Vec3 mBoxMax;
    int32_t mLastSize = -1;
    int32_t mLastMode = -1;
    int32_t mLastScale = -1;
    IntRect mPreview{177, 18, 400, 214};
    bool mMetric = false;
    String mDrawSizeFile;
    std::vector<NamedSize> mSizes;
    std::vector<NamedScale> mScales;
    ValueControl* mModeList = nullptr;
    ValueControl* mSizeList = nullptr;
    ValueControl* mScaleList = nullptr;
};
