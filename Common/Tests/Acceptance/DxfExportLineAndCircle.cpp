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

    ASSERT_TRUE(DrawTypedLineAndCircle());

    // The saved drawing gives the circle's centre, which the clicks chose.
    const std::string saved = FilesFolder() + "/drawn.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    double low[3], high[3];
    ASSERT_TRUE(CurvesBox(curves, 10, low, high)) << "the saved drawing holds no circle";
    double centre[3];
    for (int k = 0; k < 3; ++k)
        centre[k] = (low[k] + high[k]) / 2;
    const double radius = (high[0] - low[0]) / 2;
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
