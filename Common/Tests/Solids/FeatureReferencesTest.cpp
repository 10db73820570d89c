// A feature's references to the faces and edges of the solid below it, found again after that solid was
// rebuilt wider with every face and edge renumbered: each kind of feature follows its own face or edge.
#include "Solids/SolidReferences.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

#include "Kernel/Api.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using FeatureReferencesTest = SolidTest;

// A block from x0 to 5 in x and -5 to 5 in y and z, every face and edge given a fresh id.
BODY* BlockFrom(double x0) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(5 - x0, 10, 10, body).ok());
    EXPECT_TRUE(api_apply_transf(body, translate_transf(SPAvector((5 + x0) / 2, 0, 0))).ok());
    EXPECT_TRUE(api_change_body_trans(body, nullptr).ok());
    return body;
}

// The solid's body replaced by the block, its faces and edges numbered anew past every id it had.
void Rebuild(SolidEntity* solid, double x0) {
    static int32_t next = 1000;
    AcisAttachBody(solid, BlockFrom(x0), 1);
    ENTITY_LIST faces, edges;
    api_get_faces(AcisGetEntity(solid), faces);
    api_get_edges(AcisGetEntity(solid), edges);
    for (int i = 0; i < faces.count(); ++i)
        AcisSetId(faces[i], next++);
    for (int i = 0; i < edges.count(); ++i)
        AcisSetId(edges[i], next++);
    solid->UpdateIdLists(false);
}

SolidEntity* AddSolid(EntityList& drawing, int subtype) {
    auto* solid = new SolidEntity;
    solid->attributes.subtype = int16_t(subtype);
    drawing.AddEntity(solid);
    return solid;
}

bool Near(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

// The planar face lying in the plane of the axis (0 x, 1 y, 2 z) at the value; 0 when none.
int32_t FaceOn(SolidEntity* solid, int axis, double at) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i) {
        const SPAbox box = get_face_box(static_cast<FACE*>(faces[i]));
        const double low[3] = {box.low().x(), box.low().y(), box.low().z()};
        const double high[3] = {box.high().x(), box.high().y(), box.high().z()};
        if (Near(low[axis], at) && Near(high[axis], at))
            return AcisGetId(faces[i]);
    }
    return 0;
}

// The edge along z at x = 5, y = -5, which the wider block keeps as it was.
int32_t KeptEdge(SolidEntity* solid) {
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(solid), edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        const SPAposition a = edge->start()->geometry()->coords();
        const SPAposition b = edge->end()->geometry()->coords();
        if (Near(a.x(), 5) && Near(b.x(), 5) && Near(a.y(), -5) && Near(b.y(), -5))
            return AcisGetId(edge);
    }
    return 0;
}

// The blends refer to edges, the other features to faces.
bool OnEdge(int subtype) {
    return subtype < 230 || subtype == 235;
}

// What the feature refers to, and what it should come to refer to in the rebuilt parent.
enum class Reference { FirstId, BothIds, TableKey, TableFive, Placement };

struct ReferenceCase {
    const char* name;
    int subtype;
    int16_t option;
    int linkKind;   // from the parent, flagged as history
    bool container; // through a container linked by the same kind
    Reference reference;
};

const ReferenceCase kCases[] = {
    {"pattern", 57, 0, 66, false, Reference::FirstId},
    {"subtype 221", 221, 0, 66, false, Reference::FirstId},
    {"unhooked faces", 243, 0, 66, false, Reference::FirstId},
    {"deformed face", 244, 0, 66, false, Reference::FirstId},
    {"replaced face", 225, 0, 66, false, Reference::BothIds},
    {"fillet", 175, 0, 53, false, Reference::TableKey},
    {"chamfer", 176, 0, 53, false, Reference::TableKey},
    {"subtype 211", 211, 0, 53, false, Reference::TableKey},
    {"subtype 222", 222, 0, 53, false, Reference::TableKey},
    {"subtype 235", 235, 0, 53, false, Reference::TableKey},
    {"subtype 236 form 3", 236, 3, 53, false, Reference::TableFive},
    {"hole", 212, 0, 55, false, Reference::Placement},
    {"counterbore", 213, 0, 55, false, Reference::Placement},
    {"countersink", 214, 0, 55, false, Reference::Placement},
    {"boss", 215, 0, 57, false, Reference::Placement},
    {"sketch", 237, 0, 115, true, Reference::Placement},
    {"shell", 230, 0, 79, false, Reference::TableKey},
    {"taper", 231, 0, 80, false, Reference::TableKey},
    {"removed faces", 233, 0, 82, false, Reference::TableKey},
    {"moved faces", 234, 0, 83, false, Reference::TableKey},
    {"offset faces", 239, 0, 86, false, Reference::TableKey},
};

