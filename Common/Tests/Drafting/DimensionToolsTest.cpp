// The dimension tools' defaults, menus and shared steps: the defaults of a first start by drawing unit
// and what the user saved, the menu commands on selected dimensions and on the defaults, new linear
// dimensions with their layer, text and undo group, baseline and chain placement, prompt-bar edits and
// the drawing unit's change.
#include "Drafting/DimensionTools.h"
#include "../Foundation/TextTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/BalloonTools.h"
#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionMenus.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/LinearDimension.h"
#include "Drafting/LinearDimensionTools.h"
#include "Drafting/SmartDimensionTool.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/IniFile.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/CursorTable.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// Copies the characters out, so that a failed comparison is between contents, not pointers, and
// shows both texts.
std::u16string Utf16(const String& text) {
    return std::u16string(text.Text());
}

// Reads sub-entity 0, where a dimension keeps its main text. A null dimension or a missing text
// gives an empty string, so a comparison fails with a readable difference instead of a crash.
std::u16string MainText(const DimensionEntity* dimension) {
    const TextEntity* text = dimension ? dimension->GetSubEntity(0) : nullptr;
    return text ? std::u16string(text->GetText()) : std::u16string();
}

// A maker whose regeneration always fails, so that the dimensions made from it cannot be regenerated.
class FailingMaker : public DrawingEntity {
public:
    // Returning 0 from Regenerate is the failure the tests need: linked to this maker, a new
    // linear dimension is refused and a text edit is rolled back.
    FailingMaker() {
        attributes.kind = 9;
        attributes.dirty = 1;
    }
    int16_t Regenerate() override { return 0; }
};

// Stands for a solid in a pick: only its kind is looked at.
class PickedSolid : public DrawingEntity {
public:
    PickedSolid() { attributes.kind = 4; }
};

// Gives each test a layer tree, an undo list and a style table of its own behind the program's
// globals. SetUp does not load the dimension defaults: a test calls LoadDimensionDefaults itself,
// once it has set the unit or the saved keys that the load should see.
class DimensionToolsTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        MakeUserSettingsFolder();
        userFile = DimensionDefaultsPath(true);
        // Keys left in the user's file by an earlier run would make a first start look like a
        // later one, so the section goes before the test as well as after it.
        IniDeleteSection(u"DefaultDim", userFile.Text());
        // Made once the texts are loaded: the default layers take their names from them.
        layers = std::make_unique<LayerTree>(true);
        // The globals' old values are kept because the layer tree and the undo list die with the
        // fixture; TearDown has to put the old pointers back before that.
        savedLayers = gLayers;
        gLayers = layers.get();
        savedUndo = gUndoList;
        gUndoList = &undo;
        const std::string userStandards = InstallPath("StdDim.ini");
        // The empty u"" in front turns the whole run of adjacent literals into one UTF-16 literal,
        // although the resource macro expands to a narrow one.
        gDimensionStyleTable = new DimensionStyleTable(u"" MORVELTA_RESOURCES "/Environ/SysDimen.ini",
                                                       W(userStandards.c_str()).Text());
    }
    // The order matters: the undo list and the drawing are emptied while the globals still point
    // to this fixture's objects, then the globals get their old values, and the layer tree is
    // freed last, so gLayers does not point to a freed tree.
    void TearDown() override {
        IniDeleteSection(u"DefaultDim", userFile.Text());
        undo.ClearAll();
        drawing.Clear(true);
        DeleteDimensionStyleTable();
        gUndoList = savedUndo;
        gLayers = savedLayers;
        layers.reset();
        // The default style is a global that menus and loads change, so it is reset here to keep
        // one test's choice from reaching the next.
        gDefaultDimStyle = DimensionStyle().Init(-1);
        DraftingFixture::TearDown();
    }

    // A horizontal dimension from (x0, 0) to (x1, 0), made as the tool makes it.
    DimensionEntity* Horizontal(double x0, double x1) {
        // The measured value is x1 - x0, so (1, 3.5) reads 2.5. A successful call adds one undo
        // group, hence tests that count groups take their starting count after the dimensions they
        // only need as material.
        const Vec3 points[2] = {{x0, 0, 0}, {x1, 0, 0}};
        return CreateLinearDimension(kDimHorizontal, true, points, 2, 0);
    }

    // Sets the flag directly, without a selection tool. The menu commands go by it: with selected
    // dimensions they change those, with none they change the defaults.
    DimensionEntity* Selected(DimensionEntity* dimension) {
        dimension->attributes.selected = 1;
        return dimension;
    }

    String userFile;
    // Held by pointer because it can't be built with the fixture: the tree needs the texts that
    // the base SetUp loads.
    std::unique_ptr<LayerTree> layers;
    UndoList undo;
    LayerTree* savedLayers = nullptr;
    UndoList* savedUndo = nullptr;
};

