// Features that act on picked faces or edges, saved as a drawing file and read back: a drawing holds their
// picks only as the keys of their parameter tables, and each must rebuild from those to the body it had
// when it was made (a taper that lost its face would come back as the untapered block). The taper's, the
// moved face's and the offset face's drawings are the acceptance suite's; MORVELTA_UPDATE_FIXTURES=1 writes
// the shipped copies in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CircleEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A plain body: the 10 block about the origin, with a 2 boss standing on its top when asked.
SolidEntity* PlainBlock(bool boss) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(10, 10, 10, body).ok());
    if (boss) {
        BODY* top = nullptr;
        EXPECT_TRUE(api_make_cuboid(2, 2, 2, top).ok());
        EXPECT_TRUE(api_apply_transf(top, translate_transf(SPAvector(0, 0, 6))).ok());
        EXPECT_TRUE(api_change_body_trans(top, nullptr).ok());
        EXPECT_TRUE(api_unite(top, body).ok());
    }
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    AcisAttachBody(block, body, 1);
    return block;
}

// The ids of the source's faces whose box middles pass the test.
std::vector<int32_t> FacesWhere(SolidEntity* solid, const std::function<bool(const SPAposition&)>& where) {
    std::vector<int32_t> ids;
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i)
        if (where(get_face_box(static_cast<FACE*>(faces[i])).mid()))
            ids.push_back(AcisGetId(faces[i]));
    return ids;
}

// The id of the block's edge along x at y = -5, z = 5; 0 when none.
int32_t FrontTopEdge(SolidEntity* solid) {
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(solid), edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        const SPAposition a = edge->start()->geometry()->coords();
        const SPAposition b = edge->end()->geometry()->coords();
        if (a.y() == -5 && b.y() == -5 && a.z() == 5 && b.z() == 5)
            return AcisGetId(edge);
    }
    return 0;
}

// Scripting on, with a first box taken: a later box that comes shows as the last one taken, and a second
// one would stop the test.
void NoBoxesFromNowOn() {
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowMessageBox(1, String(u"no box yet"), String(u""));
}

bool NoBoxCame() {
    return SYS_LastScriptedBox().text == String(u"no box yet");
}

// Each item as the feature's command records it: a table of its own keyed by the face or edge id.
void RecordItems(SolidEntity* feature, const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        SetSolidParam(feature, 9, id, id);
}

struct FeatureCase {
    const char* name;
    int subtype;
    int linkKind;
    bool boss;
    double volume; // of the feature's body
    // Sets up the feature (already linked to its source, added after it) in the drawing.
    std::function<void(FixtureDrawing&, SolidEntity* source, SolidEntity* feature)> make;
};

const double kCylinder = kPi * 0.25 * 10;

const FeatureCase kCases[] = {
    {"taper", 231, 80, false, 1000 - 500 * std::tan(5 * kPi / 180),
     [](FixtureDrawing&, SolidEntity* source, SolidEntity* taper) {
         // The side at x = 5 tilted 5 degrees inward about the plane y = -5: seen from above, the block's
         // outline narrows from 10 at y = -5 to 10 - 10 tan 5 at y = 5.
         const Vec3 base{0, -5, 0};
         taper->SetPoints(&base, 1);
         taper->xAxis = Vec3{0, 1, 0};
         const std::vector<int32_t> side =
             FacesWhere(source, [](const SPAposition& p) { return p.x() == 5; });
         ASSERT_EQ(side.size(), 1u);
         SetDraftItemAngle(taper, side[0], -1, 5);
     }},
    {"moved face", 234, 83, false, 1500,
     [](FixtureDrawing&, SolidEntity* source, SolidEntity* move) {
         const Vec3 points[2] = {{0, 0, 0}, {0, 0, 5}};
         move->SetPoints(points, 2);
         RecordItems(move, FacesWhere(source, [](const SPAposition& p) { return p.z() == 5 && p.x() == 0; }));
         ASSERT_EQ(move->paramTables->GetCount(), 1);
     }},
    {"offset face", 239, 85, false, 1025,
     [](FixtureDrawing&, SolidEntity* source, SolidEntity* offset) {
         // The top pushed out a quarter.
         offset->paramValues[0] = 0.25;
         const std::vector<int32_t> top = FacesWhere(source, [](const SPAposition& p) { return p.z() == 5; });
         ASSERT_EQ(top.size(), 1u);
         SetDraftItemAngle(offset, top[0], -1, 0.25);
     }},
    {"removed faces", 233, 82, true, 1000,
     [](FixtureDrawing&, SolidEntity* source, SolidEntity* removal) {
         RecordItems(removal, FacesWhere(source, [](const SPAposition& p) { return p.z() > 5; }));
         ASSERT_EQ(removal->paramTables->GetCount(), 5);
     }},
    {"rib along an edge", 206, 111, false, 1000 + 0.75 * kCylinder,
     [](FixtureDrawing& drawing, SolidEntity* source, SolidEntity* rib) {
         // A round profile of radius 0.5 swept along the block's front top edge and united with it.
         auto* circle = new CircleEntity(Vec3{20, 20, 0}, 0.5, Vec3{0, 0, 1});
         drawing.drawing.list.AddEntity(circle);
         ASSERT_TRUE(CreateLink(circle, rib, 111, 1, 0));
         rib->optionWords[0] = 1;
         rib->xAxis = Vec3{0, 0, 1};
         const Vec3 reference{20, 20, 0};
         rib->SetPoints(&reference, 1);
         const int32_t edge = FrontTopEdge(source);
         ASSERT_NE(edge, 0);
         RecordItems(rib, {edge});
     }},
};

