// The pages that list a feature's edges and faces, and the pattern and deformed-face pages: the rows a
// feature's items give, edits kept per row and written only where they changed, one undo record per
// Apply, counts and refinements read as whole numbers, and the tabs a mixed selection does not get.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "Dialogs/DisplayPage.h"
#include "Dialogs/FaceListPages.h"
#include "Dialogs/FeatureHistoryPage.h"
#include "Dialogs/PatternPages.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"
#include "PageTestSupport.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"

#include "Kernel/Api.h"

#include <cmath>

namespace {

// The cases build feature solids directly, offer them to an edit page, type into its controls and
// apply, then read the solids' parameters and the undo list. Fill takes a selection through the
// whole dialog and returns the tabs it got; Offer and ApplyOnly work on one page alone. Expected
// row texts are put together from the string table by number, so they follow its wording. Many
// cases clear the undo list just before applying, because the counts that follow must see that
// Apply and not the setup. The fixtures derived from FeatureFacePagesTest add the solids that one
// kind of page needs.
std::string Text(uint32_t number) {
    return Narrow(StringRef(number).GetString());
}

// An angle as the rows show it: degrees, minutes and seconds without zero parts.
std::string Angle(double degrees) {
    String text;
    FormatAngleDMS(degrees, &text, 6);
    return Narrow(text);
}

double Volume(SolidEntity* solid) {
    // Starting at -1 gives a failed query a value no body can have, so comparisons made with it
    // fail too.
    double volume = -1;
    EXPECT_EQ(AcisGetBodyVolume(solid->body, &volume), 1);
    return volume;
}

// The ids of the block's four edges parallel to z: no two of them meet.
std::vector<int32_t> VerticalEdges(SolidEntity* block) {
    std::vector<int32_t> ids;
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(block), edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        const SPAposition a = edge->start()->geometry()->coords(), b = edge->end()->geometry()->coords();
        // Ends that agree in x and y can differ only in z. The tolerance allows for rounding in
        // the kernel's coordinates.
        if (std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9)
            ids.push_back(AcisGetId(edge));
    }
    return ids;
}

class FeatureFacePagesTest : public PageTest {
protected:
    // A 2 x 2 x 2 block and a fillet of radius 0.25 (both radii) on three of its vertical edges, made as
    // the fillet command makes one (subtype 211, option B 20) and rebuilt.
    SolidEntity* Fillet(std::vector<int32_t>* edgeIds = nullptr) {
        // The block is regenerated first, because the edge and face ids used below are read from
        // its body.
        auto* block = Add(new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2));
        EXPECT_GT(block->Regenerate(), 0);
        auto* fillet = new SolidEntity;
        fillet->attributes.subtype = 211;
        fillet->optionWords[1] = 20;
        fillet->paramValues[5] = 0.25;
        EXPECT_TRUE(CreateLink(block, fillet, 53, 0, 0));
        block->attributes.ownerState = 1;
        std::vector<int32_t> edges = VerticalEdges(block);
        EXPECT_EQ(edges.size(), 4u);
        // The fourth edge stays sharp, so the page has three rows.
        edges.resize(3);
        for (int32_t edge : edges) {
            int32_t f1 = 0, f2 = 0;
            EXPECT_EQ(AcisFaceIdsOfEdge(block, edge, &f1, &f2), 1);
            // Each edge is entered twice: as an item in the list, and as a parameter set under the
            // same edge id. Param later looks the set up by that id, with numbers 1 and 2 for the
            // two radii.
            FeatureItem item{Vec3{0, 0, 0}, edge};
            fillet->itemList.Append(&item);
            SetVarBlendFeatureParams(fillet, edge, f1, f2, 0.25, 0.25, 0);
        }
        Add(fillet);
        EXPECT_GT(fillet->Regenerate(), 0);
        if (edgeIds)
            *edgeIds = edges;
        return fillet;
    }
    // A feature solid of the subtype with nothing in it.
    SolidEntity* Feature(int subtype) {
        auto* solid = Add(new SolidEntity);
        solid->attributes.subtype = uint8_t(subtype);
        return solid;
    }
    // Selecting in the list box is followed by the selection event handed to the page, so that the
    // page stores the row being left and loads the new one.
    void SelectListRow(EditPage* page, int32_t list, int32_t index) {
        ASSERT_TRUE(ControlOf<ListBox>(list)->SelectIndex(index));
        vekEvent event(kEventListSelChange, 0);
        page->OnCommand(list, event);
    }
    std::string ItemText(int32_t list, int32_t index) {
        String text;
        ControlOf<ListBox>(list)->GetItemText(index, text);
        return Narrow(text);
    }
    // A missing table is reported as a failure and answered with -1, so the test goes on instead
    // of reading through a null pointer.
    double Param(SolidEntity* solid, int32_t key, int number) {
        const SolidParamTable* table = FindSolidParamTable(solid, key);
        EXPECT_NE(table, nullptr) << "no item " << key;
        return table ? table->Get(number) : -1;
    }
};

