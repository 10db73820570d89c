// A DXF drawing that Debian's ezdxf writes, holding a block "Bolt" (base point (10, 0), two red lines from
// (10, 0) to (14, 0) and on to (14, 3)) placed once at (2, 1) turned by 90 degrees: File > New, then
// File > Import of it with "DWG/DXF" chosen and "Into the current drawing" as it stands checked. The
// window shows the red lines; the drawing saved then holds one group (the placed block) and its two lines
// where the placement puts them, from (2, 1) to (2, 5) and on to (-1, 5) (1e-9); one Undo takes the group
// and its lines out again.
#include "Acceptance/Driver/Scenario.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace Acceptance;

namespace {

const char kPlacedBlockScript[] = R"PY(
import sys, ezdxf
doc = ezdxf.new('R2000')
doc.header['$INSUNITS'] = 1
bolt = doc.blocks.new('Bolt', base_point=(10, 0))
bolt.add_line((10, 0), (14, 0), dxfattribs={'color': 1})
bolt.add_line((14, 0), (14, 3), dxfattribs={'color': 1})
doc.modelspace().add_blockref('Bolt', (2, 1), dxfattribs={'rotation': 90})
doc.saveas(sys.argv[1])
)PY";

constexpr int kPlacedGroupKind = 22;
constexpr int kPlacedSymbolKind = 21;
constexpr int kPlacedLineKind = 9;

} // namespace

TEST_F(Scenario, DxfImportPlacedBlock) {
    const std::string dxf = FilesFolder() + "/bolt.dxf";
    const std::string script = FilesFolder() + "/write-bolt.py";
    std::ofstream(script) << kPlacedBlockScript;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf).c_str()), 0);
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);

    // DWG/DXF stands two rows above IGES in the list of formats; its import panel alone offers layouts.
    auto chooseDwgDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        desktop.Key("Up");
        desktop.Key("Up");
        return WaitUntil([&] { return FindText(ReadWindowText(table), "Include layouts"); }, seconds(10));
    };
    ASSERT_TRUE(TransferThroughTable("Import", "IGES", dxf, nullptr, "", chooseDwgDxf));
    int red = 0;
    EXPECT_TRUE(WaitForScreen(
        "the placed block's red lines",
        [&](const QImage& s) {
            red = CountColour(s, area, kRed);
            return red > 50;
        },
        seconds(20)))
        << red << " red pixels";

    const std::string imported = FilesFolder() + "/imported.mvu";
    ASSERT_TRUE(SaveAs(imported));
    std::vector<EntityContents> entities;
    auto CountPlacedKind = [](const std::vector<EntityContents>& all, int kind) {
        int n = 0;
        for (const auto& e : all)
            n += e.kind == kind;
        return n;
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ReadDrawingContents(imported, &entities) &&
                   CountPlacedKind(entities, kPlacedGroupKind) > 0;
        },
        seconds(20)))
        << "the saved drawing holds " << entities.size() << " entities and no group";
    EXPECT_EQ(CountPlacedKind(entities, kPlacedGroupKind), 1) << "one placed block";
    EXPECT_EQ(CountPlacedKind(entities, kPlacedSymbolKind), 0) << "no block reference is left unplaced";
    EXPECT_EQ(CountPlacedKind(entities, kPlacedLineKind), 2);

    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(imported, &curves));
    ASSERT_EQ(curves.size(), 2u);
    // The block's lines, taken from its base point, turned by 90 degrees and moved to (2, 1).
    const double expected[2][4] = {{2, 1, 2, 5}, {2, 5, -1, 5}};
    for (const Curve& curve : curves) {
        ASSERT_FALSE(curve.points.empty());
        EXPECT_EQ(curve.colour[0], 255) << "a placed line is not red";
        EXPECT_EQ(curve.colour[1], 0);
        const auto& a = curve.points.front();
        const auto& b = curve.points.back();
        const double* e =
            std::fabs(a[0] - 2) < 1e-6 && std::fabs(a[1] - 1) < 1e-6 ? expected[0] : expected[1];
        EXPECT_NEAR(a[0], e[0], 1e-9) << "line start x";
        EXPECT_NEAR(a[1], e[1], 1e-9) << "line start y";
        EXPECT_NEAR(b[0], e[2], 1e-9) << "line end x";
        EXPECT_NEAR(b[1], e[3], 1e-9) << "line end y";
        EXPECT_NEAR(a[2], 0, 1e-9);
        EXPECT_NEAR(b[2], 0, 1e-9);
    }

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import undone",
        [&](const QImage& s) {
            red = CountColour(s, area, kRed);
            return red < 5;
        },
        seconds(20)))
        << red << " red pixels after Undo";
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(undone, &entities) && entities.empty(); }, seconds(20)))
        << "after Undo the saved drawing holds " << entities.size() << " entities";
}
