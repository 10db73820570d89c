// The drawings of the profile scenarios of the acceptance suite: the curves the profile commands are
// picked on, written as native drawing files and read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped
// copies in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/DynArray.h"
#include "Model/EntityList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceSkinSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const RgbColor kProfileBlue{0, 0, 255};
const RgbColor kProfileGreen{0, 160, 0};
const RgbColor kProfileMagenta{255, 0, 255};
const RgbColor kProfileOrange{255, 128, 0};
const RgbColor kProfileGrey{128, 128, 128};
const RgbColor kProfileTeal{0, 128, 128};

struct FixtureCurve {
    enum Kind { Line, Circle } kind;
    std::vector<Vec3> points; // a line's points, or a circle's centre and its normal
    double radius;
    RgbColor color;
};

int CountProfileEntities(const EntityList& list) {
    int n = 0;
    for (const EntityListNode* node = list.NextNodeAfter(nullptr); node; node = list.NextNode(node))
        ++n;
    return n;
}

// Writes the curves, and after them the solids, as the drawing of that name and reads it back.
void WriteProfileDrawing(const std::string& name, const std::vector<FixtureCurve>& curves,
                         const std::vector<SolidEntity*>& solids = {}) {
    const fs::path folder = fs::temp_directory_path() / ("profilefile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        FixtureDrawing source;
        String layerName(u"Profiles");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        for (const FixtureCurve& c : curves) {
            if (c.kind == FixtureCurve::Line) {
                source.AddLine(c.points, c.color, layer);
                continue;
            }
            auto* circle = new CircleEntity(c.points[0], c.radius, c.points[1]);
            circle->attributes.lineAttributes.SetColor(c.color);
            circle->attributes.lineAttributes.lineWidth = 5;
            circle->SetLayer(layer);
            source.drawing.list.AddEntity(circle);
        }
        for (SolidEntity* solid : solids) {
            solid->SetLayer(layer);
            source.drawing.list.AddEntity(solid);
        }
        ASSERT_TRUE(source.Write(folder / name));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(folder / name));
    EXPECT_EQ(CountProfileEntities(copy.drawing.list), static_cast<int>(curves.size() + solids.size()));
    for (size_t i = 0; i < curves.size(); ++i) {
        DrawingEntity* entity = copy.At(static_cast<int>(i));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->Kind(), curves[i].kind == FixtureCurve::Line ? 9 : 10) << name << " " << i;
    }
    UpdateShippedFixture(folder / name, fs::path(MORVELTA_TEST_DATA) / "Solids" / name);
    fs::remove_all(folder);
}

// Two short grey lines widen the drawing's box round the curves, so that the curves lie inside the window
// with room for a fence round them.
void Widen(std::vector<FixtureCurve>& curves, const Vec3& low, const Vec3& high) {
    curves.push_back({FixtureCurve::Line, {low, low + Vec3{0.2, 0, 0}}, 0, kProfileGrey});
    curves.push_back({FixtureCurve::Line, {high - Vec3{0.2, 0, 0}, high}, 0, kProfileGrey});
}

} // namespace

// A blue 4 x 3 rectangle of four lines from (1, 1).
TEST(ProfileDrawingFile, RectangleOfLines) {
    const Vec3 c[4] = {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}};
    std::vector<FixtureCurve> curves;
    for (int i = 0; i < 4; ++i)
        curves.push_back({FixtureCurve::Line, {c[i], c[(i + 1) % 4]}, 0, kProfileBlue});
    Widen(curves, Vec3{-2, -1, 0}, Vec3{8, 6, 0});
    WriteProfileDrawing("ProfileRectangle.mvu", curves);
}

