// The settings dialogs of the shape-analysis displays.
#include "Dialogs/AnalysisPlotDialogs.h"

#include "Files/SystemFolders.h"
#include "Foundation/ChunkHelpers.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/RectOps.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ZebraSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#include <xmmintrin.h>
// GCC and Clang announce SSE2 through __SSE2__, and MSVC building for x64 through _M_X64, so both
// are tested. With the macro at 0 the same calls resolve to the scalar templates further down; a
// change to the arithmetic of one form therefore has to be made in the other too, or the colours
// would differ between builds.
#define MORVELTA_SSE2 1
#else
#define MORVELTA_SSE2 0
#endif

namespace {

// The derived dialogs receive their own events under kDialogId and hand them down under this id,
// which the shared handlers test for. It shares one number range with the legend's control ids 2
// to 4, so a new control of the legend must not take 1.
constexpr int32_t kOwnEvents = 1;
constexpr int32_t kTopEdit = 2;
constexpr int32_t kMidLabel = 3;
constexpr int32_t kBottomEdit = 4;
constexpr int16_t kAnalysisMode = 9;
constexpr int32_t kStripCursor = 122;
// An empty range is written inverted, from 1e12 down to -1e12, so that the first real value
// replaces both ends and a test of max < min tells that nothing was found. The same two numbers
// are the limits at which WidenRange passes over a curvature, so they cannot be changed for one
// use alone.
constexpr double kNoMin = 1e12;
constexpr double kNoMax = -1e12;
// Two limits that differ by less than this count as the same: Refresh then recolours nothing, and
// a typed limit is not taken as a change.
constexpr double kSameValue = 1e-8;
constexpr double kFlatRange = 1e-6;
constexpr const char16_t* kDraftSection = u"Draft Angle";
constexpr const char16_t* kDraftMinKey = u"DefMin";
constexpr const char16_t* kDraftMaxKey = u"DefMax";

// The callers make this test before they ask AnalysisArraysOf for an entity's colours and
// curvatures; for other kinds they go on with a null pointer and skip the colouring.
bool IsPlotted(const DrawingEntity* entity) {
    return entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind);
}

DrawingEntity* EntityAt(DynArray* list, int32_t i) {
    return *static_cast<DrawingEntity**>(list->At(i));
}

// The entity's vertex and facet totals, with its per-vertex data made when they are missing. The totals
// are counted face by face, so that a tick over unchanged facets copies nothing; only a first look (no
// facets or no data yet) takes the joined facets. False for an entity without facets.
bool PrepareVertexData(DrawingEntity* entity, int32_t* pointCount, int32_t* facetCount) {
    // The by-face call fills in the totals and hands out no arrays. It comes first because Refresh
    // runs on a timer, and joining the facets of a large model at each tick would be costly.
    GetEntityFacetsByFace(entity, pointCount, facetCount);
    AnalysisArrays* arrays = IsPlotted(entity) ? AnalysisArraysOf(entity) : nullptr;
    // An entity that is not plotted has no arrays to make, so its facet count alone decides here.
    // True therefore does not promise that the arrays exist, and the callers look them up and test
    // them again.
    if (*facetCount > 0 && (!arrays || (arrays->colours && arrays->curvatures)))
        return true;
    int32_t* facets = nullptr;
    int32_t normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    // The points are only handed out together with the normals.
    GetEntityFacets(entity, &facets, pointCount, facetCount, &normalCount, &points, &normals, 2);
    if (*facetCount <= 0)
        return false;
    // The arrays are sized by the joined point count just read, which has replaced the total
    // counted by face. Callers must use the count this function leaves in *pointCount when they
    // walk the colours or curvatures.
    EnsureAnalysisArrays(*pointCount, points, entity);
    return true;
}

