// The drawing of the B-spline scenario of the acceptance suite: B-splines of every subtype a drawing holds
// and a NURB curve, written as a native drawing file and read back, and a copy whose stored knot count
// runs past its record, which is refused. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Curves anew.
#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/NurbDataClass.h"
#include "FixtureDrawing.h"
#include "Platform/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Puts free-form curves of six kinds into one drawing, writes it, reads it back, and then checks
// that a copy with a damaged knot count is refused. The order in which the curves are placed is
// the order the subtype check expects. The count to damage is found by its byte pattern, not by a
// fixed offset, so the test does not depend on where the record lies.
void AddFreeFormCurves(FixtureDrawing& drawing) {
    String layerName(u"Curves");
    drawing.layers.SetWorkLayer(drawing.layers.CreateLayer(&layerName, kRootLayer, false));
    const RgbColor blue{0, 0, 255}, green{0, 150, 0}, red{220, 0, 0};
    const Vec3 through[4] = {{-4, 2, 0}, {-3, 3.5, 0}, {-2, 1.5, 0}, {-1, 3, 0}};
    PlaceCurve(drawing, new BSplineEntity(through, 4, 1), blue);
    auto* bezier = new BSplineEntity;
    bezier->attributes.subtype = 2;
    // Two cubic Bezier segments sharing {2, 2, 0}: 2 * 3 + 1 = 7 points. The neighbours of the
    // shared point lie on one straight line with it, so the join is smooth.
    const Vec3 chain[7] = {{0, 2, 0},   {0.5, 4, 0}, {1.5, 0, 0}, {2, 2, 0},
                           {2.5, 4, 0}, {3.5, 0, 0}, {4, 2, 0}};
    bezier->SetPoints(chain, 7);
    PlaceCurve(drawing, bezier, green);
    const Vec3 control[7] = {{-4, -1, 0}, {-3, 1, 0}, {-2, -2, 0}, {-1, 0, 0},
                             {0, -2, 0},  {1, 0, 0},  {2, -1, 0}};
    PlaceCurve(drawing, new BSplineEntity(control, 7, 3), red);
    // A cubic with 7 control points needs 7 + 3 + 1 = 11 knots. Four equal knots at each end make
    // the curve start and end on its outer control points.
    const double knots[11] = {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1};
    const Vec3 lower[7] = {{-4, -4, 0}, {-3, -2.5, 0}, {-2, -4, 0}, {-1, -2.5, 0},
                           {0, -4, 0},  {1, -2.5, 0},  {2, -4, 0}};
    PlaceCurve(drawing, new BSplineEntity(3, lower, 7, nullptr, knots, 11), blue);
    auto* handles = new BSplineEntity;
    handles->attributes.subtype = 4;
    const Vec3 anchors[6] = {{3, -1, 0}, {4, -3, 0}, {5, -1, 0}, {3.5, 0, 0}, {4.5, -3, 0}, {5.5, 0, 0}};
    handles->SetPoints(anchors, 6);
    PlaceCurve(drawing, handles, green);
    // Serves only as the source of the NURB data and never joins the drawing, so it can live on
    // the stack.
    BSplineEntity source(control, 7, 3);
    source.Regenerate();
    NurbDataClass data;
    AcisEdgeToNurbData(&source, &data, 0);
    for (int i = 0; i < data.controlPointCount; ++i)
        data.controlPoints[i] = data.controlPoints[i] + Vec3{2, 4.5, 0};
    auto* nurb = new ACurveEntity(data);
    nurb->EnsureNurbData();
    PlaceCurve(drawing, nurb, red);
    for (EntityListNode* node = drawing.drawing.list.head; node; node = node->next)
        node->entity->Regenerate();
}

// Where the stored knot count 11 of the control-point B-spline with knots stands: before its four zero
// knots and 0.25.
size_t KnotCountAt(const std::string& bytes) {
    // The lengths are given because the bytes contain zeros that would end the text early. Numbers
    // are stored most significant byte first: 0x0b is 11, 32 zero bytes are four doubles of 0, and
    // 3f d0 begins the double 0.25.
    std::string pattern("\0\0\0\x0b", 4);
    pattern += std::string(32, '\0');
    pattern += std::string("\x3f\xd0\0\0\0\0\0\0", 8);
    return bytes.find(pattern);
}

TEST(FreeFormCurveDrawingFile, WritesReadsBackAndRefusesDamagedKnots) {
    const fs::path folder = fs::temp_directory_path() / ("freeform-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "Splines.mvu", damaged = folder / "SplinesBadKnots.mvu";
    {
        // The block ends the source drawing before the copy is made, so the globals are handed
        // back in order.
        FixtureDrawing source;
        AddFreeFormCurves(source);
        ASSERT_TRUE(source.Write(path));
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = KnotCountAt(bytes);
    ASSERT_NE(at, std::string::npos);
    // Changes the top byte of the count, turning 0x0000000b (11) into 0x7f00000b, over two
    // thousand million knots.
    bytes[at] = '\x7f';
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(damaged, std::ios::binary) << bytes;
    {
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(path));
        const uint8_t subtypes[6] = {1, 2, 3, 3, 4, 20};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(copy.At(i), nullptr);
            // The first five are B-splines of kind 17; the NURB curve, placed last, is of kind 16.
            EXPECT_EQ(copy.At(i)->Kind(), i < 5 ? 17 : 16) << i;
            EXPECT_EQ(copy.At(i)->attributes.subtype, subtypes[i]) << i;
            EXPECT_GT(copy.At(i)->floatPointCount, 1) << i;
        }
    }
    {
        FixtureDrawing copy;
        // Queued before the read, so that a message box about the damaged file is answered without
        // a user.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(copy.Read(damaged));
        // A refused file must not leave the curves that precede the damage in the drawing.
        EXPECT_EQ(copy.At(0), nullptr);
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Curves" / "Splines.mvu");
    UpdateShippedFixture(damaged, fs::path(MORVELTA_TEST_DATA) / "Curves" / "SplinesBadKnots.mvu");
    fs::remove_all(folder);
}

} // namespace
