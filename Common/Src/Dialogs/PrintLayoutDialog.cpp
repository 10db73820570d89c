// The Print Layout dialog: live editing of a drawing window's print layout, with its preview.
#include "Dialogs/PrintLayoutDialog.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Dialogs/SelectionPrefs.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/DrawingPasses.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int32_t kModeList = 101;
constexpr int32_t kSizeList = 102;
constexpr int32_t kWidthCaption = 103;
constexpr int32_t kWidthEdit = 104;
constexpr int32_t kWidthUnit = 105;
constexpr int32_t kHeightCaption = 106;
constexpr int32_t kHeightEdit = 107;
constexpr int32_t kHeightUnit = 108;
constexpr int32_t kPagesCaption = 109;
constexpr int32_t kRowsCaption = 110;
constexpr int32_t kRowsEdit = 111;
constexpr int32_t kColumnsCaption = 112;
constexpr int32_t kColumnsEdit = 113;
constexpr int32_t kOverlapCaption = 114;
constexpr int32_t kOverlapEdit = 115;
constexpr int32_t kOverlapUnit = 116;
constexpr int32_t kLayoutScaleList = 117;
constexpr int32_t kLayoutScaleEdit = 118;
constexpr int32_t kEntitiesInPreview = 119;
constexpr int32_t kSelectionOnly = 120;
constexpr int32_t kShownInWindow = 121;
constexpr int32_t kCentre = 122;
constexpr int32_t kFitSheet = 123;
constexpr int32_t kFitDrawing = 124;
constexpr int32_t kPrinterSetup = 125;

constexpr int kDrawSizeFile = 5;
constexpr double kMaxOverlapInches = 0.75;
constexpr double kMaxOverlapMillimetres = 20.0;
constexpr double kSameSize = 0.001;
constexpr double kSameLayoutScale = 0.0001;
const char16_t* const kScalesSection = u"_DrawingScales";

// The keys of a section, in file order.
std::vector<String> SectionKeys(const char16_t* section, const char16_t* path) {
    std::vector<String> keys;
    String list;
    IniListKeys(section, &list, path);
    String key;
    int32_t position = 0;
    for (bool more = IniFirstListItem(list.Text(), &key, &position); more;
         more = IniNextListItem(list.Text(), &key, &position))
        keys.push_back(key);
    return keys;
}

RgbColor ForegroundColour() {
    return gPrefsManager && gPrefsManager->colorGroup ? gPrefsManager->colorGroup->foreground
                                                      : RgbColor{40, 140, 240};
}

RgbColor BackgroundColour() {
    return gPrefsManager && gPrefsManager->colorGroup ? gPrefsManager->colorGroup->background
                                                      : RgbColor{240, 240, 240};
}

RgbColor SelectColour() {
    return gPrefsManager && gPrefsManager->selectionGroup ? gPrefsManager->selectionGroup->selectColor
                                                          : RgbColor{255, 0, 0};
}

// What the preview changes of the window's view, application state and render options, put back when
// it goes out of scope whatever the drawing did.
class PreviewViewState {
public:
    explicit PreviewViewState(ViewRecord* view)
        : mView(view), mName(view->name), mViewMatrix(view->viewMatrix), mInverse(view->inverseMatrix),
          mViewMin(view->viewMin), mViewMax(view->viewMax), mLeft(view->SMinX), mRight(view->SMaxX),
          mTop(view->SMinY), mBottom(view->SMaxY), mXScale(view->xScale), mYScale(view->yScale),
          mDepthMin(view->depthMin), mDepthMax(view->depthMax), mOldMin(view->oldViewMin),
          mOldMax(view->oldViewMax), mOldIndex(view->oldViewIndex), mCurrentView(gCurrentView),
          mWindow(gAppState->currentWindow) {
        if (gRenderOptions)
            mDrawingMode = gRenderOptions->DrawingMode;
    }
    ~PreviewViewState() {
        mView->name = mName;
        mView->viewMatrix = mViewMatrix;
        mView->inverseMatrix = mInverse;
        mView->viewMin = mViewMin;
        mView->viewMax = mViewMax;
        mView->SetScreenRect(mLeft, mTop, mRight, mBottom);
        mView->xScale = mXScale;
        mView->yScale = mYScale;
        mView->depthMin = mDepthMin;
        mView->depthMax = mDepthMax;
        mView->oldViewMin = mOldMin;
        mView->oldViewMax = mOldMax;
        mView->oldViewIndex = mOldIndex;
        gCurrentView = mCurrentView;
        gAppState->currentWindow = mWindow;
        if (gRenderOptions)
            gRenderOptions->DrawingMode = mDrawingMode;
        // The entities' view boxes were worked out for the preview's mapping.
        SetExtentsStale(1);
    }
    PreviewViewState(const PreviewViewState&) = delete;
    PreviewViewState& operator=(const PreviewViewState&) = delete;

private:
    ViewRecord* mView;
    String mName;
    ::Transform mViewMatrix, mInverse;
    Vec3 mViewMin, mViewMax;
    int32_t mLeft, mRight, mTop, mBottom;
    double mXScale, mYScale, mDepthMin, mDepthMax;
    ViewRing mOldMin, mOldMax;
    uint8_t mOldIndex;
    ViewRecord* mCurrentView;
    int16_t mWindow;
    uint8_t mDrawingMode = 1;
};

} // namespace

