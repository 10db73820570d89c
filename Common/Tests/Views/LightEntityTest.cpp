// The light entity's aim, file record and shadow presets, and the lighting record's file record.
#include "Views/LightEntity.h"

#include "../Model/RecordFiles.h"
#include "Files/FileValues.h"
#include "Model/DrawingPasses.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "ViewTestSupport.h"
#include "Views/LightingRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// Tests lights and the lighting record mostly by writing one object to a temporary file and
// reading it into a second, whose starting values show which fields the reader touched. RoundTrip
// does this for both record types and returns the reader's result. The remaining tests build
// lights directly and check their aim, shadow presets, symbol extents, picking and purge marking,
// some of them with a view or drawing of their own installed in the globals.
class LightEntityTest : public ViewFixture {
protected:
    // Writes the record for a file version in the encoding and reads it into `out`.
    template <class Entity>
    static int16_t RoundTrip(Entity& in, int fileVersion, int encoding, Entity& out) {
        // ReadData takes no version argument; this local lives until the function returns, so it
        // covers the write and the read alike.
        SaveVersion version{int16_t(fileVersion)};
        std::FILE* file = std::tmpfile();
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and does not
        // compile in a function that returns a result.
        EXPECT_EQ(in.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
        std::rewind(file);
        const int16_t result = out.ReadData(file, int16_t(encoding));
        std::fclose(file);
        return result;
    }
};

TEST_F(LightEntityTest, LightAtTheOriginAimsAtDistanceOne) {
    LightEntity light(kLightSpot, Vec3{0, 0, 0}, Vec3{0, 3, 0}, 0.5);
    EXPECT_EQ(light.attributes.subtype, kLightSpot);
    // The direction (0, 3, 0) has length 3, yet the aim point lands at y = 1: just the direction
    // is used, not its length.
    EXPECT_NEAR(light.points[1].y, 1.0, 1e-12);
    EXPECT_NEAR(light.points[1].x, 0.0, 1e-12);
    EXPECT_EQ(light.intensity, 0.5);

    light.SetDirection(Vec3{0, 0, 0});
    EXPECT_NEAR(light.points[1].z, -1.0, 1e-12) << "a zero direction becomes (0, 0, -1)";
    // Writing the point directly gets round SetDirection, which would have put (0, 0, -1) in place
    // of a zero direction. GetDirection then has to answer a zero vector instead of dividing by a
    // zero length.
    light.points[1] = light.points[0];
    Vec3 d;
    light.GetDirection(d);
    EXPECT_EQ(d.Length(), 0.0) << "coinciding points have no direction";
}

TEST_F(LightEntityTest, NewLightTakesPresetTwoValuesAndOnlyKnownCodes) {
    LightEntity light;
    EXPECT_EQ(light.shadowPreset, 1);
    EXPECT_EQ(light.shadowResolution, 512);
    EXPECT_EQ(light.shadowQuality, 15);
    EXPECT_NEAR(light.shadowSoftness, 4.0 / 3.0, 1e-12);
    light.SetAttenuation(3);
    // 9 is not a known code, so the call is ignored and the 3 set before it stays.
    light.SetAttenuation(9);
    EXPECT_EQ(light.attenuation, 3);

    // -7 marks the outputs as untouched: a refused preset must answer 0 and write nothing, so a
    // caller keeps its own values.
    int32_t resolution = -7, quality = -7;
    double softness = -7, tolerance = -7;
    EXPECT_EQ(GetShadowEdgePreset(5, &resolution, &softness, &quality, &tolerance), 0);
    EXPECT_EQ(resolution, -7);
    EXPECT_EQ(GetShadowEdgePreset(4, &resolution, &softness, &quality, &tolerance), 1);
    EXPECT_EQ(softness, 4.0);
    EXPECT_EQ(GetShadowEdgePreset(1, &resolution, &softness, &quality, &tolerance), 1);
    EXPECT_EQ(resolution, 0);
    EXPECT_EQ(softness, 0.1);
}

TEST_F(LightEntityTest, RecordRoundTripsInTextAndBinary) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        LightEntity light(kLightSpot, Vec3{1, 2, 3}, Vec3{0, 0, -1});
        // The values differ from those of a new light where these tests show its defaults, such as
        // 0.75 for intensity, 512 for resolution and 15 for quality, so a field that is not read
        // cannot pass by chance.
        light.enabled = 0;
        light.intensity = 0.625;
        light.attenuation = 4;
        light.castsShadows = 0;
        light.shadowFlag = 1;
        // GetShadowEdgePreset refuses 5, yet the record has to keep it; a stored 0, by contrast,
        // is read back as 1.
        light.shadowPreset = 5;
        light.shadowResolution = 1024;
        light.shadowSoftness = 2.25;
        light.shadowQuality = 7;
        light.coneAngle = 30;
        light.penumbraAngle = 2.5;
        light.spotExponent = 3;
        light.SetTextureName(u"C:\\Textures\\Gobo.bmp");