// For the revolve and the pipe: a green circle of radius 1 whose centre lies 3 right of a magenta polyline
// (clear of the work plane's axes), and an orange line 10 long below them.
TEST(ProfileDrawingFile, RevolveAndPipeInputs) {
    std::vector<FixtureCurve> curves = {
        {FixtureCurve::Circle, {{-1, 0, 0}, {0, 0, 1}}, 1, kProfileGreen},
        {FixtureCurve::Line, {{-4, -2, 0}, {-4, 2, 0}}, 0, kProfileMagenta},
        {FixtureCurve::Line, {{-5, -7, 0}, {5, -7, 0}}, 0, kProfileOrange},
    };
    Widen(curves, Vec3{-8, -9, 0}, Vec3{8, 5, 0});
    WriteProfileDrawing("ProfileRevolvePipe.mvu", curves);
}

// For the sweep along a path: a green circle of radius 0.5 about the origin and a magenta path 6 long
// beside it.
TEST(ProfileDrawingFile, SweepPathInputs) {
    std::vector<FixtureCurve> curves = {
        {FixtureCurve::Circle, {{0, 0, 0}, {0, 0, 1}}, 0.5, kProfileGreen},
        {FixtureCurve::Line, {{3, -3, 0}, {3, 3, 0}}, 0, kProfileMagenta},
    };
    Widen(curves, Vec3{-3, -5, 0}, Vec3{6, 5, 0});
    WriteProfileDrawing("ProfileSweepPath.mvu", curves);
}

// For the two-rail sweep: a blue and a magenta rail 8 long, 2 apart, and a green circle of radius 1
// standing across their starts, left of the work plane's axes.
TEST(ProfileDrawingFile, TwoRailInputs) {
    std::vector<FixtureCurve> curves = {
        {FixtureCurve::Circle, {{-3, -4, 0}, {0, 1, 0}}, 1, kProfileGreen},
        {FixtureCurve::Line, {{-4, -4, 0}, {-4, 4, 0}}, 0, kProfileBlue},
        {FixtureCurve::Line, {{-2, -4, 0}, {-2, 4, 0}}, 0, kProfileMagenta},
    };
    Widen(curves, Vec3{-7, -6, 0}, Vec3{2, 6, 0});
    WriteProfileDrawing("ProfileTwoRails.mvu", curves);
}

// For the refusals: the blue rectangle of the first drawing, a green circle of radius 1 whose centre lies
// 3 from a magenta polyline, an orange line 10 long and a teal corner of two lines (an open profile), each
// apart from the others.
TEST(ProfileDrawingFile, RefusalInputs) {
    const Vec3 c[4] = {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}};
    std::vector<FixtureCurve> curves;
    for (int i = 0; i < 4; ++i)
        curves.push_back({FixtureCurve::Line, {c[i], c[(i + 1) % 4]}, 0, kProfileBlue});
    curves.push_back({FixtureCurve::Circle, {{-4, -3, 0}, {0, 0, 1}}, 1, kProfileGreen});
    curves.push_back({FixtureCurve::Line, {{-7, -5, 0}, {-7, -1, 0}}, 0, kProfileMagenta});
    curves.push_back({FixtureCurve::Line, {{-6, -8, 0}, {4, -8, 0}}, 0, kProfileOrange});
    curves.push_back({FixtureCurve::Line, {{-4, 3, 0}, {-4, 5, 0}}, 0, kProfileTeal});
    curves.push_back({FixtureCurve::Line, {{-4, 3, 0}, {-1.5, 3, 0}}, 0, kProfileTeal});
    Widen(curves, Vec3{-10, -10, 0}, Vec3{8, 6, 0});
    WriteProfileDrawing("ProfileRefusals.mvu", curves);
}