// The right and bottom edges lie outside, so a strip from 30 to 38 takes x from 30 to 37.
// OnMouseButton relies on this: the lowest pixel inside is bottom - 1, which gives row 0 and not
// row -1.
bool Contains(const IntRect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

// The dialog is held by a plain pointer and is not owned. The ownership runs the other way: the
// dialog holds this timer in a unique_ptr and stops it in its destructor.
AnalysisRefreshTimer::AnalysisRefreshTimer(AnalysisPlotSettingsDialog* dialog)
    : Timer(nullptr, 60), mDialog(dialog) {}

// The dialog is refreshed first and the base class then handles the same code, so the base sees
// each notification, whether it was a tick or not.
int32_t AnalysisRefreshTimer::Notify(int32_t code) {
    if (code == kTimerFired && mDialog)
        mDialog->Refresh();
    return Timer::Notify(code);
}

AnalysisPlotSettingsDialog::AnalysisPlotSettingsDialog(const char16_t* title, const IntRect& rect,
                                                       int32_t seconds, const char16_t* name,
                                                       int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, title, rect, style, clientWord, name),
      mTimer(std::make_unique<AnalysisRefreshTimer>(this)) {
    // Setting the interval does not start the ticks here; OnEvent activates the timer when the
    // dialog opens, by which time the derived constructors have made their controls.
    mTimer->SetIntervalSeconds(seconds);
}

AnalysisPlotSettingsDialog::~AnalysisPlotSettingsDialog() {
    // The timer must not tick into a dialog that is going away.
    mTimer->Stop();
}

void AnalysisPlotSettingsDialog::OnEvent(int32_t id, vekEvent& event) {
    // Derived classes do their own opening work before they pass the event on to here, since from
    // this point the timer may call Refresh, which reads the fields and controls they set up.
    if (id == kOwnEvents && event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        mTimer->SetActive(true);
        event.handled = 1;
    }
}

void AnalysisPlotSettingsDialog::EndPlot() {
    Close();
    gCommandState = 1;
    // The plot command waits for input; the dialog's own messages would not end that wait.
    SYS_WakeEventPump();
}

AnalysisLegendDialog::AnalysisLegendDialog(const char16_t* title, DynArray* entities,
                                           const IntRect& dialogRect, const IntRect& legendArea,
                                           const char16_t* name, bool reversed, int32_t clientWord,
                                           ControlFlags style)
    : AnalysisPlotSettingsDialog(title, dialogRect, 1, name, clientWord, style), mReversed(reversed ? 1 : 0),
      mEntities(entities) {
    IntRect r = legendArea;
    // An inverted area, such as the {0, 0, -1, -1} of the draft angle dialog, asks for the legend
    // to fill the whole dialog. The rectangle is then moved to the dialog's own origin, because
    // dialogRect gives its place on the screen and the controls are placed from the dialog's
    // corner.
    if (r.right < r.left || r.bottom < r.top) {
        r = IntRect{0, 0, dialogRect.right - dialogRect.left, dialogRect.bottom - dialogRect.top};
        RectInset(r, 6, 6, true);
    } else {
        RectInset(r, 2, 4, true);
    }
    mLegendRect = r;
    const int32_t width = r.right - r.left;
    // The width is shared out from the right: the values take up to 55, the colour strip a third
    // of the rest up to 20, and the histogram what remains. With a width of 84 the text gets 55,
    // the strip (84 - 55 - 3) / 3 = 8 and the histogram 84 - 8 - 55 - 3 = 18.
    const int32_t textWidth = std::min(width * 3 / 4, 55);
    const int32_t stripWidth = std::min((width - textWidth - 3) / 3, 20);
    const int32_t histWidth = width - stripWidth - textWidth - 3;
    mHistRect = IntRect{r.left, r.top, r.left + histWidth, r.bottom};
    mStripRect = IntRect{r.left + histWidth + 2, r.top, r.left + histWidth + 2 + stripWidth, r.bottom};
    // A legend too small for a row still keeps one, so that every value has a row to fall in.
    const int32_t rows = std::max(r.bottom - r.top, 1);
    // Bins and ramp have one entry a row and keep the same length, because a row found by RowScale
    // indexes both without a further test.
    mBins.assign(size_t(rows), 0);
    mRamp.assign(size_t(rows), RgbColor{0, 0, 0});

    const IntRect top{mStripRect.right + 3, r.top, r.right, r.top + 20};
    mTopEdit = new EditBox(this, kTopEdit, 0, u"", top, 0);
    AddControl(mTopEdit);
    const int32_t drop = (mStripRect.bottom - mStripRect.top) / 2 - 6;
    mMidLabel = new Label(this, kMidLabel, 0, IntRect{top.left, top.top + drop, top.right, top.bottom + drop},
                          NumberedText(3561).Text());
    AddControl(mMidLabel);
    mBottomEdit =
        new EditBox(this, kBottomEdit, 0, u"", IntRect{top.left, r.bottom - 20, r.right, r.bottom}, 0);
    AddControl(mBottomEdit);

    // Blue, cyan, green, yellow, red: four runs of rows, the first ones a row longer when the rows do
    // not divide evenly.
    int32_t row = 0;
    // With 10 rows the runs are 3, 3, 2 and 2 rows long. With fewer than 4 rows the later runs are
    // empty, and the inner loop is not entered, so the division by count does not meet a zero.
    for (int run = 0; run < 4; ++run) {
        const int32_t count = rows / 4 + (run < rows % 4 ? 1 : 0);
        for (int32_t i = 0; i < count; ++i, ++row) {
            // The step starts at 0 and stays below 255, since i stops at count - 1; the full value
            // is the first row of the next run. In a run of 3 rows the steps are 0, 85 and 170, so
            // blue goes (0,0,255), (0,85,255), (0,170,255) and the next run opens with cyan
            // (0,255,255).
            const auto step = uint8_t(i * 255 / count);
            RgbColor colour;
            switch (run) {
            case 0:
                colour = RgbColor{0, step, 255};
                break;
            case 1:
                colour = RgbColor{0, 255, uint8_t(255 - step)};
                break;
            case 2:
                colour = RgbColor{step, 255, 0};
                break;
            default:
                colour = RgbColor{255, uint8_t(255 - step), 0};
                break;
            }
            // Row 0 stands for the lowest value. A reversed legend fills the ramp from its far
            // end, so low values come out red and high ones blue; the bins, the rows and the
            // painting stay as they are.
            mRamp[size_t(mReversed ? rows - 1 - row : row)] = colour;
        }
    }
}

namespace {

// The plotted value of each curvature mode from the two principal curvatures, of one vertex or, where the
// processor has two-lane vector instructions, of two vertices at once.
struct GaussianOf {
    // Each of these functors has a scalar and a vector form under the same name, and the argument
    // type picks one. The two must give the same bits, because the last vertices of an array go
    // through the scalar form and the others through the vector form.
    double operator()(double k1, double k2) const { return k1 * k2; }
#if MORVELTA_SSE2
    __m128d operator()(__m128d k1, __m128d k2) const {
        return _mm_mul_pd(k1, k2);
    }
#endif
};
struct MeanOf {
    double operator()(double k1, double k2) const { return (k1 + k2) / 2; }
#if MORVELTA_SSE2
    // Halving is exact either way, so this is the same value as the division.
    __m128d operator()(__m128d k1, __m128d k2) const {
        return _mm_mul_pd(_mm_add_pd(k1, k2), _mm_set1_pd(0.5));
    }
#endif
};
struct FirstOf {
    double operator()(double k1, double) const { return k1; }
#if MORVELTA_SSE2
    __m128d operator()(__m128d k1, __m128d) const {
        return k1;
    }
#endif
};
struct SecondOf {
    double operator()(double, double k2) const { return k2; }
#if MORVELTA_SSE2
    __m128d operator()(__m128d, __m128d k2) const {
        return k2;
    }
#endif
};

// Calls `visit` with the value of the curvature mode (radio 102 to 105).
template <class Visit>
auto WithModeValue(int16_t mode, const Visit& visit) {
    // Each case calls visit with a different functor type, so the code inside the visitor is
    // compiled once a mode and the choice is made once an array. The return type is deduced, so
    // the visitor must return the same type for all four functors, as the double of ValueOf and
    // the void of ColourValues do.
    switch (mode) {
    case 103:
        return visit(MeanOf{});
    case 104:
        return visit(FirstOf{});
    case 105:
        return visit(SecondOf{});
    default:
        return visit(GaussianOf{});
    }
}

// The plotted values of an array of curvature records.
template <class ValueOf>
struct CurvatureValues {
    const CurvatureRecord* records;
    double operator()(int32_t i) const { return ValueOf()(records[i].first, records[i].second); }
#if MORVELTA_SSE2
    // The values of records i and i + 1.
    __m128d Pair(int32_t i) const {
        // Pair loads two doubles from the address of first, which reads second as well. That holds
        // only while the record is exactly its two curvatures in this order, so a field added to
        // it must stop the build here.
        static_assert(sizeof(CurvatureRecord) == 2 * sizeof(double), "a record is its two curvatures");
        const __m128d a = _mm_loadu_pd(&records[i].first), b = _mm_loadu_pd(&records[i + 1].first);
        // The unpacking turns two records into two lanes of each curvature. Records (1, 2) and (3,
        // 4) give k1 = (1, 3) and k2 = (2, 4), and the Gaussian form then returns (2, 12), in the
        // order of the records.
        return ValueOf()(_mm_unpacklo_pd(a, b), _mm_unpackhi_pd(a, b));
    }
#endif
};

#if MORVELTA_SSE2
// Records are asked for from memory a little ahead of their use, so that the arithmetic does not wait for
// them. Four records are one cache line. The address is only a hint: one past the array's end is dropped,
// and it is reckoned as a number so that no pointer leaves the array.
constexpr uintptr_t kBytesAhead = 128 * sizeof(CurvatureRecord);

void AskAhead(const CurvatureRecord* record) {
    // The hint reaches 128 records of 16 bytes, or 2048 bytes, past the record. A prefetch does
    // not fault on a bad address, which is why the loops need not stop short of the array's end.
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(record) + kBytesAhead),
                 _MM_HINT_T0);
}
#endif

// Widens low and high with valueAt(first) to valueAt(count - 1) through widen(lo, hi, value). Four running
// pairs, taken in turn, keep each comparison from waiting on the last.
template <class ValueAt, class Widen>
void ScanRange(double& low, double& high, int32_t first, int32_t count, const ValueAt& valueAt,
               const Widen& widen) {
    // The four pairs start from the caller's range and are folded back into it at the end, so a
    // count of zero leaves low and high as they were. Since minimum and maximum do not depend on
    // order, the split into four changes no result.
    double lo[4] = {low, low, low, low}, hi[4] = {high, high, high, high};
    int32_t i = first;
    for (; i + 4 <= count; i += 4)
        for (int k = 0; k < 4; ++k)
            widen(lo[k], hi[k], valueAt(i + k));
    for (; i < count; ++i)
        widen(lo[0], hi[0], valueAt(i));
    for (int k = 0; k < 4; ++k) {
        high = hi[k] > high ? hi[k] : high;
        low = lo[k] < low ? lo[k] : low;
    }
}

// Every value widens the range.
void WidenPlainly(double& lo, double& hi, double value) {
    // Both comparisons are false for a value that is no number, so such a value leaves the range
    // alone. Turning either test round, to hi > value ? hi : value, would let it in.
    hi = value > hi ? value : hi;
    lo = value < lo ? value : lo;
}

// This general form serves any value source. For CurvatureValues the vector overload below is more
// specialised, so overload resolution takes that one where it is compiled in.
template <class ValueAt>
void PlainRange(double& low, double& high, int32_t count, const ValueAt& valueAt) {
    ScanRange(low, high, 0, count, valueAt, WidenPlainly);
}

