// The colour legend of the curvature and draft-angle plots: its layout, the value-to-colour mapping and
// histogram, the range typed or clicked by the user, the draft range kept for the next plot, and the
// curvatures of real bodies against their closed forms.
#include "Dialogs/AnalysisPlotDialogs.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCurvature.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisGei.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AnalysisDisplay.h"
#include "Views/FacetSettings.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::array<int32_t, 4> Corners(const IntRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

std::array<int, 3> Rgb(const RgbColor& c) {
    return {c.red, c.green, c.blue};
}

// A legend over the first principal curvature, on any area.
class PlainLegend : public AnalysisLegendDialog {
public:
    PlainLegend(DynArray* entities, const IntRect& area)
        : AnalysisLegendDialog(u"Legend", entities, IntRect{0, 0, 100, 275}, area, u"Plain Legend", false, 0,
                               kDialogNoOwner) {}
    void AccumulateRange(double& min, double& max, int32_t count, const CurvatureRecord* data) override {
        for (int32_t i = 0; i < count; ++i) {
            min = std::min(min, data[i].first);
            max = std::max(max, data[i].first);
        }
    }
    void ColourEntity(DrawingEntity*, double, double) override {}
    void OnEvent(int32_t id, vekEvent& event) override {
        AnalysisLegendDialog::OnEvent(id == kDialogId ? 1 : id, event);
    }
};

class AnalysisLegendTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        savedState = gAppState;
        gAppState = &state;
        gCommandState = 0;
    }
    void TearDown() override {
        gCommandState = 0;
        gAppState = savedState;
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }

    static void Open(AnalysisLegendDialog& dialog) {
        DialogEvent open(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, open);
    }
    // The text as the user's typing leaves it, with its change event.
    static void Type(AnalysisLegendDialog& dialog, int32_t id, const char16_t* text) {
        DialogControl* edit = dialog.FindControl(id);
        ASSERT_NE(edit, nullptr);
        edit->SetMarkProgramText(0);
        edit->SetText(text);
        edit->SetMarkProgramText(1);
    }
    // A range shown by the program, as a refresh shows the data's range.
    static void Show(AnalysisLegendDialog& dialog, double bottom, double top) {
        dialog.FindControl(2)->SetDouble(top, -99, -99, -99);
        dialog.FindControl(4)->SetDouble(bottom, -99, -99, -99);
        ASSERT_DOUBLE_EQ(dialog.DisplayMax(), top);
        ASSERT_DOUBLE_EQ(dialog.DisplayMin(), bottom);
    }
    static void Click(AnalysisLegendDialog& dialog, uint32_t buttons, int32_t x, int32_t y) {
        IntPoint point{x, y};
        dialog.ClientToScreen(point);
        const int32_t position[2] = {point.x, point.y};
        DialogEvent click(kEventMouseButton, position);
        click.state = buttons;
        dialog.DispatchEvent(kDialogId, click);
    }

    AppState state;
    AppState* savedState = nullptr;
    DynArray entities{int(sizeof(DrawingEntity*)), 0};
};

TEST_F(AnalysisLegendTest, LegendsLayOutTheirHistogramStripAndValues) {
    CurvaturePlotSettingsDialog curvature(&entities, 0, kDialogNoOwner);
    DraftAngleDialog draft(&entities, 0, kDialogNoOwner);
    PlainLegend tiny(&entities, IntRect{10, 10, 60, 16});
    struct Case {
        AnalysisLegendDialog* dialog;
        std::array<int32_t, 4> legend, hist, strip;
        int32_t valuesLeft;
        int32_t rows;
    };
    const Case cases[] = {
        {&curvature, {8, 94, 92, 271}, {8, 94, 26, 271}, {28, 94, 36, 271}, 39, 177},
        {&draft, {6, 6, 94, 269}, {6, 6, 26, 269}, {28, 6, 38, 269}, 41, 263},
        // Too small for a row: one row is kept, so that every value still has a row.
        {&tiny, {12, 13, 58, 13}, {12, 13, 18, 13}, {20, 13, 23, 13}, 26, 1},
    };
    for (const Case& c : cases) {
        AnalysisLegendDialog& d = *c.dialog;
        EXPECT_EQ(Corners(d.LegendRect()), c.legend);
        EXPECT_EQ(Corners(d.HistRect()), c.hist);
        EXPECT_EQ(Corners(d.StripRect()), c.strip);
        IntRect top{};
        ASSERT_TRUE(d.GetControlRect(2, &top));
        EXPECT_EQ(top.left, c.valuesLeft);
        EXPECT_EQ(d.Rows(), c.rows);
    }
    // Blue at the lowest value and red at the highest; the draft legend runs the other way.
    using Colour = std::array<int, 3>;
    EXPECT_EQ(Rgb(curvature.RampColour(0)), (Colour{0, 0, 255}));
    EXPECT_EQ(Rgb(curvature.RampColour(45)), (Colour{0, 255, 255})) << "the second run starts at cyan";
    EXPECT_EQ(Rgb(curvature.RampColour(176)), (Colour{255, 6, 0}));
    EXPECT_EQ(Rgb(draft.RampColour(262)), (Colour{0, 0, 255}));
    EXPECT_EQ(Rgb(draft.RampColour(0)), (Colour{255, 4, 0}));
}

