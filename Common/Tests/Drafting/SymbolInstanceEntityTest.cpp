// The symbol entity: the placement of an instance (scale, angle, direction point, mirror flags), moving
// its points, copies, its record's name in both versions, drawing the members through the placement,
// extents, picking and the contents layer.
#include "Drafting/SymbolInstanceEntity.h"

#include "../Foundation/GeometryTestSupport.h"
#include "EntityFileSupport.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Sets up a linked trio of member, definition and instance, so that a test can change the instance
// and compare where the member's point lands. The three pointers are for looking only: the
// entities are added to the drawing and the tests do not delete them.
class SymbolInstanceEntityTest : public EntityFileFixture {
protected:
    // A definition with base point (1, 1) and one member point at (4, 1), three units right of it, and an
    // instance of it at P.
    void MakeSymbol(const Vec3& p) {
        definition = new SymbolInstanceEntity;
        definition->attributes.subtype = kSymbolDefinition;
        const Vec3 base{1, 1, 0};
        definition->SetPoints(&base, 1);
        definition->symbolName = String(u"Valve");
        drawing.AddEntity(definition);
        member = new DrawingEntity; // a bare entity: its points are all there is to it
        member->attributes.kind = 27;
        const Vec3 at{4, 1, 0};
        member->SetPoints(&at, 1);
        drawing.AddEntity(member);
        // The links form a chain from member to definition to instance. GetSymbolDefinition relies
        // on the second one to find the definition from the instance.
        CreateLink(member, definition, kLinkSymbolMember, 0, kLinkDependent);
        instance = new SymbolInstanceEntity;
        instance->attributes.subtype = kSymbolInstance;
        instance->SetPoints(&p, 1);
        drawing.AddEntity(instance);
        CreateLink(definition, instance, kLinkSymbolInstance, 0, kLinkDependent);
    }
    // Where the instance places the member's point.
    Vec3 Placed() const {
        // Uses the matrix as it stands, so a test that changes the scale, angle, mirror flags or
        // points calls Regenerate before it asks for the placed point.
        Vec3 out;
        return TransformPoint(out, member->points[0], instance->placement);
    }

    SymbolInstanceEntity* definition = nullptr;
    SymbolInstanceEntity* instance = nullptr;
    DrawingEntity* member = nullptr;
};

} // namespace

TEST_F(SymbolInstanceEntityTest, ScaleDoublesTheMembersDistanceFromTheInsertionPointAtAnyAngle) {
    MakeSymbol(Vec3{10, 5, 0});
    instance->scale = Vec3{2, 2, 1};
    for (double angle : {0.0, 30.0, 135.0}) {
        instance->angles.z = angle;
        instance->Regenerate();
        const Vec3 placed = Placed();
        // The member lies 3 from the base point and the scale in x and y is 2, hence 6. Scaling
        // about anything but the insertion point, or a turn that distorted the shape, would change
        // this distance.
        EXPECT_NEAR(PointDistance(placed, Vec3{10, 5, 0}), 6.0, 1e-9) << angle;
        EXPECT_NEAR(placed.z, 0.0, 1e-9);
    }
    EXPECT_EQ(GetSymbolDefinition(instance), definition);
    // A definition is not an instance of itself, so the lookup on it gives null even though it is
    // linked.
    EXPECT_EQ(GetSymbolDefinition(definition), nullptr);
}

TEST_F(SymbolInstanceEntityTest, ASecondPointTurnsTheSymbolsXTowardsIt) {
    MakeSymbol(Vec3{10, 5, 0});
    // The second point gives a direction and no size. (10, 9) is 4 away, yet the member lands 3
    // away at (10, 8); (7, 5) turns the symbol half round and puts it at (7, 5).
    for (const Vec3& q : {Vec3{10, 9, 0}, Vec3{7, 5, 0}, Vec3{12, 3, 0}}) {
        const Vec3 both[2] = {Vec3{10, 5, 0}, q};
        instance->SetPoints(both, 2);
        instance->Regenerate();
        Vec3 towards = q - Vec3{10, 5, 0}, unit;
        towards.Normalize(unit);
        ExpectPoint(Placed(), 10 + 3 * unit.x, 5 + 3 * unit.y, 0);
    }
}