        LightEntity back;
        ASSERT_EQ(RoundTrip(light, 11, encoding, back), kRecordDone) << encoding;
        EXPECT_EQ(back.enabled, 0);
        EXPECT_EQ(back.intensity, 0.625);
        EXPECT_EQ(back.attenuation, 4);
        EXPECT_EQ(back.castsShadows, 0);
        EXPECT_EQ(back.shadowFlag, 1);
        EXPECT_EQ(back.shadowPreset, 5);
        EXPECT_EQ(back.shadowResolution, 1024);
        EXPECT_EQ(back.shadowSoftness, 2.25);
        EXPECT_EQ(back.shadowQuality, 7);
        EXPECT_EQ(back.coneAngle, 30);
        EXPECT_EQ(back.penumbraAngle, 2.5);
        EXPECT_EQ(back.spotExponent, 3);
        EXPECT_EQ(String(back.GetTextureName()).Length(), 8);
        // 16 bytes are the 8 UTF-16 units of the name without a terminator, so the length has to
        // be checked separately. The folder part of the path does not survive the trip.
        EXPECT_TRUE(std::memcmp(back.GetTextureName().Text(), u"Gobo.bmp", 16) == 0);
    }
}

TEST_F(LightEntityTest, OutOfTableCodesAndOlderVersions) {
    LightEntity light;
    // Assigned directly, because SetAttenuation would drop the unknown code and nothing bad would
    // reach the file.
    light.attenuation = 9;
    light.shadowPreset = 0;
    light.shadowResolution = 99;
    LightEntity back;
    // The target starts with 2 and 3, so reading 1 for both proves that the reader replaced the
    // bad codes and did not merely skip them.
    back.attenuation = 2;
    back.shadowPreset = 3;
    ASSERT_EQ(RoundTrip(light, 11, kFileBinaryDrawing, back), kRecordDone);
    EXPECT_EQ(back.attenuation, 1);
    EXPECT_EQ(back.shadowPreset, 1);

    LightEntity older;
    // 77 differs from the 99 in the written light and from the default of 512, so it shows that
    // the field was neither read nor reset.
    older.shadowResolution = 77;
    ASSERT_EQ(RoundTrip(light, 2, kFileBinaryDrawing, older), kRecordDone);
    EXPECT_EQ(older.shadowResolution, 77) << "a version-2 record has no shadow block";

    // A hand-made record start of a long 6 and a short 4 is answered with kRecordNotThis, which
    // callers can tell apart from the kRecordFailed of a damaged record.
    std::FILE* file = std::tmpfile();
    WriteLongValue(file, kFileBinaryDrawing, 6);
    WriteShortValue(file, kFileBinaryDrawing, 4);
    std::rewind(file);
    EXPECT_EQ(back.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    EXPECT_EQ(back.ReadData(file, kFileRawBytes), kRecordNotThis);
    std::fclose(file);
}

TEST_F(LightEntityTest, CutRecordIsRefusedAndLeavesTheLight) {
    LightEntity light;
    light.intensity = 0.3;
    std::FILE* file = std::tmpfile();
    light.WriteData(file, kFileBinaryDrawing, 11);
    std::rewind(file);
    std::FILE* cut = std::tmpfile();
    // 20 bytes are less than the whole record, so the reader runs out of data partway.
    char bytes[20];
    ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, file), sizeof bytes);
    std::fwrite(bytes, 1, sizeof bytes, cut);
    std::rewind(cut);
    LightEntity back;
    EXPECT_EQ(back.ReadData(cut, kFileBinaryDrawing), kRecordFailed);
    // The light still has its default 0.75 and not the 0.3 that was written, so a failed read must
    // not change it.
    EXPECT_EQ(back.intensity, 0.75);
    std::fclose(file);
    std::fclose(cut);
}