TEST_F(AnalysisLegendTest, ValuesTakeTheirRowAndOnlyInnerRowsScaleTheHistogram) {
    PlainLegend legend(&entities, IntRect{0, 0, 100, 108}); // 100 rows, g = 99
    struct Case {
        double value, min, max;
        int32_t row;
    };
    const Case cases[] = {
        {10, 0, 10, 99},   {11, 0, 10, 99}, {0, 0, 10, 0},        {-3, 0, 10, 0}, {5, 0, 10, 49},
        {9.99, 0, 10, 98}, {0.2, 0, 10, 1}, {7, 3, 3 + 5e-7, 49}, // narrower than 1e-6: the middle row
    };
    for (const Case& c : cases) {
        const uint32_t before = legend.Bin(c.row);
        EXPECT_EQ(Rgb(legend.ValueToColour(c.value, c.min, c.max)), Rgb(legend.RampColour(c.row))) << c.value;
        EXPECT_EQ(legend.Bin(c.row), before + 1) << c.value;
    }
    // Many clipped values pile up in the end rows but the scale is that of the fullest inner row.
    for (int i = 0; i < 5; ++i) {
        legend.ValueToColour(20, 0, 10);
        legend.ValueToColour(-20, 0, 10);
    }
    EXPECT_DOUBLE_EQ(legend.MaxBin(), 2.0);
}

TEST_F(AnalysisLegendTest, TypedLimitsOutOfOrderOrUnchangedAreIgnored) {
    PlainLegend legend(&entities, IntRect{});
    Open(legend);
    Show(legend, 2, 6);
    struct Case {
        int32_t id;
        const char16_t* text;
        double bottom, top;
    };
    const Case cases[] = {
        {2, u"1", 2, 6},                            // a top below the bottom
        {4, u"7", 2, 6},                            // a bottom above the top
        {2, u"6.000000001", 2, 6},                  // within 1e-8 of the top
        {2, u"abc", 2, 6},                          // not a number
        {2, u"5", 2, 5},           {4, u"5", 5, 5}, // equal limits stay ordered
    };
    for (const Case& c : cases) {
        Type(legend, c.id, c.text);
        EXPECT_DOUBLE_EQ(legend.DisplayMin(), c.bottom) << std::u16string(c.text).size();
        EXPECT_DOUBLE_EQ(legend.DisplayMax(), c.top);
    }
    EXPECT_TRUE(legend.RefreshTimer().IsActive()) << "the timer runs again after an edit";
}

TEST_F(AnalysisLegendTest, RightClicksMoveTheNearerLimitAndLeftClicksHighlightARow) {
    PlainLegend legend(&entities, IntRect{}); // the dialog less 6: strip (28, 6)-(38, 269): 263 rows
    Open(legend);
    Show(legend, 0, 263);
    const IntRect strip = legend.StripRect();
    const int32_t rows = strip.bottom - strip.top;
    // h = y - top + 1 = rows / 2 is the lower half.
    Click(legend, kInputSecondaryDown, 30, strip.top + rows / 2 - 1);
    EXPECT_DOUBLE_EQ(legend.DisplayMax(), 263);
    EXPECT_DOUBLE_EQ(legend.DisplayMin(), 263.0 - rows / 2);
    Show(legend, 0, 263);
    Click(legend, kInputSecondaryDown, 30, strip.top + 9);
    EXPECT_DOUBLE_EQ(legend.DisplayMax(), 253);
    EXPECT_DOUBLE_EQ(legend.DisplayMin(), 0);
    // Outside the strip the range stays.
    Click(legend, kInputSecondaryDown, strip.left - 5, strip.top + 9);
    EXPECT_DOUBLE_EQ(legend.DisplayMax(), 253);

    Click(legend, kInputPrimaryDown, 30, strip.bottom - 1);
    EXPECT_EQ(legend.HighlightRow(), 0);
    EXPECT_EQ(Rgb(legend.ValueToColour(-1, 0, 1)), (std::array<int, 3>{0, 0, 0}));
    Click(legend, kInputPrimaryDown, 5, 5);
    EXPECT_EQ(legend.HighlightRow(), -1);
}