TEST_F(DimensionToolsTest, AFirstStartTakesTheStandardAndTheSizesOfTheDrawingUnit) {
    struct Case {
        int16_t unit;
        double balloon, leader, mark, tolerance; // in inches
    };
    const Case cases[] = {
        {kUnitInch, 0.5, 0.2, 1.5, -1},
        {kUnitMillimetre, 10 / 25.4, 3 / 25.4, 10 / 25.4, 0.01 / 25.4},
    };
    // The user's section is deleted once, in SetUp, and not between the rows. The millimetre row
    // therefore also shows that the load for inches left nothing behind that would pass for a
    // saved choice.
    for (const Case& c : cases) {
        SetUnit(c.unit);
        LoadDimensionDefaults();
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(gDefaultDimStyle.index, kStandardAnsi);
        EXPECT_EQ(gLinearDimText, String(u"#"));
        EXPECT_EQ(gAngularDimText, String(u"#"));
        EXPECT_EQ(gDiameterDimText, String(u"\u00D8#"));
        // Sizes are held in inches whatever the drawing unit is: the 10 mm balloon of a millimetre
        // drawing is stored as 10 / 25.4 = 0.3937.
        EXPECT_NEAR(gBalloonSize, c.balloon, 1e-12);
        EXPECT_NEAR(gBalloonLeader, c.leader, 1e-12);
        EXPECT_NEAR(gCenterMarkSize, c.mark, 1e-12);
        EXPECT_EQ(gDefaultDimStyle.units, c.unit);
        // The -1 of the inch row means that there is no tolerance to check. The millimetre row
        // expects plus and minus 0.01 mm, about 0.000394 inch.
        if (c.tolerance > 0) {
            EXPECT_NEAR(gDefaultDimStyle.upperTolerance, c.tolerance, 1e-12);
            EXPECT_NEAR(gDefaultDimStyle.lowerTolerance, -c.tolerance, 1e-12);
        }
        String name;
        // The layer is compared by name, and the name is taken from the same text table, so the
        // check holds in whatever language is loaded.
        EXPECT_EQ(Utf16(layers->GetLayerName(gDimensionLayer, name)), Utf16(StringRef(507).GetString()));
    }
}

TEST_F(DimensionToolsTest, WhatTheUserSavedSurvivesTheNextStart) {
    SetUnit(kUnitMillimetre);
    // The saved tolerances are read back unscaled although the drawing is in millimetres: 0.004 in
    // the file is 0.004 in the style.
    IniPutReal(u"DefaultDim", u"UpperTolerance", 0.004, userFile.Text());
    IniPutReal(u"DefaultDim", u"LowerTolerance", -0.002, userFile.Text());
    // The decimals menus count their items from 1 while the decimals start at 0, so item 4 of menu
    // 195 gives 3 angular decimals and item 2 of menu 196 gives 1 for the angular tolerance.
    OnDimensionMenu(195, 4);
    OnDimensionMenu(196, 2);

    LoadDimensionDefaults();
    EXPECT_DOUBLE_EQ(gDefaultDimStyle.upperTolerance, 0.004);
    EXPECT_DOUBLE_EQ(gDefaultDimStyle.lowerTolerance, -0.002);
    EXPECT_EQ(gAngularDecimals, 3);
    EXPECT_EQ(gAngularTolDecimals, 1);
}

TEST_F(DimensionToolsTest, AStandardChosenWithNothingSelectedDropsTheCustomisedKeysButTheAngularOnes) {
    LoadDimensionDefaults();
    OnDimensionMenu(176, 5);
    OnDimensionMenu(195, 3);
    // Makes sure that there are customised keys to drop; without them the checks below would prove
    // nothing.
    ASSERT_TRUE(IniSectionExists(u"DefaultDim", userFile.Text()));

    OnDimensionMenu(184, 2);
    String keys;
    IniListKeys(u"DefaultDim", &keys, userFile.Text());
    String name;
    IniGetString(u"DefaultDim", u"DimStandard", u"", &name, userFile.Text());
    EXPECT_EQ(name, String(gDimensionStyleTable->FindByIndex(2, nullptr)->style.name));
    int16_t valid = 0;
    // The angular decimals outlive the change of standard: item 3 above stored 2. The fallback of
    // 99 is no value the test could have saved, so a dropped key would show.
    EXPECT_EQ(IniGetUShort(u"DefaultDim", u"DimAngularNumDec", 99, &valid, userFile.Text()), 2);
    // A result of 0 characters, with an empty fallback, means that the key for linear decimals is
    // gone and the value comes from the standard again.
    EXPECT_EQ(IniGetString(u"DefaultDim", u"LinearNumDec", u"", &name, userFile.Text()), 0);
    EXPECT_EQ(gDefaultDimStyle.index, 2);

    LoadDimensionDefaults();
    EXPECT_EQ(gDefaultDimStyle.index, 2) << "the next start follows the chosen standard";
}

TEST_F(DimensionToolsTest, DecimalMenusChangeOnlyTheirKindOfSelectedDimensionInOneUndoStep) {
    LoadDimensionDefaults();
    DimensionEntity* linear = Selected(Horizontal(0, 2));
    // Built by hand, without geometry: the menu goes by the subtype, and the test looks at the
    // style alone.
    auto* angular = new DimensionEntity;
    angular->attributes.subtype = kDimAngular;
    angular->SetText(u"#");
    drawing.AddEntity(angular);
    angular->Display(1);
    Selected(angular);
    ASSERT_NE(linear, nullptr);
    const int groups = undo.CountGroups();
    // Both dimensions keep their decimals in linearNumDec, the angular one too. The subtype, not
    // the field, decides which menu may write it, so a missing subtype check would change both.
    const uint16_t linearBefore = linear->style.linearNumDec, angularBefore = angular->style.linearNumDec;

    OnDimensionMenu(176, 6);
    EXPECT_EQ(linear->style.linearNumDec, 5);
    EXPECT_EQ(angular->style.linearNumDec, angularBefore);
    OnDimensionMenu(195, 2);
    EXPECT_EQ(angular->style.linearNumDec, 1);
    EXPECT_EQ(linear->style.linearNumDec, 5);
    // Two commands give two groups, however many dimensions are selected; a group covers one whole
    // command.
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()), std::u16string(StringRef(477).GetText()));

    // Takes the groups back from the last one: first the angular change, then the linear one.
    undo.Undo(1, 0);
    undo.Undo(1, 0);
    EXPECT_EQ(linear->style.linearNumDec, linearBefore);
    EXPECT_EQ(angular->style.linearNumDec, angularBefore);

    const DimensionStyle defaults = gDefaultDimStyle;
    const int before = undo.CountGroups();
    // Menu 184 otherwise takes its item as the index of a standard, as with 2 in the test before.
    // 9999 lies outside that and must leave the undo list, the defaults and the selected
    // dimensions as they were.
    OnDimensionMenu(184, 9999);
    EXPECT_EQ(undo.CountGroups(), before) << "the custom entry records nothing";
    EXPECT_TRUE(gDefaultDimStyle.Equals(defaults));
    EXPECT_EQ(linear->style.linearNumDec, linearBefore);
}