PrintLayoutDialog::PrintLayoutDialog(PrintLayout* layout)
    : DialogBase(nullptr, NumberedText(4238).Text(), IntRect{0, 0, 525, 262}, kModal, 0, u"Print Layout"),
      layout(layout) {
    // The sheet size stays 0 (not valid) until the dialog opens and reads it from the layout, so that
    // applying the layout's mode on the way commits nothing.
    mSaved = *layout;
    mBoxMin.Set(kUnsetExtent, kUnsetExtent, kUnsetExtent);
    mBoxMax.Set(-kUnsetExtent, -kUnsetExtent, -kUnsetExtent);

    AddControl(new GroupBox(this, -1, 0, IntRect{2, 3, 169, 44}, NumberedText(2219).Text()));
    mModeList = new ComboBox(this, kModeList, 0, IntRect{11, 18, 161, 200});
    AddControl(mModeList);
    AddControl(new GroupBox(this, -1, 0, IntRect{2, 45, 169, 195}, NumberedText(2218).Text()));
    mSizeList = new ComboBox(this, kSizeList, 0, IntRect{11, 61, 161, 235});
    AddControl(mSizeList);
    AddControl(new Label(this, kWidthCaption, 0, IntRect{8, 92, 60, 105}, NumberedText(2203).Text()));
    AddControl(new EditBox(this, kWidthEdit, 0, u"", IntRect{64, 88, 126, 108}, 0));
    AddControl(new Label(this, kWidthUnit, 0, IntRect{130, 92, 164, 105}, u""));
    AddControl(new Label(this, kHeightCaption, 0, IntRect{8, 114, 60, 127}, NumberedText(1139).Text()));
    AddControl(new EditBox(this, kHeightEdit, 0, u"", IntRect{64, 111, 126, 131}, 0));
    AddControl(new Label(this, kHeightUnit, 0, IntRect{130, 114, 164, 127}, u""));
    AddControl(new BoxControl(this, -1, kEtched, IntRect{45, 140, 166, 142}));
    AddControl(new Label(this, kPagesCaption, 0, IntRect{8, 135, 45, 148}, NumberedText(1827).Text()));
    AddControl(new Label(this, kRowsCaption, 0, IntRect{7, 150, 56, 163}, NumberedText(2215).Text()));
    AddControl(new EditBox(this, kRowsEdit, 0, u"", IntRect{60, 147, 85, 168}, 0));
    AddControl(new Label(this, kColumnsCaption, 0, IntRect{85, 150, 134, 163}, NumberedText(2216).Text()));
    AddControl(new EditBox(this, kColumnsEdit, 0, u"", IntRect{138, 147, 163, 168}, 0));
    AddControl(new Label(this, kOverlapCaption, 0, IntRect{7, 173, 56, 186}, NumberedText(2214).Text()));
    AddControl(new EditBox(this, kOverlapEdit, 0, u"", IntRect{60, 170, 110, 191}, 0));
    AddControl(new Label(this, kOverlapUnit, 0, IntRect{114, 173, 164, 186}, u""));
    AddControl(new GroupBox(this, -1, 0, IntRect{2, 197, 169, 238}, NumberedText(873).Text()));
    mScaleList = new ComboBox(this, kLayoutScaleList, 0, IntRect{7, 212, 95, 310});
    AddControl(mScaleList);
    AddControl(new EditBox(this, kLayoutScaleEdit, 0, u"", IntRect{100, 210, 163, 233}, 0));
    AddControl(new Label(this, -1, 0, IntRect{177, 3, 241, 19}, NumberedText(2211).Text()));
    AddControl(
        new CheckBox(this, kEntitiesInPreview, 0, NumberedText(2212).Text(), IntRect{205, 217, 399, 233}));
    AddControl(new CheckBox(this, kShownInWindow, 0, NumberedText(2213).Text(), IntRect{6, 243, 241, 256}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{421, 12, 522, 35}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{421, 43, 522, 66}));
    AddControl(new PushButton(this, kFitSheet, 0, NumberedText(2208).Text(), IntRect{421, 89, 522, 112}));
    AddControl(new PushButton(this, kFitDrawing, 0, NumberedText(2209).Text(), IntRect{421, 120, 522, 143}));
    AddControl(new PushButton(this, kCentre, 0, NumberedText(4999).Text(), IntRect{421, 151, 522, 174}));
    AddControl(new CheckBox(this, kSelectionOnly, 0, NumberedText(2210).Text(), IntRect{411, 189, 522, 205}));
    AddControl(
        new PushButton(this, kPrinterSetup, 0, NumberedText(1712).Text(), IntRect{421, 220, 522, 243}));
    FinishLayout(0x10000000, nullptr);
}

