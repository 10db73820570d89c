// The polygon tools on a real prompt bar: typed rectangles and their edits in one undo group, the lines
// option (four selected lines that a second typed edit replaces again), typed regular polygons and their
// refused side counts, the previews of the point input, and the in-place editing of a polygon.
#include "Drafting/PolygonTools.h"
#include "Drafting/PolygonEntity.h"

#include "Curves/LineEntity.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the tools over a private drawing, undo list and selection, with a real prompt bar. The
// globals found at the start are saved and put back, and the tools' own globals are reset on both
// sides, so a test does not see the polygon, lines or command state of the one before.
class PolygonToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        savedState = gAppState;
        gAppState = &state;
        savedDrawing = gDrawing;
        gDrawing = &drawing;
        savedUndo = gUndoList;
        gUndoList = &undo;
        savedSelection = gSelection;
        gSelection = &selection;
        gQuickBar = new QuickBar();
        gQuickBar->SetCommandName(u"polyuio");
        gQuickBar->AddOptionMenu(0, 2, 22, u"option");
        // The choice is remembered per command: each test starts from polygons.
        SetPromptFieldChoice(0, 2);
        // These may still point at entities of an earlier drawing. With gLastPolygon set, typed
        // values would edit that polygon instead of making a new one.
        gLastPolygon = gInPlacePolygon = nullptr;
        gPolygonLineBatch.RemoveAll();
        gCommandState = 0;
    }
    void TearDown() override {
        // The callback is taken off before the bar it belongs to is deleted.
        SetPromptCallback(nullptr);
        delete gQuickBar;
        gQuickBar = nullptr;
        // Takes the first record until none is left. The guard ends the loop after kWindowPlaces
        // rounds, should a removal fail to lower the count.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            // The pointer is fetched before the removal, since the table no longer leads to the
            // record afterwards and it still has to be deleted.
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        // The tools' pointers are dropped first, then the selection and the undo list, and the
        // drawing last, because the others refer to its entities. The globals still point at these
        // members meanwhile and are restored after that.
        gPolygonLineBatch.RemoveAll();
        gLastPolygon = gInPlacePolygon = nullptr;
        selection.DeselectAll(false);
        undo.ClearAll();
        drawing.Clear(true);
        gSelection = savedSelection;
        gUndoList = savedUndo;
        gDrawing = savedDrawing;
        gAppState = savedState;
        gCommandState = 0;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    // Calls a typed-values callback directly, as if the bar had sent its fields. Fields without a
    // value stay empty strings. There is no check on the number of values, so it must not exceed
    // kPromptFields.
    static void Type(void (*callback)(const String*, const uint8_t*, uint8_t, int16_t),
                     const std::vector<const char*>& values) {
        String texts[kPromptFields];
        for (size_t i = 0; i < values.size(); ++i)
            texts[i].FromUtf8(values[i]);
        callback(texts, nullptr, 0, 0);
    }
    // Collects the entities of one kind in drawing order. Erased ones are skipped because they
    // stay in the list for undo; counting them would hide whether an edit replaced or added
    // something.
    std::vector<DrawingEntity*> Live(int kind) {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
    int32_t Groups() const { return undo.CountGroups(); }

    AppState state;
    EntityList drawing;
    UndoList undo;
    SelectionSet selection;
    AppState* savedState = nullptr;
    EntityList* savedDrawing = nullptr;
    UndoList* savedUndo = nullptr;
    SelectionSet* savedSelection = nullptr;
};

} // namespace