TEST_F(FeatureFacePagesTest, AFilletListsARowPerEdgeAndApplyRebuildsOneEdgeInOneUndo) {
    std::vector<int32_t> edges;
    SolidEntity* fillet = Fillet(&edges);
    // The volume is taken before the edit, to be compared both after Apply and after Undo.
    const double before = Volume(fillet);
    EXPECT_EQ(Fill({fillet}), (std::vector<int32_t>{kFilletPageCode, kDisplayPageCode, kEntDataPageCode}));
    auto* page = PageOf<SolidFilletEditPage>(kFilletPageCode);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ItemText(1410, i), Text(2487) + "_" + std::to_string(edges[size_t(i)]) + "  " + Text(256) +
                                         "=0.25 " + Text(257) + "=0.25");
    EXPECT_EQ(Narrow(TextOf(1411)), Text(2489)) << "no row is selected after the rows are shown";
    // Row indices count from 0 but the title counts from 1, so index 1 reads "2 / 3".
    SelectListRow(page, 1410, 1);
    EXPECT_EQ(Narrow(TextOf(1411)), Text(3108) + " 2 / 3");
    Type(1401, u"0.5");
    // Apply goes through the dialog here, not through the page alone, and must still leave a
    // single undo group.
    dialog->ApplyChanges();
    EXPECT_NEAR(Param(fillet, edges[1], 1), 0.5, 1e-12);
    EXPECT_NEAR(Param(fillet, edges[0], 1), 0.25, 1e-12);
    EXPECT_NEAR(Param(fillet, edges[2], 1), 0.25, 1e-12);
    const double applied = Volume(fillet);
    EXPECT_LT(applied, before - 1e-3) << "the wider round takes more of the block";
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(7, fillet), 1);
    gUndoList->Undo(1, 0);
    // Undo must bring back the body as well as the parameter; the volume shows that the solid's
    // shape returned too.
    EXPECT_NEAR(Param(fillet, edges[1], 1), 0.25, 1e-12);
    EXPECT_NEAR(Volume(fillet), before, 1e-6);
}