// For the extrusion up to a body: the blue rectangle of the first drawing and, 1 above it, an orange block
// 8 x 6 x 1 over the whole of it, so that seen from the front the rectangle's line lies 1 below the block.
TEST(ProfileDrawingFile, UpToBodyInputs) {
    const Vec3 c[4] = {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}};
    std::vector<FixtureCurve> curves;
    for (int i = 0; i < 4; ++i)
        curves.push_back({FixtureCurve::Line, {c[i], c[(i + 1) % 4]}, 0, kProfileBlue});
    Widen(curves, Vec3{-2, -2, 0}, Vec3{8, 7, 0});
    ASSERT_EQ(AcisStartModeller(), 1);
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    const Vec3 base{3, 2.5, 1}; // the middle of its underside
    block->SetPoints(&base, 1);
    block->paramValues[0] = 8;
    block->paramValues[1] = 6;
    block->paramValues[2] = 1;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    block->attributes.lineAttributes.SetColor(kProfileOrange);
    ASSERT_GT(block->Regenerate(), 0);
    WriteProfileDrawing("ProfileUpToBody.mvu", curves, {block});
    AcisStopModeller();
}

// For the solid skin: a green and a magenta circle of radius 1 on the X axis, 2 apart and facing along it
// (seen from above as two lines); below them an orange circle the same way and, 2 right of it, a blue
// 2 x 2 square of four lines standing in the plane x = 1.
TEST(ProfileDrawingFile, SkinInputs) {
    std::vector<FixtureCurve> curves = {
        {FixtureCurve::Circle, {{-1, 0, 0}, {1, 0, 0}}, 1, kProfileGreen},
        {FixtureCurve::Circle, {{1, 0, 0}, {1, 0, 0}}, 1, kProfileMagenta},
        {FixtureCurve::Circle, {{-1, -5, 0}, {1, 0, 0}}, 1, kProfileOrange},
    };
    const Vec3 c[4] = {{1, -6, -1}, {1, -4, -1}, {1, -4, 1}, {1, -6, 1}};
    for (int i = 0; i < 4; ++i)
        curves.push_back({FixtureCurve::Line, {c[i], c[(i + 1) % 4]}, 0, kProfileBlue});
    Widen(curves, Vec3{-5, -8, 0}, Vec3{5, 3, 0});
    WriteProfileDrawing("ProfileSkin.mvu", curves);
}

// For the branch: a green and a magenta circle of radius 1 on the X axis, 2 apart and facing along it
// (seen from above as two lines), the trunk; 3 beyond the magenta one an orange and a blue circle of radius
// 0.5, 1.5 either side of the axis, where two branches end.
TEST(ProfileDrawingFile, BranchInputs) {
    std::vector<FixtureCurve> curves = {
        {FixtureCurve::Circle, {{-2, 0, 0}, {1, 0, 0}}, 1, kProfileGreen},
        {FixtureCurve::Circle, {{0, 0, 0}, {1, 0, 0}}, 1, kProfileMagenta},
        {FixtureCurve::Circle, {{3, 1.5, 0}, {1, 0, 0}}, 0.5, kProfileOrange},
        {FixtureCurve::Circle, {{3, -1.5, 0}, {1, 0, 0}}, 0.5, kProfileBlue},
    };
    Widen(curves, Vec3{-4, -4, 0}, Vec3{5, 4, 0});
    WriteProfileDrawing("ProfileBranches.mvu", curves);
}

// For the loft: an orange block 2 x 2 x 1 from the origin and above it, 1 higher and 1 further along x,
// another; seen from the top the lower one shows only its first half.
TEST(ProfileDrawingFile, LoftInputs) {
    std::vector<FixtureCurve> curves;
    Widen(curves, Vec3{-2, -2, 0}, Vec3{5, 4, 0});
    ASSERT_EQ(AcisStartModeller(), 1);
    std::vector<SolidEntity*> blocks;
    for (const Vec3& base : {Vec3{1, 1, 0}, Vec3{2, 1, 2}}) { // the middles of their undersides
        auto* block = new SolidEntity;
        block->attributes.subtype = 120;
        block->SetPoints(&base, 1);
        block->paramValues[0] = 2;
        block->paramValues[1] = 2;
        block->paramValues[2] = 1;
        block->xAxis = Vec3{1, 0, 0};
        block->yAxis = Vec3{0, 1, 0};
        block->attributes.lineAttributes.SetColor(kProfileOrange);
        ASSERT_GT(block->Regenerate(), 0);
        blocks.push_back(block);
    }
    WriteProfileDrawing("ProfileLoft.mvu", curves, blocks);
    AcisStopModeller();
}