bool PrintLayoutDialog::ValuesValid() const {
    return mWidth > 0.0 && mColumns > 0 && mHeight > 0.0 && mRows > 0 && layout->overlap >= 0.0 &&
           layout->scale > 0.00001;
}

bool PrintLayoutDialog::BoxKnown() const {
    return mBoxMin.x != kUnsetExtent && mBoxMax.x != kUnsetExtent;
}

void PrintLayoutDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        if (event.reason == kEventPaint) {
            PaintPreview();
            event.handled = 1;
            return;
        }
        if (event.reason == kEventDialogOpening) {
            Opened();
        } else if (event.reason == kEventCloseRequest) {
            // The close box undoes the live edits as Cancel does.
            Cancel();
            event.handled = 1;
        }
    } else if (event.reason == kEventTextChange) {
        switch (id) {
        case kWidthEdit:
            WidthTyped();
            break;
        case kHeightEdit:
            HeightTyped();
            break;
        case kColumnsEdit:
            PagesTyped(true);
            break;
        case kRowsEdit:
            PagesTyped(false);
            break;
        case kOverlapEdit:
            OverlapTyped();
            break;
        case kLayoutScaleEdit:
            ScaleTyped();
            break;
        default:
            break;
        }
        event.handled = 1;
    } else if (event.reason == kEventListSelChange) {
        if (id == kModeList) {
            ApplyMode(false);
            Commit();
        } else if (id == kSizeList) {
            ApplyNamedSize(false);
        } else if (id == kLayoutScaleList) {
            ApplyScaleEntry(false);
        }
        event.handled = 1;
    } else if (event.reason == kEventCheckClick) {
        CheckChanged(id);
        event.handled = 1;
    } else if (event.reason == kEventButtonClick) {
        switch (id) {
        case kCentre:
            Centre();
            break;
        case kFitSheet:
            FitSheetToDrawing();
            break;
        case kFitDrawing:
            FitDrawingToSheet();
            break;
        case kPrinterSetup:
            PrinterSetup();
            break;
        case kIdOk:
            EndModal(1);
            break;
        case kIdCancel:
            Cancel();
            break;
        default:
            return;
        }
        event.handled = 1;
    }
    EnableControl(kIdOk, ValuesValid());
}