TEST_F(FeatureFacePagesTest, ARowEditedThenLeftIsRelistedAndOnlyItsItemIsWritten) {
    std::vector<int32_t> edges;
    SolidEntity* fillet = Fillet(&edges);
    auto* page = PageOf<SolidFilletEditPage>(kFilletPageCode);
    ASSERT_TRUE(Offer(page, {fillet}));
    page->Show(true, false);
    SelectListRow(page, 1410, 1);
    Type(1401, u"0.4");
    // Going to row 2 is what stores the 0.4 in row 1 and renews its text. The second radius was
    // not typed and still reads 0.25.
    SelectListRow(page, 1410, 2);
    EXPECT_EQ(ItemText(1410, 1),
              Text(2487) + "_" + std::to_string(edges[1]) + "  " + Text(256) + "=0.4 " + Text(257) + "=0.25");
    int32_t selected = -1;
    ASSERT_TRUE(ControlOf<ListBox>(1410)->GetSelection(&selected, nullptr));
    EXPECT_EQ(selected, 2) << "the list keeps the row the user went to";
    fillet->paramValues[5] = 0.25;
    // The overall radius and row 2 are edited without leaving the row, so Apply itself has to pick
    // up the edit still in the controls along with the one stored for row 1.
    Type(1409, u"0.3");
    Type(1401, u"0.35");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_NEAR(Param(fillet, edges[0], 1), 0.25, 1e-12);
    EXPECT_NEAR(Param(fillet, edges[1], 1), 0.4, 1e-12);
    EXPECT_NEAR(Param(fillet, edges[2], 1), 0.35, 1e-12);
    EXPECT_NEAR(Param(fillet, edges[1], 2), 0.25, 1e-12) << "an unchanged value is written back as read";
    EXPECT_NEAR(fillet->paramValues[5], 0.3, 1e-12);
    EXPECT_EQ(CountLastItems(7, fillet), 1) << "the overall value and two rows make one undo record";

    // Nothing typed: nothing is recorded.
    ASSERT_TRUE(Offer(page, {fillet}));
    SelectListRow(page, 1410, 0);
    // The text typed equals the radius the row already has. Apply compares values, so retyping the
    // same number makes no undo record.
    Type(1401, u"0.25");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(FeatureFacePagesTest, RowTextsFollowTheFeatureCode) {
    // The four values all differ, so a field shown in the wrong place changes the text. The form
    // with four parts shows them in stored order, with the second and fourth as angles; the form
    // with two parts shows its 30 as a plain number.
    FeatureHistoryRow row;
    row.itemNumber = 17;
    row.edited[0] = 1.5;
    row.edited[1] = 30;
    row.edited[2] = 0.125;
    row.edited[3] = 45.5;
    const struct {
        int32_t code;
        std::string text;
    } cases[] = {
        {0xd00001, Text(2487) + "_17  " + Text(153) + "=1.5"},
        {0xf00001, Text(2487) + "_17  L=1.5"},
        {0x400200, Text(2487) + "_17  " + Text(153) + "=1.5 " + Text(2493) + "=30"},
        {0xe00400, "E_17  " + Text(256) + "=1.5 " + Text(258) + "=" + Angle(30) + " " + Text(257) +
                       "=0.125 " + Text(259) + "=" + Angle(45.5)},
        // A code without a form of its own names itself.
        {0x100, Text(2487) + "_17  UNK(256)"},
    };
    // The unknown code prints in decimal, so 0x100 gives 256, while the failure message here
    // prints codes in hex.
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(FormatFeatureHistoryRow(c.code, row)), c.text) << std::hex << c.code;
}

TEST_F(FeatureFacePagesTest, AnEdgePositionShowsASecondDiamondOnlyWhereTheFractionMovedThePoint) {
    auto* block = Add(new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2));
    ASSERT_GT(block->Regenerate(), 0);
    FeatureHistoryRow row;
    row.itemNumber = VerticalEdges(block).front();
    // With the initial and edited fractions equal there is one point to mark, hence one diamond.
    row.initial[1] = row.edited[1] = 0.5;
    EXPECT_EQ(FeatureRowDiamonds(block, 0x600800, row).size(), 1u);
    row.edited[1] = 0.75;
    const std::vector<Vec3> moved = FeatureRowDiamonds(block, 0x600800, row);
    ASSERT_EQ(moved.size(), 2u);
    // The fraction moves by 0.75 - 0.5 = 0.25, and 0.25 of a length of 2 is 0.5. The absolute
    // value is taken because the edge may run up or down.
    EXPECT_NEAR(std::fabs(moved[1].z - moved[0].z), 0.5, 1e-9) << "a quarter along a 2 tall edge";
    EXPECT_TRUE(FeatureRowDiamonds(block, 0xf00002, row).empty());
}