TEST_F(SymbolInstanceEntityTest, MirrorFlagsReflectAndCombine) {
    MakeSymbol(Vec3{10, 5, 0});
    const Vec3 upRight{4, 3, 1}; // right of the base point by 3, above by 2, up by 1
    member->points[0] = upRight;
    // Each flag negates one component of the offset (3, 2, 1) before it is added to the insertion
    // point (10, 5, 0). For kMirrorX, x is 10 - 3 = 7 while y stays 5 + 2 = 7.
    const struct {
        uint8_t flags;
        double x, y, z;
    } cases[] = {{0, 13, 7, 1},
                 {kMirrorX, 7, 7, 1},
                 {kMirrorY, 13, 3, 1},
                 {kMirrorX | kMirrorY, 7, 3, 1},
                 {kMirrorZ, 13, 7, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flags));
        instance->mirror = c.flags;
        instance->Regenerate();
        ExpectPoint(Placed(), c.x, c.y, c.z);
        Vec3 back;
        // The inverse has to be renewed together with the placement; one left over from the
        // previous case would not lead back to the member's point.
        TransformPoint(back, Placed(), instance->inversePlacement);
        ExpectPoint(back, upRight.x, upRight.y, upRight.z);
    }
}

TEST_F(SymbolInstanceEntityTest, MovingTheMarkedInsertionPointMovesTheDirectionPointToo) {
    MakeSymbol(Vec3{10, 5, 0});
    const Vec3 both[2] = {Vec3{10, 5, 0}, Vec3{12, 5, 0}};
    instance->SetPoints(both, 2);
    ::Transform move;
    move.Translate(move, 1, 2, 0);
    // Just point 0 is marked, but point 1 is carried along by the same (1, 2), so the direction
    // between them, and with it the symbol's angle, is kept.
    instance->AddVertexMark(0, 1);
    instance->Transform(1, move, nullptr);
    ExpectPoint(instance->points[0], 11, 7, 0);
    ExpectPoint(instance->points[1], 13, 7, 0);
    // The direction point alone moves alone.
    instance->SetVertexMarks(0, nullptr, 0);
    // Now (13, 7) goes to (14, 9) while the insertion point stays, which turns the symbol instead
    // of moving it.
    instance->AddVertexMark(1, 1);
    instance->Transform(1, move, nullptr);
    ExpectPoint(instance->points[0], 11, 7, 0);
    ExpectPoint(instance->points[1], 14, 9, 0);
}

TEST_F(SymbolInstanceEntityTest, CopiesPlaceTheSameDefinitionButNotInTheClipboard) {
    MakeSymbol(Vec3{10, 5, 0});
    ::Transform move;
    move.Translate(move, 0, 3, 0);
    // The copy is not added to the drawing, so the test owns it. It gets a link to the existing
    // definition and not a definition of its own.
    std::unique_ptr<DrawingEntity> copy(instance->Duplicate(&move));
    ASSERT_TRUE(copy);
    ExpectPoint(copy->points[0], 10, 8, 0);
    EXPECT_EQ(GetSymbolDefinition(copy.get()), definition);
    EXPECT_EQ(definition->Duplicate(&move), nullptr) << "a definition is not copied";

    EntityList* clipboard = state->editList;
    // With editList pointing at it, the test's own drawing counts as the clipboard. The old
    // pointer is put back so that the fixture finds its state unchanged.
    state->editList = &drawing;
    EXPECT_EQ(instance->Duplicate(&move), nullptr) << "no copy inside the clipboard drawing";
    state->editList = clipboard;
}

