// The five line fields typed over: an attached line turns or stretches about its start (or its middle)
// in one undo step, a typed line without one is made new, and a zero length changes nothing; the
// common finish of the circle tools adds a circle as one undo step and refuses one without points.
#include "Curves/CircleEntity.h"
#include "Curves/CurveTools.h"
#include "Curves/LineEntity.h"
#include "Curves/LineTools.h"
#include "ToolFixture.h"
#include "UserIo/InputContext.h"

namespace {

class LineFieldsTest : public ToolFixture {
protected:
    // The line from the origin to (5, 0, 0), in the drawing and on the prompt bar.
    LineEntity* AttachedLine(bool centred) {
        auto* line = new LineEntity(Vec3{0, 0, 0}, Vec3{5, 0, 0});
        if (centred)
            line->attributes.SetStateBits(kStateCentreAnchored);
        drawing.AddEntity(line);
        AttachLineToPromptBar(line);
        return line;
    }
    // The five fields as typed, the one that was typed into marked active.
    static void Type(double x, double y, double z, double length, double angle, uint8_t active) {
        String texts[kPromptFields];
        const double values[5] = {x, y, z, length, angle};
        for (int i = 0; i < 5; ++i)
            texts[i].Format(u"%g", values[i]);
        LineFieldsTyped(texts, nullptr, active, 0);
    }
};

} // namespace

TEST_F(LineFieldsTest, ATypedAngleTurnsTheAttachedLineAboutItsStartInOneUndoStep) {
    LineEntity* line = AttachedLine(false);
    EXPECT_DOUBLE_EQ(gLineFieldValues[3], 5);
    EXPECT_DOUBLE_EQ(gLineFieldValues[4], 0);
    Type(0, 0, 0, 5, 90, 4);
    ExpectPoint(line->points[0], Vec3{0, 0, 0});
    ExpectPoint(line->points[1], Vec3{0, 5, 0});
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    ExpectPoint(line->points[1], Vec3{5, 0, 0});
}

TEST_F(LineFieldsTest, ACentreAnchoredLineKeepsItsMiddle) {
    LineEntity* line = AttachedLine(true);
    ExpectPoint(Vec3{gLineFieldValues[0], gLineFieldValues[1], gLineFieldValues[2]}, Vec3{2.5, 0, 0});
    Type(2.5, 0, 0, 8, 0, 3);
    ExpectPoint(line->points[0], Vec3{-1.5, 0, 0});
    ExpectPoint(line->points[1], Vec3{6.5, 0, 0});
}