// Besides pairs of the same subtype, the list has mixed pairs such as a fillet with a draft. There
// both tabs must be missing, not just one.
TEST_F(FeatureFacePagesTest, TwoFeaturesOfOnePageKindGetNoTab) {
    SolidEntity* first = Fillet();
    SolidEntity* second = Fillet();
    SolidEntity* draftA = Feature(231);
    SolidEntity* draftB = Feature(231);
    SolidEntity* shellA = Feature(230);
    SolidEntity* shellB = Feature(230);
    SolidEntity* linear = Feature(57);
    SolidEntity* circular = Feature(58);
    SolidEntity* deform = Feature(244);
    const struct {
        std::vector<DrawingEntity*> selected;
        std::vector<int32_t> absent;
    } cases[] = {
        {{first, second}, {kFilletPageCode}},
        {{draftA, draftB}, {kDraftPageCode}},
        {{shellA, shellB}, {kShellPageCode}},
        {{first, draftA}, {kFilletPageCode, kDraftPageCode}},
        {{linear, circular}, {kLinearPatternPageCode, kCircularPatternPageCode}},
        {{deform, linear}, {kDeformPageCode, kLinearPatternPageCode}},
    };
    // The same dialog is filled again for each selection, so a tab left over from an earlier case
    // would be counted here.
    for (const auto& c : cases) {
        const std::vector<int32_t> tabs = Fill(c.selected);
        for (int32_t code : c.absent)
            EXPECT_EQ(std::count(tabs.begin(), tabs.end(), code), 0) << code;
    }
}

// --- Draft ---

TEST_F(FeatureFacePagesTest, DraftRowsShowEachFaceAngleAndApplyWritesTheChangedOne) {
    // The rows keep the order in which the angles were set, 7, 12, 3, and are not sorted by id.
    // Face 12 has an angle of 0, and its row shows no angle text.
    SolidEntity* draft = Feature(231);
    SetDraftItemAngle(draft, 7, -1, 5);
    SetDraftItemAngle(draft, 12, 3, 0);
    SetDraftItemAngle(draft, 3, -1, 10);
    // A mark of another tool on the same solid.
    draft->AddVertexMark(99, 6);
    auto* page = PageOf<SolidDraftEditPage>(kDraftPageCode);
    ASSERT_TRUE(Offer(page, {draft}));
    EXPECT_EQ(ItemText(1602, 0), Text(2270) + "_0007  " + Angle(5));
    EXPECT_EQ(ItemText(1602, 1), Text(2270) + "_0012  ");
    EXPECT_EQ(ItemText(1602, 2), Text(2270) + "_0003  " + Angle(10));
    EXPECT_EQ(Narrow(TextOf(1600)), Text(2270) + " 1 / 3");
    // Row 0 is current once the page has the solid, so 7.5 belongs to face 7. It reaches the row's
    // text when row 1 is selected.
    Type(1601, u"7.5");
    SelectListRow(page, 1602, 1);
    EXPECT_EQ(ItemText(1602, 0), Text(2270) + "_0007  " + Angle(7.5));
    EXPECT_EQ(page->CurrentRow(), 1);
    // The page's mark moved to face 12; the other tool's mark stays through it.
    ASSERT_EQ(draft->vertexMarkCount, 2);
    EXPECT_EQ(draft->vertexMarks[0].vertex, 99);
    EXPECT_EQ(draft->vertexMarks[1].vertex, 12);
    gUndoList->ClearAll();
    ApplyOnly(page);
    // Parameter 3 of an item holds its angle. Face 3 was never visited and must still read 10.
    EXPECT_NEAR(Param(draft, 7, 3), 7.5, 1e-12);
    EXPECT_NEAR(Param(draft, 3, 3), 10, 1e-12);
    EXPECT_NEAR(Param(draft, 12, 12), 3, 1e-12) << "parameter 12 is left as it was";
    EXPECT_EQ(CountLastItems(7, draft), 1);
    // Reset takes away the page's own mark on face 12 and leaves mark 99 of the other tool.
    page->Reset();
    ASSERT_EQ(draft->vertexMarkCount, 1);
    EXPECT_EQ(draft->vertexMarks[0].vertex, 99);

    // Apply with nothing edited still records the solid and marks it for regeneration.
    ASSERT_TRUE(Offer(page, {draft}));
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(CountLastItems(7, draft), 1);
    EXPECT_NEAR(Param(draft, 7, 3), 7.5, 1e-12);
}