void PrintLayoutDialog::Opened() {
    if (!QueryPrinterPageMetrics()) {
        EndModal(0);
        return;
    }
    if (gPrinterMetrics.resolutionX <= 0) {
        DisableEditing();
        return;
    }
    mMetric = IsMetricUnit(GetDrawingUnit());
    ReadDrawSizes();

    for (uint32_t text = 3532; text <= 3535; ++text)
        mModeList->AddItem(NumberedText(text).Text(), int32_t(text - 3532));
    if (!mModeList->NativeSelectIndex(layout->sizeChoice))
        mModeList->NativeSelectIndex(0);
    ApplyMode(true);

    String unit;
    GetUnitName(mMetric ? kUnitMillimetre : kUnitInch, 2, unit, true);
    for (int32_t id : {kWidthUnit, kHeightUnit, kOverlapUnit})
        SetControlText(id, unit.Text());
    ShowLength(kOverlapEdit, layout->overlap);
    mSizeList->AddItem(NumberedText(2222).Text(), 0);
    for (size_t i = 0; i < mSizes.size(); ++i)
        mSizeList->AddItem(mSizes[i].name.Text(), int32_t(i + 1));
    mWidthFromPages = layout->IsWidthAutomatic();
    mHeightFromPages = layout->IsHeightAutomatic();
    mWidth = layout->GetWidth(true);
    mHeight = layout->GetHeight(true);
    ShowLength(kWidthEdit, mWidth);
    ShowLength(kHeightEdit, mHeight);
    int32_t rows = mRows, columns = mColumns;
    ComputePrintPages(rows, columns, nullptr, nullptr, mWidth, mHeight, layout->overlap, layout->scale);
    mRows = rows;
    mColumns = columns;
    // A single-page layout is one printer page whatever size it was given elsewhere.
    if (mLastMode == 0)
        SinglePage();
    ShowCount(kColumnsEdit, mColumns);
    ShowCount(kRowsEdit, mRows);
    SelectMatchingSize();
    UpdateWidth();
    UpdateHeight();
    RepaintPreview();

    mScaleList->AddItem(NumberedText(2222).Text(), 0);
    for (size_t i = 0; i < mScales.size(); ++i)
        mScaleList->AddItem(mScales[i].name.Text(), int32_t(i + 1));
    ShowNumber(kLayoutScaleEdit, layout->scale);
    const int32_t remembered = mLastScale;
    SelectMatchingScale();
    mLastScale = remembered;
    if (!ApplyScaleEntry(false))
        RepaintPreview();

    static_cast<CheckBox*>(FindControl(kEntitiesInPreview))->SetCheck(layout->printBackground ? 1 : 0);
    const bool anySelected = CountSelectedEntities(0) > 0;
    static_cast<CheckBox*>(FindControl(kSelectionOnly))
        ->SetCheck(anySelected && layout->fitSelection ? 1 : 0);
    EnableControl(kSelectionOnly, anySelected);
    static_cast<CheckBox*>(FindControl(kShownInWindow))->SetCheck(layout->showSheet ? 1 : 0);
    ComputeBox();
}

void PrintLayoutDialog::DisableEditing() {
    for (int32_t id : {kModeList, kSizeList, kLayoutScaleList, kEntitiesInPreview, kSelectionOnly,
                       kShownInWindow, kWidthEdit, kHeightEdit, kRowsEdit, kColumnsEdit, kOverlapEdit,
                       kLayoutScaleEdit, kCentre, kFitSheet, kFitDrawing})
        DisableControl(id);
}

void PrintLayoutDialog::ReadDrawSizes() {
    String path;
    mDrawSizeFile = GetSystemFilePath(kSystemFilesFolder, kDrawSizeFile, &path) ? path : String(u"");
    const char16_t* file = mDrawSizeFile.Text();
    mSizes.clear();
    for (const String& name : SectionKeys(mMetric ? u"_MetricDrawingSizes" : u"_EnglishDrawingSizes", file))
        mSizes.push_back(NamedSize{name, IniGetReal(name.Text(), u"Width", 0.0, file),
                                   IniGetReal(name.Text(), u"Height", 0.0, file)});
    mScales.clear();
    for (const String& name : SectionKeys(kScalesSection, file))
        mScales.push_back(NamedScale{name, IniGetReal(kScalesSection, name.Text(), 1.0, file)});
}