TEST_F(FeatureReferencesTest, EveryFeatureFollowsItsFaceOrEdgeIntoTheRebuiltParent) {
    for (const ReferenceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SolidEntity* parent = AddSolid(drawing, 16);
        Rebuild(parent, -5);
        SolidEntity* feature = AddSolid(drawing, c.subtype);
        feature->optionWords[0] = c.option;
        if (c.container) {
            SolidEntity* container = AddSolid(drawing, 0);
            ASSERT_TRUE(CreateLink(parent, container, c.linkKind, 0, kHistoryFlags));
            ASSERT_TRUE(CreateLink(container, feature, c.linkKind, 0, kHistoryFlags));
        } else {
            ASSERT_TRUE(CreateLink(parent, feature, c.linkKind, 0, kHistoryFlags));
        }

        // The side at x = 5 and the bottom (whose middle the wider block moves), or the edge at x = 5.
        const int32_t side = FaceOn(parent, 0, 5), bottom = FaceOn(parent, 2, -5), edge = KeptEdge(parent);
        ASSERT_TRUE(side && bottom && edge);
        switch (c.reference) {
        case Reference::FirstId:
            feature->refId1 = side;
            break;
        case Reference::BothIds:
            feature->refId1 = side;
            feature->refId2 = bottom;
            break;
        case Reference::TableKey:
            SetSolidParam(feature, 9, OnEdge(c.subtype) ? edge : side, OnEdge(c.subtype) ? edge : side);
            break;
        case Reference::TableFive:
            SetSolidParam(feature, 5, 1, edge);
            break;
        case Reference::Placement: {
            Vec3 on{0, 0, 0};
            double u = 0, v = 0;
            int32_t picked = -1;
            ASSERT_EQ(PickEntityFace(parent, Vec3{5, 2, 1}, on, &u, &v, &picked), 1);
            ASSERT_EQ(picked, side);
            feature->refId1 = picked;
            feature->paramValues[5] = u;
            feature->paramValues[6] = v;
            break;
        }
        }
        feature->RecordReferenceGeometry();
        ASSERT_NE(feature->refGeometry, nullptr);
        ASSERT_GE(feature->refGeometry->GetCount(), 1);

        Rebuild(parent, -7);
        const int32_t newSide = FaceOn(parent, 0, 5), newBottom = FaceOn(parent, 2, -5);
        const int32_t newEdge = KeptEdge(parent);
        ASSERT_NE(newSide, side);
        ASSERT_NE(newEdge, edge);
        ASSERT_EQ(feature->MatchReferenceGeometry(), 1);
        const auto* table =
            static_cast<const SolidParamTable*>(feature->paramTables ? feature->paramTables->At(0) : nullptr);
        switch (c.reference) {
        case Reference::FirstId:
        case Reference::Placement:
            EXPECT_EQ(feature->refId1, newSide);
            break;
        case Reference::BothIds:
            EXPECT_EQ(feature->refId1, newSide);
            EXPECT_EQ(feature->refId2, newBottom);
            break;
        case Reference::TableKey:
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->key, OnEdge(c.subtype) ? newEdge : newSide);
            break;
        case Reference::TableFive:
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(int32_t(table->Get(5)), newEdge);
            break;
        }
        if (OnEdge(c.subtype) && table) {
            // An edge's table also takes the ids of the faces on either side of it.
            const int32_t faces[2] = {int32_t(table->Get(7)), int32_t(table->Get(8))};
            EXPECT_TRUE((faces[0] == newSide) != (faces[1] == newSide)) << faces[0] << " " << faces[1];
        }
    }
}

TEST_F(FeatureReferencesTest, LostFacesFailOnlyWhereTheFeatureNeedsThem) {
    // The parent rebuilt as a ball far away: no face or edge of the block is left to find.
    struct Case {
        int subtype;
        int linkKind;
        int16_t matched;
    } const cases[] = {{57, 66, 0}, {230, 79, 0}, {231, 80, 1}, {175, 53, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        SolidEntity* parent = AddSolid(drawing, 16);
        Rebuild(parent, -5);
        SolidEntity* feature = AddSolid(drawing, c.subtype);
        ASSERT_TRUE(CreateLink(parent, feature, c.linkKind, 0, kHistoryFlags));
        const int32_t id = c.subtype == 175 ? KeptEdge(parent) : FaceOn(parent, 0, 5);
        feature->refId1 = id;
        SetSolidParam(feature, 9, id, id);
        feature->RecordReferenceGeometry();
        BODY* ball = nullptr;
        ASSERT_TRUE(api_solid_sphere(SPAposition(20, 20, 20), 1, ball).ok());
        AcisAttachBody(parent, ball, 1);
        AcisNumberBody(AcisGetEntity(parent), 1);
        parent->UpdateIdLists(true);
        EXPECT_EQ(feature->MatchReferenceGeometry(), c.matched);
        if (c.matched) {
            EXPECT_EQ(static_cast<const SolidParamTable*>(feature->paramTables->At(0))->key, id)
                << "a face that is not found keeps its old id";
        }
    }
}

} // namespace