// --- Shell ---

class ShellPageTest : public FeatureFacePagesTest {
protected:
    // A shell of default thickness 0.1 hollowing a solid with faces 12, 3 and 7, face 7 0.2 thick.
    void SetUp() override {
        FeatureFacePagesTest::SetUp();
        // A real body, so that drawing the shell can rebuild it; the face ids the page lists are set.
        hollowed = Add(new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2));
        ASSERT_GT(hollowed->Regenerate(), 0);
        // The ids go in as 12, 3, 7, out of order, so the sorting done by the page can be seen in
        // its rows.
        hollowed->faceIds.RemoveAll();
        for (int32_t id : {12, 3, 7})
            hollowed->faceIds.Append(&id);
        shell = Feature(230);
        shell->paramValues[0] = 0.1;
        ASSERT_TRUE(CreateLink(hollowed, shell, 79, 0, 0));
        // Only face 7 gets parameters of its own. Faces 12 and 3 have none and show the default of
        // 0.1.
        SetShellFaceParams(shell, 7, 0.2, 4);
        page = PageOf<SolidShellEditPage>(kShellPageCode);
        ASSERT_TRUE(Offer(page, {shell}));
    }
    // Every row is set, so rows not named are deselected as well, and the page gets one event for
    // the whole change. An empty list clears the selection, which also stores what was typed for
    // the faces left.
    void Pick(std::initializer_list<int32_t> rows) {
        ListBox* list = ControlOf<ListBox>(1354);
        int32_t count = 0;
        list->GetCount(&count);
        for (int32_t i = 0; i < count; ++i)
            list->SetItemSelected(i, std::find(rows.begin(), rows.end(), i) != rows.end());
        vekEvent event(kEventListSelChange, 0);
        page->OnCommand(1354, event);
    }
    // The ids come from the page's rows and not from the list box, in row order. This shows that
    // the page itself took the selection over.
    std::vector<int32_t> Selected() const {
        std::vector<int32_t> ids;
        for (const ShellFaceRow& row : page->Rows())
            if (row.selected)
                ids.push_back(row.faceId);
        return ids;
    }
    SolidEntity* hollowed = nullptr;
    SolidEntity* shell = nullptr;
    SolidShellEditPage* page = nullptr;
};

// Face 7 leads because it has its own thickness; 3 and 12 follow by rising id.
TEST_F(ShellPageTest, FacesWithTheirOwnThicknessComeFirstAndTwoDifferentRowsTakeOneTypedValue) {
    EXPECT_EQ(ItemText(1354, 0), Text(2270) + "_0007  0.200");
    EXPECT_EQ(ItemText(1354, 1), Text(2270) + "_0003  0.100");
    EXPECT_EQ(ItemText(1354, 2), Text(2270) + "_0012  0.100");
    EXPECT_EQ(Narrow(TextOf(1350)), Text(2178));
    // Rows 0 and 1 are faces 7 and 3, and the title then gives a count instead of a single face.
    Pick({0, 1});
    EXPECT_TRUE(TextOf(1352).IsEmpty()) << "0.2 and 0.1 differ";
    EXPECT_EQ(Narrow(TextOf(1350)), "2 of 3 " + Text(5284));
    Type(1352, u"0.15");
    gUndoList->ClearAll();
    ApplyOnly(page);
    double thickness = 0;
    int16_t option = 0;
    ASSERT_EQ(GetShellFaceParams(shell, 7, &thickness, &option), 1);
    EXPECT_NEAR(thickness, 0.15, 1e-12);
    EXPECT_EQ(option, 4) << "the face option goes back unchanged";
    // Face 3 had no parameters before; writing a thickness for it creates them.
    ASSERT_EQ(GetShellFaceParams(shell, 3, &thickness, nullptr), 1);
    EXPECT_NEAR(thickness, 0.15, 1e-12);
    // Face 12 was not selected, so it still has no entry of its own and goes on using the default.
    EXPECT_EQ(GetShellFaceParams(shell, 12, &thickness, nullptr), 0);
    EXPECT_NEAR(shell->paramValues[0], 0.1, 1e-12) << "0.15 and 0.1 remain: the default stays";
    EXPECT_EQ(CountLastItems(7, shell), 1);
}