TEST_F(LightEntityTest, SymbolSetsExtentsAndPickingByKind) {
    ViewRecord view;
    Aim(view, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetViewWindow(Vec3{-200, -150, -100}, Vec3{200, 150, 100}); // symbol size s = 10
    gCurrentView = &view;
    auto extentsOf = [](LightEntity& light) {
        // The limits start inside out, so the first point added replaces both; an entity that adds
        // nothing leaves them at 1e12 and -1e12.
        Vec3 min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
        light.AccumulateExtents(2, min, max);
        return std::make_pair(min, max);
    };

    LightEntity ambient(kLightAmbient, Vec3{0, 0, 0}, Vec3{0, 0, -1});
    EXPECT_EQ(extentsOf(ambient).first.x, 1e12) << "an ambient light adds nothing";
    PickBox box{-1, -1, 1, 1};
    PickRecord record;
    EXPECT_EQ(ambient.PickTest(nullptr, &box, &record), 0);

    LightEntity distant(kLightDistant, Vec3{50, 0, 0}, Vec3{0, 0, -1});
    auto [min, max] = extentsOf(distant);
    // The circle has radius s = 10 about x = 50, so it spans 40 to 60.
    EXPECT_NEAR(min.x, 40, 0.1); // 12 points round the circle
    EXPECT_NEAR(max.x, 60, 0.1);
    EXPECT_NEAR(min.z, -35, 1e-9) << "the arrow reaches 3.5 s along the direction";

    LightEntity spot(kLightSpot, Vec3{0, 0, 0}, Vec3{1, 0, 0});
    // The cone angle is the full opening, so half of it, 45 degrees, goes into the tangent: 2 x 10
    // x tan 45 = 20 for the outer circle.
    spot.coneAngle = 90;
    spot.penumbraAngle = 0;
    std::tie(min, max) = extentsOf(spot);
    EXPECT_NEAR(max.y, 20, 0.1) << "the outer circle at 2 s with radius tan(45 degrees) x 2 s";

    SelectRequest request;
    // nearTip lies round x = 10, one symbol size along the spot's direction, while far touches no
    // part of the symbol.
    PickBox nearTip{8, -3, 12, 3}, far{100, 100, 110, 110};
    EXPECT_EQ(spot.PickTest(&request, &far, &record), 0);
    // ASSERT, because the record is looked at next and has no meaning without a hit.
    ASSERT_EQ(spot.PickTest(&request, &nearTip, &record), 1);
    EXPECT_EQ(record.entity, &spot);
    EXPECT_EQ(record.pickKind, 2);

    // With both points equal the symbol has no direction. Nothing is compared here: the extents
    // and the drawing just have to get through it.
    spot.points[1] = spot.points[0];
    extentsOf(spot);
    spot.Draw(1);
    // The view is a local of this test, so the global must not keep its address.
    gCurrentView = nullptr;
}

TEST_F(LightEntityTest, OwnedAmbientLightWithoutLinksSurvivesTheCleanUp) {
    EntityList list;
    EntityList* saved = gDrawing;
    gDrawing = &list;
    auto* ambient = new LightEntity(kLightAmbient, Vec3{0, 0, 0}, Vec3{0, 0, -1}, 0.2);
    auto* distant = new LightEntity(kLightDistant, Vec3{0, 0, 0}, Vec3{0, 0, -1}, 0.5);
    for (LightEntity* light : {ambient, distant}) {
        // Both lights are marked as owned but have no links to an owner, so their kind alone
        // decides which one is purged.
        light->attributes.ownerState = 1;
        list.AddEntity(light);
    }
    MarkUnreferencedForPurge(nullptr);
    EXPECT_EQ(ambient->attributes.erased, kErasedNone);
    // The purge pass marks the light and does not free it, so the pointer can still be read here.
    EXPECT_EQ(distant->attributes.erased, kErasedPurge);
    list.Clear(true);
    gDrawing = saved;
}

TEST_F(LightEntityTest, LightingRecordRoundTripsByVersion) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing})
        for (int fileVersion : {8, 11}) {
            // Version 8 has to carry the same fields as version 11, in text and in binary.
            LightingRecord record;
            record.fields.firstColour = RgbColor{10, 20, 30};
            record.fields.secondColour = RgbColor{200, 210, 220};
            // 0.5 is exact in binary, so an exact comparison holds even after a trip through text.
            record.fields.level = 0.5f;
            record.fields.secondPoint = Vec3{1, -2, 3.25};
            record.fields.secondFlag = 0;
            std::strcpy(record.fields.recordName, "Studio");
            record.fields.reference = 42;
            LightingRecord back;
            ASSERT_EQ(RoundTrip(record, fileVersion, encoding, back), kRecordDone) << fileVersion;
            EXPECT_TRUE(back.fields.secondColour.Equals(RgbColor{200, 210, 220}));
            EXPECT_EQ(back.fields.level, 0.5f);
            EXPECT_EQ(back.fields.secondPoint.z, 3.25);
            // firstFlag is never set here and has its default of 1, while secondFlag was set to 0;
            // a reader that swapped the two would fail.
            EXPECT_EQ(back.fields.firstFlag, 1);
            EXPECT_EQ(back.fields.secondFlag, 0);
            EXPECT_STREQ(back.fields.recordName, "Studio") << encoding << " " << fileVersion;
            EXPECT_EQ(back.fields.reference, 42u);
        }
    LightingRecord record;
    EXPECT_EQ(record.ReadData(nullptr, kFileRawBytes), kRecordNotThis);
}

} // namespace