TEST_F(DimensionToolsTest, TheToleranceFormLeavesSectionLinesAlone) {
    LoadDimensionDefaults();
    DimensionEntity* linear = Selected(Horizontal(0, 2));
    auto* section = new DimensionEntity;
    section->attributes.subtype = kDimSectionFirst;
    section->style.textToleranceType = 1; // the reversed flag of a section line
    drawing.AddEntity(section);
    section->Display(1);
    Selected(section);

    // Unlike in the decimals menus, the value is not the item less one: item 8 stands for form 3.
    // The section line is selected too, and writing 3 into its field would overwrite its reversed
    // flag.
    OnDimensionMenu(174, 8);
    EXPECT_EQ(linear->style.textToleranceType, 3);
    EXPECT_EQ(section->style.textToleranceType, 1);
}

TEST_F(DimensionToolsTest, TwoPointsMakeAHorizontalDimensionOnTheDimensionLayerInOneUndoGroup) {
    LoadDimensionDefaults();
    const int groups = undo.CountGroups();
    DimensionEntity* dimension = Horizontal(1, 3.5);
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->attributes.subtype, kDimHorizontal);
    String layer;
    EXPECT_EQ(Utf16(layers->GetLayerName(dimension->GetLayer(), layer)), Utf16(StringRef(507).GetString()));
    char16_t text[kValueTextChars];
    // GetText gives the stored pattern, in which # stands for the measured value; the main text
    // shows it filled in, here 3.5 - 1 = 2.5.
    EXPECT_EQ(std::u16string(dimension->GetText(text)), u"#");
    EXPECT_EQ(MainText(dimension), u"2.5");
    ASSERT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()), std::u16string(StringRef(463).GetText()));
    EXPECT_NE(drawing.FindNode(dimension), nullptr);

    // A dimension that cannot be regenerated is never added.
    FailingMaker maker;
    // The tool links a new dimension to the entities in these globals. With the failing maker
    // there, the dimension depends on something that cannot be regenerated, and the creation has
    // to be undone completely: no dimension, no undo group and no link left on the maker.
    gMeasuredEntity1 = gPickedEntity1 = &maker;
    const Vec3 points[2] = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(CreateLinearDimension(kDimHorizontal, true, points, 2, 0), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(maker.links, nullptr) << "its links went with it";
    gPickedEntity1 = nullptr;
}

TEST_F(DimensionToolsTest, RadialDimensionsOfACircleWithTheirSignAndUndoGroup) {
    LoadDimensionDefaults();
    struct Case {
        uint8_t subtype;
        double value;
        const char16_t* sign;
        uint32_t undoName;
    };
    // Subtypes 92 and 93 measure the radius, 1.5, and 94 and 95 the diameter, 3. The sign and the
    // undo name go with the pair, not with the single subtype.
    const Case cases[] = {
        {92, 1.5, u"R", 461}, {93, 1.5, u"R", 461}, {94, 3, u"\u00D8", 457}, {95, 3, u"\u00D8", 457}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.subtype));
        auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1.5, Vec3{0, 0, 1});
        drawing.AddEntity(circle);
        // Counted after the circle is added, so that the difference of one below belongs to the
        // dimension alone.
        const int32_t groups = undo.CountGroups();
        // 92 and 94 go through their own functions, 93 and 95 through the general one with the
        // subtype passed in; the same checks then hold for all the routes.
        DimensionEntity* dimension = c.subtype == 92 ? CreateRadiusDimension(circle, Vec3{0, 1.5, 0}, true)
                                     : c.subtype == 94
                                         ? CreateDiameterDimension(circle, Vec3{0, 1.5, 0}, true)
                                         : CreateRadialDimension(c.subtype, circle, Vec3{0, 1.5, 0}, true);
        ASSERT_NE(dimension, nullptr);
        EXPECT_EQ(dimension->attributes.subtype, c.subtype);
        EXPECT_NEAR(dimension->GetMeasurement(), c.value, 1e-12);
        const TextEntity* sign = dimension->GetSubEntity(6);
        ASSERT_NE(sign, nullptr);
        // The sign has a sub-entity of its own, number 6, and the first character is enough to
        // tell R from the diameter sign.
        EXPECT_EQ(std::u16string(sign->GetText()).substr(0, 1), c.sign);
        DrawingEntity* linked = nullptr;
        // The link is looked up from the dimension's side and must lead back to this very circle,
        // as a later change of the circle reaches the dimension through it.
        EXPECT_EQ(FindLinkedFrom(dimension->links, 11, 1, &linked), 1);
        EXPECT_EQ(linked, circle);
        ASSERT_EQ(undo.CountGroups(), groups + 1);
        EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()),
                  std::u16string(StringRef(c.undoName).GetText()));
        EXPECT_NE(drawing.FindNode(dimension), nullptr);
    }

    // A line has no circle: nothing is made and nothing stays linked to it.
    auto* line = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    drawing.AddEntity(line);
    const int32_t groups = undo.CountGroups();
    EXPECT_EQ(CreateRadiusDimension(line, Vec3{0.5, 0, 0}, true), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(line->links, nullptr);
}