TEST_F(ShellPageTest, AThicknessTypedForOneFaceSurvivesGoingToAnotherAndACommonOneBecomesTheDefault) {
    Pick({0});
    EXPECT_EQ(Narrow(TextOf(1350)), Text(2270) + " 1 / 3");
    // With 0.1 for face 7, all three faces have the same thickness, and that common value is the
    // default.
    Type(1352, u"0.1");
    Pick({2});
    EXPECT_EQ(ItemText(1354, 0), Text(2270) + "_0007  0.100");
    ApplyOnly(page);
    double thickness = 0;
    ASSERT_EQ(GetShellFaceParams(shell, 7, &thickness, nullptr), 1);
    EXPECT_NEAR(thickness, 0.1, 1e-12);
    EXPECT_NEAR(shell->paramValues[0], 0.1, 1e-12);
}

TEST_F(ShellPageTest, TheButtonSelectsThickThenAllThenOpenFacesAndNamesTheNextMode) {
    Pick({2});
    // Typing 0 makes face 12 an open one. The empty pick that follows leaves the row, so its text
    // changes from a number to the word for open.
    Type(1352, u"0");
    Pick({});
    EXPECT_EQ(ItemText(1354, 2), Text(2270) + "_0012  " + Text(2486));
    const struct {
        std::vector<int32_t> selected;
        // The caption checked is the one after each press, so it names what the next press will
        // select. After the third press the cycle is back at its start: 2495 belongs to the thick
        // faces, {7, 3}.
        uint32_t caption;
    } presses[] = {{{7, 3}, 2496}, {{7, 3, 12}, 2497}, {{12}, 2495}};
    for (const auto& press : presses) {
        vekEvent event(kEventButtonClick, 0);
        page->OnCommand(1353, event);
        EXPECT_EQ(Selected(), press.selected);
        EXPECT_EQ(Narrow(TextOf(1353)), Text(press.caption));
    }
    // A thickness of 0 stays out of the common thickness, which becomes the default.
    Pick({1});
    Type(1352, u"0.2");
    ApplyOnly(page);
    EXPECT_NEAR(shell->paramValues[0], 0.2, 1e-12);
}

// --- Patterns ---

class PatternPagesTest : public FeatureFacePagesTest {
protected:
    // All three lengths start equal, so a case that changes one can see at once if another was
    // written with it.
    SolidEntity* Pattern(int subtype, int16_t countA, double spacing) {
        SolidEntity* pattern = Feature(subtype);
        pattern->optionWords[0] = countA;
        pattern->optionWords[1] = 2;
        pattern->optionWords[2] = 1;
        pattern->paramValues[0] = pattern->paramValues[1] = pattern->paramValues[2] = spacing;
        return pattern;
    }
};