TEST_F(AnalysisLegendTest, ClosingEndsThePlotAndStopsTheTimer) {
    auto legend = std::make_unique<PlainLegend>(&entities, IntRect{});
    Open(*legend);
    EXPECT_TRUE(legend->RefreshTimer().IsActive());
    DialogEvent close(kEventCloseRequest);
    legend->DispatchEvent(kDialogId, close);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_FALSE(legend->IsOpen());
    legend.reset(); // the timer must be stopped and gone, not fire into the freed dialog
}

TEST_F(AnalysisLegendTest, TheDraftRangeIsKeptForTheNextPlotUnlessNothingWasPlotted) {
    const String path = *GetSystemFilePath(3, 1);
    {
        DraftAngleDialog draft(&entities, 0, kDialogNoOwner);
        Open(draft);
        Show(draft, 2, 5);
    }
    EXPECT_DOUBLE_EQ(IniGetReal(u"Draft Angle", u"DefMin", 0, path.Text()), 2.0);
    EXPECT_DOUBLE_EQ(IniGetReal(u"Draft Angle", u"DefMax", 0, path.Text()), 5.0);
    {
        // No entity: nothing plotted, no range of its own.
        DraftAngleDialog draft(&entities, 0, kDialogNoOwner);
        Open(draft);
        EXPECT_GT(draft.DisplayMin(), draft.DisplayMax());
    }
    EXPECT_DOUBLE_EQ(IniGetReal(u"Draft Angle", u"DefMin", 0, path.Text()), 2.0);
    EXPECT_DOUBLE_EQ(IniGetReal(u"Draft Angle", u"DefMax", 0, path.Text()), 5.0);
}

class LegendBodiesTest : public AnalysisLegendTest {
protected:
    void SetUp() override {
        AnalysisLegendTest::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
    }
    void TearDown() override {
        for (SolidEntity* solid : solids)
            delete solid;
        AcisStopModeller();
        AnalysisLegendTest::TearDown();
    }
    SolidEntity* Add(BODY* body) {
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 0), 1);
        solid->UpdateExtents(3);
        EXPECT_GT(AcisFacetEntity(solid, AnalysisFacetSettings(solid), 0, 2), 0);
        solids.push_back(solid);
        DrawingEntity* entity = solid;
        entities.Append(&entity);
        return solid;
    }
    std::vector<SolidEntity*> solids;
};

TEST_F(LegendBodiesTest, CurvaturesOfASphereAndACylinderMatchTheirClosedForms) {
    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 2, sphere).ok());
    SolidEntity* ball = Add(sphere);
    CurvaturePlotSettingsDialog dialog(&entities, 0, kDialogNoOwner);
    Open(dialog);
    AnalysisArrays* arrays = AnalysisArraysOf(ball);
    ASSERT_TRUE(arrays && arrays->curvatures && arrays->colours);
    int32_t points = 0;
    int32_t* facets = nullptr;
    GetEntityFacets(ball, &facets, &points, nullptr, nullptr, nullptr, nullptr, 2);
    ASSERT_GT(points, 0);
    for (int32_t i = 0; i < points; ++i)
        ASSERT_NEAR(CurvaturePlotSettingsDialog::ValueOf(102, arrays->curvatures[i]), 0.25, 1e-6) << i;
    // One Gaussian curvature everywhere: the range is flat and every vertex takes the middle row.
    const auto middle = Rgb(dialog.RampColour((dialog.Rows() - 1) / 2));
    for (int32_t i = 0; i < points; ++i)
        ASSERT_EQ(Rgb(arrays->colours[i]), middle) << i;

    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 1, 1, 1, nullptr, cylinder).ok());
    SolidEntity* drum = Add(cylinder);
    Vec3f *at = nullptr, *normals = nullptr;
    int32_t facetCount = 0, normalCount = 0;
    GetEntityFacets(drum, &facets, &points, &facetCount, &normalCount, &at, &normals, 2);
    ASSERT_GT(points, 0);
    std::vector<CurvatureRecord> records(size_t(points), CurvatureRecord{9, 9});
    AcisVertexCurvatures(drum, points, records.data(), at);
    bool side = false, cap = false;
    for (int32_t i = 0; i < points; ++i) {
        const double mean = std::fabs(CurvaturePlotSettingsDialog::ValueOf(103, records[size_t(i)]));
        const bool onCap = std::fabs(normals[i].z) > 0.99;
        (onCap ? cap : side) = true;
        EXPECT_NEAR(mean, onCap ? 0.0 : 0.5, 1e-6) << i;
    }
    EXPECT_TRUE(side && cap);
}

