// File > Export as DXF: a line typed as X 2, Y 1 (from (2, 1) to (3, 1)) and a circle drawn by two clicks
// and given the diameter 3 on the prompt bar. "DWG/DXF" chosen in the list of formats, DXF clicked in its
// panel and a path typed: the file on disk, read by Debian's ezdxf, holds the line from (2, 1, 0) to
// (3, 1, 0) and a circle of radius 1.5 about the centre the saved drawing gives it (1e-9), and ezdxf's
// audit finds nothing to mend.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, DxfExportLineAndCircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(TypeIntoField("X:", "2", "Tab"));
    ASSERT_TRUE(TypeIntoField("Y:", "1"));

    // A circle about a point left of the middle, then its diameter typed once it is picked.
    const int cx = area.left() + area.width() / 4, cy = area.top() + area.height() * 3 / 4;
    const int r = area.height() / 10;
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    ASSERT_TRUE(WaitForPrompt("point"));
    desktop.Glide(cx + r, cy);
    desktop.Click(cx + r, cy);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    desktop.Glide(cx - r, cy);
    desktop.Click(cx - r, cy);
    ASSERT_TRUE(WaitForPrompt("Diameter")) << "the click did not pick the circle";
    ASSERT_TRUE(TypeIntoField("Diameter:", "3"));

    // The saved drawing gives the circle's centre, which the clicks chose.
    const std::string saved = FilesFolder() + "/drawn.mvu";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    double centre[3] = {0, 0, 0}, radius = 0;
    bool circleFound = false;
    for (const Curve& curve : curves) {
        if (curve.kind != 10 || curve.points.empty())
            continue;
        double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
        for (const auto& p : curve.points)
            for (int k = 0; k < 3; ++k)
                low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
        for (int k = 0; k < 3; ++k)
            centre[k] = (low[k] + high[k]) / 2;
        radius = (high[0] - low[0]) / 2;
        circleFound = true;
    }
    ASSERT_TRUE(circleFound) << "the saved drawing holds no circle";
    ASSERT_NEAR(radius, 1.5, 1e-3) << "the typed diameter did not reach the circle";

    const std::string dxf = FilesFolder() + "/drawn.dxf";
    ASSERT_TRUE(ExportAsDxf(dxf));
    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    auto holdsBoth = [&] {
        if (!QFile::exists(QString::fromStdString(dxf)) || !ReadDxfEntities(dxf, &auditErrors, &entities))
            return false;
        int lines = 0, circles = 0;
        for (const DxfEntity& e : entities)
            lines += e.type == "LINE", circles += e.type == "CIRCLE";
        return lines == 1 && circles == 1;
    };
    ASSERT_TRUE(WaitUntil(holdsBoth, seconds(30)))
        << "the DXF file does not hold one line and one circle (" << entities.size() << " entities read)";
    EXPECT_EQ(auditErrors, 0) << "ezdxf's audit mended the file";
    for (const DxfEntity& e : entities) {
        if (e.type == "LINE") {
            ASSERT_EQ(e.numbers.size(), 6u);
            const double expected[6] = {2, 1, 0, 3, 1, 0};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(e.numbers[size_t(k)], expected[k], 1e-9) << "line number " << k;
        } else if (e.type == "CIRCLE") {
            ASSERT_EQ(e.numbers.size(), 4u);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(e.numbers[size_t(k)], centre[k], 1e-6) << "centre coordinate " << k;
            EXPECT_NEAR(e.numbers[3], 1.5, 1e-9) << "not the typed diameter's radius";
        }
    }
}