// The counts 3 and 4 differ, so their edit is blank. Apply must read that blank as no input and
// not as a count of zero, while the spacing typed goes to both solids.
TEST_F(PatternPagesTest, DifferingCountsShowBlankAndAChangedSpacingLeavesEachCount) {
    SolidEntity* a = Pattern(57, 3, 1);
    SolidEntity* b = Pattern(57, 4, 1);
    EditPage* page = dialog->FindPage(kLinearPatternPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_TRUE(TextOf(4363).IsEmpty());
    Type(4361, u"1.5");
    gUndoList->ClearAll();
    ApplyOnly(page);
    for (SolidEntity* pattern : {a, b}) {
        EXPECT_NEAR(pattern->paramValues[1], 1.5, 1e-12);
        EXPECT_NEAR(pattern->paramValues[0], 1, 1e-12);
    }
    EXPECT_EQ(a->optionWords[0], 3);
    EXPECT_EQ(b->optionWords[0], 4);
    // A second Apply without new input writes nothing.
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(PatternPagesTest, CountsAreWholeNumbersOfOneOrMoreAndLengthsFollowTheUnit) {
    SolidEntity* pattern = Pattern(59, 3, 1);
    EditPage* page = dialog->FindPage(kRadialPatternPageCode);
    // The unit is set before the page is offered the solid, because the edits are filled then: 1
    // inch shows as 25.4.
    SetUnit(kUnitMillimetre);
    ASSERT_TRUE(Offer(page, {pattern}));
    double shown = 0;
    ASSERT_TRUE(dialog->GetControlDouble(4402, &shown));
    EXPECT_NEAR(shown, 25.4, 1e-9);
    Type(4402, u"50.8");
    // The fraction is cut off and not rounded, so 5.9 gives 5. The length 50.8 / 25.4 is stored as
    // 2 inches.
    Type(4400, u"5.9");
    ApplyOnly(page);
    EXPECT_NEAR(pattern->paramValues[0], 2, 1e-12);
    EXPECT_EQ(pattern->optionWords[0], 5);

    // 0 and -2 are below 1, and 0.5 becomes 0 once its fraction is cut. 40000 is above 32767, the
    // most a signed 16-bit count can hold.
    for (const char16_t* typed : {u"0", u"-2", u"0.5", u"40000"}) {
        // Offering the solid again reloads the edits, so each round starts from the stored values
        // and not from the text refused before.
        ASSERT_TRUE(Offer(page, {pattern}));
        Type(4401, typed);
        // A good length, 3 inches, goes in beside the bad count. It must be held back too, so the
        // checks on all edits have to come before the first write.
        Type(4402, u"76.2");
        gUndoList->ClearAll();
        // The answer has to be ready before Apply, which shows the message box.
        SYS_ScriptBoxAnswer(SysButtonOk);
        ApplyOnly(page);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(2388)) << Narrow(String(typed));
        EXPECT_EQ(UndoGroups(), 0) << Narrow(String(typed));
        EXPECT_EQ(pattern->optionWords[1], 2);
        EXPECT_NEAR(pattern->paramValues[0], 2, 1e-12) << "nothing of a refused Apply is written";
    }
}

// Typing 6 changes one solid and matches the other. The comparison is made for each solid, so the
// one already at 6 is left out of the undo record.
TEST_F(PatternPagesTest, APatternHoldingTheNewValuesGetsNoUndoRecordWhileTheOtherIsWritten) {
    SolidEntity* five = Pattern(58, 5, 1);
    SolidEntity* six = Pattern(58, 6, 1);
    EditPage* page = dialog->FindPage(kCircularPatternPageCode);
    ASSERT_TRUE(Offer(page, {five, six}));
    Type(4380, u"6");
    gUndoList->ClearAll();
    ApplyOnly(page);
    EXPECT_EQ(five->optionWords[0], 6);
    EXPECT_EQ(CountLastItems(7, five), 1);
    EXPECT_EQ(CountLastItems(7, six), 0);
}

TEST_F(PatternPagesTest, AnOptionLeftIndeterminateKeepsEachPatternsOwn) {
    SolidEntity* on = Pattern(59, 3, 1);
    SolidEntity* off = Pattern(59, 3, 1);
    on->optionWords[3] = 1;
    EditPage* page = dialog->FindPage(kRadialPatternPageCode);
    ASSERT_TRUE(Offer(page, {on, off}));
    auto* box = ControlOf<MultiValueCheckBox>(4403);
    EXPECT_TRUE(box->IsMixed());
    // The new count gives Apply something to write while the box is still mixed. Each pattern must
    // come through that write with its own option, 1 and 0.
    Type(4400, u"4");
    ApplyOnly(page);
    EXPECT_EQ(on->optionWords[3], 1);
    EXPECT_EQ(off->optionWords[3], 0);
}

// --- Deformed face ---

class DeformPageTest : public FeatureFacePagesTest {
protected:
    // Both weights start at 2 and the refinement at 70, so a value that was refused or not touched
    // can be recognised after Apply.
    SolidEntity* Deformed(double pressure, int16_t optionB) {
        SolidEntity* solid = Feature(244);
        solid->paramValues[0] = pressure;
        solid->paramValues[1] = solid->paramValues[2] = 2.0;
        solid->optionWords[1] = optionB;
        solid->optionWords[2] = 70;
        return solid;
    }
};

TEST_F(DeformPageTest, EachSliderFollowsItsEditAndTheEditItsSlider) {
    SolidEntity* solid = Deformed(1, 0);
    auto* page = PageOf<SolidDeformEditPage>(kDeformPageCode);
    ASSERT_TRUE(Offer(page, {solid}));
    auto* slider = ControlOf<SliderControl>(3204);
    double value = 0;
    ASSERT_TRUE(slider->GetValue(&value));
    EXPECT_NEAR(value, 2, 1e-9);
    Type(3203, u"35");
    // The changed flag left by typing is cleared, so the final write does not rest on it. The
    // event is then handed to the page directly, and the slider must move to 35.
    ControlOf<NumberEdit>(3203)->ClearTextChangedFlag();
    vekEvent typed(kEventTextChange, 0);
    page->OnCommand(3203, typed);
    ASSERT_TRUE(slider->GetValue(&value));
    EXPECT_NEAR(value, 35, 1e-9);
    ASSERT_TRUE(slider->SetValue(80));
    vekEvent dragged(kEventSliderValDrag, 0);
    // After a drag the page copies the slider's 80 into the edit, and Apply later stores it as the
    // weight.
    page->OnCommand(3204, dragged);
    ASSERT_TRUE(dialog->GetControlDouble(3203, &value));
    EXPECT_NEAR(value, 80, 1e-9);
    ApplyOnly(page);
    EXPECT_NEAR(solid->paramValues[1], 80, 1e-9) << "a value the slider put in counts as typed";
}

// A bad field is passed over alone here, unlike on the pattern pages, where one bad count stops
// the whole Apply. The weight of -1 is dropped, yet the refinement of 12.9 is stored as 12 for
// both solids.
TEST_F(DeformPageTest, RefinementIsAWholeNumberOfZeroOrMoreAndTheThirdButtonSetsAreaMode1) {
    SolidEntity* a = Deformed(1, 1);
    SolidEntity* b = Deformed(2, 1);
    auto* page = PageOf<SolidDeformEditPage>(kDeformPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_TRUE(TextOf(3201).IsEmpty()) << "pressures 1 and 2 differ";
    Type(3209, u"12.9");
    Type(3203, u"-1");
    // The third button clears option B from 1 to 0 and sets word 3 to 1, so the two words have to
    // be written together.
    page->Constraints().Select(ControlOf<RadioButton>(3213));
    gUndoList->ClearAll();
    ApplyOnly(page);
    for (SolidEntity* solid : {a, b}) {
        EXPECT_EQ(solid->optionWords[2], 12);
        EXPECT_EQ(solid->optionWords[1], 0);
        EXPECT_EQ(solid->optionWords[3], 1);
        EXPECT_NEAR(solid->paramValues[1], 2, 1e-12) << "a negative weight is not written";
        EXPECT_EQ(CountLastItems(7, solid), 1);
    }
    // The pressure edit was blank and not typed in, so each solid keeps its own value.
    EXPECT_NEAR(a->paramValues[0], 1, 1e-12);
    EXPECT_NEAR(b->paramValues[0], 2, 1e-12);

    ASSERT_TRUE(Offer(page, {a}));
    Type(3209, u"-3");
    // A negative pressure is accepted, while the refinement of -3 beside it is dropped and 12
    // stays.
    Type(3201, u"-0.5");
    ApplyOnly(page);
    EXPECT_EQ(a->optionWords[2], 12);
    EXPECT_NEAR(a->paramValues[0], -0.5, 1e-12);
}

} // namespace
