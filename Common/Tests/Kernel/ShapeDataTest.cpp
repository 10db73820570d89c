// The check of the engine's shape data before the engine reads it: a straight edge in the engine's text
// form, the damage that would send the engine's reader out of its tables or arrays, and curves built on
// ones the engine cannot make.
#include "Kernel/ShapeData.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum Verdict { kProven, kDamaged };

Verdict Judge(const std::string& text) {
    try {
        CheckShapeData(text, true);
        return kProven;
    } catch (const acis_exception& e) {
        EXPECT_EQ(e.number, KERN_RESTORE_DAMAGED);
        return kDamaged;
    }
}

// A straight edge from the origin along x, as the engine writes it; `curve` is its one 3D curve.
std::string Edge(const std::string& curve = "1 0 0 0 1 0 0", const std::string& locations = "0",
                 const std::string& uses = "+3 0 -2 0 *", const std::string& root = "+1 0",
                 const std::string& representation = "1  1 0 0 1", const std::string& flags = "1101000") {
    return "\nCASCADE Topology V3, (c) Open Cascade\nLocations " + locations + "\nCurve2ds 0\nCurves 1\n" +
           curve +
           " \nPolygon3D 0\nPolygonOnTriangulations 0\nSurfaces 0\nTriangulations 0\n\nTShapes 3\n"
           "Ve\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n1 0 0\n0 0\n\n0101101\n*\nEd\n 1e-07 1 1 0\n" +
           representation + "\n0\n\n" + flags + "\n" + uses + "\n\n" + root + " \n";
}

// A spline of degree 1 through three points with a corner at the middle one.
const std::string kCorner = "7 0 0 1 3 3 0 0 0 1 0 0 1 1 0 0 2 1 1 2 2";

TEST(KernelShapeData, TextIsJudgedBeforeTheEngineReadsIt) {
    const struct {
        const char* what;
        std::string text;
        Verdict verdict;
    } cases[] = {
        {"as the engine writes it", Edge(), kProven},
        {"a placement in the table",
         Edge("1 0 0 0 1 0 0", "1\n1\n1 0 0 5\n0 1 0 0\n0 0 1 0\n", "+3 1 -2 0 *"), kProven},
        {"a trimmed line", Edge("8 0 1 1 0 0 0 1 0 0"), kProven},
        {"a spline whose knots make its poles", Edge("7 0 0 1 2 2 0 0 0 1 0 0 0 2 1 2"), kProven},
        {"a part counted past the shapes read", Edge("1 0 0 0 1 0 0", "0", "+4 0 -2 0 *"), kDamaged},
        {"a part counted back to one not yet read", Edge("1 0 0 0 1 0 0", "0", "+3 0 -0 0 *"), kDamaged},
        {"a part of an unknown orientation", Edge("1 0 0 0 1 0 0", "0", "x3 0 -2 0 *"), kDamaged},
        {"a placement past the table", Edge("1 0 0 0 1 0 0", "0", "+3 0 -2 0 *", "+1 7"), kDamaged},
        {"a placement product of an entry not there", Edge("1 0 0 0 1 0 0", "1\n2 1 1 0\n"), kDamaged},
        {"a placement that cannot be inverted", Edge("1 0 0 0 1 0 0", "1\n1\n0 0 0 0\n0 1 0 0\n0 0 1 0\n"),
         kDamaged},
        {"a curve on a surface past the table",
         Edge("1 0 0 0 1 0 0", "0", "+3 0 -2 0 *", "+1 0", "2  1 0 0 1"), kDamaged},
        {"a curve past the table", Edge("1 0 0 0 1 0 0", "0", "+3 0 -2 0 *", "+1 0", "1  2 0 0 1"), kDamaged},
        {"a representation of an unknown kind",
         Edge("1 0 0 0 1 0 0", "0", "+3 0 -2 0 *", "+1 0", "8  1 0 0 1"), kDamaged},
        {"a direction of no length", Edge("1 0 0 0 0 0 0"), kDamaged},
        {"a number too large for a number", Edge("1 0 0 0 1e999 0 0"), kDamaged},
        {"a word where a number goes", Edge("1 0 0 0 1x 0 0"), kDamaged},
        {"a curve of an unknown kind", Edge("12 0 0 0 1 0 0"), kDamaged},
        {"a spline of too high a degree", Edge("7 0 0 26 2 2 0 0 0 1 0 0 0 2 1 2"), kDamaged},
        {"a spline counting more poles than follow", Edge("7 0 0 1 2000000000 2 0 0 0 1 0 0 0 2 1 2"),
         kDamaged},
        {"a spline whose knots do not make its poles", Edge("7 0 0 1 2 2 0 0 0 1 0 0 0 1 1 1"), kDamaged},
        {"a spline whose knots do not increase", Edge("7 0 0 1 2 2 0 0 0 1 0 0 1 2 1 2"), kDamaged},
        {"flags cut short", Edge("1 0 0 0 1 0 0", "0", "+3 0 -2 0 *", "+1 0", "1  1 0 0 1", "11010"),
         kDamaged},
        {"a trimmed curve on an offset one", Edge("8 0 1 9 0.5 0 0 1 1 0 0 0 1 0 0"), kProven},
        {"a trimmed curve on a trimmed one", Edge("8 0 1 8 -1 2 1 0 0 0 1 0 0"), kProven},
        // The engine offsets no curve with a corner, and trims no curve to nothing.
        {"a trimmed curve on an offset of a corner", Edge("8 0 1 9 0.5 0 0 1 " + kCorner), kDamaged},
        {"a trimmed curve on one trimmed to nothing", Edge("8 0 1 8 1 1 1 0 0 0 1 0 0"), kDamaged},
        {"an offset curve on an offset of a corner", Edge("9 1 0 0 1 9 0.5 0 0 1 " + kCorner), kDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Judge(c.text), c.verdict);
    }
}

TEST(KernelShapeData, ACountFarPastTheDataIsRefusedBeforeAnythingIsMade) {
    std::string text = Edge();
    text.replace(text.find("Curves 1"), 8, "Curves 2147483647");
    EXPECT_EQ(Judge(text), kDamaged);
    text = Edge();
    text.replace(text.find("TShapes 3"), 9, "TShapes 300");
    EXPECT_EQ(Judge(text), kDamaged);
}

} // namespace