TEST_F(PolygonToolsTest, TypedRectangleAndItsEditInOneUndoGroup) {
    // The values are X, Y, Z, width and height. A corner at (1, 2) with 3 by 2 puts the opposite
    // corner at (4, 4).
    Type(OnRectValuesTyped, {"1", "2", "0", "3", "2"});
    ASSERT_EQ(Live(kPolygonEntityKind).size(), 1u);
    auto* rectangle = static_cast<PolygonEntity*>(Live(kPolygonEntityKind)[0]);
    EXPECT_EQ(rectangle->attributes.subtype, kPolygonTwoCorners);
    EXPECT_DOUBLE_EQ(rectangle->points[1].x, 4);
    EXPECT_DOUBLE_EQ(rectangle->points[1].y, 4);
    EXPECT_EQ(gLastPolygon, rectangle);
    // Counted after the rectangle is made, so the differences below belong to the edit alone.
    const int32_t groups = Groups();

    // The same callback now finds gLastPolygon set and changes that rectangle: width 4 moves the
    // far corner from X 4 to X 5, in one new undo group.
    Type(OnRectValuesTyped, {"1", "2", "0", "4", "2"});
    EXPECT_EQ(Groups(), groups + 1);
    EXPECT_TRUE(undo.GroupFromEnd(1)->name.EqualsWide(StringRef(649).GetString().Text()));
    EXPECT_DOUBLE_EQ(rectangle->width, 4);
    EXPECT_DOUBLE_EQ(rectangle->points[1].x, 5);
    EXPECT_EQ(Live(kPolygonEntityKind).size(), 1u) << "the edit re-applies, it does not add";

    // Takes back one group, the edit. The rectangle itself stays, with width 3 and its far corner
    // at X 4, so the pointer is still good.
    undo.Undo(1, 0);
    EXPECT_DOUBLE_EQ(rectangle->points[1].x, 4);
    EXPECT_DOUBLE_EQ(rectangle->width, 3);

    // A zero extent changes nothing.
    Type(OnRectValuesTyped, {"9", "9", "0", "0", "2"});
    // The typed position 9, 9 is refused along with the zero width, so the corner stays at X 1.
    // The count equals the first one because the undo removed the edit's group and the refusal
    // added none.
    EXPECT_DOUBLE_EQ(rectangle->points[0].x, 1);
    EXPECT_EQ(Groups(), groups);
}

TEST_F(PolygonToolsTest, TheLinesOptionMakesSelectedLinesThatEditsReplace) {
    // Choice 1 of the first prompt field is the lines; SetUp left it at 2, the polygons.
    SetPromptFieldChoice(0, 1);
    ASSERT_TRUE(PolygonLinesChosen());
    Type(OnRectValuesTyped, {"0", "0", "0", "3", "2"});
    EXPECT_TRUE(Live(kPolygonEntityKind).empty()) << "the rectangle is kept only as an erased entity";
    // Kind 9 is the line entity, which is why the casts to LineEntity below hold.
    std::vector<DrawingEntity*> lines = Live(9);
    ASSERT_EQ(lines.size(), 4u);
    for (DrawingEntity* line : lines)
        EXPECT_TRUE(line->attributes.selected);
    // The erased rectangle stays the last polygon, so the next typed values count as an edit of
    // it.
    ASSERT_NE(gLastPolygon, nullptr);

    // Each typed edit replaces the lines of the one before: none of them stays behind.
    Type(OnRectValuesTyped, {"0", "0", "0", "5", "2"});
    // Two edits in a row, because the second has to remove lines that the first edit made, not
    // those of the original command.
    Type(OnRectValuesTyped, {"0", "0", "0", "6", "2"});
    lines = Live(9);
    ASSERT_EQ(lines.size(), 4u);
    // The longest side tells which edit the lines come from: the height stays 2 while the width
    // goes 3, 5, 6.
    double longest = 0;
    for (DrawingEntity* line : lines)
        longest = std::max(longest, static_cast<LineEntity*>(line)->GetTotalLength());
    EXPECT_DOUBLE_EQ(longest, 6);

    // Undo of the last edit brings back the lines of the first.
    undo.Undo(1, 0);
    lines = Live(9);
    ASSERT_EQ(lines.size(), 4u);
    longest = 0;
    for (DrawingEntity* line : lines)
        longest = std::max(longest, static_cast<LineEntity*>(line)->GetTotalLength());
    EXPECT_DOUBLE_EQ(longest, 5);
}