class FeatureFacesDrawingFile : public ConeDrawingFileTest {
protected:
    FeatureFacesDrawingFile() : ConeDrawingFileTest("featurefacesfile") {}
};

TEST_F(FeatureFacesDrawingFile, FeaturesReadBackRebuildFromTheirTablesAsMade) {
    for (const FeatureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / (std::to_string(c.subtype) + ".mvu");
        double made = 0;
        {
            FixtureDrawing source;
            String layerName(u"Solids");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            ASSERT_EQ(AcisStartModeller(), 1);
            SolidEntity* block = PlainBlock(c.boss);
            block->SetLayer(layer);
            source.drawing.list.AddEntity(block);
            // The block is used up by the feature, as the feature commands leave it.
            block->attributes.ownerState = 1;
            auto* feature = new SolidEntity;
            feature->SetLayer(layer);
            feature->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
            feature->attributes.subtype = int16_t(c.subtype);
            ASSERT_TRUE(CreateLink(block, feature, c.linkKind, 0, 0));
            c.make(source, block, feature);
            source.drawing.list.AddEntity(feature);
            NoBoxesFromNowOn();
            ASSERT_GT(feature->Regenerate(), 0);
            EXPECT_TRUE(NoBoxCame());
            SYS_EndScriptedAnswers();
            made = SolidBodyVolume(feature);
            EXPECT_NEAR(made, c.volume, 1e-3);
            ASSERT_TRUE(source.Write(path));
            AcisStopModeller();
        }
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        // A file error would come as a box: answered, so that it fails the test instead of waiting.
        NoBoxesFromNowOn();
        const bool read = copy.Read(path);
        char error[512] = "";
        SYS_LastScriptedBox().text.ToUtf8(error, int(sizeof error));
        const bool quiet = NoBoxCame();
        SYS_EndScriptedAnswers();
        ASSERT_TRUE(read && quiet) << error;
        SolidEntity* feature = nullptr;
        for (int i = 0; copy.At(i) && !feature; ++i)
            if (auto* solid = dynamic_cast<SolidEntity*>(copy.At(i));
                solid && solid->attributes.subtype == c.subtype)
                feature = solid;
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->itemList.GetCount(), 0);
        EXPECT_NEAR(SolidBodyVolume(feature), made, 1e-6);
        NoBoxesFromNowOn();
        ASSERT_GT(feature->Regenerate(), 0);
        EXPECT_TRUE(NoBoxCame());
        SYS_EndScriptedAnswers();
        EXPECT_NEAR(SolidBodyVolume(feature), made, 1e-6);
        AcisStopModeller();
        if (c.subtype == 231)
            UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TaperedBlock.mvu");
        if (c.subtype == 234)
            UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "MovedFace.mvu");
        if (c.subtype == 239)
            UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "OffsetFace.mvu");
    }
}

} // namespace