TEST_F(SymbolInstanceEntityTest, TheNameGoesThroughBothRecordVersions) {
    std::u16string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += char16_t(u'a' + i % 26);
    // Version 8 cuts the name to 79 characters and version 9 keeps all 100. The Ω does not fit in
    // one byte, so it is tried in the binary file of version 9 alone; Ä does fit, so it survives
    // even version 8.
    const struct {
        int fileVersion;
        std::u16string name, expected;
        bool textFilesToo; // text files keep one byte a character
    } cases[] = {{8, hundred, hundred.substr(0, 79), true},
                 {9, hundred, hundred, true},
                 {9, u"Ventil Ω", u"Ventil Ω", false},
                 {8, u"Ventil Ä", u"Ventil Ä", true}};
    for (const auto& c : cases) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            if (encoding == kFileTextDrawing && !c.textFilesToo)
                continue;
            SCOPED_TRACE(testing::Message() << c.fileVersion << " " << encoding);
            SymbolInstanceEntity symbol;
            symbol.attributes.subtype = kSymbolInstance;
            symbol.symbolName = String(c.name.c_str());
            symbol.scale = Vec3{2, 3, 4};
            symbol.mirror = kMirrorY;
            SymbolInstanceEntity read;
            // The reading entity gets its subtype beforehand, because what the reader does with
            // the record depends on it; a definition is treated differently in the next test.
            read.attributes.subtype = kSymbolInstance;
            ASSERT_EQ(RoundTrip(symbol, c.fileVersion, encoding, read), kRecordDone);
            EXPECT_EQ(std::u16string(read.symbolName.Text()), c.expected);
            ExpectPoint(read.scale, 2, 3, 4);
            EXPECT_EQ(read.mirror, kMirrorY);
        }
    }
}

TEST_F(SymbolInstanceEntityTest, ADefinitionReadsWithoutPlacementAndAsOwned) {
    SymbolInstanceEntity symbol;
    symbol.attributes.subtype = kSymbolDefinition;
    // A shift that is plainly not zero, so that the zero expected after reading shows a definition
    // comes back without it.
    symbol.placement.Translate(symbol.placement, 5, 5, 5);
    SymbolInstanceEntity read;
    read.attributes.subtype = kSymbolDefinition;
    ASSERT_EQ(RoundTrip(symbol, 13, kFileBinaryDrawing, read), kRecordDone);
    EXPECT_DOUBLE_EQ(read.placement.m[3][0], 0.0);
    // The owner state was not set on the symbol written, so it comes from reading a definition.
    EXPECT_EQ(read.attributes.ownerState, kOwnerConsumed);
}

TEST_F(SymbolInstanceEntityTest, ExtentsPicksAndTheSavedDrawingFollowThePlacement) {
    MakeSymbol(Vec3{10, 5, 0});
    instance->Regenerate();
    ASSERT_NE(instance->extents, nullptr);
    // The instance has one point, at (10, 5), so a maximum of x = 13 can come only from the member
    // seen through the placement.
    ExpectPoint(instance->extents->worldMax, 13, 5, 0);
    // The placed member is at window pixel (130, 50); the definition's own member at (40, 90).
    SelectRequest request;
    PickRecord record;
    // The window shows ten pixels a unit with y running down, so the placed point (13, 5) is at
    // (130, 50) and the member's own (4, 1) at (40, 90). The boxes reach one pixel to either side.
    PickBox box = PickBoxFromScreenRect(129, 49, 131, 51);
    EXPECT_TRUE(instance->PickTest(&request, &box, &record));
    box = PickBoxFromScreenRect(39, 89, 41, 91);
    EXPECT_FALSE(instance->PickTest(&request, &box, &record));

    ASSERT_TRUE(SaveAndReopen());
    const std::vector<DrawingEntity*> symbols = OfKind(kSymbolKind);
    ASSERT_EQ(symbols.size(), 2u);
    // The definition was added to the drawing first and the order survives saving, so the instance
    // is the second symbol.
    auto* read = static_cast<SymbolInstanceEntity*>(symbols[1]);
    ASSERT_NE(GetSymbolDefinition(read), nullptr);
    EXPECT_EQ(std::u16string(GetSymbolDefinition(read)->symbolName.Text()), u"Valve");
    read->Regenerate();
    String name;
    // The instance's own symbolName was left unset; the name shown is that of its definition,
    // found through the link that was read back.
    EXPECT_EQ(std::u16string(read->GetDefaultName(name, false).Text()), u"Valve");
}

TEST_F(SymbolInstanceEntityTest, TheContentsLayerIsMadeOnce) {
    const uint16_t layer = GetSymbolContentsLayer();
    // 0xFFFF would mean that no layer was given.
    ASSERT_NE(layer, 0xFFFF);
    String name;
    EXPECT_EQ(std::u16string(layers.GetLayerName(layer, name).Text()), u"SymbolConLayer");
    // The second call finds the layer made by the first and returns the same number, so asking
    // again does not add another.
    EXPECT_EQ(GetSymbolContentsLayer(), layer);
}
