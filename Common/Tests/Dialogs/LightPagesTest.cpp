// The light and light shadow pages: spot values kept in their limits, a new kind for every light with
// one undo, the controls following the kind and the switches, the shadow type's defaults shown, the
// textures folder listed.
#include "Dialogs/LightPages.h"
#include "PageTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/LightEntity.h"

#include <fstream>

namespace {

// Shared by the tests below: lights go into the drawing through Add, a page is offered a selection
// of them, controls are changed as a user would change them, and ApplyChanges writes the result
// back to the lights. Controls are found by number through the dialog.
class LightPagesTest : public PageTest {
protected:
    LightEntity* Light(uint8_t kind) { return Add(new LightEntity(kind, Vec3{0, 0, 10}, Vec3{0, 0, -1})); }
    // Enabled and Visible ask the control's window, so they see what the page did to it and not a
    // flag of its own. Tests that check visibility call the page's Show first.
    bool Enabled(int32_t id) { return SYS_IsWindowEnabled(dialog->FindControl(id)->Window()); }
    bool Visible(int32_t id) { return SYS_IsWindowVisible(dialog->FindControl(id)->Window()); }
    // Chooses a list item as the user does: the selection, then the list's event to the page.
    void Choose(EditPage* page, int32_t id, int32_t index) {
        auto* combo = ControlOf<ComboBox>(id);
        // A failed assertion here leaves only this helper: the page then gets no event, and the
        // calling test goes on.
        ASSERT_TRUE(combo->NativeSelectIndex(index));
        ListEvent chosen(kEventListSelChange, combo);
        page->OnCommand(id, chosen);
    }
    void Click(EditPage* page, int32_t id) {
        auto* box = ControlOf<CheckBox>(id);
        // The click is played by hand: the mark is flipped first, then the same event goes to the
        // box and after it to the page, which reads the new state.
        box->SetCheck(box->IsChecked() ? 0 : 1);
        vekEvent click(kEventCheckClick, kGroupCheckBox, box);
        box->OnControlEvent(dialog.get(), click);
        page->OnCommand(id, click);
    }
};

TEST_F(LightPagesTest, SpotValuesAreKeptInsideTheirLimits) {
    // Each row types into one field and lists all three values expected afterwards. The two fields
    // not typed into show their starting values: cone 60, penumbra 5, exponent 1.
    struct Case {
        const char* what;
        int32_t edit;
        const char16_t* typed;
        double cone, penumbra, exponent;
    } cases[] = {
        {"cone 200", 2458, u"200", 179, 5, 1},   {"cone 180", 2458, u"180", 179, 5, 1},
        {"cone 0", 2458, u"0", 2, 5, 1},         {"penumbra 40 of a 60 cone", 2460, u"40", 60, 30, 1},
        {"exponent 12", 2462, u"12", 60, 5, 10}, {"exponent -1", 2462, u"-1", 60, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightEntity* spot = Light(kLightSpot);
        // When the cone itself is typed it starts at 45, a value no row expects, so an edit that
        // is lost shows up. The other rows start at 60, whose half is the penumbra limit of 30.
        spot->coneAngle = c.edit == 2458 ? 45 : 60;
        auto* page = PageOf<LightEditPage>(kLightPageCode);
        ASSERT_TRUE(Offer(page, {spot}));
        Type(c.edit, c.typed);
        dialog->ApplyChanges();
        EXPECT_DOUBLE_EQ(spot->coneAngle, c.cone);
        EXPECT_DOUBLE_EQ(spot->penumbraAngle, c.penumbra);
        EXPECT_DOUBLE_EQ(spot->spotExponent, c.exponent);
    }
}

TEST_F(LightPagesTest, APenumbraStaysInsideHalfOfEachSpotsOwnCone) {
    LightEntity* narrow = Light(kLightSpot);
    LightEntity* wide = Light(kLightSpot);
    narrow->coneAngle = 30;
    wide->coneAngle = 100;
    // Half of 30 is 15 and half of 100 is 50, so a typed 40 is cut to 15 for the narrow spot and
    // stays 40 for the wide one. The limit is worked out for each light and not once for the
    // selection.
    ASSERT_TRUE(Offer(PageOf<LightEditPage>(kLightPageCode), {narrow, wide}));
    EXPECT_TRUE(TextOf(2458).IsEmpty()) << "the cones differ";
    Type(2460, u"40");
    dialog->ApplyChanges();
    EXPECT_DOUBLE_EQ(narrow->penumbraAngle, 15);
    EXPECT_DOUBLE_EQ(wide->penumbraAngle, 40);
    // The cone field was empty because the cones differ; applying must not take that for a value
    // and overwrite them.
    EXPECT_DOUBLE_EQ(narrow->coneAngle, 30);
}

TEST_F(LightPagesTest, TheSpotKindTurnsPointLightsIntoSpotsAndOneUndoTurnsThemBack) {
    LightEntity* a = Light(kLightPoint);
    LightEntity* b = Light(kLightPoint);
    auto* page = PageOf<LightEditPage>(kLightPageCode);
    EXPECT_EQ(Fill({a, b}), (std::vector<int32_t>{kLightPageCode, kLightShadowPageCode, kEntDataPageCode}));
    page->Show(true, false);
    EXPECT_FALSE(Visible(2458)) << "point lights have no cone";
    // Index 2 of the kind list is the spot. The lights themselves change at ApplyChanges.
    Choose(page, 2451, 2);
    EXPECT_TRUE(Visible(2458)) << "the spot's controls show as soon as the kind is chosen";
    dialog->ApplyChanges();
    EXPECT_EQ(a->attributes.subtype, kLightSpot);
    EXPECT_EQ(b->attributes.subtype, kLightSpot);
    // Two changed lights share one undo group, with one state record each. That is why a single
    // Undo brings both back.
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(CountLastItems(kUndoStateChange, a), 1);
    EXPECT_EQ(CountLastItems(kUndoStateChange, b), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(a->attributes.subtype, kLightPoint);
    EXPECT_EQ(b->attributes.subtype, kLightPoint);
    gUndoList->Redo(1, 0);
    EXPECT_EQ(a->attributes.subtype, kLightSpot);
}

TEST_F(LightPagesTest, SwitchingTheLightOffDisablesTheRestAndADistantLightHasNoDecay) {
    LightEntity* distant = Light(kLightDistant);
    // 3 is stored on purpose: the page shows the decay named by 1 for a distant light, so a page
    // that wrote back what it shows would turn 3 into 1.
    distant->attenuation = 3;
    auto* page = PageOf<LightEditPage>(kLightPageCode);
    ASSERT_TRUE(Offer(page, {distant}));
    page->Show(true, false);
    EXPECT_FALSE(Enabled(2455));
    String decay;
    ControlOf<ComboBox>(2455)->NativeGetSelectedText(decay);
    EXPECT_EQ(Narrow(decay), Narrow(*AttenuationName(1)));
    EXPECT_TRUE(Enabled(2453));
    // Before this click 2453 was enabled, so its disabling comes from the switch and not from the
    // kind of light. The kind list is disabled with it.
    Click(page, 2456);
    EXPECT_FALSE(Enabled(2453));
    EXPECT_FALSE(Enabled(2451));
    dialog->ApplyChanges();
    EXPECT_EQ(distant->enabled, 0);
    EXPECT_EQ(distant->attenuation, 3) << "the decay shown for a distant light is not written";
}

TEST_F(LightPagesTest, UncheckingTheTextureEmptiesTheNamesOfSpotsThatHaveOne) {
    LightEntity* a = Light(kLightSpot);
    LightEntity* b = Light(kLightSpot);
    a->SetTextureName(u"Checker.png");
    b->SetTextureName(u"CHECKER.PNG");
    auto* page = PageOf<LightEditPage>(kLightPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_TRUE(ControlOf<CheckBox>(2463)->IsChecked()) << "names that differ in case are one texture";
    Click(page, 2463);
    dialog->ApplyChanges();
    EXPECT_TRUE(a->GetTextureName().IsEmpty());
    EXPECT_TRUE(b->GetTextureName().IsEmpty());
    gUndoList->Undo(1, 0);
    // Undo returns the light's own spelling, not the name of the first spot, although the page
    // treated both as one texture.
    EXPECT_EQ(Narrow(b->GetTextureName()), "CHECKER.PNG");
}

TEST_F(LightPagesTest, TheTextureListHoldsTheTexturesFolderSorted) {
    const auto folder = Scratch() / "install" / "RizuzAzedud" / "Textures";
    std::filesystem::create_directories(folder);
    // Written out of order and with mixed case: an order by character code would put brick.bmp
    // last, after the capitals, while the list must begin with it.
    for (const char* name : {"Wood.png", "brick.bmp", "Marble.jpg"})
        std::ofstream(folder / name) << "x";
    auto* combo = ControlOf<ComboBox>(2464);
    EXPECT_EQ(LightEditPage::FillTextureList(combo, true), 3);
    std::vector<std::string> listed;
    for (int32_t i = 0; i < 3; ++i) {
        String text;
        ASSERT_TRUE(combo->NativeSelectIndex(i));
        combo->NativeGetSelectedText(text);
        listed.push_back(Narrow(text));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"brick.bmp", "Marble.jpg", "Wood.png"}));
}

TEST_F(LightPagesTest, TheCustomShadowTypeEnablesTheSlidersAndAnotherShowsItsDefaults) {
    LightEntity* a = Light(kLightSpot);
    LightEntity* b = Light(kLightPoint);
    for (LightEntity* light : {a, b}) {
        // Both lights hold the same custom values, so the sliders have one value to show once the
        // types agree. Type 3 on the second light makes the types mixed.
        light->shadowPreset = 5;
        light->shadowResolution = 1000;
        light->shadowSoftness = 2;
        light->shadowQuality = 8;
    }
    b->shadowPreset = 3;
    auto* page = PageOf<LightShadowEditPage>(kLightShadowPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_FALSE(Enabled(4324)) << "mixed types";
    // The list index is one less than the stored type: index 4 is type 5, the custom one, and
    // index 1 below is type 2.
    Choose(page, 4321, 4);
    EXPECT_TRUE(Enabled(4324));
    uint16_t resolution = 0;
    ASSERT_TRUE(ControlOf<SliderControl>(4327)->GetPosition(&resolution));
    EXPECT_EQ(resolution, 1000);
    Choose(page, 4321, 1);
    EXPECT_FALSE(Enabled(4324));
    int32_t presetResolution = 0, presetSamples = 0;
    double presetSoftness = 0, tolerance = 0;
    // The expected defaults come from the preset function itself, so the test holds when the
    // preset numbers change.
    ASSERT_TRUE(GetShadowEdgePreset(2, &presetResolution, &presetSoftness, &presetSamples, &tolerance));
    ASSERT_TRUE(ControlOf<SliderControl>(4327)->GetPosition(&resolution));
    EXPECT_EQ(resolution, presetResolution);
    double softness = 0;
    ASSERT_TRUE(ControlOf<SliderControl>(4324)->GetValue(&softness));
    EXPECT_NEAR(softness, presetSoftness, 0.01);
    dialog->ApplyChanges();
    EXPECT_EQ(a->shadowPreset, 2);
    EXPECT_EQ(b->shadowPreset, 2);
    // Type 2 is written while the stored 1000 stays, so a light that returns to the custom type
    // finds its own values again.
    EXPECT_EQ(a->shadowResolution, 1000) << "a type's defaults are shown, not written";
}

TEST_F(LightPagesTest, AShadowTypeTheListDoesNotHoldShowsAsTheFirstAndIsNotWritten) {
    LightEntity* light = Light(kLightSpot);
    // The page has to show something for 9 and picks entry 0. Applying without an edit must leave
    // 9 alone and open no undo group.
    light->shadowPreset = 9;
    ASSERT_TRUE(Offer(PageOf<LightShadowEditPage>(kLightShadowPageCode), {light}));
    int32_t shown = -1;
    ASSERT_TRUE(ControlOf<ComboBox>(4321)->NativeGetSelection(&shown, nullptr));
    EXPECT_EQ(shown, 0);
    dialog->ApplyChanges();
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(light->shadowPreset, 9);
}

TEST_F(LightPagesTest, UncheckingShadowsWritesOnlyThatToTheLightsThatCastThem) {
    LightEntity* a = Light(kLightSpot);
    LightEntity* b = Light(kLightSpot);
    // The types differ, 1 and 4, so writing the whole page back would make them equal. Both must
    // survive.
    b->shadowPreset = 4;
    auto* page = PageOf<LightShadowEditPage>(kLightShadowPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    auto* box = ControlOf<MultiValueCheckBox>(4320);
    box->SetCheck(0);
    vekEvent click(kEventCheckClick, kGroupCheckBox, box);
    box->OnControlEvent(dialog.get(), click);
    // The box handles the click yet leaves it unhandled, otherwise the page would not learn of it
    // and 4321 would stay enabled.
    EXPECT_EQ(click.handled, 0) << "the page hears the click too";
    page->OnCommand(4320, click);
    EXPECT_FALSE(Enabled(4321));
    dialog->ApplyChanges();
    EXPECT_EQ(a->castsShadows, 0);
    EXPECT_EQ(b->castsShadows, 0);
    EXPECT_EQ(a->shadowPreset, 1);
    EXPECT_EQ(b->shadowPreset, 4);
}

} // namespace