void PrintLayoutDialog::ApplyMode(bool forced) {
    const int32_t mode = SelectedEntry(mModeList);
    if (!forced && mode == mLastMode)
        return;
    mLastMode = mode;
    bool sizeShown = true, pagesShown = true, fitShown = false;
    switch (mode) {
    case 0:
        SinglePage();
        ShowCount(kColumnsEdit, 1);
        ShowCount(kRowsEdit, 1);
        sizeShown = pagesShown = false;
        break;
    case 1:
        mWidthFromPages = mHeightFromPages = false;
        ApplyNamedSize(true);
        pagesShown = false;
        break;
    case 2:
        mWidthFromPages = mHeightFromPages = true;
        sizeShown = false;
        break;
    default:
        fitShown = true;
        break;
    }
    for (int32_t id = kSizeList; id <= kHeightUnit; ++id)
        ShowControl(id, sizeShown);
    for (int32_t id = kPagesCaption; id <= kOverlapUnit; ++id)
        ShowControl(id, pagesShown);
    ShowControl(kFitSheet, fitShown);
    UpdateWidth();
    UpdateHeight();
}

void PrintLayoutDialog::SinglePage() {
    mWidthFromPages = mHeightFromPages = true;
    mColumns = mRows = 1;
}

void PrintLayoutDialog::ApplyNamedSize(bool forced) {
    const int32_t entry = SelectedEntry(mSizeList);
    if (!forced && entry == mLastSize)
        return;
    mLastSize = entry;
    if (entry > 0) {
        if (entry <= int32_t(mSizes.size())) {
            mWidth = ToInches(mSizes[size_t(entry - 1)].width);
            mHeight = ToInches(mSizes[size_t(entry - 1)].height);
        } else {
            mWidth = mHeight = 0.0;
        }
    }
    mWidthFromPages = mHeightFromPages = false;
    ShowLength(kWidthEdit, mWidth);
    ShowLength(kHeightEdit, mHeight);
    UpdateWidth();
    UpdateHeight();
    Commit();
}

bool PrintLayoutDialog::ApplyScaleEntry(bool forced) {
    const int32_t entry = SelectedEntry(mScaleList);
    if (!forced && entry == mLastScale)
        return false;
    mLastScale = entry;
    bool taken = false;
    if (entry > 0 && entry <= int32_t(mScales.size())) {
        layout->scale = mScales[size_t(entry - 1)].value;
        ShowNumber(kLayoutScaleEdit, layout->scale);
        taken = true;
    }
    Commit();
    return taken;
}

void PrintLayoutDialog::UpdateWidth() {
    if (ValuesValid()) {
        if (mWidthFromPages) {
            double h = 0.0, w = 0.0;
            // One page across has no neighbour to overlap.
            if (GetPrintablePageSize(h, w, mColumns == 1 ? 0.0 : layout->overlap, 1.0)) {
                mWidth = mColumns * w;
                SelectMatchingSize();
                ShowLength(kWidthEdit, mWidth);
                Commit();
            }
        } else {
            int32_t rows = 0, columns = 0;
            if (ComputePrintPages(rows, columns, nullptr, nullptr, mWidth, mHeight, layout->overlap,
                                  layout->scale)) {
                mColumns = columns;
                layout->multiPage = rows > 1 || columns > 1;
                ShowCount(kColumnsEdit, columns);
                Commit();
            }
        }
    }
    EnableControl(kWidthCaption, !mWidthFromPages);
    EnableControl(kColumnsCaption, mWidthFromPages);
}

void PrintLayoutDialog::UpdateHeight() {
    if (ValuesValid()) {
        if (mHeightFromPages) {
            double h = 0.0, w = 0.0;
            if (GetPrintablePageSize(h, w, mRows == 1 ? 0.0 : layout->overlap, 1.0)) {
                mHeight = mRows * h;
                SelectMatchingSize();
                ShowLength(kHeightEdit, mHeight);
                Commit();
            }
        } else {
            int32_t rows = 0, columns = 0;
            if (ComputePrintPages(rows, columns, nullptr, nullptr, mWidth, mHeight, layout->overlap,
                                  layout->scale)) {
                mRows = rows;
                layout->multiPage = rows > 1 || columns > 1;
                ShowCount(kRowsEdit, rows);
                Commit();
            }
        }
    }
    EnableControl(kHeightCaption, !mHeightFromPages);
    EnableControl(kRowsCaption, mHeightFromPages);
}

