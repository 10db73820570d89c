// Shared set-up of the solid tests.
#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <string>

// Gives each solid test a running kernel, a drawing of its own and the texts, and supplies the
// shared helpers that build solids, link them, measure them and move bytes through temporary
// files. Set-up points the globals at the fixture's members, and the base folder is overridden
// before the string table loads. Several helpers check their own steps with non-fatal
// expectations, so a test carries on after such a failure.
void SolidTest::SetUp() {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    gAppState = &state;
    gDrawing = &drawing;
    ASSERT_EQ(AcisStartModeller(), 1);
}

// The drawing is cleared first, while the modeller still runs and the globals still point at the
// fixture, because its solids hold kernel bodies.
void SolidTest::TearDown() {
    drawing.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
    SYS_EndScriptedAnswers();
    gDrawing = nullptr;
    gAppState = nullptr;
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

SolidEntity* MakeCone(EntityList& drawing, const Vec3& base) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 point = base;
    cone->SetPoints(&point, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0.5;
    cone->paramValues[3] = 3;
    EXPECT_GT(cone->Regenerate(), 0);
    drawing.AddEntity(cone);
    return cone;
}

SolidEntity* MakeTenBlock(EntityList& drawing) {
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    BODY* body = nullptr;
    api_make_cuboid(10, 10, 10, body);
    AcisAttachBody(block, body, 1);
    drawing.AddEntity(block);
    return block;
}

Bytes Contents(std::FILE* file) {
    // Leaves the file at its end, so a caller that reads on must rewind it first.
    Bytes bytes;
    std::fflush(file);
    std::rewind(file);
    // An int keeps the byte 0xFF distinct from EOF, which a char could not.
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

std::FILE* FileOf(const Bytes& bytes) {
    // The caller closes the file, which also deletes it.
    std::FILE* file = std::tmpfile();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::vector<double> FaceItemValues(SolidEntity* feature) {
    std::vector<double> values;
    for (int i = 0; i < FeatureItemCount(feature); ++i) {
        int32_t id = -1;
        double a = 0, b = 0;
        EXPECT_TRUE(FeatureItemId(feature, i, &id));
        EXPECT_TRUE(GetFaceValues(feature, id, &a, &b));
        // Only the second value is kept; an item that fails its checks still adds an entry, so
        // positions match item numbers.
        values.push_back(b);
    }
    return values;
}

double BodyVolume(SolidEntity* solid) {
    ENTITY* body = AcisGetEntity(solid);
    // No body, an entity that is not a BODY and a failed kernel call all give 0, so a test
    // expecting a volume fails on its number.
    if (!body || !is_BODY(body))
        return 0;
    double volume = 0, accuracy = 0;
    SPAposition centroid;
    tensor inertia;
    double moments[3];
    SPAunit_vector axes[3];
    if (!api_body_mass_pr(static_cast<BODY*>(body), SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 2, 1e-6,
                          volume, centroid, inertia, moments, axes, accuracy)
             .ok())
        return 0;
    return volume;
}

SaveVersion::SaveVersion(int16_t version) : saved_(GetSaveFileVersion()) {
    SetSaveFileVersion(version);
    // Version 9 takes width 3, version 8 width 2.
    SetBinaryCharWidth(version >= 9 ? 3 : 2);
}

SaveVersion::~SaveVersion() {
    SetSaveFileVersion(saved_);
    SetBinaryCharWidth(3);
}

void ExpectPoint(const Vec3& p, double x, double y, double z, double tolerance) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

SolidEntity* Feature(EntityList& drawing, uint8_t subtype, const std::vector<DrawingEntity*>& inputs,
                     int kind) {
    auto* solid = new SolidEntity;
    solid->attributes.subtype = subtype;
    drawing.AddEntity(solid);
    // Links are made in the order of the inputs, after the solid has joined the drawing.
    for (DrawingEntity* input : inputs)
        EXPECT_TRUE(CreateLink(input, solid, kind, 0, 0));
    return solid;
}

double KernelArea(DrawingEntity* entity) {
    // Stays 0 if the measurement fails, which is also recorded as a test failure.
    double area = 0;
    EXPECT_EQ(AcisGetEntityArea(entity, &area), 1);
    return area;
}