TEST_F(DimensionToolsTest, BaselineDimensionsStartAtTheBaseAndStepOutByNextOffset) {
    LoadDimensionDefaults();
    DimensionEntity* base = Horizontal(0, 2);
    ASSERT_NE(base, nullptr);
    const double next = base->GetNextOffset(true);
    // With a step of zero the distance check in the loop could not tell stacked dimension lines
    // from coinciding ones.
    ASSERT_GT(next, 0);
    DimensionEntity* previous = base;
    for (double x : {3.0, 4.5}) {
        // The base supplies the first point and the previous dimension the line to step out from.
        // The picks at 3 and 4.5 thus both measure from 0, and the second line ends up two steps
        // beyond the base's.
        DimensionEntity* made = AddBaselineDimension(kDimHorizontal, base, previous, Vec3{x, 0, 0});
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->points[0].x, base->points[0].x, 1e-9);
        EXPECT_NEAR(made->points[0].y, base->points[0].y, 1e-9);
        EXPECT_NEAR(made->points[1].x, x, 1e-9);
        EXPECT_NEAR(std::fabs(made->dimensionLinePoints[0].y - previous->dimensionLinePoints[0].y), next,
                    1e-9);
        // The distance above is taken without its sign, so a step towards the part would pass it;
        // this check fixes the direction as outward.
        EXPECT_GT(std::fabs(made->dimensionLinePoints[0].y), std::fabs(previous->dimensionLinePoints[0].y));
        previous = made;
    }
    // A point beyond the last dimension line gives a dimension at the default placement.
    const Vec3 far{6, previous->dimensionLinePoints[0].y * 2, 0};
    // An offset of 0 is the answer for "use the default placement", not a distance of zero from
    // the previous line.
    EXPECT_EQ(BaselineOffset(*base, *previous, far), 0);
}

TEST_F(DimensionToolsTest, ChainDimensionsStartAtThePreviousEndOnItsLine) {
    LoadDimensionDefaults();
    DimensionEntity* previous = Horizontal(0, 2);
    ASSERT_NE(previous, nullptr);
    for (double x : {3.0, 5.0}) {
        // The picks lie at y = 0.3, off the first dimension's points, so the test shows that the
        // height of a pick does not move the dimension line: it stays level with the previous one.
        DimensionEntity* made = AddChainDimension(kDimHorizontal, previous, Vec3{x, 0.3, 0});
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->points[0].x, previous->points[1].x, 1e-9);
        EXPECT_NEAR(made->points[0].y, previous->points[1].y, 1e-9);
        EXPECT_NEAR(made->dimensionLinePoints[0].y, previous->dimensionLinePoints[0].y, 1e-9);
        // Moves the chain on: the second dimension must start where the first one made here ended,
        // not at the end of the original 0 to 2.
        previous = made;
    }
}

TEST_F(DimensionToolsTest, ATextEditIsOneUndoStepAndAFailedOneIsTakenBack) {
    LoadDimensionDefaults();
    DimensionEntity* dimension = Horizontal(0, 2);
    ASSERT_NE(dimension, nullptr);
    const int groups = undo.CountGroups();
    char16_t text[kValueTextChars];

    // With the flag set only the default text and tolerances change.
    const String typed[3] = {String(u"GAP #"), String(u"0.01"), String(u"-0.02")};
    OnDimensionTextFields(typed, nullptr, 0, 1);
    EXPECT_EQ(gLinearDimText, String(u"GAP #"));
    EXPECT_DOUBLE_EQ(gDefaultDimStyle.upperTolerance, 0.01);
    EXPECT_EQ(std::u16string(dimension->GetText(text)), u"#");
    EXPECT_EQ(undo.CountGroups(), groups);

    const double upperBefore = dimension->GetUpperTolerance();
    const double tolerances[2] = {0.01, -0.02};
    EditDimensionText(dimension, typed[0], tolerances);
    EXPECT_EQ(std::u16string(dimension->GetText(text)), u"GAP #");
    EXPECT_DOUBLE_EQ(dimension->GetUpperTolerance(), 0.01);
    ASSERT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()), std::u16string(StringRef(5289).GetText()));
    undo.Undo(1, 0);
    EXPECT_EQ(std::u16string(dimension->GetText(text)), u"#");
    EXPECT_DOUBLE_EQ(dimension->GetUpperTolerance(), upperBefore);

    FailingMaker maker;
    // Makes the existing dimension depend on the failing maker, so that the regeneration after the
    // edit fails and the old text has to come back without a new undo group.
    CreateLink(&maker, dimension, 78, 0, 1);
    const int before = undo.CountGroups();
    EditDimensionText(dimension, String(u"LOST #"), nullptr);
    EXPECT_EQ(std::u16string(dimension->GetText(text)), u"#") << "the failed edit is taken back";
    EXPECT_EQ(undo.CountGroups(), before);
    // The maker lives on the stack and the dimension stays in the drawing until TearDown, so the
    // links between them must be cut before this scope ends.
    DetachAllLinks(dimension, false, false);
}

