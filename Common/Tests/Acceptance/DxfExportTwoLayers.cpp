// A drawing of two layers opened (Front: a line from (-4, 1) to (4, 1) and a next-layer hotspot; Back: a
// closed rectangle of five points) and exported with File > Export as DXF: ezdxf reads the line on layer
// Front and the rectangle as a polyline of the same five vertices on layer Back (1e-9), its audit mends
// nothing, and the prompt bar says that one entity (the hotspot, which DXF does not hold here) was left out.
// Then a drawing of a circle and a half circle on its own layer: a CIRCLE and an ARC of the same centres,
// radii and end angles (1e-9).
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, DxfExportTwoLayers) {
    const std::string drawing = FilesFolder() + "/layers.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/HotspotLayers.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(WaitForScreen(
        "both layers shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kRed) > 20 && CountColour(s, Area(), kBlue) > 20;
        },
        seconds(10)));

    const std::string dxf = FilesFolder() + "/layers.dxf";
    ASSERT_TRUE(ExportAsDxf(dxf));
    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(QString::fromStdString(dxf)) &&
                   ReadDxfEntities(dxf, &auditErrors, &entities) && entities.size() >= 2;
        },
        seconds(30)))
        << "ezdxf reads " << entities.size() << " entities in the DXF file";
    EXPECT_EQ(auditErrors, 0) << "ezdxf's audit mended the file";
    ASSERT_EQ(entities.size(), 2u);
    const DxfEntity& line = entities[0].type == "LINE" ? entities[0] : entities[1];
    const DxfEntity& rectangle = entities[0].type == "LINE" ? entities[1] : entities[0];
    ASSERT_EQ(line.type, "LINE");
    EXPECT_EQ(line.layer, "Front");
    const double lineEnds[6] = {-4, 1, 0, 4, 1, 0};
    ASSERT_EQ(line.numbers.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(line.numbers[size_t(k)], lineEnds[k], 1e-9) << "line number " << k;
    ASSERT_EQ(rectangle.type, "POLYLINE");
    EXPECT_EQ(rectangle.layer, "Back");
    const double corners[15] = {-4, -1, 0, 4, -1, 0, 4, -3, 0, -4, -3, 0, -4, -1, 0};
    ASSERT_EQ(rectangle.numbers.size(), 15u);
    for (int k = 0; k < 15; ++k)
        EXPECT_NEAR(rectangle.numbers[size_t(k)], corners[k], 1e-9) << "rectangle number " << k;

    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "1 entities of kinds") && Reads(read, "of the DXF file");
        },
        seconds(10)))
        << "the prompt bar reads: " << read;

    // A drawing of a circle and a half circle: a CIRCLE and an ARC of the same centres, radii and ends.
    const std::string arcs = FilesFolder() + "/arcs.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(arcs)));
    ASSERT_TRUE(OpenFile(arcs));
    ASSERT_TRUE(WaitForWindow("[arcs.mvu", nullptr, seconds(20)));
    const std::string arcsDxf = FilesFolder() + "/arcs.dxf";
    ASSERT_TRUE(ExportAsDxf(arcsDxf));
    std::vector<DxfEntity> curves;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(QString::fromStdString(arcsDxf)) &&
                   ReadDxfEntities(arcsDxf, &auditErrors, &curves) && curves.size() >= 2;
        },
        seconds(30)))
        << "ezdxf reads " << curves.size() << " entities in the DXF file";
    EXPECT_EQ(auditErrors, 0) << "ezdxf's audit mended the file";
    ASSERT_EQ(curves.size(), 2u);
    const DxfEntity& circle = curves[0].type == "CIRCLE" ? curves[0] : curves[1];
    const DxfEntity& arc = curves[0].type == "CIRCLE" ? curves[1] : curves[0];
    ASSERT_EQ(circle.type, "CIRCLE");
    ASSERT_EQ(arc.type, "ARC");
    for (const DxfEntity* e : {&circle, &arc})
        EXPECT_EQ(e->layer, "Curves") << e->type;
    const double circleNumbers[4] = {2, 2, 0, 1};
    ASSERT_EQ(circle.numbers.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(circle.numbers[size_t(k)], circleNumbers[k], 1e-9) << "circle number " << k;
    // The half circle from (6, 2) through (5, 3) to (4, 2): 0 to 180 degrees about (5, 2).
    const double arcNumbers[6] = {5, 2, 0, 1, 0, 180};
    ASSERT_EQ(arc.numbers.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(arc.numbers[size_t(k)], arcNumbers[k], 1e-9) << "arc number " << k;
}
