// On the drawing of a red ball of radius 1 with the symbol of the plane x = 0 beside it, the
// plane-intersection cell of the Surface Utils flyout with Ctrl held while the ball is picked: the saved
// drawing holds the section curves on a new layer named after the plane's place ("X = 0" and the unit),
// under a new layer "Section Planes" that now holds the plane, both under "Solids", which is the work layer
// again afterwards.
#include "Acceptance/Driver/Processes.h"
#include "SurfaceCellScenario.h"

#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

// The layer paths of the saved drawing's work layer and entities, as the suite's layer reader prints them.
struct PlaneLayerDrawing {
    std::string work;
    std::vector<std::pair<int, std::string>> entities; // kind, layer path
};

bool ReadPlaneLayerDrawing(const std::string& path, PlaneLayerDrawing* out) {
    *out = PlaneLayerDrawing();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_LAYERS, path}, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t bar = line.find(" |");
        const std::string name = bar == std::string::npos ? "" : line.substr(bar + 2);
        std::istringstream fields(line.substr(0, bar));
        std::string what;
        int kind = 0;
        fields >> what;
        if (what == "work")
            out->work = name;
        else if (what == "entity" && fields >> kind)
            out->entities.emplace_back(kind, name);
    }
    return true;
}

} // namespace

TEST_F(SurfaceCellScenario, PlaneSectionOnPlaneLayer) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedBallAndPlane.mvu", 0.78, &box, {"Zoom to Fit"}));
    const double unit = box.height() / 2.0;
    const QPoint centre(box.center().x(), box.top() + box.height() / 2);
    const QPoint planeSymbol = centre + QPoint(0, int(std::lround(2 * unit)));

    ASSERT_TRUE(PickSurfaceCell(SurfaceUtils, 0, "cutting planes"))
        << "the plane-intersection cell did not start";
    ClickAt(planeSymbol);
    ASSERT_TRUE(WaitForPrompt("meshes to cut")) << "the plane was not taken";
    desktop.Glide(centre.x(), centre.y());
    desktop.KeyDown("Control_L");
    EXPECT_TRUE(WaitForPrompt("layer of their own")) << "holding Ctrl did not say where the sections go";
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForPrompt("cutting planes")) << "the section did not end its pass";
    desktop.KeyUp("Control_L");

    PlaneLayerDrawing saved;
    int step = 0;
    std::string planeLayer, curveLayer;
    const bool read = WaitUntil(
        [&] {
            const std::string path = FilesFolder() + "/layers-" + std::to_string(++step) + ".mvu";
            if (!SaveAs(path) || !ReadPlaneLayerDrawing(path, &saved))
                return false;
            planeLayer.clear();
            curveLayer.clear();
            for (const auto& [kind, layer] : saved.entities) {
                if (kind == 2)
                    planeLayer = layer;
                else if (kind != 4 && kind != 15)
                    curveLayer = layer;
            }
            return !curveLayer.empty();
        },
        seconds(20));
    ASSERT_TRUE(read) << "no section curve saved";
    EXPECT_EQ(planeLayer, "Solids:Section Planes");
    EXPECT_EQ(curveLayer.rfind("Solids:Section Planes:X = 0", 0), 0u) << curveLayer;
    EXPECT_EQ(saved.work, "Solids");
    for (const auto& [kind, layer] : saved.entities) {
        if (kind != 2 && kind != 4 && kind != 15) {
            EXPECT_EQ(layer, curveLayer) << "every section curve lands on the plane's layer";
        }
    }
}
