// Shared parts of the tests that write the cone drawings of the acceptance suite.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <cmath>
#include <unistd.h>

SolidEntity* MakeFixtureCone(double topRadius) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 base{0, 0, 0};
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = topRadius;
    cone->paramValues[3] = 3;
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    EXPECT_GT(cone->Regenerate(), 0);
    return cone;
}

double ConeVolume(double height) {
    return kPi * height * 4 / 3;
}

double SolidBodyVolume(DrawingEntity* solid) {
    double volume = 0;
    AcisGetBodyVolume(static_cast<BODY*>(AcisGetEntity(solid)), &volume);
    return volume;
}

double BodyArea(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !api_ent_area(body, 0.001, area, accuracy).ok())
        return 0;
    return area;
}

std::vector<int32_t> SolidFaceIds(DrawingEntity* solid) {
    std::vector<int32_t> ids;
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i)
        ids.push_back(AcisGetId(faces[i]));
    return ids;
}

int32_t ConeBaseFaceId(SolidEntity* cone) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(cone), faces);
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY_LIST vertices;
        api_get_vertices(faces[i], vertices);
        bool base = vertices.count() > 0;
        for (int k = 0; k < vertices.count(); ++k)
            base = base && std::fabs(static_cast<VERTEX*>(vertices[k])->geometry()->coords().y()) < 1e-9;
        if (base)
            return AcisGetId(faces[i]);
    }
    return -1;
}

void ExpectSolidFollowsConeHeight(const std::filesystem::path& path, int subtype, double volume,
                                  double* taller) {
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    auto* solid = dynamic_cast<SolidEntity*>(copy.At(1));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->attributes.subtype, subtype);
    EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-6);
    const std::vector<int32_t> ids = SolidFaceIds(solid);
    ASSERT_GT(solid->Regenerate(), 0);
    EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-6);
    EXPECT_EQ(SolidFaceIds(solid), ids);

    auto* input = dynamic_cast<SolidEntity*>(copy.At(0));
    ASSERT_NE(input, nullptr);
    input->paramValues[3] = 5;
    ASSERT_GT(input->Regenerate(), 0);
    ASSERT_GT(solid->Regenerate(), 0);
    *taller = SolidBodyVolume(solid);
    input->paramValues[3] = 3;
    ASSERT_GT(input->Regenerate(), 0);
    ASSERT_GT(solid->Regenerate(), 0);
    EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-6);
    AcisStopModeller();
}

void ConeDrawingFileTest::SetUp() {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    folder = std::filesystem::temp_directory_path() / (stem_ + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
}

void ConeDrawingFileTest::TearDown() {
    SYS_EndScriptedAnswers();
    std::filesystem::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}