// For the cut-out: an orange block 4 long, 1 deep and 3 high from the origin, and in front of it a blue
// unit square of four lines standing in the plane y = -0.5, half-way up the block.
TEST(ProfileDrawingFile, CutoutInputs) {
    const Vec3 c[4] = {{1.5, -0.5, 1}, {2.5, -0.5, 1}, {2.5, -0.5, 2}, {1.5, -0.5, 2}};
    std::vector<FixtureCurve> curves;
    for (int i = 0; i < 4; ++i)
        curves.push_back({FixtureCurve::Line, {c[i], c[(i + 1) % 4]}, 0, kProfileBlue});
    Widen(curves, Vec3{-2, -3, 0}, Vec3{6, 3, 0});
    ASSERT_EQ(AcisStartModeller(), 1);
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    const Vec3 base{2, 0.5, 0}; // the middle of its underside
    block->SetPoints(&base, 1);
    block->paramValues[0] = 4;
    block->paramValues[1] = 1;
    block->paramValues[2] = 3;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    block->attributes.lineAttributes.SetColor(kProfileOrange);
    ASSERT_GT(block->Regenerate(), 0);
    WriteProfileDrawing("ProfileCutout.mvu", curves, {block});
    AcisStopModeller();
}

// For the faces command: the six unit sheets of a cube from (-3, 0, 0) and, right of it, the five sheets of
// an open box from (2, 0, 0) without its top; plain sheets, each the ruled surface between two opposite
// edges.
TEST(ProfileDrawingFile, StitchInputs) {
    ASSERT_EQ(AcisStartModeller(), 1);
    const Vec3 edges[6][4] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},
        {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}},
        {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
    };
    std::vector<FixtureCurve> curves;
    Widen(curves, Vec3{-5, -2, 0}, Vec3{5, 3, 0});
    const fs::path folder = fs::temp_directory_path() / ("stitchfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        FixtureDrawing source;
        String layerName(u"Profiles");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        for (const FixtureCurve& c : curves)
            source.AddLine(c.points, c.color, layer);
        for (const auto& [x, count] : {std::pair<double, int>{-3, 6}, std::pair<double, int>{2, 5}})
            for (int f = 0; f < count; ++f) {
                LineEntity first(edges[f][0] + Vec3{x, 0, 0}, edges[f][1] + Vec3{x, 0, 0});
                LineEntity second(edges[f][2] + Vec3{x, 0, 0}, edges[f][3] + Vec3{x, 0, 0});
                DynArray sections;
                sections.Append(&first);
                sections.Append(&second);
                SurfaceEntity* sheet = BuildSectionSkin(&sections, nullptr, nullptr, 0);
                ASSERT_NE(sheet, nullptr);
                // A plain sheet that keeps its body without the lines.
                sheet->DetachLinks(false, false);
                sheet->attributes.lineAttributes.SetColor(kProfileTeal);
                sheet->SetLayer(layer);
                // The skin joined the fixture's drawing, the current one, as it was made.
                if (!source.drawing.list.FindNode(sheet))
                    source.drawing.list.AddEntity(sheet);
            }
        ASSERT_TRUE(source.Write(folder / "ProfileStitch.mvu"));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(folder / "ProfileStitch.mvu"));
    EXPECT_EQ(CountProfileEntities(copy.drawing.list), 13);
    UpdateShippedFixture(folder / "ProfileStitch.mvu",
                         fs::path(MORVELTA_TEST_DATA) / "Solids" / "ProfileStitch.mvu");
    fs::remove_all(folder);
    AcisStopModeller();
}