#if MORVELTA_SSE2
// Curvature values two to a vector register; the vector maximum and minimum keep the running value on a
// tie or a value that is no number, as WidenPlainly does.
template <class ValueOf>
void PlainRange(double& low, double& high, int32_t count, const CurvatureValues<ValueOf>& values) {
    __m128d lo[2] = {_mm_set1_pd(low), _mm_set1_pd(low)}, hi[2] = {_mm_set1_pd(high), _mm_set1_pd(high)};
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        AskAhead(values.records + i);
        for (int k = 0; k < 2; ++k) {
            // The new value must be the first operand and the running one the second: the
            // instruction returns its second operand on a tie or when either is no number. With
            // the operands exchanged one bad curvature would replace the running limit.
            const __m128d value = values.Pair(i + 2 * k);
            hi[k] = _mm_max_pd(value, hi[k]);
            lo[k] = _mm_min_pd(value, lo[k]);
        }
    }
    double lanes[2][2];
    for (int k = 0; k < 2; ++k) {
        _mm_storeu_pd(lanes[0], lo[k]);
        _mm_storeu_pd(lanes[1], hi[k]);
        for (int lane = 0; lane < 2; ++lane) {
            low = lanes[0][lane] < low ? lanes[0][lane] : low;
            high = lanes[1][lane] > high ? lanes[1][lane] : high;
        }
    }
    // The last one to three values go through the scalar scan, starting from the range the vector
    // lanes have been folded into. That order matters, as ScanRange widens low and high from what
    // they hold on entry.
    ScanRange(low, high, i, count, values, WidenPlainly);
}
#endif

// Widens min and max with valueAt(0) to valueAt(count - 1). Values at the kernel's "infinite" marks never
// widen the range. Marks are rare, so a plain scan comes first; only when it reached a mark is the scan
// that passes over them made.
template <class ValueAt>
void WidenRange(double& min, double& max, int32_t count, const ValueAt& valueAt) {
    // The plain scan works on copies. When it meets a mark its result is useless, since the mark
    // has displaced the real limit, and the second scan must start again from the caller's
    // untouched min and max.
    double low = min, high = max;
    PlainRange(low, high, count, valueAt);
    // An empty array leaves the copies as they came in, so the inverted range 1e12 to -1e12 passes
    // this test and goes back unchanged. With the values 2, 1e12 and 5 the high copy reaches 1e12,
    // the test fails, and the second scan gives 2 to 5.
    if (high < kNoMin && low > kNoMax) {
        min = low;
        max = high;
        return;
    }
    ScanRange(min, max, 0, count, valueAt, [](double& lo, double& hi, double value) {
        hi = value > hi && value < kNoMin ? value : hi;
        lo = value < lo && value > kNoMax ? value : lo;
    });
}

} // namespace

// The data range is cleared along with the display range so that the next Refresh sees a change
// and recolours. A new curvature mode can have the same limits as the old one while its vertices
// have other values; without this the old colours would stay.
void AnalysisLegendDialog::ResetRanges() {
    mDisplayMin = mDataMin = kNoMin;
    mDisplayMax = mDataMax = kNoMax;
}

// Runs at opening, at each timer tick and after a change of mode. It measures the range over all
// entities first and colours only afterwards, because one vertex's colour depends on the limits of
// the whole list. Entities that are null or have no facets are passed over.
void AnalysisLegendDialog::Refresh() {
    double min = kNoMin, max = kNoMax;
    const int32_t count = mEntities ? mEntities->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        DrawingEntity* entity = EntityAt(mEntities, i);
        if (!entity)
            continue;
        int32_t pointCount = 0, facetCount = 0;
        if (!PrepareVertexData(entity, &pointCount, &facetCount) || facetCount <= 0)
            continue;
        AnalysisArrays* arrays = IsPlotted(entity) ? AnalysisArraysOf(entity) : nullptr;
        if (arrays && arrays->curvatures)
            AccumulateRange(min, max, pointCount, arrays->curvatures);
    }
    // The comparison is with the range last measured, not with the one on display. A range the
    // user has typed or clicked therefore survives the ticks, until the geometry or the mode
    // changes the measured one.
    if (std::fabs(min - mDataMin) >= kSameValue || std::fabs(max - mDataMax) >= kSameValue) {
        mDataMin = min;
        mDataMax = max;
        Recolour(min, max);
        // The shown values become the display range through the edits' own change events; set here too,
        // since a text that does not change sends none.
        mDisplayMax = max;
        mDisplayMin = min;
        // Setting an edit's text raises its change event, which goes through OnRangeEdit and is
        // recognised there as the program's own. The label in the middle has no part in that and
        // is set directly.
        mTopEdit->SetDouble(max, kDefaultFormat, kDefaultFormat, kDefaultFormat);
        mMidLabel->SetDouble((max + min) / 2, kDefaultFormat, kDefaultFormat, kDefaultFormat);
        mBottomEdit->SetDouble(min, kDefaultFormat, kDefaultFormat, kDefaultFormat);
        mNeedsRedraw = 1;
    }
    // The edits and the mouse only recolour the arrays and set the flag; the view itself is
    // redrawn here. Several changes between two ticks thus cost one redraw of the model.
    if (mNeedsRedraw) {
        if (gAppState)
            SYS_RefreshWindow(gAppState->currentWindow);
        if (gCurrentView)
            gCurrentView->Redraw(kAnalysisMode, 1);
        mNeedsRedraw = 0;
    }
}

void AnalysisLegendDialog::Recolour(double min, double max) {
    // An inverted range means that nothing was measured, and the bins and colours are left alone.
    // Equal limits go on: RowScale treats them as flat and puts each vertex on the middle row.
    if (max < min)
        return;
    // The bins are cleared once here and not for each entity, since ColourEntity adds to them. The
    // histogram, and mMaxBin with it, covers the whole list of entities.
    std::fill(mBins.begin(), mBins.end(), 0u);
    mMaxBin = 0;
    const int32_t count = mEntities ? mEntities->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (DrawingEntity* entity = EntityAt(mEntities, i))
            ColourEntity(entity, min, max);
    InvalidateRect(mLegendRect, true);
}

namespace {

// The row of a value over [min, max] among rows 0 to top: the top row at or above max, row 0 at or below
// min, the middle row over a range narrower than kFlatRange, else (value - min) / (max - min) * top
// truncated. The quotient is taken as a product with the range's scale, worked out once, so that a
// recolour divides nothing at its vertices; the single value and the whole recolour share this, so they
// agree to the last bit. Arithmetic and selects alone, without a branch: a value that is no number falls
// on row 0.
class RowScale {
public:
    // The flat test is written as a negated comparison so that limits that are no number count as
    // flat too. The initialisers depend on the order in which the members are declared: mFlat must
    // come before mScale, which reads it to avoid dividing by a range near zero.
    RowScale(double min, double max, int32_t top)
        : mMin(min), mMax(max), mLast(double(top)), mFlat(!(std::fabs(max - min) >= kFlatRange)),
          mScale(mFlat ? 0.0 : double(top) / (max - min)), mMiddle(uint32_t(top / 2)) {}
    bool Flat() const { return mFlat; }
    uint32_t Middle() const { return mMiddle; }
    // The row of a value over a range that is not flat. At or above max the floor is the top row itself.
    uint32_t RowOf(double value) const {
        // With top 100 over 0 to 10 the scale is 10, so 2.5 falls on row 25. For 12 the floor is
        // 100 and the row is the top one; for -1 the product is -10 and the floor of 0 holds it at
        // row 0.
        const double t = (value - mMin) * mScale;
        const double floor = value >= mMax ? mLast : 0.0;
        // The order of the arguments matters: std::max returns its first argument when the
        // comparison is false, so a product that is no number yields the floor. The clamp has to
        // come before the conversion, as a negative or too large double has no defined value as a
        // uint32_t.
        return uint32_t(std::min(mLast, std::max(floor, t)));
    }
#if MORVELTA_SSE2
    // The rows of two values, in the two low lanes; the same steps as RowOf, lane by lane.
    __m128i RowsOf(__m128d value) const {
        const __m128d last = _mm_set1_pd(mLast);
        const __m128d t = _mm_mul_pd(_mm_sub_pd(value, _mm_set1_pd(mMin)), _mm_set1_pd(mScale));
        // The comparison gives a mask of all ones or all zeros, and the bitwise and turns it into
        // last or 0.0, which is RowOf's floor without a branch.
        const __m128d floor = _mm_and_pd(_mm_cmpge_pd(value, _mm_set1_pd(mMax)), last);
        // As in WidenPlainly's vector form, the product stands first so that the floor wins when
        // the product is no number. The conversion truncates like the cast in RowOf; a rounding
        // conversion would put values near the upper edge of a row one row higher than the scalar
        // form does.
        return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(t, floor), last));
    }