int32_t PrintLayoutDialog::SelectMatchingSize() {
    const double factor = mMetric ? kMillimetresPerInch : 1.0;
    int32_t entry = 0;
    for (size_t i = 0; i < mSizes.size(); ++i) {
        if (std::fabs(mSizes[i].width - mWidth * factor) <= kSameSize &&
            std::fabs(mSizes[i].height - mHeight * factor) <= kSameSize) {
            entry = int32_t(i + 1);
            break;
        }
    }
    if (entry == 0 || !mSizeList->NativeSelectIndex(entry)) {
        entry = 0;
        mSizeList->NativeSelectIndex(0);
    }
    return entry;
}

int32_t PrintLayoutDialog::SelectMatchingScale() {
    int32_t entry = 0;
    for (size_t i = 0; i < mScales.size(); ++i) {
        if (std::fabs(mScales[i].value - layout->scale) <= kSameLayoutScale) {
            entry = int32_t(i + 1);
            break;
        }
    }
    if (entry == 0 || !mScaleList->NativeSelectIndex(entry)) {
        entry = 0;
        mScaleList->NativeSelectIndex(0);
    }
    mLastScale = entry;
    return entry;
}

void PrintLayoutDialog::Commit() {
    if (!ValuesValid())
        return;
    const int32_t mode = SelectedEntry(mModeList);
    if (mode >= 0)
        layout->sizeChoice = mode;
    String name;
    if (SelectedEntry(mSizeList, &name) >= 0)
        layout->sizeValue = IniGetLong(mMetric ? u"_MetricDrawingSizes" : u"_EnglishDrawingSizes",
                                       name.Text(), 1, nullptr, mDrawSizeFile.Text());
    layout->width = mWidthFromPages ? -mWidth : mWidth;
    layout->height = mHeightFromPages ? -mHeight : mHeight;
    if (layout->showSheet)
        RedrawWindowView();
    RepaintPreview();
}

void PrintLayoutDialog::ComputeBox() {
    ComputeDrawingExtents(layout->fitSelection ? 4 : 2, mBoxMin.x, mBoxMin.y, mBoxMin.z, mBoxMax.x, mBoxMax.y,
                          mBoxMax.z, 0);
    const bool known = BoxKnown();
    for (int32_t id : {kCentre, kFitSheet, kFitDrawing})
        EnableControl(id, known);
}

void PrintLayoutDialog::WidthTyped() {
    if (!TypedByUser(kWidthEdit))
        return;
    double value = 0.0;
    if (FindControl(kWidthEdit)->GetDouble(&value)) {
        mWidth = ToInches(value);
        mWidthFromPages = false;
        UpdateWidth();
    } else {
        mWidth = 0.0;
    }
    mLastSize = SelectMatchingSize();
}

void PrintLayoutDialog::HeightTyped() {
    if (!TypedByUser(kHeightEdit))
        return;
    double value = 0.0;
    if (FindControl(kHeightEdit)->GetDouble(&value)) {
        mHeight = ToInches(value);
        mHeightFromPages = false;
        UpdateHeight();
    } else {
        mHeight = 0.0;
    }
    mLastSize = SelectMatchingSize();
}

void PrintLayoutDialog::PagesTyped(bool across) {
    const int32_t id = across ? kColumnsEdit : kRowsEdit;
    if (!TypedByUser(id))
        return;
    mSizeList->NativeSelectIndex(0);
    mLastSize = 0;
    int32_t count = 0;
    const bool parsed = FindControl(id)->GetLong(&count) && count > 0;
    int32_t& pages = across ? mColumns : mRows;
    pages = parsed ? count : 0;
    if (!parsed)
        return;
    if (across) {
        mWidthFromPages = true;
        UpdateWidth();
    } else {
        mHeightFromPages = true;
        UpdateHeight();
    }
}

void PrintLayoutDialog::OverlapTyped() {
    // Every change counts here, the dialog's own included: cutting a value to the maximum shows the
    // maximum, and that change applies it.
    FindControl(kOverlapEdit)->ClearTextChangedFlag();
    const double maximum = mMetric ? kMaxOverlapMillimetres : kMaxOverlapInches;
    double value = 0.0;
    if (!FindControl(kOverlapEdit)->GetDouble(&value)) {
        layout->overlap = -1.0;
        return;
    }
    if (value > maximum) {
        layout->overlap = ToInches(maximum);
        ShowNumber(kOverlapEdit, maximum);
        return;
    }
    layout->overlap = ToInches(value);
    UpdateHeight();
    UpdateWidth();
}