TEST_F(PolygonToolsTest, TypedRegularPolygonsAndRefusedSideCounts) {
    // The typed callback takes the kind of regular polygon from this global, so it is set before
    // the call.
    gPolygonNSidedSubtype = kPolygonInscribed;
    // The values are the centre, the size across and the side count. Size 2 gives radius 1, so the
    // first vertex is at X 1.
    Type(OnNSidedValuesTyped, {"0", "0", "0", "2", "4"});
    std::vector<DrawingEntity*> made = Live(kPolygonEntityKind);
    ASSERT_EQ(made.size(), 1u);
    auto* square = static_cast<PolygonEntity*>(made[0]);
    // Four sides make five outline points, as the first one is repeated to close the shape.
    EXPECT_EQ(square->floatPointCount, 5);
    EXPECT_DOUBLE_EQ(square->points[1].x, 1) << "the first vertex lies along X at half the size";
    EXPECT_EQ(square->fillPattern, 0);
    EXPECT_EQ(gPolygonSides, 4);
    EXPECT_DOUBLE_EQ(gPolygonRadius, 1);

    // Fewer than three sides, or more than an outline is built for: refused, nothing made or changed.
    const int32_t groups = Groups();
    // Without a last polygon or a prompt entity, typed values would make a new polygon. A count
    // that stays at 1 therefore proves the refusal, where an edit would have left it at 1 anyway.
    gLastPolygon = nullptr;
    SetPromptEntity(nullptr);
    // Two counts below the least of three, and one just above the greatest, 100000.
    for (const char* sides : {"2", "0", "100001"}) {
        Type(OnNSidedValuesTyped, {"0", "0", "0", "2", sides});
        EXPECT_EQ(Live(kPolygonEntityKind).size(), 1u) << sides;
        EXPECT_EQ(Groups(), groups) << sides;
        // A refused count must not become the remembered one, so 4 from the square stays.
        EXPECT_EQ(gPolygonSides, 4) << sides;
    }
    // The most sides there may be: the outline takes them all.
    Type(OnNSidedValuesTyped, {"5", "0", "0", "2", "100000"});
    made = Live(kPolygonEntityKind);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->floatPointCount, 100001);
}

TEST_F(PolygonToolsTest, TheArbitraryPreviewClosesOnTheFirstPoint) {
    InputContext input(1, 100);
    input.callerValue = 1;
    // The fourth click falls exactly on the first, which is what ends the polygon.
    const Vec3 clicks[4] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {0, 0, 0}};
    gInputFinishRequested = 0;
    for (int i = 0; i < 4; ++i) {
        // The click is stored and counted before the preview is called, so on a press the count
        // already includes the new point.
        input.points[i] = clicks[i];
        input.count = i + 1;
        PreviewArbitraryPolygon(&input, clicks[i], kPreviewPress);
        // The finish is requested on the fourth press and not sooner; the starting point itself, i
        // = 0, must not count as closing.
        EXPECT_EQ(gInputFinishRequested != 0, i == 3) << i;
        PreviewArbitraryPolygon(&input, Vec3{5, 5, 0}, kPreviewMove);
    }
    ASSERT_NE(input.previewEntity, nullptr);
    EXPECT_EQ(input.previewEntity->attributes.subtype, kPolygonArbitrary);
    EXPECT_EQ(gLastPolygon, input.previewEntity);
    // An interrupted input leaves no preview, and no last polygon pointing at it.
    DiscardPreviewPolygon(&input);
    EXPECT_EQ(input.previewEntity, nullptr);
    EXPECT_EQ(gLastPolygon, nullptr);
    EXPECT_TRUE(Live(kPolygonEntityKind).empty());
    // SetUp does not reset this flag, so it is cleared here to keep the request from reaching a
    // later test.
    gInputFinishRequested = 0;
}