#endif

private:
    double mMin, mMax, mLast;
    bool mFlat;
    double mScale;
    uint32_t mMiddle;
};

// rows[j] = the row of valueAt(start + j), for j below n, over a range that is not flat.
template <class ValueAt>
void FindRowsOneByOne(const RowScale& scale, const ValueAt& valueAt, int32_t start, int32_t n,
                      uint32_t* rows) {
    // This stands under a name of its own because the vector FindRows needs it for its last
    // values. A call to FindRows from there would pick the same overload again and not end.
    for (int32_t j = 0; j < n; ++j)
        rows[j] = scale.RowOf(valueAt(start + j));
}

template <class ValueAt>
void FindRows(const RowScale& scale, const ValueAt& valueAt, int32_t start, int32_t n, uint32_t* rows) {
    FindRowsOneByOne(scale, valueAt, start, n, rows);
}

#if MORVELTA_SSE2
// Curvature values go two to a vector register.
template <class ValueOf>
void FindRows(const RowScale& scale, const CurvatureValues<ValueOf>& values, int32_t start, int32_t n,
              uint32_t* rows) {
    int32_t j = 0;
    for (; j + 4 <= n; j += 4) {
        AskAhead(values.records + start + j);
        const __m128i low = scale.RowsOf(values.Pair(start + j));
        const __m128i high = scale.RowsOf(values.Pair(start + j + 2));
        // Each RowsOf result has its two rows in the low half of the register, so joining the two
        // low halves gives the four rows in vertex order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + j), _mm_unpacklo_epi64(low, high));
    }
    FindRowsOneByOne(scale, values, start + j, n - j, rows + j);
}
#endif

// Writes the colours of runs of rows and counts them.
class RowColours {
public:
    // The table is copied, so the writer stays valid whatever becomes of the caller's. Each colour
    // is also packed into the low three bytes of a word whose fourth byte is zero; Write combines
    // the words with a bitwise or, which needs that byte clear.
    explicit RowColours(const std::vector<RgbColor>& table) : mTable(table), mPacked(table.size(), 0u) {
        static_assert(sizeof(RgbColor) == 3, "colours are packed three bytes apart");
        for (size_t row = 0; row < table.size(); ++row)
            std::memcpy(&mPacked[row], &table[row], 3);
    }
    // colours[i] = table[rows[i]], each row counted into counts[(i % 4) * rows + row]: four sets of counts
    // taken in turn, so that a run of equal rows does not wait on its own count. Four colours are twelve
    // bytes, written as one eight-byte and one four-byte store rather than eight small ones.
    void Write(int32_t count, const uint32_t* rows, RgbColor* colours, uint32_t* counts) const {
        const uint32_t* const packed = mPacked.data();
        const size_t n = mPacked.size();
        // The caller provides 4 * rows counters, already zeroed or holding earlier counts. A count
        // is complete only when the four lanes are added together, which ColourValues does at its
        // end.
        uint32_t* const lane[4] = {counts, counts + n, counts + 2 * n, counts + 3 * n};
        int32_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        auto* out = reinterpret_cast<unsigned char*>(colours);
        for (; i + 4 <= count; i += 4, out += 12) {
            const size_t r0 = rows[i], r1 = rows[i + 1], r2 = rows[i + 2], r3 = rows[i + 3];
            ++lane[0][r0];
            ++lane[1][r1];
            ++lane[2][r2];
            ++lane[3][r3];
            const uint64_t a = packed[r0], b = packed[r1], c = packed[r2], d = packed[r3];
            // In little-endian order a takes bytes 0 to 2, b bytes 3 to 5 and the low two bytes of
            // c bytes 6 and 7; the shift by 48 drops the third byte of c, which opens the next
            // word ahead of d. The twelve bytes are exactly four colours, so the stores do not run
            // past them.
            const uint64_t low = a | b << 24 | c << 48;
            const uint32_t high = uint32_t(c >> 16 | d << 8);
            std::memcpy(out, &low, 8);
            std::memcpy(out + 8, &high, 4);
        }
#endif
        // Takes the vertices left over after the groups of four, or the whole run where the byte
        // order is not known to be little-endian. It counts into lane 0, which changes nothing in
        // the total.
        for (; i < count; ++i) {
            ++lane[0][rows[i]];
            colours[i] = mTable[rows[i]];
        }
    }

private:
    std::vector<RgbColor> mTable;
    std::vector<uint32_t> mPacked;
};

// Vertices are coloured a block at a time: their rows found in one vector loop, then written while they
// are still in the nearest cache.
constexpr int32_t kBlock = 512;
// A large recolour is shared with the helper threads, this many blocks a chunk.
constexpr int32_t kChunkBlocks = 16;

} // namespace

// Colours one value and counts it in the same step. Its row comes from the same RowScale as
// ColourValues uses, so a single value gets the colour its vertex has in the plot.
RgbColor AnalysisLegendDialog::ValueToColour(double value, double min, double max) {
    const int32_t top = Rows() - 1;
    const RowScale scale(min, max, top);
    const auto row = int32_t(scale.Flat() ? scale.Middle() : scale.RowOf(value));
    const uint32_t counted = ++mBins[size_t(row)];
    // The end rows collect every clipped value; they would flatten the histogram.
    if (counted > mMaxBin && row > 0 && row < top)
        mMaxBin = counted;
    return row == mHighlightRow ? RgbColor{0, 0, 0} : mRamp[size_t(row)];
}

// Works in two stages: the chunks find rows and write colours, each worker counting for itself,
// and the counts are then merged into the bins on the calling thread. The value source is called
// from several threads at once, so it must only read.
template <class ValueAt>
void AnalysisLegendDialog::ColourValues(int32_t count, const ValueAt& valueAt, RgbColor* colours, double min,
                                        double max) {
    if (count <= 0)
        return;
    const int32_t rows = Rows(), top = rows - 1;
    const RowScale scale(min, max, top);
    // The highlighted row is blackened in a copy of the ramp. The ramp itself keeps its colour,
    // and the strip, which Paint draws from it, still shows which colour the row had.
    std::vector<RgbColor> table(mRamp);
    if (mHighlightRow >= 0 && mHighlightRow < rows)
        table[size_t(mHighlightRow)] = RgbColor{0, 0, 0};
    const RowColours writer(table);
    // Each worker counts its own rows; the counts are added once every chunk is done, so that however the
    // chunks fall the colours and the histogram are the same.
    const int32_t blocks = int32_t((int64_t(count) + kBlock - 1) / kBlock);
    // For 20000 vertices there are 40 blocks and 3 chunks, starting at 0, 8192 and 16384, the last
    // with 3616 vertices. Up to 8192 vertices make one chunk, which runs on this thread without
    // touching the helpers.
    const int32_t chunks = (blocks + kChunkBlocks - 1) / kChunkBlocks;
    ChunkHelpers* const helpers = chunks > 1 ? &ChunkHelpers::Shared() : nullptr;
    const int32_t workers = helpers ? helpers->Helpers() + 1 : 1;
    const size_t countsAWorker = 4 * size_t(rows);
    // One set of four lanes is kept for each helper and one more worker. The worker number passed
    // to colourChunk picks the set, so no two workers raise the same counter and no locking is
    // needed.
    std::vector<uint32_t> counts(size_t(workers) * countsAWorker, 0u);
    const auto colourChunk = [&](int32_t chunk, int32_t worker) {
        const int32_t begin = chunk * kChunkBlocks * kBlock;
        // The end is worked out in 64 bits, because begin plus a whole chunk can pass the largest
        // int32_t when count is close to it.
        const int32_t end = int32_t(std::min<int64_t>(count, int64_t(begin) + kChunkBlocks * kBlock));
        uint32_t* const workerCounts = &counts[size_t(worker) * countsAWorker];
        uint32_t rowOf[kBlock];
        for (int32_t start = begin; start < end; start += kBlock) {
            const int32_t n = std::min(kBlock, end - start);
            // A flat scale holds 0 in place of a real factor and RowOf would not give the middle
            // row, so that case has to be settled before FindRows is called.
            if (scale.Flat())
                std::fill(rowOf, rowOf + n, scale.Middle());
            else
                FindRows(scale, valueAt, start, n, rowOf);
            writer.Write(n, rowOf, colours + start, workerCounts);
        }
    };
    if (helpers)
        helpers->Run(chunks, colourChunk);
    else
        colourChunk(0, 0);
    for (int32_t row = 0; row < rows; ++row) {
        uint32_t run = 0;
        for (int32_t worker = 0; worker < workers; ++worker)
            for (size_t lane = 0; lane < 4; ++lane)
                run += counts[size_t(worker) * countsAWorker + lane * size_t(rows) + size_t(row)];
        CountRun(row, run, top);
    }
}