TEST_F(DimensionToolsTest, AMillimetreDrawingRewritesMeasuredValuesButKeepsTypedOnes) {
    LoadDimensionDefaults();
    DimensionEntity* measured = Horizontal(0, 2);
    DimensionEntity* typed = Horizontal(0, 2);
    ASSERT_TRUE(measured && typed);
    // One decimal with trailing zeros makes both readings exact: 2 inches reads 2.0, and 2 * 25.4
    // = 50.8 needs no rounding.
    measured->style.linearNumDec = 1;
    measured->style.dimTrailingZeros = 1;
    typed->SetText(u"7.25");
    // Text without a # plus this flag marks the value as typed by the user. It is not derived from
    // the geometry, so a new unit has nothing to convert.
    typed->style.dimFlags |= kDimFlagTypedValue;
    // The styles were written directly, past any command, so the texts must be rebuilt by hand
    // before they are compared.
    measured->Regenerate();
    typed->Regenerate();
    ASSERT_EQ(MainText(measured), u"2.0");

    SetUnit(kUnitMillimetre);
    // Called after the unit is set, because the texts are rewritten for the new one. Neither
    // dimension is selected; the change does not depend on a selection.
    OnDrawingUnitChanged();
    EXPECT_EQ(MainText(measured), u"50.8");
    EXPECT_EQ(MainText(typed), u"7.25");
    EXPECT_EQ(gDefaultDimStyle.units, kUnitMillimetre);
}

} // namespace

TEST_F(DimensionToolsTest, APointEntityTheSnapRememberedOnASolidIsWhatThePickMeasures) {
    SnapManager snaps;
    SnapManager* saved = gSnapManager;
    gSnapManager = &snaps;
    PickedSolid solid;
    LineEntity edge(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    PointEntity marker(0.5, 0, 0);
    struct Case {
        DrawingEntity* second;
        DrawingEntity* remembered;
        DrawingEntity* expected;
    };
    // Only a solid hit with a second entity gives way to a remembered point entity.
    const Case cases[] = {
        {&edge, &marker, &marker},
        {&edge, &edge, &edge},
        {&edge, nullptr, &edge},
    };
    for (const Case& c : cases) {
        snaps.hitEntity = &solid;
        snaps.secondHitEntity = c.second;
        snaps.pointEntity = c.remembered;
        DrawingEntity* picked = nullptr;
        DrawingEntity* measured = nullptr;
        Vec3 point;
        ResolveDimensionPick(&picked, &measured, &point);
        EXPECT_EQ(measured, c.expected);
        // When the marker wins it replaces the solid as the picked entity as well. In the second
        // row the remembered entity and the second hit are the same edge, so this check, not the
        // one above, shows that a remembered line does not count as a point entity.
        EXPECT_EQ(picked, c.expected == &marker ? static_cast<DrawingEntity*>(&marker) : &solid);
    }
    // The entities were declared after the snap manager and so are destroyed before it; clearing
    // the pointers keeps it from holding dead ones at its own end.
    snaps.hitEntity = snaps.secondHitEntity = snaps.pointEntity = nullptr;
    gSnapManager = saved;
}

TEST_F(DimensionToolsTest, BalloonFieldsRefuseASizeOfZeroButTakeALeaderOfZero) {
    struct Case {
        int type;
        // The order depends on the type: text, size, leader for a plain balloon; two texts, size,
        // leader for a divided one such as type 6; text and leader for the note, type 8, which
        // leaves the size at its default.
        std::vector<const char16_t*> fields;
        bool taken;
        double size, leader;
    };
    // Fields are stored one after another until one is refused. A bad size leaves both numbers at
    // 0.5 and 0.2, but with "0.6" and "-0.1" the size is already 0.6 when the leader fails, and it
    // stays so.
    const Case cases[] = {
        {0, {u"7", u"0.75", u"0"}, true, 0.75, 0},     {0, {u"7", u"0", u"0.1"}, false, 0.5, 0.2},
        {0, {u"7", u"-1", u"0.1"}, false, 0.5, 0.2},   {0, {u"7", u"abc", u"0.1"}, false, 0.5, 0.2},
        {0, {u"7", u"0.6", u"-0.1"}, false, 0.6, 0.2}, {6, {u"C", u"D", u"0.8", u"0.3"}, true, 0.8, 0.3},
        {8, {u"NOTE", u"0.4"}, true, 0.5, 0.4},
    };
    for (const Case& c : cases) {
        // Reloaded for each row, since the parse writes to the globals and the row before would
        // otherwise supply the expected defaults.
        LoadDimensionDefaults();
        std::vector<String> values;
        for (const char16_t* field : c.fields)
            values.emplace_back(field);
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", case " << (&c - cases));
        EXPECT_EQ(ParseBalloonFields(values.data(), c.type), c.taken);
        EXPECT_NEAR(gBalloonSize, c.size, 1e-12);
        EXPECT_NEAR(gBalloonLeader, c.leader, 1e-12);
        // The texts typed before a bad number are kept as the defaults.
        EXPECT_EQ(Utf16(gBalloonText1), Utf16(values[0]));
    }
    LoadDimensionDefaults();
    const String divided[4] = {String(u"C"), String(u"D"), String(u"1"), String(u"0")};
    ASSERT_TRUE(ParseBalloonFields(divided, 6));
    EXPECT_EQ(Utf16(gBalloonText2), u"D");
}

