// The drawings of the acceptance suite's surface section and split scenarios, seen from the top: a red
// ball of radius 1 about the origin, and a red flat sheet 2 by 2 about the origin at z = 1, each with the
// symbol of the infinite plane x = 0 beside it at (0, -2, 1). Each is saved as a native drawing file and
// read back with its body. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in Common/Tests/Data/Solids
// anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr double kSectionPi = 3.14159265358979323846;
const RgbColor kFixtureRed{200, 60, 40};

double AreaOf(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !api_ent_area(body, 1e-6, area, accuracy).ok())
        return -1;
    return area;
}

// The top face of a 2 block about the origin as a sheet of its own.
SurfaceEntity* TopSheet(uint16_t layer) {
    BODY* block = nullptr;
    EXPECT_TRUE(api_make_cuboid(2, 2, 2, block).ok());
    ENTITY_LIST faces;
    api_get_faces(block, faces);
    FACE* top = nullptr;
    for (int i = 0; i < faces.count() && !top; ++i) {
        ENTITY_LIST corners;
        api_get_vertices(faces[i], corners);
        bool atTop = corners.count() > 0;
        for (int c = 0; c < corners.count(); ++c)
            atTop = atTop && std::fabs(static_cast<VERTEX*>(corners[c])->geometry()->coords().z() - 1) < 1e-9;
        if (atTop)
            top = static_cast<FACE*>(faces[i]);
    }
    EXPECT_NE(top, nullptr);
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(1, &top, sheet).ok());
    api_del_entity(block);
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = kSurfacePlain;
    surface->attributes.lineAttributes.SetColor(kFixtureRed);
    surface->SetLayer(layer);
    AcisAttachBody(surface, sheet, 1);
    return surface;
}

class SurfaceUtilsDrawings : public ConeDrawingFileTest {
protected:
    SurfaceUtilsDrawings() : ConeDrawingFileTest("surfaceutilsdrawings") {}
};

} // namespace

TEST_F(SurfaceUtilsDrawings, ARedBallAndASheetBesideAPlaneReadBack) {
    struct Fixture {
        const char* name;
        bool ball;
        double area;
    } fixtures[] = {{"RedBallAndPlane.mvu", true, 4 * kSectionPi}, {"RedSheetAndPlane.mvu", false, 4}};
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const fs::path path = folder / f.name;
        {
            FixtureDrawing source;
            String layerName(u"Solids");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            ASSERT_EQ(AcisStartModeller(), 1);
            DrawingEntity* shape = nullptr;
            if (f.ball) {
                auto* ball = new SphereSolid(Vec3{0, 0, 0}, Vec3{1, 0, 0});
                ball->attributes.lineAttributes.SetColor(kFixtureRed);
                ball->SetLayer(layer);
                shape = ball;
            } else {
                shape = TopSheet(layer);
            }
            ASSERT_NEAR(AreaOf(shape), f.area, 1e-6);
            source.drawing.list.AddEntity(shape);
            auto* plane = new InfinitePlaneEntity;
            plane->attributes.subtype = kInfinitePlaneSymbol;
            const Vec3 origin{0, -2, 1};
            plane->SetPoints(&origin, 1);
            plane->normal = Vec3{1, 0, 0};
            plane->SetLayer(layer);
            source.drawing.list.AddEntity(plane);
            ASSERT_TRUE(source.Write(path));
            AcisStopModeller();
        }
        {
            FixtureDrawing copy;
            ASSERT_EQ(AcisStartModeller(), 1);
            ASSERT_TRUE(copy.Read(path));
            ASSERT_NE(copy.At(0), nullptr);
            EXPECT_NEAR(AreaOf(copy.At(0)), f.area, 1e-6);
            auto* plane = dynamic_cast<InfinitePlaneEntity*>(copy.At(1));
            ASSERT_NE(plane, nullptr);
            EXPECT_EQ(plane->attributes.subtype, kInfinitePlaneSymbol);
            AcisStopModeller();
        }
        UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / f.name);
    }
}