// Adds to what earlier entities left in the bin, so the largest count is tested against the
// running total and not against this entity's share.
void AnalysisLegendDialog::CountRun(int32_t row, uint32_t run, int32_t top) {
    const uint32_t counted = mBins[size_t(row)] += run;
    // The end rows collect every clipped value; they would flatten the histogram.
    if (counted > mMaxBin && row > 0 && row < top)
        mMaxBin = counted;
}

void AnalysisLegendDialog::ShowMiddle() {
    mMidLabel->SetDouble((mDisplayMax + mDisplayMin) / 2, kDefaultFormat, kDefaultFormat, kDefaultFormat);
}

void AnalysisLegendDialog::OnRangeEdit(int32_t id) {
    // The timer is stopped so that no tick works on a half-changed range, and is started again at
    // the end of the method, also when the text is no number and nothing was changed.
    RefreshTimer().Stop();
    DialogControl* edit = id == kTopEdit ? mTopEdit : mBottomEdit;
    const bool byProgram = edit->GetTextChangedFlag() != 0;
    edit->ClearTextChangedFlag();
    double value = 0;
    if (edit->GetDouble(&value)) {
        double& limit = id == kTopEdit ? mDisplayMax : mDisplayMin;
        const bool ordered = id == kTopEdit ? value >= mDisplayMin : value <= mDisplayMax;
        // A text the program set is taken as it stands. A typed one must differ from the limit and
        // keep the two in order, so half-typed input is ignored: with a minimum of 20, typing 35
        // does nothing at the 3 and takes effect at 35.
        if (byProgram || (std::fabs(value - limit) >= kSameValue && ordered)) {
            limit = value;
            Recolour(mDisplayMin, mDisplayMax);
            ShowMiddle();
            mNeedsRedraw = 1;
        }
    }
    RefreshTimer().SetActive(true);
}

void AnalysisLegendDialog::OnMouseButton(vekEvent& event) {
    if (event.state & kStateNonClient)
        return;
    IntPoint point{event.x, event.y};
    // The event carries screen coordinates, while the strip rectangle is in the dialog's own, so
    // the point must be converted before any test against it.
    ScreenToClient(point);
    if (event.state & kInputSecondaryDown) {
        if (Contains(mStripRect, point.x, point.y)) {
            const int32_t h = point.y - mStripRect.top + 1;
            const int32_t rows = mStripRect.bottom - mStripRect.top;
            // A secondary click cuts the range at the clicked colour: the upper half of the strip
            // moves the maximum, the lower half the minimum. With 100 rows over 0 to 10, a click
            // 19 below the top gives h = 20 and a new maximum of 8, and one 69 below gives h = 70
            // and a new minimum of 3.
            const double v = mDisplayMax - h * (mDisplayMax - mDisplayMin) / rows;
            if (h < rows / 2) {
                mDisplayMax = v;
                mTopEdit->SetDouble(v, kDefaultFormat, kDefaultFormat, kDefaultFormat);
            } else {
                mDisplayMin = v;
                mBottomEdit->SetDouble(v, kDefaultFormat, kDefaultFormat, kDefaultFormat);
            }
            Recolour(mDisplayMin, mDisplayMax);
            ShowMiddle();
            mNeedsRedraw = 1;
        }
        event.handled = 1;
    } else if (event.state & kInputPrimaryDown) {
        // Rows count upwards from the bottom of the strip. A click outside the strip gives -1,
        // which matches no row and so takes the highlight away.
        const int32_t row = Contains(mStripRect, point.x, point.y) ? mStripRect.bottom - point.y - 1 : -1;
        if (row != mHighlightRow) {
            mHighlightRow = int16_t(row);
            Recolour(mDisplayMin, mDisplayMax);
            mNeedsRedraw = 1;
        }
        event.handled = 1;
    }
}

void AnalysisLegendDialog::OnEvent(int32_t id, vekEvent& event) {
    if ((id == kTopEdit || id == kBottomEdit) && event.reason == kEventTextChange) {
        OnRangeEdit(id);
        event.handled = 1;
        return;
    }
    if (id != kOwnEvents)
        return;
    switch (event.reason) {
    case kEventDialogOpening:
        // The first Refresh comes before the base class starts the timer, so the range, the edits
        // and the colours are in place when the dialog appears and do not wait for the first tick.
        Refresh();
        // The event is a DialogEvent only when its group says so, and the cast is made under that
        // test.
        if (event.group == kGroupDialog)
            static_cast<DialogEvent&>(event).focusDone = 1;
        AnalysisPlotSettingsDialog::OnEvent(id, event);
        event.handled = 1;
        return;
    case kEventCloseRequest:
        EndPlot();
        event.handled = 1;
        return;
    case kEventPaint:
        Paint();
        event.handled = 1;
        return;
    case kEventMouseMove:
        if (event.state & kStateCursorQuery) {
            IntPoint point{event.x, event.y};
            ScreenToClient(point);
            if (Contains(mStripRect, point.x, point.y)) {
                SYS_SetCursorById(kStripCursor);
                event.handled = 1;
            } else {
                SYS_SetCursorById(0);
            }
        }
        return;
    case kEventMouseButton:
        OnMouseButton(event);
        return;
    default:
        return;
    }
}

void AnalysisLegendDialog::Paint() {
    const int32_t rows = Rows();
    const int32_t height = mStripRect.bottom - mStripRect.top;
    for (int32_t y = 0; y < height && y < rows; ++y) {
        // The ramp's row 0 is its lowest value and belongs at the bottom, while y runs downwards,
        // hence the reversed index. The loop stops at the shorter of strip and ramp.
        SYS_SetColorRGB(mRamp[size_t(rows - 1 - y)]);
        SYS_DrawLine(mStripRect.left, mStripRect.top + y, mStripRect.right, mStripRect.top + y);
    }
    const int32_t width = mStripRect.right - mStripRect.left;
    const int32_t middle = mStripRect.top + height / 2;
    SYS_SetColorIndex(0);
    SYS_DrawLine(mStripRect.right - width / 4, middle, mStripRect.right, middle);
    // With no row between the two end rows holding a vertex there is no scale for the histogram,
    // and the later division by mMaxBin must not be reached.
    if (mMaxBin <= 0)
        return;
    if (mHighlightRow >= 0) {
        const int32_t y = mStripRect.bottom - 1 - mHighlightRow;
        const int32_t x = mStripRect.left;
        SYS_DrawLine(x, y - 3, x + 4, y);
        SYS_DrawLine(x + 4, y, x, y + 3);
        SYS_DrawLine(x, y + 3, x, y - 3);
    }
    const int32_t histWidth = mHistRect.right - mHistRect.left;
    for (int32_t row = 0; row < rows; ++row) {
        if (mBins[size_t(row)] == 0)
            continue;
        int32_t length = int32_t(mBins[size_t(row)] / mMaxBin * histWidth);
        if (row == mHighlightRow) {
            SYS_SetColorIndex(8);
        } else if (length > histWidth) {
            // Only the two end rows can get here. The rows between them are counted in mMaxBin and
            // cannot pass it, but the end rows collect the clipped values and are left out of it;
            // their bar is cut to the histogram's width and drawn in another colour.
            SYS_SetColorIndex(2);
            length = histWidth;
        } else {
            SYS_SetColorIndex(0);
        }
        const int32_t y = mHistRect.bottom - 1 - row;
        SYS_DrawLine(mHistRect.right - length, y, mHistRect.right, y);
    }
}