TEST_F(DimensionToolsTest, BalloonsOfEachTypeTakeTheDefaults) {
    LoadDimensionDefaults();
    const Vec3 points[2] = {{0, 0, 0}, {2, 1, 0}};
    // Indexed by balloon type: the eight shapes run from 84 to 91 and the note, type 8, has its
    // own subtype.
    const uint8_t subtypes[9] = {84, 85, 86, 87, 88, 89, 90, 91, kDimNote};
    for (int type = 0; type < 9; ++type) {
        const int groups = undo.CountGroups();
        DimensionEntity* balloon = CreateBalloon(type, points);
        ASSERT_NE(balloon, nullptr) << type;
        EXPECT_EQ(balloon->attributes.subtype, subtypes[type]);
        EXPECT_NEAR(BalloonDimension::GetBalloonSize(*balloon), 0.5, 1e-12);
        EXPECT_NEAR(balloon->GetArrowLeader(true), 0.2, 1e-12);
        ASSERT_NE(balloon->GetSubEntity(0), nullptr);
        EXPECT_EQ(std::u16string(balloon->GetSubEntity(0)->GetText()), u"A");
        // Types 6 and 7 are split into two halves and carry a second text; for the others
        // sub-entity 1 must be missing, not merely empty.
        const bool divided = type == 6 || type == 7;
        EXPECT_EQ(balloon->GetSubEntity(1) != nullptr, divided) << type;
        if (divided) {
            EXPECT_EQ(std::u16string(balloon->GetSubEntity(1)->GetText()), u"B");
        }
        EXPECT_EQ(undo.CountGroups(), groups + 1);
        EXPECT_NE(drawing.FindNode(balloon), nullptr);
    }
    EXPECT_EQ(BalloonSubtypeOf(12), kDimNote) << "any type above 8 is the note";
}

TEST_F(DimensionToolsTest, DatumSymbolsAreAssociativeWithTheirOwnTerminatorsAndSizes) {
    LoadDimensionDefaults();
    // Switched off in the defaults, so that the associativity found below can only come from the
    // datum tools themselves. The cast is needed because the & yields an int.
    gDefaultDimStyle.dimFlags = uint16_t(gDefaultDimStyle.dimFlags & ~kDimFlagAssociative);
    const Vec3 points[2] = {{0, 0, 0}, {2, 1, 0}};
    DimensionEntity* feature = CreateDatumFeature(points);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->attributes.subtype, kDimDatumFeature);
    EXPECT_TRUE(feature->IsAssociative());
    EXPECT_EQ(feature->GetArrowLeader(true), 0);
    EXPECT_EQ(feature->GetArrowType(), 9);
    double above = 0, below = 0;
    ASSERT_NE(feature->GetSubEntity(0), nullptr);
    feature->GetSubEntity(0)->GetHeightParts(&above, &below, true);
    // The datum feature's box is sized from its letter: twice the part of the height above, where
    // a plain balloon would take gBalloonSize.
    EXPECT_NEAR(BalloonDimension::GetBalloonSize(*feature), 2 * above, 1e-12);
    EXPECT_GT(above, 0);
    EXPECT_GT(std::fabs(BalloonDimension::GetBalloonSize(*feature) - gBalloonSize), 1e-6)
        << "the size follows the text, not the balloon size";

    DimensionEntity* target = CreateDatumTarget(points);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->attributes.subtype, kDimDatumTarget);
    EXPECT_TRUE(target->IsAssociative());
    EXPECT_EQ(target->GetArrowType(), 11);
    ASSERT_NE(target->GetSubEntity(0), nullptr);
    ASSERT_NE(target->GetSubEntity(1), nullptr);
    EXPECT_EQ(std::u16string(target->GetSubEntity(0)->GetText()), u"\u00D8");
    EXPECT_EQ(std::u16string(target->GetSubEntity(1)->GetText()), u"B");
    const double height = target->GetSubEntity(0)->GetHeightParts(&above, &below, true);
    // The target holds two lines of text, so its size is two text heights plus the parts above and
    // below; both parts were filled in again by the call just before.
    EXPECT_NEAR(BalloonDimension::GetBalloonSize(*target), 2 * height + above + below, 1e-12);
}

TEST_F(DimensionToolsTest, AFeatureControlFrameIsPlacedInOneUndoGroup) {
    LoadDimensionDefaults();
    auto* frame = new GdtDimension(gDefaultDimStyle);
    frame->attributes.subtype = kDimGdtFrame;
    const int groups = undo.CountGroups();
    const Vec3 points[2] = {{0, 0, 0}, {2, 1, 0}};
    // The given frame itself goes into the drawing and is returned, not a copy, so the checks
    // below can keep using the same pointer.
    ASSERT_EQ(PlaceFeatureControlFrame(frame, points), frame);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
    EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()), std::u16string(StringRef(3264).GetText()));
    ASSERT_EQ(frame->pointCount, 2);
    EXPECT_EQ(frame->points[1].x, 2);
    EXPECT_NE(drawing.FindNode(frame), nullptr);
    EXPECT_EQ(PlaceFeatureControlFrame(nullptr, points), nullptr) << "a cancelled dialog makes nothing";
    EXPECT_EQ(undo.CountGroups(), groups + 1);
}