void PrintLayoutDialog::ScaleTyped() {
    if (!TypedByUser(kLayoutScaleEdit))
        return;
    double value = 0.0;
    if (!FindControl(kLayoutScaleEdit)->GetDouble(&value)) {
        layout->scale = -1.0;
        return;
    }
    layout->scale = value;
    SelectMatchingScale();
    Commit();
}

void PrintLayoutDialog::CheckChanged(int32_t id) {
    auto* box = dynamic_cast<CheckBox*>(FindControl(id));
    if (!box)
        return;
    const int16_t checked = box->IsChecked() ? 1 : 0;
    if (id == kEntitiesInPreview && checked != layout->printBackground) {
        layout->printBackground = checked;
        RepaintPreview();
    } else if (id == kSelectionOnly && checked != layout->fitSelection) {
        layout->fitSelection = checked;
        ComputeBox();
        Commit();
    } else if (id == kShownInWindow && checked != layout->showSheet) {
        layout->showSheet = checked;
        RedrawWindowView();
        RepaintPreview();
    }
}

void PrintLayoutDialog::Centre() {
    Vec3 origin = layout->origin;
    if (!BoxKnown() || !CenterExtentsOnSheet(origin, layout->scale, mWidth, mHeight, mBoxMin, mBoxMax))
        return;
    layout->origin.x = origin.x;
    layout->origin.y = origin.y;
    if (layout->showSheet)
        RedrawWindowView();
    RepaintPreview();
}

void PrintLayoutDialog::FitSheetToDrawing() {
    if (!BoxKnown())
        return;
    const double maxX = mBoxMin.x + 1.02 * (mBoxMax.x - mBoxMin.x);
    const double maxY = mBoxMin.y + 1.02 * (mBoxMax.y - mBoxMin.y);
    const double minX = mBoxMax.x + 1.02 * (mBoxMin.x - mBoxMax.x);
    const double minY = mBoxMax.y + 1.02 * (mBoxMin.y - mBoxMax.y);
    layout->origin.x = minX;
    layout->origin.y = minY;
    mWidthFromPages = mHeightFromPages = false;
    mWidth = layout->scale * (maxX - minX);
    mHeight = layout->scale * (maxY - minY);
    mSizeList->NativeSelectIndex(0);
    mLastSize = 0;
    ShowLength(kWidthEdit, mWidth);
    ShowLength(kHeightEdit, mHeight);
    UpdateWidth();
    UpdateHeight();
    Commit();
}

void PrintLayoutDialog::FitDrawingToSheet() {
    double scale = layout->scale;
    Vec3 origin = layout->origin;
    if (!BoxKnown() || !FitExtentsToSheet(scale, origin, mWidth, mHeight, mBoxMin, mBoxMax))
        return;
    layout->origin.x = origin.x;
    layout->origin.y = origin.y;
    layout->scale = scale;
    ShowNumber(kLayoutScaleEdit, scale);
    SelectMatchingScale();
    Commit();
}

void PrintLayoutDialog::PrinterSetup() {
    Enable(false);
    if (SYS_PrintSetupDialog(-1)) {
        UpdateHeight();
        UpdateWidth();
        RepaintPreview();
    }
    Enable(true);
}

void PrintLayoutDialog::Cancel() {
    // The copy keeps the layout mode of its target, and Cancel must put that back too.
    layout->CopyFrom(mSaved);
    layout->sizeChoice = mSaved.sizeChoice;
    RedrawWindowView();
    EndModal(0);
}