CurvaturePlotSettingsDialog::CurvaturePlotSettingsDialog(DynArray* entities, int32_t clientWord,
                                                         ControlFlags style)
    : AnalysisLegendDialog(NumberedText(3562).Text(), entities, IntRect{100, 100, 200, 375},
                           IntRect{6, 90, 94, 275}, u"Curvature Plot Settings", false, clientWord, style) {
    AddControl(new GroupBox(this, 101, 0, IntRect{6, 2, 94, 90}, NumberedText(3563).Text()));
    for (int i = 0; i < 4; ++i) {
        const int32_t top = 17 + 18 * i;
        // The radio ids 102 to 105 serve as the curvature mode as well: OnEvent stores the clicked
        // id in mMode and WithModeValue switches on it. Renumbering the buttons would change what
        // is plotted.
        AddControl(new RadioButton(this, 102 + i, 0, NumberedText(uint32_t(3564 + i)).Text(),
                                   IntRect{12, top, 88, top + 17}));
    }
    FinishLayout(0x20000082, nullptr);
}

double CurvaturePlotSettingsDialog::ValueOf(int16_t mode, const CurvatureRecord& record) {
    return WithModeValue(mode, [&record](auto valueOf) { return valueOf(record.first, record.second); });
}

void CurvaturePlotSettingsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        if (event.reason == kEventDialogOpening) {
            // The mode must be set before the event goes on to the base class, whose opening step
            // measures and colours by mMode at once.
            mMode = 102;
            if (auto* radio = dynamic_cast<RadioButton*>(FindControl(102)))
                radio->SetCheck(true);
        }
        AnalysisLegendDialog::OnEvent(kOwnEvents, event);
        return;
    }
    if (id >= 102 && id <= 105 && event.reason == kEventRadioClick) {
        mMode = int16_t(id);
        // The order of these three steps matters: Refresh measures with the new mode, and it
        // recolours because the cleared ranges make the new limits count as changed.
        ResetRanges();
        Refresh();
        event.handled = 1;
        return;
    }
    AnalysisLegendDialog::OnEvent(id, event);
}

void CurvaturePlotSettingsDialog::AccumulateRange(double& min, double& max, int32_t count,
                                                  const CurvatureRecord* data) {
    // One loop a mode, so that the choice is not made again at every vertex.
    WithModeValue(
        mMode, [&](auto valueOf) { WidenRange(min, max, count, CurvatureValues<decltype(valueOf)>{data}); });
}

void CurvaturePlotSettingsDialog::ColourEntity(DrawingEntity* entity, double min, double max) {
    int32_t pointCount = 0, facetCount = 0;
    if (!PrepareVertexData(entity, &pointCount, &facetCount) || facetCount <= 0 || pointCount <= 0)
        return;
    // PrepareVertexData may have just made the arrays, so they are looked up after it and not
    // before.
    AnalysisArrays* arrays = IsPlotted(entity) ? AnalysisArraysOf(entity) : nullptr;
    if (!arrays || !arrays->colours || !arrays->curvatures)
        return;
    WithModeValue(mMode, [&](auto valueOf) {
        ColourValues(pointCount, CurvatureValues<decltype(valueOf)>{arrays->curvatures}, arrays->colours, min,
                     max);
    });
}

DraftAngleDialog::DraftAngleDialog(DynArray* entities, int32_t clientWord, ControlFlags style)
    : AnalysisLegendDialog(NumberedText(1030).Text(), entities, IntRect{0, 0, 100, 275},
                           IntRect{0, 0, -1, -1}, kDraftSection, true, clientWord, style) {
    FinishLayout(0x20000082, nullptr);
}

DraftAngleDialog::~DraftAngleDialog() {
    // A plot that coloured nothing has no range of its own; the stored one stays for the next plot.
    if (mDisplayMin > mDisplayMax)
        return;
    const String path = DialogsFile();
    // The range on display is stored, with any limits the user has set, and AccumulateRange reads
    // it back as the starting range of the next plot.
    IniPutReal(kDraftSection, kDraftMinKey, mDisplayMin, path.Text());
    IniPutReal(kDraftSection, kDraftMaxKey, mDisplayMax, path.Text());
}

void DraftAngleDialog::OnEvent(int32_t id, vekEvent& event) {
    AnalysisLegendDialog::OnEvent(id == kDialogId ? kOwnEvents : id, event);
}

// The range does not come from the vertices: each call overwrites min and max with the stored
// limits, or with -1 and 1 where none are stored. Since the result is the same from tick to tick
// while the stored values stand, Refresh leaves a range edited in the dialog alone.
void DraftAngleDialog::AccumulateRange(double& min, double& max, int32_t, const CurvatureRecord*) {
    const String path = DialogsFile();
    min = IniGetReal(kDraftSection, kDraftMinKey, -1.0, path.Text());
    max = IniGetReal(kDraftSection, kDraftMaxKey, 1.0, path.Text());
}

void DraftAngleDialog::ColourEntity(DrawingEntity* entity, double min, double max) {
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    // The normals are read here directly, because the angle comes from them and not from the
    // curvatures that PrepareVertexData looks after. They must match the points one for one, as
    // the value source indexes them by vertex.
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (facetCount <= 0 || pointCount <= 0 || normalCount != pointCount || !normals)
        return;
    EnsureAnalysisArrays(pointCount, points, entity);
    AnalysisArrays* arrays = IsPlotted(entity) ? AnalysisArraysOf(entity) : nullptr;
    if (!arrays || !arrays->colours)
        return;
    // Angles are measured against the Z axis of the current coordinate system, or against (0, 0,
    // 1) when there is none.
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    const float dx = float(z.x), dy = float(z.y), dz = float(z.z);
    ColourValues(
        pointCount,
        [normals, dx, dy, dz](int32_t i) {
            const Vec3f& n = normals[i];
            // With unit vectors the dot product is the cosine of the angle between normal and
            // axis, and 90 degrees minus that angle is the draft. A wall along the axis has dot 0
            // and draft 0, a dot of 0.5 gives 90 - 60 = 30, and faces looking along or against the
            // axis give 90 and -90.
            const double dot = double(dx * n.x + dy * n.y + dz * n.z);
            return 90.0 - SafeAcos(dot) * 57.29577951308232;
        },
        arrays->colours, min, max);
}