TEST_F(LineFieldsTest, AZeroLengthChangesNothing) {
    LineEntity* line = AttachedLine(false);
    Type(1, 1, 0, 0, 45, 3);
    ExpectPoint(line->points[1], Vec3{5, 0, 0});
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(LineFieldsTest, TypingWithoutALineMakesOneFromTheFields) {
    UpdateLineFieldValues(nullptr);
    EXPECT_DOUBLE_EQ(gLineFieldValues[1], 1) << "an inch drawing starts at y = 1";
    EXPECT_DOUBLE_EQ(gLineFieldValues[3], 1);
    for (bool centred : {false, true}) {
        SetPromptEntity(nullptr);
        gCentreLineMode = centred;
        Type(1, 2, 0, 4, 90, 3);
        ASSERT_NE(gLastLine, nullptr);
        const Vec3* p = gLastLine->points;
        ExpectPoint(p[0], centred ? Vec3{1, 0, 0} : Vec3{1, 2, 0});
        ExpectPoint(p[1], centred ? Vec3{1, 4, 0} : Vec3{1, 6, 0});
    }
    EXPECT_EQ(undo.CountGroups(), 2);
    int count = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(LineFieldsTest, TheCircleFinishAddsACircleAsOneUndoStepAndRefusesOneWithoutPoints) {
    gLastCircle = nullptr;
    EXPECT_EQ(CircleTool_CreateCircle(nullptr), 0);
    CircleEntity empty;
    EXPECT_EQ(CircleTool_CreateCircle(&empty), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(drawing.head, nullptr);

    state.lineAttributes.lineWidth = 3.0f;
    auto* circle = new CircleEntity(Vec3{1, 2, 0}, 4, Vec3{0, 0, 1});
    ASSERT_EQ(CircleTool_CreateCircle(circle), 1);
    EXPECT_EQ(gLastCircle, circle);
    ASSERT_NE(drawing.head, nullptr);
    EXPECT_EQ(drawing.head->entity, circle);
    EXPECT_EQ(circle->attributes.lineAttributes.lineWidth, 3.0f);
    EXPECT_EQ(GetPromptEntity(0), circle);
    EXPECT_EQ(undo.CountGroups(), 1);
    gLastCircle = nullptr;
}

TEST_F(LineFieldsTest, CtrlInAPolylineMakesATangentArcThatATypedDiameterResizesAboutItsStart) {
    auto* last = new LineEntity(Vec3{0, 0, 0}, Vec3{5, 0, 0});
    drawing.AddEntity(last);
    gLastLine = last;
    InputContext input(2, 100);
    input.points[0] = Vec3{0, 0, 0};
    input.points[1] = Vec3{5, 0, 0};
    input.count = 2;
    gPolylineInput = &input;
    gPolylineArcRadius = 1;

    state.ctrlTime = 7;
    PolylineCtrlHook(0);
    const Vec3 end{7, 2, 0};
    PolylineSegmentPreview(&input, end, 0);
    ASSERT_NE(input.previewEntity, nullptr);
    EXPECT_EQ(input.previewEntity->Kind(), 10) << "with Ctrl held the pending segment is an arc";
    input.points[2] = end;
    input.count = 3;
    PolylineSegmentPreview(&input, end, 1);
    ASSERT_NE(gLastLine, nullptr);
    ASSERT_EQ(gLastLine->Kind(), 10);
    auto* arc = static_cast<CircleEntity*>(gLastLine);
    // Leaving the line along its direction: the centre stands square above the line's end.
    ExpectPoint(arc->GetCenter(), Vec3{5, 2, 0});
    EXPECT_NEAR(arc->GetRadius(), 2, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);

    String texts[kPromptFields];
    texts[0] = String(u"6");
    ArcDiameterTyped(texts, nullptr, 0, 0);
    EXPECT_NEAR(arc->GetRadius(), 3, 1e-9);
    ExpectPoint(arc->points[0], Vec3{5, 0, 0});
    ExpectPoint(arc->GetCenter(), Vec3{5, 3, 0});
    // The polyline goes on from the resized arc's end.
    ExpectPoint(input.points[2], arc->points[2]);

    // Ctrl released: the next segment is a line again, from the arc's end.
    state.ctrlTime = -1;
    PolylineCtrlHook(0);
    PolylineSegmentPreview(&input, Vec3{12, 9, 0}, 0);
    ASSERT_NE(input.previewEntity, nullptr);
    EXPECT_EQ(input.previewEntity->Kind(), 9);
    ExpectPoint(input.previewEntity->points[0], arc->points[2]);
    delete input.previewEntity;
    input.previewEntity = nullptr;
    gPolylineInput = nullptr;
}

TEST_F(LineFieldsTest, InARunningPolylineTheNextSegmentFollowsATypedLength) {
    LineEntity* line = AttachedLine(false);
    InputContext input(2, 100);
    input.points[0] = Vec3{0, 0, 0};
    input.points[1] = Vec3{5, 0, 0};
    input.count = 2;
    auto* pending = new LineEntity(Vec3{5, 0, 0}, Vec3{9, 3, 0});
    input.previewEntity = pending;
    gPolylineInput = &input;
    Type(0, 0, 0, 8, 0, 3);
    ExpectPoint(line->points[1], Vec3{8, 0, 0});
    ExpectPoint(input.points[1], Vec3{8, 0, 0});
    ExpectPoint(pending->points[0], Vec3{8, 0, 0});
    ExpectPoint(pending->points[1], Vec3{9, 3, 0});
    delete pending;
    input.previewEntity = nullptr;
    gPolylineInput = nullptr;
}