TEST_F(PolygonToolsTest, RectanglePreviewsFollowTheCursor) {
    InputContext input(2, 2);
    input.callerValue = 2;
    // The first corner is already given, and the press below reports the cursor on that same spot,
    // so both extents are zero.
    input.points[0] = Vec3{1, 1, 0};
    input.count = 1;
    PreviewRectTwoPoints(&input, Vec3{1, 1, 0}, kPreviewPress);
    ASSERT_NE(input.previewEntity, nullptr);
    auto* preview = static_cast<PolygonEntity*>(input.previewEntity);
    EXPECT_EQ(preview->attributes.subtype, kPolygonTwoCorners);
    EXPECT_EQ(preview->pointCount, 0) << "no shape while the cursor stands on the first point";
    PreviewRectTwoPoints(&input, Vec3{4, 3, 0}, kPreviewMove);
    ASSERT_EQ(preview->pointCount, 2);
    // From (1, 1) to (4, 3) is 3 wide and 2 high.
    EXPECT_DOUBLE_EQ(preview->width, 3);
    EXPECT_DOUBLE_EQ(preview->height, 2);
    EXPECT_EQ(preview->fillPattern, 0);
    // The second corner is stored as point input would leave it, before the preview is accepted.
    input.points[1] = Vec3{4, 3, 0};
    input.count = 2;
    // The preview entity itself goes into the drawing, not a copy: the last polygon and the prompt
    // entity are both the same pointer as before.
    AcceptPreviewPolygon(&input);
    ASSERT_EQ(Live(kPolygonEntityKind).size(), 1u);
    EXPECT_EQ(gLastPolygon, preview);
    EXPECT_EQ(GetPromptEntity(1), preview);
}

TEST_F(PolygonToolsTest, InPlaceEditingOpensRectanglesAndRegularPolygonsOnly) {
    auto* arbitrary = new PolygonEntity;
    arbitrary->attributes.subtype = kPolygonArbitrary;
    const Vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    arbitrary->SetPoints(corners, 3);
    drawing.AddEntity(arbitrary);
    // An arbitrary polygon has no size and side count to type, so the call leaves gInPlacePolygon
    // null.
    EditPolygonInPlace(arbitrary);
    EXPECT_EQ(gInPlacePolygon, nullptr);

    auto* regular = new PolygonEntity;
    regular->attributes.subtype = kPolygonCircumscribed;
    // A regular polygon is given by two points, so the first two corners are enough; its side
    // count is kept in shape, and Regenerate builds the outline from them.
    regular->SetPoints(corners, 2);
    regular->shape = 6;
    regular->Regenerate();
    drawing.AddEntity(regular);
    EditPolygonInPlace(regular);
    EXPECT_EQ(gInPlacePolygon, regular);
    // Typed values now change the opened polygon.
    Type(OnNSidedValuesTyped, {"0", "0", "0", "4", "8"});
    // Size 4 puts the first vertex at X 2, and 8 sides give 9 outline points. The total of 2 is
    // the arbitrary polygon and this one, so nothing was added.
    EXPECT_DOUBLE_EQ(regular->shape, 8);
    EXPECT_DOUBLE_EQ(regular->points[1].x, 2);
    EXPECT_EQ(regular->floatPointCount, 9);
    EXPECT_EQ(Live(kPolygonEntityKind).size(), 2u);
}

TEST_F(PolygonToolsTest, FinishRefusesAPolygonWithoutPoints) {
    // A local object will do, because a refused polygon is not put into the drawing. Null is
    // refused in the same way, and neither call opens an undo group.
    PolygonEntity empty;
    EXPECT_EQ(FinishPolygon(&empty), 0);
    EXPECT_EQ(FinishPolygon(nullptr), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
}