namespace {

// The shipped picture of a tool image at one of the icon sizes.
std::string ToolPicture(const char16_t* bitmap, int size) {
    std::string stem;
    // Takes the name up to the first dot. With "DIM_BALLON_2.bmp" and size 24 the path ends in
    // Tools/24/DIM_BALLON_2_024.bmp. The narrowing to char is good for plain ASCII names.
    for (const char16_t* c = bitmap; *c && *c != u'.'; ++c)
        stem += char(*c);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d.bmp", size);
    std::ifstream in(std::string(MORVELTA_RESOURCES "/Skins/sys/Tools/") + std::to_string(size) + "/" + stem +
                         suffix,
                     std::ios::binary);
    // A file that cannot be opened gives an empty string, which the size check in the test reports
    // along with the tool and the size.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tool image a named cursor is composed with; empty when the id is no composed cursor.
std::string CursorToolImage(int32_t id) {
    for (int i = 0; i < kComposedCursorCount; ++i)
        if (kComposedCursors[i].id == id)
            return kComposedCursors[i].toolImage;
    return {};
}

} // namespace

TEST(DimensionSubToolLookTest, EachBalloonAndGdtSubToolHasItsPictureAndShowsItsShapeAsCursor) {
    struct Case {
        const DimensionSubTool& tool;
        const char* what;
    } cases[] = {{BalloonSubTool(0), "circle"},         {BalloonSubTool(1), "square"},
                 {BalloonSubTool(2), "triangle up"},    {BalloonSubTool(3), "triangle down"},
                 {BalloonSubTool(4), "octagon"},        {BalloonSubTool(5), "obround"},
                 {BalloonSubTool(6), "divided circle"}, {BalloonSubTool(7), "divided square"},
                 {BalloonSubTool(8), "note"},           {GdtSubTool(0), "datum feature"},
                 {GdtSubTool(1), "datum target"},       {GdtSubTool(2), "feature control frame"}};
    std::set<std::string> pictures;
    for (const Case& c : cases) {
        for (int size : {16, 24, 32, 64}) {
            // A BMP file starts with 14 bytes of file header and usually 40 of info header, so
            // more than 54 bytes means that there is something beyond the headers.
            EXPECT_GT(ToolPicture(c.tool.bitmap, size).size(), 54u) << c.what << " at " << size;
        }
        // The set holds the file contents, not the names, so two tools shipped with the same
        // picture under different names are caught.
        EXPECT_TRUE(pictures.insert(ToolPicture(c.tool.bitmap, 24)).second)
            << c.what << ": a picture of its own";
        // Cursor 1 is exempt from the lookup; any other id must be found among the composed
        // cursors.
        if (c.tool.cursor != 1) {
            EXPECT_NE(CursorToolImage(c.tool.cursor), "") << c.what << ": a registered cursor";
        }
    }
    // Each balloon's cursor carries that balloon's own picture; the datum symbols show the balloon of
    // their shape.
    for (int type = 0; type < 9; ++type) {
        EXPECT_EQ(CursorToolImage(BalloonSubTool(type).cursor), Narrow(BalloonSubTool(type).bitmap)) << type;
    }
    EXPECT_EQ(BalloonSubTool(12).cursor, 382) << "any type above 8 is the note";
    // The datum feature shares its subtype with balloon type 1, the square, and the datum target
    // with type 6, the divided circle, as the subtype checks here show; their cursors follow from
    // that.
    EXPECT_EQ(CursorToolImage(GdtSubTool(0).cursor), "DIM_BALLON_2.bmp");
    EXPECT_EQ(BalloonSubtypeOf(1), kDimDatumFeature);
    EXPECT_EQ(CursorToolImage(GdtSubTool(1).cursor), "DIM_BALLON_7.bmp");
    EXPECT_EQ(BalloonSubtypeOf(6), kDimDatumTarget);
}

TEST_F(DimensionToolsTest, TheAngularToolDimensionsTwoLinesAndWarnsOfAnythingElse) {
    LoadDimensionDefaults();
    auto* level = new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    // Rises by the square root of 3 over a run of 3, which is 30 degrees from the level line; both
    // start at the origin, the vertex.
    auto* slanted = new LineEntity(Vec3{0, 0, 0}, Vec3{3, std::sqrt(3.0), 0});
    auto* circle = new CircleEntity(Vec3{6, 0, 0}, 1, Vec3{0, 0, 1});
    for (DrawingEntity* e : {static_cast<DrawingEntity*>(level), static_cast<DrawingEntity*>(slanted),
                             static_cast<DrawingEntity*>(circle)})
        drawing.AddEntity(e);
    const int32_t groups = undo.CountGroups();

    // A line and a circle: the warning, and nothing made or linked.
    CurveEntity* lineAndCircle[2] = {level, circle};
    const Vec3 onBoth[2] = {{2, 0, 0}, {5, 0, 0}};
    // The answer has to be queued before the call, because the warning box asks for it while the
    // call runs.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AngularFromPickedCurves(lineAndCircle, onBoth), nullptr);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3267).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3268).GetString());
    SYS_EndScriptedAnswers();
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(level->links, nullptr);
    EXPECT_EQ(circle->links, nullptr);

    // Two lines at 30 degrees, picked inside the angle and beyond the vertex: the angle that holds the
    // midpoint of the picks, linked to both lines, in one undo group named 455.
    struct Case {
        Vec3 picks[2];
        double angle;
    };
    // The first picks have their midpoint at (2.25, 0.45), about 11 degrees up and so between the
    // lines: 30. The second midpoint, (-0.25, 0.45), lies at about 119 degrees, between the
    // slanted line and the level line's extension: 150.
    const Case cases[] = {{{{3, 0, 0}, {1.5, 0.9, 0}}, 30}, {{{-2, 0, 0}, {1.5, 0.9, 0}}, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CurveEntity* lines[2] = {level, slanted};
        const int32_t before = undo.CountGroups();
        DimensionEntity* dimension = AngularFromPickedCurves(lines, c.picks);
        ASSERT_NE(dimension, nullptr);
        EXPECT_EQ(dimension->attributes.subtype, kDimAngular);
        EXPECT_NEAR(dimension->GetMeasurement(), c.angle, 1e-9);
        EXPECT_NE(drawing.FindNode(dimension), nullptr);
        // The angular decimals setting ends up in linearNumDec, the field that the dimension kinds
        // share.
        EXPECT_EQ(dimension->style.linearNumDec, uint16_t(gAngularDecimals));
        for (DrawingEntity* line :
             {static_cast<DrawingEntity*>(level), static_cast<DrawingEntity*>(slanted)}) {
            bool linked = false;
            // The whole list is searched for this very dimension, since a line may carry other
            // links, for instance from the case before.
            for (EntityLink* link = line->links; link; link = link->next)
                linked = linked || (link->kind == kLinkAngularRadial && link->other == dimension);
            EXPECT_TRUE(linked) << "a line is not linked to the dimension";
        }
        ASSERT_EQ(undo.CountGroups(), before + 1);
        EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()),
                  std::u16string(StringRef(455).GetText()));
        undo.Undo(1, 2);
        // Undo may either take the dimension out of the drawing or leave it there marked as
        // erased. The flag is read only while the drawing still has the dimension.
        EXPECT_TRUE(!drawing.FindNode(dimension) || dimension->IsErased()) << "Undo takes the dimension away";
    }
}