namespace {

constexpr int32_t kStripeEdit = 102;
constexpr int32_t kFirstAxis = 104;
constexpr int32_t kFirstColourRadio = 108;
constexpr int32_t kSecondColourRadio = 109;
constexpr int32_t kNamedColours = 110;
constexpr int32_t kChannelEdits[3] = {112, 115, 118};
constexpr int32_t kChannelSliders[3] = {113, 116, 119};
constexpr IntRect kSwatch1{21, 84, 42, 105};
constexpr IntRect kSwatch2{107, 84, 128, 105};

// Turns a control id into 0, 1 or 2 for red, green or blue, or -1 when the id is not in the list.
// The id lists and Channel share this numbering.
int ChannelOf(int32_t id, const int32_t (&ids)[3]) {
    for (int i = 0; i < 3; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

// Returns a reference into the colour, so that an assignment through it changes the dialog's
// colour itself.
uint8_t& Channel(RgbColor& colour, int channel) {
    return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

} // namespace

ZebraPlotSettingsDialog::ZebraPlotSettingsDialog(const char16_t* title, ZebraSettings* settings,
                                                 DynArray* entities, int32_t clientWord, ControlFlags style)
    : AnalysisPlotSettingsDialog(title, IntRect{50, 50, 280, 265}, 1, u"ZebraNormPlotSettings", clientWord,
                                 style),
      mEntities(entities), mSettings(settings) {
    if (settings) {
        mStripeCount = settings->stripeCount;
        // Axis 0 and any value other than 1 and 2 select the first radio. Refresh turns the radio
        // back into an axis by taking kFirstAxis off.
        mDirectionRadio = int16_t(settings->axis == 1 ? 105 : settings->axis == 2 ? 106 : 104);
        mRadius = settings->radius;
        mCentre[0] = settings->origin.x;
        mCentre[1] = settings->origin.y;
        mCentre[2] = settings->origin.z;
        mRatio = settings->darkFraction;
        mColour1 = settings->darkColour;
        mColour2 = settings->lightColour;
    }
    // All three radii begin with the one from the settings, which stays in use when there are no
    // entities or when these have no extents.
    mRadii[0] = mRadii[1] = mRadii[2] = mRadius;
    // The pointers lead to this dialog's own colours and to the constant swatches. SelectColour
    // moves both together, so that an edit repaints the swatch of the colour it changed.
    mCurrentColour = &mColour1;
    mCurrentSwatch = &kSwatch1;

    AddControl(new Label(this, 101, 4, IntRect{8, 7, 115, 24}, NumberedText(3598).Text()));
    AddControl(new EditBox(this, kStripeEdit, 0, u"", IntRect{119, 4, 149, 27}, 0));
    AddControl(new GroupBox(this, 103, 0, IntRect{4, 29, 226, 65}, NumberedText(3599).Text()));
    AddControl(new RadioButton(this, 104, 0, NumberedText(2296).Text(), IntRect{8, 43, 77, 63}));
    AddControl(new RadioButton(this, 105, 0, NumberedText(2297).Text(), IntRect{79, 43, 148, 63}));
    AddControl(new RadioButton(this, 106, 0, NumberedText(2298).Text(), IntRect{150, 43, 219, 63}));
    AddControl(
        new RadioButton(this, kFirstColourRadio, 0, NumberedText(3600).Text(), IntRect{45, 86, 103, 103}));
    AddControl(
        new RadioButton(this, kSecondColourRadio, 0, NumberedText(3601).Text(), IntRect{131, 86, 222, 103}));
    AddControl(new ComboBox(this, kNamedColours, 0, IntRect{16, 109, 214, 215}));
    const uint32_t labels[3] = {548, 549, 550};
    for (int c = 0; c < 3; ++c) {
        const int32_t top = 133 + 25 * c;
        AddControl(new Label(this, 111 + 3 * c, 4, IntRect{16, top + 3, 56, top + 20},
                             NumberedText(labels[c]).Text()));
        AddControl(new EditBox(this, kChannelEdits[c], 0, u"", IntRect{60, top, 90, top + 23}, 0));
        auto* slider = new SliderControl(this, kChannelSliders[c], 0, IntRect{94, top + 2, 214, top + 21});
        slider->SetRealRange(0.0, 255.0, 255, 0);
        slider->SetRange(0, 255, 0);
        slider->SetLineStep(4);
        slider->SetPageStep(32);
        AddControl(slider);
    }
    AddControl(new GroupBox(this, 107, 0, IntRect{4, 68, 226, 211}, NumberedText(3602).Text()));

    // The stripe cylinder wraps the plotted parts: 1.5 times the radius of their box's section across
    // each axis.
    if (mEntities && mEntities->GetCount() > 0) {
        Vec3 lo{kNoMin, kNoMin, kNoMin}, hi{kNoMax, kNoMax, kNoMax};
        for (int32_t i = 0; i < mEntities->GetCount(); ++i)
            if (DrawingEntity* entity = EntityAt(mEntities, i))
                entity->AccumulateExtents(2, lo, hi);
        // The box starts inverted and still is when no entity widened it; its centre and radii
        // would then mean nothing.
        if (lo.x <= hi.x) {
            const Vec3 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
            const Vec3 half{hi.x - centre.x, hi.y - centre.y, hi.z - centre.z};
            mCentre[0] = centre.x;
            mCentre[1] = centre.y;
            mCentre[2] = centre.z;
            // For a box of 4 by 6 by 8 the half sizes are 2, 3 and 4, so the radius about x is 1.5
            // * sqrt(9 + 16) = 7.5. About y it is roughly 6.7 and about z roughly 5.4.
            // SelectDirection picks the one for the chosen axis.
            mRadii[0] = 1.5 * std::sqrt(half.y * half.y + half.z * half.z);
            mRadii[1] = 1.5 * std::sqrt(half.z * half.z + half.x * half.x);
            mRadii[2] = 1.5 * std::sqrt(half.y * half.y + half.x * half.x);
        }
    }
    FinishLayout(0x20000082, nullptr);
}

void ZebraPlotSettingsDialog::SelectDirection(int32_t radio) {
    mDirectionRadio = int16_t(radio);
    mRadius = mRadii[std::clamp(radio - kFirstAxis, 0, 2)];
}

void ZebraPlotSettingsDialog::SelectColour(int32_t radio) {
    mColourRadio = int16_t(radio);
    const bool first = radio == kFirstColourRadio;
    mCurrentColour = first ? &mColour1 : &mColour2;
    mCurrentSwatch = first ? &kSwatch1 : &kSwatch2;
    // SyncCombo must come first: it selects the current colour's name in the list, and
    // ApplyComboColour reads that selection back. In the other order the colour chosen last would
    // overwrite the one now being selected.
    SyncCombo();
    ApplyComboColour();
}

void ZebraPlotSettingsDialog::SyncCombo() {
    auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours));
    if (!combo || !gNamedColors)
        return;
    const String& name = gNamedColors->NameOfRGB(*mCurrentColour);
    if (!combo->NativeSelectText(name.Text()))
        combo->NativeSelectText(nullptr);
}

void ZebraPlotSettingsDialog::ApplyComboColour() {
    auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours));
    int32_t index = -1;
    if (combo && gNamedColors && combo->NativeGetSelection(&index, nullptr) && index >= 0 &&
        index < int32_t(mSortedColours.size())) {
        int16_t found = 0;
        RgbColor colour;
        gNamedColors->GetRGB(colour, mSortedColours[size_t(index)], &found);
        if (found) {
            *mCurrentColour = colour;
            InvalidateRect(*mCurrentSwatch, false);
        }
    }
    ShowChannels();
}

// Only the edits are written. Each change event then arrives in OnChannelEdit marked as the
// program's, and that moves the slider, so edits and sliders agree without being set separately.
void ZebraPlotSettingsDialog::ShowChannels() {
    for (int c = 0; c < 3; ++c)
        if (DialogControl* edit = FindControl(kChannelEdits[c]))
            edit->SetTextUShort(Channel(*mCurrentColour, c));
}

void ZebraPlotSettingsDialog::OnOpen(DialogEvent& event) {
    if (auto* radio = dynamic_cast<RadioButton*>(FindControl(kFirstAxis)))
        radio->SetCheck(true);
    if (auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours)); combo && gNamedColors) {
        mSortedColours.clear();
        const int32_t count = std::min<int32_t>(gNamedColors->Count(), 256);
        for (int32_t i = 0; i < count; ++i)
            mSortedColours.push_back(i);
        // The names are compared by character code, so capitals come before small letters. Entries
        // with equal names keep their order in the table.
        std::stable_sort(mSortedColours.begin(), mSortedColours.end(), [](int32_t a, int32_t b) {
            return std::u16string_view(gNamedColors->Entry(a).name.Text()) <
                   std::u16string_view(gNamedColors->Entry(b).name.Text());
        });
        combo->SetRedraw(false);
        combo->NativeRemoveAll();
        for (int32_t index : mSortedColours)
            combo->NativeAddItem(gNamedColors->Entry(index).name.Text());
        combo->SetRedraw(true);
    }
    if (DialogControl* edit = FindControl(kStripeEdit))
        edit->SetTextUShort(uint16_t(mStripeCount));
    for (int32_t id = 104; id <= 106; ++id)
        if (auto* radio = dynamic_cast<RadioButton*>(FindControl(id)))
            radio->SetCheck(id == mDirectionRadio);
    for (int32_t id = kFirstColourRadio; id <= kSecondColourRadio; ++id)
        if (auto* radio = dynamic_cast<RadioButton*>(FindControl(id)))
            radio->SetCheck(id == mColourRadio);
    // These two come last: the radius needs the direction, and SelectColour reads the list of
    // names, which has to be filled and sorted by then.
    SelectDirection(mDirectionRadio);
    SelectColour(mColourRadio);
    event.focusDone = 1;
}

