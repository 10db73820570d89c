// A surface made from a kernel body (the side of a cylinder of radius 1 and height 3 along z, as one
// sheet), saved as a native drawing file and read back with its body: the spline form of its face that
// the spline-information page shows is the same before and after. It is the drawing of the acceptance
// suite's spline-information scenario; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct SplineForm {
    int degreeU = -1, degreeV = -1, countU = -1, countV = -1, rationalU = -1, rationalV = -1;
    bool operator==(const SplineForm& o) const {
        return degreeU == o.degreeU && degreeV == o.degreeV && countU == o.countU && countV == o.countV &&
               rationalU == o.rationalU && rationalV == o.rationalV;
    }
};

SplineForm FormOf(DrawingEntity* entity) {
    SurfacePointGrid grid;
    grid.Clear();
    SplineForm form;
    if (AcisDumpSplineSurface(entity, &grid))
        form = {grid.degreeU, grid.degreeV, grid.countU, grid.countV, grid.rationalU, grid.rationalV};
    grid.Free();
    return form;
}

class BodySurfaceDrawingFile : public ConeDrawingFileTest {
protected:
    BodySurfaceDrawingFile() : ConeDrawingFileTest("bodysurfacefile") {}
};

TEST_F(BodySurfaceDrawingFile, ACylindersSideReadsBackWithTheSameSplineForm) {
    const fs::path path = folder / "BodySurface.mvu";
    SplineForm written;
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        BODY* cylinder = nullptr;
        ASSERT_TRUE(
            api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 1, 1, 1, nullptr, cylinder)
                .ok());
        ENTITY_LIST faces;
        ASSERT_TRUE(api_get_faces(cylinder, faces).ok());
        FACE* side = nullptr;
        for (int i = 0; i < faces.count(); ++i) {
            auto* face = static_cast<FACE*>(faces[i]);
            if (face->geometry() && face->geometry()->identity(2) != PLANE_TYPE)
                side = face;
        }
        ASSERT_NE(side, nullptr);
        BODY* sheet = nullptr;
        FACE* picked[1] = {side};
        ASSERT_TRUE(api_sheet_from_ff(1, picked, sheet).ok());
        api_del_entity(cylinder);
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = 225;
        surface->SetLayer(layer);
        source.drawing.list.AddEntity(surface);
        ASSERT_EQ(AcisAttachBody(surface, sheet, 1), 1);
        written = FormOf(surface);
        // One direction of the side is rational, the other not.
        ASSERT_GT(written.degreeU, 0);
        ASSERT_EQ(written.rationalU + written.rationalV, 1);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    auto* surface = dynamic_cast<SurfaceEntity*>(copy.At(0));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->attributes.subtype, 225);
    const SplineForm read = FormOf(surface);
    EXPECT_TRUE(read == written);
    // The numbers the acceptance scenario reads off the page.
    EXPECT_EQ(read.degreeU, 2);
    EXPECT_EQ(read.degreeV, 1);
    EXPECT_EQ(read.countU, 5);
    EXPECT_EQ(read.countV, 2);
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "BodySurface.mvu");
}

} // namespace