// A flat sheet of side x side vertices as one face of triangles, without a body: its curvature records
// stay zero until a test writes them.
SolidEntity* MakeSheet(int32_t side) {
    auto* solid = new SolidEntity;
    FaceListClass* faces = FaceListOf(solid);
    faces->BeginFace(1, side * side, side * side, (side - 1) * (side - 1) * 2);
    for (int32_t i = 0; i < side; ++i)
        for (int32_t j = 0; j < side; ++j) {
            faces->AddPoint(1, Vec3f{float(i), float(j), 0});
            faces->AddNormal(1, Vec3f{0, 0, 1});
        }
    for (int32_t i = 0; i + 1 < side; ++i)
        for (int32_t j = 0; j + 1 < side; ++j) {
            const int32_t a[4] = {i * side + j, (i + 1) * side + j, (i + 1) * side + j + 1, -1};
            const int32_t b[4] = {(i + 1) * side + j + 1, i * side + j + 1, i * side + j, -1};
            faces->AddFacet(1, a, a);
            faces->AddFacet(1, b, b);
        }
    return solid;
}

void SelectMode(CurvaturePlotSettingsDialog& dialog, int16_t mode) {
    vekEvent click(kEventRadioClick, kGroupRadio, dialog.FindControl(mode));
    dialog.DispatchEvent(mode, click);
    ASSERT_EQ(dialog.Mode(), mode);
}

// The range of the plotted values in every mode, against a plain pass over them as the legend describes
// it: the kernel's marks and beyond, and values that are no number, never widen it; a range brought from
// the entities before is only widened. Counts short of and past a whole number of vector steps.
TEST_F(AnalysisLegendTest, TheRangeLeavesOutTheKernelsMarksInEveryMode) {
    CurvaturePlotSettingsDialog dialog(&entities, 0, kDialogNoOwner);
    const double odd[] = {1e12, -1e12, 3e12, -HUGE_VAL, HUGE_VAL, std::nan("")};
    std::vector<CurvatureRecord> records;
    for (int32_t i = 0; i < 1003; ++i)
        records.push_back(CurvatureRecord{std::sin(i * 0.37) * 4, std::cos(i * 0.11) * 3});
    for (size_t k = 0; k < std::size(odd); ++k) {
        records[k * 97 + 5].first = odd[k];
        records[k * 49 + 700].second = odd[k];
    }
    struct Case {
        int32_t count;
        double min, max;
    };
    const Case cases[] = {{1003, 1e12, -1e12}, {1000, 1e12, -1e12}, {3, 1e12, -1e12}, {0, 1e12, -1e12},
                          {1003, -100, 100},   {2, -100, 100},      {1001, 0.5, 0.25}};
    for (int16_t mode = 102; mode <= 105; ++mode) {
        SelectMode(dialog, mode);
        for (const Case& c : cases) {
            double min = c.min, max = c.max;
            double expectedMin = c.min, expectedMax = c.max;
            for (int32_t i = 0; i < c.count; ++i) {
                const double value = CurvaturePlotSettingsDialog::ValueOf(mode, records[size_t(i)]);
                if (value > expectedMax && value < 1e12)
                    expectedMax = value;
                if (value < expectedMin && value > -1e12)
                    expectedMin = value;
            }
            dialog.AccumulateRange(min, max, c.count, records.data());
            EXPECT_EQ(min, expectedMin) << "mode " << mode << ", " << c.count << " values";
            EXPECT_EQ(max, expectedMax) << "mode " << mode << ", " << c.count << " values";
        }
    }
}