void ZebraPlotSettingsDialog::OnChannelEdit(int channel) {
    DialogControl* edit = FindControl(kChannelEdits[channel]);
    if (!edit)
        return;
    const bool byProgram = edit->GetTextChangedFlag() != 0 || mSliderSetsEdit;
    edit->ClearTextChangedFlag();
    int16_t value = 0;
    if (!edit->GetShort(&value))
        return;
    auto* slider = static_cast<SliderControl*>(FindControl(kChannelSliders[channel]));
    if (byProgram) {
        // While a slider is writing the edit its position is left alone, since the user may still
        // be dragging the thumb. For other text set by the program the slider follows, and
        // mChanged is left to whoever set the text.
        if (slider && !mSliderSetsEdit)
            slider->SetPosition(uint16_t(value & 0xFF));
        return;
    }
    uint8_t& byte = Channel(*mCurrentColour, channel);
    if (value == byte)
        return;
    byte = uint8_t(value);
    if (slider)
        slider->SetPosition(byte);
    InvalidateRect(*mCurrentSwatch, false);
    SyncCombo();
    mChanged = 1;
}

void ZebraPlotSettingsDialog::OnSlider(int channel, int16_t reason, double value) {
    // The colour has already followed the thumb through the earlier events, so the drop only
    // matches the list of names and lets the timer run again.
    if (reason == kEventSliderValDrop) {
        SyncCombo();
        RefreshTimer().SetActive(true);
        return;
    }
    // Adding 0.5 before the truncation rounds to the nearest step, so 127.6 becomes 128. The clamp
    // keeps 255 + 0.5 at 255, where the sum could otherwise lie outside a byte.
    const auto byte = uint8_t(std::clamp(value + 0.5, 0.0, 255.0));
    Channel(*mCurrentColour, channel) = byte;
    if (DialogControl* edit = FindControl(kChannelEdits[channel])) {
        // The flag is up exactly while the text is being set, so the change event it covers is the
        // one raised within that call. OnEvent sees the flag and drops the event before it can
        // restart the timer.
        mSliderSetsEdit = true;
        edit->SetTextUShort(byte);
        mSliderSetsEdit = false;
    }
    InvalidateRect(*mCurrentSwatch, false);
    // Only the value's change after a release applies; while the thumb is dragged the timer stays off.
    if (reason == kEventSliderValChange) {
        SyncCombo();
        mChanged = 1;
        RefreshTimer().SetActive(true);
    }
}

void ZebraPlotSettingsDialog::Paint() {
    const RgbColor* colours[2] = {&mColour1, &mColour2};
    const IntRect* swatches[2] = {&kSwatch1, &kSwatch2};
    for (int i = 0; i < 2; ++i) {
        const IntRect& r = *swatches[i];
        SYS_SetColorRGB(*colours[i]);
        SYS_FillRect(2, r.left, r.top, r.right, r.bottom, 0);
        SYS_SetColorRGB(RgbColor{0, 0, 0});
        SYS_FillRect(5, r.left, r.top, r.right, r.bottom, 0);
    }
}

void ZebraPlotSettingsDialog::OnEvent(int32_t id, vekEvent& event) {
    const int slider = ChannelOf(id, kChannelSliders);
    if (slider >= 0 && event.reason >= kEventSliderValChange && event.reason <= kEventSliderValMin) {
        // The timer is stopped for each slider event, and OnSlider starts it again only for a drop
        // or a value change. During a drag the swatch and the edit follow, but the model is not
        // redrawn.
        RefreshTimer().Stop();
        OnSlider(slider, event.reason, static_cast<vekEventSlider&>(event).value);
        event.handled = 1;
        return;
    }
    const int channel = ChannelOf(id, kChannelEdits);
    if (channel >= 0 && event.reason == kEventTextChange && mSliderSetsEdit) {
        // The slider's own echo: the slider already holds the value and the timer stays as the slider
        // left it.
        FindControl(id)->ClearTextChangedFlag();
        event.handled = 1;
        return;
    }
    const bool stripes = id == kStripeEdit && event.reason == kEventTextChange;
    const bool axis = id >= 104 && id <= 106 && event.reason == kEventRadioClick;
    const bool colourRadio =
        (id == kFirstColourRadio || id == kSecondColourRadio) && event.reason == kEventRadioClick;
    const bool named = id == kNamedColours && event.reason == kEventListSelChange;
    const bool channelEdit = channel >= 0 && event.reason == kEventTextChange;
    if (stripes || axis || colourRadio || named || channelEdit) {
        RefreshTimer().Stop();
        if (stripes) {
            DialogControl* edit = FindControl(kStripeEdit);
            const bool byProgram = edit->GetTextChangedFlag() != 0;
            edit->ClearTextChangedFlag();
            uint32_t count = 0;
            // A negative count is taken by its magnitude; the record refuses fewer than two stripes.
            if (edit->GetULong(&count, true) && count <= 0x7FFF) {
                // Text set by the program, as at opening, is stored without marking a change.
                // Typed text counts when it is not zero and differs from the present number; the
                // limit of 0x7FFF above keeps the conversion to int16_t exact.
                if (byProgram) {
                    mStripeCount = int16_t(count);
                } else if (count != 0 && int16_t(count) != mStripeCount) {
                    mStripeCount = int16_t(count);
                    mChanged = 1;
                }
            }
        } else if (axis) {
            // A click on the axis already chosen changes nothing, so it causes no redraw.
            if (id != mDirectionRadio) {
                SelectDirection(id);
                mChanged = 1;
            }
        } else if (colourRadio) {
            if (id != mColourRadio)
                SelectColour(id);
        } else if (named) {
            ApplyComboColour();
            mChanged = 1;
        } else {
            OnChannelEdit(channel);
        }
        RefreshTimer().SetActive(true);
        event.handled = 1;
        return;
    }
    if (id != kDialogId)
        return;
    switch (event.reason) {
    case kEventDialogOpening:
        if (event.group == kGroupDialog)
            OnOpen(static_cast<DialogEvent&>(event));
        break;
    case kEventCloseRequest:
        EndPlot();
        event.handled = 1;
        return;
    case kEventPaint:
        Paint();
        event.handled = 1;
        return;
    case kEventMoved:
        if (gRenderOptions && gRenderOptions->DrawingMode != gRenderOptions->DynamicMode) {
            // Moving the dialog switches the view to its dynamic drawing mode. Marking a change
            // makes the next Refresh put the static mode back and redraw the window.
            gRenderOptions->DrawingMode = gRenderOptions->DynamicMode;
            mChanged = 1;
        }
        break;
    default:
        break;
    }
    // Opening goes on to the base class under the id it expects, and the timer starts there, after
    // OnOpen has filled the controls.
    AnalysisPlotSettingsDialog::OnEvent(kOwnEvents, event);
}

void ZebraPlotSettingsDialog::Refresh() {
    // The controls only set mChanged, and the settings are written here on a tick, so a burst of
    // edits reaches the view as one update. Without a settings record nothing is written and the
    // flag stays set.
    if (!mChanged || !mSettings)
        return;
    mSettings->SetStripeCount(mStripeCount);
    // Radios 104, 105 and 106 become axes 0, 1 and 2, the reverse of the choice made in the
    // constructor.
    mSettings->SetAxis(int16_t(std::clamp(mDirectionRadio - kFirstAxis, 0, 2)));
    mSettings->darkColour = mColour1;
    mSettings->lightColour = mColour2;
    mSettings->SetRadius(mRadius);
    mSettings->origin = Vec3{mCentre[0], mCentre[1], mCentre[2]};
    mSettings->SetDarkFraction(mRatio);
    // The texture is made again from the new stripe count and colours before the window is
    // invalidated, so that the redraw already finds it.
    SYS_GLSetZebraTexture(mStripeCount, mColour1, mColour2);
    if (gRenderOptions)
        gRenderOptions->DrawingMode = gRenderOptions->StaticMode;
    if (gAppState)
        SYS_InvalidateWindowRect(gAppState->currentWindow, 0, 0, 0x7FFF, 0x7FFF);
    mChanged = 0;
}