void PrintLayoutDialog::PaintPreview() {
    if (!gAppState || !gAppState->printLayout)
        return;
    const IntRect& r = mPreview;
    if (gPrinterMetrics.resolutionX < 1) {
        SYS_SetColorRGB(BackgroundColour());
        SYS_FillRect(2, r.left, r.top, r.right, r.bottom, 0);
        const String text = NumberedText(5063);
        int32_t height = 0;
        const int32_t width = SYS_GetTextExtent(text, &height);
        const RgbColor previous = SYS_SetBackColor(BackgroundColour());
        SYS_SetColorRGB(ForegroundColour());
        SYS_DrawText(r.left + (r.right - r.left - width) / 2, r.top + (r.bottom - r.top + height) / 2, text,
                     0);
        SYS_SetBackColor(previous);
        return;
    }
    // The preview is drawn off screen and copied in, so that nothing it draws reaches past its rectangle.
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    SysDC* canvas = SYS_CreateMemoryContext(width, height);
    if (!canvas)
        return;
    {
        DrawingContextScope scope(canvas);
        SYS_SetColorRGB(BackgroundColour());
        SYS_FillRect(2, 0, 0, width, height, 0);
        DrawPreview(width, height);
    }
    SYS_CopyContext(canvas, r.left, r.top);
    SYS_DeleteMemoryContext(canvas);
}

void PrintLayoutDialog::DrawPreview(int32_t width, int32_t height) {
    ViewRecord* view = gWindowView;
    if (!view)
        return;
    const PrintLayout& shown = *gAppState->printLayout;
    double minX = shown.origin.x, minY = shown.origin.y, maxX = minX, maxY = minY;
    if (shown.scale > 0.0) {
        double sheetWidth = 0.0, sheetHeight = 0.0;
        shown.PageSizeAtScale(sheetWidth, sheetHeight, 0.0);
        maxX += sheetWidth;
        maxY += sheetHeight;
    }
    if (BoxKnown()) {
        minX = std::min(minX, mBoxMin.x);
        minY = std::min(minY, mBoxMin.y);
        maxX = std::max(maxX, mBoxMax.x);
        maxY = std::max(maxY, mBoxMax.y);
    }
    const double growX = 0.04 * (maxX - minX), growY = 0.04 * (maxY - minY);
    PreviewViewState saved(view);
    view->SetScreenRect(0, 0, width, height);
    view->SetViewWindow(Vec3{minX - growX, minY - growY, view->viewMin.z},
                        Vec3{maxX + growX, maxY + growY, view->viewMax.z});
    gCurrentView = view;
    gAppState->currentWindow = -1;
    gAppState->printScale = 1.0f;
    if (shown.printBackground) {
        if (gRenderOptions)
            gRenderOptions->DrawingMode = 1;
        if (DrawEntities(4))
            DrawEntities(5);
    } else if (BoxKnown()) {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        view->ViewPlaneToScreen(mBoxMin.x, mBoxMin.y, 0.0, &left, &bottom);
        view->ViewPlaneToScreen(mBoxMax.x, mBoxMax.y, 0.0, &right, &top);
        SYS_SetColorRGB(SelectColour());
        SYS_FillRect(2, left, top, right, bottom, 0);
    }
    view->DrawPrintLayout(1);
}

void PrintLayoutDialog::ShowLength(int32_t id, double inches) {
    ShowNumber(id, mMetric ? inches * kMillimetresPerInch : inches);
}

void PrintLayoutDialog::ShowNumber(int32_t id, double value) {
    DialogControl* control = FindControl(id);
    if (!control)
        return;
    control->SetDouble(value, kDefaultFormat, kDefaultFormat, 0);
    // An unchanged text sends no change, which would leave the mark for the user's next typing.
    control->ClearTextChangedFlag();
}

void PrintLayoutDialog::ShowCount(int32_t id, int32_t value) {
    DialogControl* control = FindControl(id);
    if (!control)
        return;
    control->SetTextLong(value);
    control->ClearTextChangedFlag();
}

bool PrintLayoutDialog::TypedByUser(int32_t id) {
    DialogControl* control = FindControl(id);
    if (!control)
        return false;
    if (control->GetTextChangedFlag()) {
        control->ClearTextChangedFlag();
        return false;
    }
    return true;
}

double PrintLayoutDialog::ToInches(double shown) const {
    return mMetric ? shown / kMillimetresPerInch : shown;
}

int32_t PrintLayoutDialog::SelectedEntry(ValueControl* list, String* text) const {
    int32_t index = -1;
    if (!list || !list->NativeGetSelection(&index, text))
        return -1;
    return index;
}

void PrintLayoutDialog::RedrawWindowView() const {
    if (gWindowView && gAppState && gAppState->currentWindow >= 0)
        gWindowView->ViewCommand(1);
}

void PrintLayoutDialog::RepaintPreview() {
    if (Window())
        InvalidateRect(mPreview, false);
}