TEST(SmartDimensionChoiceTest, LinesAtAngleOnlyForPolylinesThatAreNotParallel) {
    LineEntity level(Vec3{0, 0, 0}, Vec3{4, 0, 0}), upright(Vec3{5, 1, 0}, Vec3{5, 3, 0}),
        backwards(Vec3{9, 2, 0}, Vec3{1, 2, 0}), nearlyLevel(Vec3{0, 1, 0}, Vec3{1000, 1.001, 0});
    CircleEntity circle(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    // The lines need not meet: level ends at x = 4 and upright stands at x = 5, from y = 1 up. The
    // directions alone decide, here with a cosine of 0.
    EXPECT_TRUE(LinesAtAngle(&level, &upright));
    EXPECT_FALSE(LinesAtAngle(&level, &backwards)) << "opposite directions are parallel";
    // The slope is 0.001 over 1000, so the cosine falls short of 1 by far less than the allowed
    // millionth. That limit corresponds to about 0.08 degrees.
    EXPECT_FALSE(LinesAtAngle(&level, &nearlyLevel)) << "|cos| at or above 0.999999 is parallel";
    EXPECT_FALSE(LinesAtAngle(&level, &circle));
    EXPECT_FALSE(LinesAtAngle(&level, nullptr));
}

TEST(SmartDimensionChoiceTest, TheCursorChoosesAlignedHorizontalOrVertical) {
    // The ends span x from 0 to 4 and y from 0 to 2. A cursor within the x range but outside the y
    // range asks for a horizontal dimension, the reverse for a vertical one; outside both, or too
    // far off, the aligned one is taken.
    const Vec3 ends[2] = {{0, 0, 0}, {4, 2, 0}};
    struct Case {
        Vec3 cursor;
        uint8_t subtype;
        const char* what;
    };
    const Case cases[] = {
        {{2, 1, 0}, kDimParallel, "inside the rectangle of the ends"},
        {{3, 0.5, 0}, kDimParallel, "inside, off the line"},
        {{2, 10, 0}, kDimHorizontal, "above"},
        {{1, -49, 0}, kDimHorizontal, "below, within 50"},
        {{2, 60, 0}, kDimParallel, "above, beyond 50"},
        {{10, 1, 0}, kDimVertical, "beside on the right"},
        {{-45, 1.5, 0}, kDimVertical, "beside on the left, within 50"},
        {{10, 10, 0}, kDimParallel, "off a corner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLinearSubtype(ends, c.cursor), c.subtype) << c.what;
}

TEST(SmartDimensionChoiceTest, ThePicksChooseAngularRadialOrLinear) {
    LineEntity level(Vec3{0, 0, 0}, Vec3{4, 0, 0}), upright(Vec3{5, 1, 0}, Vec3{5, 3, 0}),
        parallel(Vec3{0, 1, 0}, Vec3{4, 1, 0});
    CircleEntity circle(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    PickedSolid solid;
    struct Case {
        DrawingEntity *first, *second;
        bool snap1, snap2;
        // 1 is angular, 2 radial, 3 linear and 0 no dimension at all.
        int kind;
        const char* what;
    };
    // The first two rows differ in the snap flag alone: a snapped end point means that the user
    // wants the distance between points, so it outweighs the angle between the lines.
    const Case cases[] = {
        {&level, &upright, false, false, 1, "two lines at an angle"},
        {&level, &upright, true, false, 3, "an end point snapped: between the points"},
        {&level, &parallel, false, false, 3, "two parallel lines"},
        {&circle, nullptr, false, false, 2, "a circle alone"},
        {&circle, &level, false, false, 3, "a circle and a line"},
        {&level, nullptr, false, false, 3, "a line alone"},
        {&solid, nullptr, false, false, 0, "a solid measures nothing itself"},
        {nullptr, nullptr, false, false, 0, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSmartKind(c.first, c.second, c.snap1, c.snap2), c.kind) << c.what;
}