// A recolour of a large part is shared among threads; whatever share each took, every vertex gets the
// colour ValueToColour gives its value in each mode, the highlighted row stays black and the histogram is
// the same. The values include the rows' edges, the ends, the kernel's marks, infinities and no number.
TEST_F(AnalysisLegendTest, ALargeRecolourColoursEveryVertexAsItsValueSaysInEveryMode) {
    const std::unique_ptr<SolidEntity> sheet(MakeSheet(300));
    DrawingEntity* entity = sheet.get();
    entities.Append(&entity);
    CurvaturePlotSettingsDialog dialog(&entities, 0, kDialogNoOwner);
    Open(dialog);
    AnalysisArrays* arrays = AnalysisArraysOf(sheet.get());
    ASSERT_TRUE(arrays && arrays->curvatures && arrays->colours);
    const int32_t points = 300 * 300, top = dialog.Rows() - 1;
    const double min = -2, max = 3;
    std::vector<double> values = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e12, -1e12, min, max, min - 1, max + 1};
    for (int32_t k = 0; k <= 2 * top; ++k)
        values.push_back(min + (max - min) * k / (2.0 * top));
    for (int32_t i = 0; i < points; ++i)
        arrays->curvatures[i] =
            CurvatureRecord{values[size_t(i) % values.size()], values[size_t(i) * 7 % values.size()] / 2};
    const IntRect strip = dialog.StripRect();
    Click(dialog, kInputPrimaryDown, strip.left + 1, strip.bottom - 1 - top / 3);
    ASSERT_EQ(dialog.HighlightRow(), top / 3);

    for (int16_t mode = 102; mode <= 105; ++mode) {
        SelectMode(dialog, mode);
        dialog.Recolour(min, max);
        PlainLegend one(&entities, IntRect{6, 90, 94, 275});
        ASSERT_EQ(one.Rows(), dialog.Rows());
        Click(one, kInputPrimaryDown, strip.left + 1, strip.bottom - 1 - top / 3);
        for (int32_t i = 0; i < points; ++i) {
            const double value = CurvaturePlotSettingsDialog::ValueOf(mode, arrays->curvatures[i]);
            ASSERT_EQ(Rgb(arrays->colours[i]), Rgb(one.ValueToColour(value, min, max)))
                << "mode " << mode << ", vertex " << i << ", value " << value;
        }
        for (int32_t row = 0; row <= top; ++row)
            ASSERT_EQ(dialog.Bin(row), one.Bin(row)) << "mode " << mode << ", row " << row;
        EXPECT_DOUBLE_EQ(dialog.MaxBin(), one.MaxBin()) << mode;
    }
}

// A whole recolour writes each vertex the colour ValueToColour gives its value and counts the same
// histogram: values past either end, on the rows' edges, between them, and a range too narrow to spread.
TEST_F(LegendBodiesTest, ARecolourColoursEveryVertexAsItsValueSays) {
    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 2, sphere).ok());
    SolidEntity* ball = Add(sphere);
    CurvaturePlotSettingsDialog dialog(&entities, 0, kDialogNoOwner);
    Open(dialog);
    AnalysisArrays* arrays = AnalysisArraysOf(ball);
    ASSERT_TRUE(arrays && arrays->curvatures && arrays->colours);
    int32_t points = 0;
    int32_t* facets = nullptr;
    GetEntityFacets(ball, &facets, &points, nullptr, nullptr, nullptr, nullptr, 2);
    const int32_t top = dialog.Rows() - 1;
    ASSERT_GT(points, 4 * top);
    const double min = -2, max = 3;
    std::vector<double> values = {-5, min, max, 4, min + 1e-9, max - 1e-9};
    for (int32_t k = 0; int32_t(values.size()) < points; ++k)
        values.push_back(min + (max - min) * (k % (2 * top + 1)) / (2.0 * top));
    // The Gaussian curvature plotted is the product of the two.
    for (int32_t i = 0; i < points; ++i)
        arrays->curvatures[i] = CurvatureRecord{values[size_t(i)], 1};

    for (const double high : {max, min + 5e-7}) {
        dialog.Recolour(min, high);
        CurvaturePlotSettingsDialog one(&entities, 0, kDialogNoOwner);
        for (int32_t i = 0; i < points; ++i)
            ASSERT_EQ(Rgb(arrays->colours[i]), Rgb(one.ValueToColour(values[size_t(i)], min, high)))
                << "vertex " << i << ", value " << values[size_t(i)] << ", top " << high;
        for (int32_t row = 0; row <= top; ++row)
            ASSERT_EQ(dialog.Bin(row), one.Bin(row)) << "row " << row << ", top " << high;
        EXPECT_DOUBLE_EQ(dialog.MaxBin(), one.MaxBin()) << high;
    }
}

} // namespace
