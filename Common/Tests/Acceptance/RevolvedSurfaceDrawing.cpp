// A drawing holding a line, the x axis and the green surface of the line revolved once about the axis,
// saved without the surface's body, is opened: the surface is rebuilt from its two lines and shows shaded,
// a tube 2 long and 2 across seen from the top. Saved under another name, its area on disk is the tube's,
// 4 pi; the program ended and started again with that file, saved once more, the area stays.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

namespace {

constexpr double kTubeArea = 4 * 3.14159265358979323846;

// The tube seen from the top: as long (2) as it is across (2), and filled with its shading.
bool TubeShown(const QRect& box, int greens) {
    return box.width() > 40 && box.height() > 40 &&
           std::abs(double(box.width()) / box.height() - 1.0) < 0.15 &&
           greens > 0.6 * box.width() * box.height();
}

} // namespace

class RevolvedSurfaceScenario : public ConeScenario {
protected:
    // Starts the program with the drawing and waits for the tube, shaded.
    void ExpectTubeShown(const std::string& drawing, const std::string& label) {
        ASSERT_TRUE(StartAndWait({drawing}));
        ASSERT_TRUE(FindDrawingArea());
        QRect box;
        int greens = 0;
        EXPECT_TRUE(WaitForScreen(
            label,
            [&](const QImage& screen) {
                box = BoxOfGreens(screen, Area(), &greens);
                return TubeShown(box, greens);
            },
            seconds(20)))
            << "the surface shows as " << DescribeGreen(box, greens);
    }
    // Saves the drawing under the name and reads the revolved surface's area off the disk; -1 when the file
    // holds no such surface.
    double SavedArea(const std::string& path) {
        if (!SaveAs(path))
            return -1;
        std::vector<EntityContents> entities;
        if (!ReadDrawingContents(path, &entities))
            return -1;
        double area = -1;
        int surfaces = 0;
        for (const EntityContents& e : entities)
            if (e.kind == 15) {
                ++surfaces;
                if (e.subtype == 24)
                    area = e.area;
            }
        return surfaces == 1 ? area : -1;
    }
};

TEST_F(RevolvedSurfaceScenario, RevolvedSurfaceDrawing) {
    const std::string drawing = FilesFolder() + "/revolved.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/RevolvedSurface.mvu", QString::fromStdString(drawing)));
    ExpectTubeShown(drawing, "the revolved surface rebuilt and shown");
    const std::string saved = FilesFolder() + "/revolved-saved.mvu";
    const double first = SavedArea(saved);
    EXPECT_NEAR(first, kTubeArea, 0.01) << "the saved surface's area";
    ASSERT_TRUE(ExitProgram());

    ExpectTubeShown(saved, "the saved surface shown again");
    const double again = SavedArea(FilesFolder() + "/revolved-again.mvu");
    EXPECT_NEAR(again, kTubeArea, 0.01) << "the area saved again";
    EXPECT_NEAR(again, first, 1e-6);
    ASSERT_TRUE(ExitProgram());
}
