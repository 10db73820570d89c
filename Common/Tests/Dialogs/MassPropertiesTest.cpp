// Mass property items against closed forms, the material table, the Mass Properties dialog's write-back
// and its report.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Dialogs/MassPropItem.h"
#include "Dialogs/MassPropertiesDialog.h"
#include "Dialogs/PlanarAreaPropertiesDialog.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "Solids/SolidEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A block of the given size whose base centre is at `base`, with its density.
SolidEntity* Block(const Vec3& base, double x, double y, double z, double density = 0) {
    // Size, position and axes are set before Regenerate builds the body from them. The base centre
    // is at the given point, so the centroid lies half of z above it. The density is in pounds per
    // cubic inch. The caller owns the block until it is added to a drawing.
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    block->SetPoints(&base, 1);
    block->paramValues[0] = x;
    block->paramValues[1] = y;
    block->paramValues[2] = z;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    EXPECT_GT(block->Regenerate(), 0);
    block->SetDensity(density);
    return block;
}

// Gives each test a frame window, a running modeller, an empty drawing and an undo list. No dialog
// loop runs: the helpers set a control and then dispatch the matching event to the dialog, which
// answers at once, so the next line can check the outcome.
class MassPropertiesTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The order matters: window classes before the frame window, and the modeller before any
        // test builds a body. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_EQ(AcisStartModeller(), 1);
        gDrawing = &drawing;
        gUndoList = new UndoList;
    }
    void TearDown() override {
        // Taken down from the outside in: leftover scripted answers, the undo list, the entities,
        // and then the modeller. The drawing is cleared while the modeller still runs because its
        // solids hold kernel bodies.
        SYS_EndScriptedAnswers();
        delete gUndoList;
        gUndoList = nullptr;
        drawing.Clear(true);
        gDrawing = nullptr;
        AcisStopModeller();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    SolidEntity* Add(SolidEntity* solid) {
        // The solid goes into two lists: the drawing, which is cleared in TearDown, and the
        // selection that is handed to the dialogs. Solids that skip this helper are not in the
        // drawing and have to be deleted by their test.
        drawing.AddEntity(solid);
        solids.Append(solid);
        return solid;
    }
    static void Open(MassPropertiesDialog& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    static void Click(MassPropertiesDialog& dialog, int32_t id) {
        vekEvent click(kEventButtonClick, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, click);
    }
    static void Tick(MassPropertiesDialog& dialog, int32_t id, bool on) {
        // Sets the box and reports the click. Tests that set a box without an event do so for
        // options the dialog reads when OK is pressed.
        static_cast<CheckBox*>(dialog.FindControl(id))->SetCheck(on ? 1 : 0);
        vekEvent click(kEventCheckClick, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, click);
    }
    // Text typed by the user: not marked as the program's.
    static void Type(MassPropertiesDialog& dialog, int32_t id, const char16_t* text) {
        DialogControl* field = dialog.FindControl(id);
        field->SetText(text);
        // Cleared after SetText and before the event, so that the handler takes the text for a
        // user's edit.
        field->ClearTextChangedFlag();
        vekEvent changed(kEventTextChange, 0, field);
        dialog.DispatchEvent(id, changed);
    }
    static void Choose(MassPropertiesDialog& dialog, int32_t id, int32_t index) {
        static_cast<ComboBox*>(dialog.FindControl(id))->NativeSelectIndex(index);
        vekEvent changed(kEventListSelChange, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, changed);
    }
    fs::path Materials() const { return Scratch() / "install" / "Environ" / "Materials.ini"; }
    int CountKind(int kind) const {
        int count = 0;
        // Erased entities can still be linked in the list, for example after an undo, so they are
        // skipped here.
        for (EntityListNode* node = drawing.head; node; node = node->next)
            count += node->entity->Kind() == kind && !node->entity->IsErased();
        return count;
    }

    EntityList drawing;
    DynArray solids;
};

TEST_F(MassPropertiesTest, SingleSolidsMatchTheirClosedForms) {
    // The cube is 1 cubic inch, 25.4 cubed or 16387.064 cubic millimetres, and its 0.284 lb are
    // 0.128820 kg. The box has a volume of 24 and weighs 2.4 lb.
    SolidEntity* cube = Block({0, 0, 0}, 1, 1, 1, 0.284);
    SolidEntity* box = Block({5, 0, 0}, 2, 3, 4, 0.1);
    MassPropItem cubeItem(cube), boxItem(box);
    EXPECT_NEAR(cubeItem.GetVolume(kUnitMillimetre), 16387.064, 1e-6);
    EXPECT_NEAR(cubeItem.GetMass(kUnitMillimetre), 0.128820, 5e-7);
    EXPECT_NEAR(boxItem.GetMass(kUnitInch), 2.4, 1e-9);
    // Moments about the box's own centroid, so its place at x = 5 does not count: Ixx = 2.4 / 12 *
    // (9 + 16) = 5, Iyy = 0.2 * (4 + 16) = 4, Izz = 0.2 * (4 + 9) = 2.6. Unit 0 gives the same as
    // inches. For millimetres a factor of 0.45359 * 645.16 applies, so 5 becomes 1463.2 kg mm2.
    const struct {
        int16_t unit;
        double xx, yy, zz;
    } cases[] = {{kUnitInch, 5.0, 4.0, 2.6}, {0, 5.0, 4.0, 2.6}, {kUnitMillimetre, 1463.2, 1170.56, 760.86}};
    for (const auto& c : cases) {
        const double tolerance = c.xx * 2e-5;
        EXPECT_NEAR(boxItem.GetIxx(c.unit), c.xx, tolerance) << c.unit;
        EXPECT_NEAR(boxItem.GetIyy(c.unit), c.yy, tolerance) << c.unit;
        EXPECT_NEAR(boxItem.GetIzz(c.unit), c.zz, tolerance) << c.unit;
        std::vector<double> principal = {boxItem.GetPrincipalMoment1(c.unit),
                                         boxItem.GetPrincipalMoment2(c.unit),
                                         boxItem.GetPrincipalMoment3(c.unit)};
        // Sorted first, so the test does not depend on the order in which the principal moments
        // are returned. For a box along the axes they equal the three moments above.
        std::sort(principal.begin(), principal.end());
        EXPECT_NEAR(principal[0], c.zz, tolerance) << c.unit;
        EXPECT_NEAR(principal[1], c.yy, tolerance) << c.unit;
        EXPECT_NEAR(principal[2], c.xx, tolerance) << c.unit;
    }
    // Feet-inches is computed as feet.
    EXPECT_NEAR(boxItem.GetVolume(kUnitFeetInches), 24.0 / 1728, 1e-12);
    // A moment of inertia is mass times length squared: the pounds stay and the square inches are
    // divided by 144.
    EXPECT_NEAR(boxItem.GetIxx(kUnitFeetInches), 5.0 / 144, 1e-6);
    // These two were never added to the drawing, so the test frees them itself.
    delete cube;
    delete box;
}

TEST_F(MassPropertiesTest, GroupMovesEachTensorToTheGroupCentroid) {
    // Each unit cube has 1/12 * (1 + 1) = 1/6 about its own centre, so two give 1/3 about x. Each
    // lies 1.5 from the common centroid, which adds 2 * 2.25 = 4.5 about y and z: 4.5 + 1/3 =
    // 29/6.
    Add(Block({0, 0, 0}, 1, 1, 1, 1));
    Add(Block({3, 0, 0}, 1, 1, 1, 1));
    MassPropItem first(static_cast<DrawingEntity*>(solids.At(0))),
        second(static_cast<DrawingEntity*>(solids.At(1)));
    MassPropItem group(nullptr);
    group.AddMember(&first);
    group.AddMember(&second);
    // A member added twice counts once; otherwise mass and centroid would be off.
    group.AddMember(&first);
    ASSERT_TRUE(group.IsGroup());
    EXPECT_EQ(group.GetMemberCount(), 2);
    const Vec3 centroid = group.GetCentroid(kUnitInch);
    EXPECT_NEAR(centroid.x, 1.5, 1e-9);
    EXPECT_NEAR(centroid.y, 0, 1e-9);
    EXPECT_NEAR(group.GetIxx(kUnitInch), 1.0 / 3, 1e-6);
    EXPECT_NEAR(group.GetIyy(kUnitInch), 29.0 / 6, 1e-6);
    EXPECT_NEAR(group.GetIzz(kUnitInch), 29.0 / 6, 1e-6);
    // A group gives 0 for a principal moment; the value is there for single solids.
    EXPECT_EQ(group.GetPrincipalMoment1(kUnitInch), 0);
}

TEST_F(MassPropertiesTest, GroupProductsOfInertiaFollowTheOffsets) {
    // Cubes at (0, 0) and (3, 3): each lies 1.5 from the group's centroid in x and in y.
    Add(Block({0, 0, 0}, 1, 1, 1, 1));
    Add(Block({3, 3, 0}, 1, 1, 1, 1));
    MassPropItem first(static_cast<DrawingEntity*>(solids.At(0))),
        second(static_cast<DrawingEntity*>(solids.At(1)));
    MassPropItem group(nullptr);
    group.AddMember(&first);
    group.AddMember(&second);
    const double single = first.GetIxy(kUnitInch);
    // Each cube adds mass * dx * dy = 1 * 1.5 * 1.5 = 2.25, together 4.5. The absolute value
    // leaves the sign convention for products of inertia open, and the cubes' own share is
    // subtracted first.
    EXPECT_NEAR(std::fabs(group.GetIxy(kUnitInch) - 2 * single), 4.5, 1e-6);
    // About z the squared distance is 2.25 + 2.25 = 4.5 for each cube, so the offsets add 9 to the
    // cubes' own 1/3.
    EXPECT_NEAR(group.GetIzz(kUnitInch), 1.0 / 3 + 2 * 4.5, 1e-6);
    EXPECT_NEAR(group.GetIyz(kUnitInch), 0, 1e-6);
}

TEST_F(MassPropertiesTest, GroupOfDifferentDensitiesWeighsItsCentroidByMass) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.284));
    Add(Block({4, 0, 0}, 1, 1, 1, 0.1));
    MassPropItem first(static_cast<DrawingEntity*>(solids.At(0))),
        second(static_cast<DrawingEntity*>(solids.At(1)));
    MassPropItem group(nullptr);
    group.AddMember(&first);
    group.AddMember(&second);
    bool differs = false;
    // With unequal members there is no single density to return: the result is 0 and the flag
    // tells this apart from a true density of 0.
    EXPECT_EQ(group.GetDensity(kUnitInch, &differs), 0);
    EXPECT_TRUE(differs);
    EXPECT_NEAR(group.GetMass(kUnitInch), 0.384, 1e-9);
    // The cube at x = 4 has 0.1 of the 0.384 lb, so the centroid lies at 0.4 / 0.384, about 1.04,
    // and not at the middle, 2.
    EXPECT_NEAR(group.GetCentroidX(kUnitInch), 4 * 0.1 / 0.384, 1e-9);
    // Without density nothing pulls the centroid; the volume still adds up.
    group.SetDensity(0);
    EXPECT_EQ(group.GetMass(kUnitInch), 0);
    // The centroid is weighed by mass, so a total mass of 0 must be caught before dividing; the
    // result is 0 and not a NaN.
    EXPECT_EQ(group.GetCentroidX(kUnitInch), 0);
    EXPECT_NEAR(group.GetVolume(kUnitInch), 2, 1e-9);
}

TEST_F(MassPropertiesTest, SolidWithoutBodyShowsZeros) {
    auto* plain = new SolidEntity;
    // Without a body the measured values are 0, but the density belongs to the solid and is still
    // reported.
    plain->SetDensity(0.3);
    MassPropItem item(plain);
    EXPECT_EQ(item.GetVolume(kUnitInch), 0);
    EXPECT_EQ(item.GetMass(kUnitMillimetre), 0);
    EXPECT_EQ(item.GetIxx(kUnitInch), 0);
    EXPECT_NEAR(item.GetDensity(0), 0.3, 1e-12);
    delete plain;
}

TEST_F(MassPropertiesTest, MaterialTableKeepsTheFirstDefinition) {
    // An id is the category's number in the high byte and the material's in the low one: Metals=1
    // with Steel=1 gives 0x101, Plastics=2 with ABS=1 gives 0x201. The line without a number, the
    // second steel and the number 300 must add no entry, which leaves three.
    WriteText(Materials(), "[_Categories]\nMetals=1\nPlastics=2\nMissing\n"
                           "[Metals]\nSteel=1\nBrass=2\nHuge=300\n"
                           "[Plastics]\nsteel=3\nABS=1\n"
                           "[Metals.Steel]\nDensity=0.2836\n[Metals.Brass]\nDensity=0.307\n"
                           "[Plastics.ABS]\nDensity=0.038\n[Metals.Huge]\nDensity=9\n");
    MaterialTable table;
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(Narrow(table.At(0)->GetDisplayName(true)), "[Metals] Steel");
    EXPECT_EQ(table.At(0)->GetId(), 0x101);
    EXPECT_EQ(table.At(2)->GetId(), 0x201);
    int32_t index = -1;
    // The lookup takes the name with its category in brackets and ignores case.
    const MaterialEntry* brass = table.FindByName(String(u"[Metals] BRASS"), &index);
    ASSERT_NE(brass, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(brass->GetDensity(), 0.307, 1e-12);
    EXPECT_EQ(table.FindById(0x201), table.At(2));
    // A number above 255 would have ORed into the category's bits.
    EXPECT_EQ(table.FindByName(String(u"Huge")), nullptr);
    // 300 is 0x12C, which already contains the bit of category 1, so it would pass for material
    // 0x2C of Metals.
    EXPECT_EQ(table.FindById(int16_t(0x12C | 0x100)), nullptr);
    // First sets the cursor and Next moves it on; a null entry ends the walk.
    int32_t cursor = -1;
    int walked = 0;
    for (MaterialEntry* entry = table.First(&cursor); entry; entry = table.Next(&cursor))
        ++walked;
    EXPECT_EQ(walked, 3);
}

TEST_F(MassPropertiesTest, MissingMaterialsFileGivesAnEmptyList) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.1));
    // No materials file was written for this test. The dialog must still open, with an empty
    // table.
    MassPropertiesDialog dialog(&solids, 0, 1);
    EXPECT_EQ(dialog.GetMaterialTable().GetCount(), 0);
    Open(dialog);
    int32_t entries = 0;
    ASSERT_TRUE(SYS_ComboGetCount(dialog.FindControl(102)->Window(), &entries));
    EXPECT_EQ(entries, 1); // only the no-material entry
    Click(dialog, kIdCancel);
}

TEST_F(MassPropertiesTest, ShippedMaterialsHaveEngineeringDensities) {
    MaterialTable table;
    table.LoadFile(Wide(fs::path(MORVELTA_RESOURCES) / "Environ" / "Materials.ini").Text());
    ASSERT_GT(table.GetCount(), 10);
    const struct {
        const char16_t* name;
        double kilogramsPerCubicMetre;
    } cases[] = {{u"Carbon Steel", 7850}, {u"Aluminium 6061", 2700}, {u"Water", 1000}, {u"ABS", 1050}};
    for (const auto& c : cases) {
        const MaterialEntry* entry = table.FindByName(String(c.name));
        ASSERT_NE(entry, nullptr) << Narrow(String(c.name));
        // The table holds pounds per cubic inch; converted to metres they read as kilograms per
        // cubic metre, so 0.2836 comes out near 7850. The 0.5 allows for the rounding of the
        // shipped numbers.
        EXPECT_NEAR(VolumeWeightToUnit(entry->GetDensity(), kUnitMetre), c.kilogramsPerCubicMetre, 0.5);
    }
}

TEST_F(MassPropertiesTest, DensityTypedInGramsPerCubicMillimetreIsStoredInPoundsPerCubicInch) {
    SolidEntity* solid = Add(Block({0, 0, 0}, 1, 1, 1, 0));
    MassPropertiesDialog dialog(&solids, 0, 1);
    // The dialog is built first because it names its own section and file. The entry has to be
    // written before Open, which reads the unit.
    IniPutString(dialog.GetSectionName().Text(), u"CurUnits", u"Millimeters",
                 dialog.GetSettingsFile().Text());
    Open(dialog);
    ASSERT_EQ(dialog.GetUnit(), kUnitMillimetre);
    Tick(dialog, 137, true);
    // Masses are held in kilograms for metric units and multiplied by this factor for display,
    // here to grams.
    EXPECT_EQ(dialog.GetMassFactor(), 1000);
    Type(dialog, 108, u"0.00785");
    EXPECT_EQ(solid->GetDensity(), 0); // nothing reaches the solid before OK
    // The typed density acts on the dialog's item at once: 0.00785 g on each of 16387.064 cubic
    // millimetres is about 128.6 g.
    EXPECT_NEAR(dialog.GetCurrentItem()->GetMass(kUnitMillimetre) * 1000, 0.00785 * 16387.064, 1e-6);
    Click(dialog, kIdOk);
    // 0.00785 g per cubic millimetre is 7850 kg per cubic metre, which divided by 27679.9 gives
    // 0.2836 lb per cubic inch.
    EXPECT_NEAR(solid->GetDensity(), 0.2836, 5e-5);
    // A typed density belongs to no material, so the category is cleared to -1.
    EXPECT_EQ(solid->GetMassCategory(), -1);
    EXPECT_EQ(gUndoList->CountGroups(), 1);
}

TEST_F(MassPropertiesTest, UnitsAndGramsAreRememberedAndAnUnlistedUnitShowsInches) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.1));
    {
        MassPropertiesDialog dialog(&solids, 0, 1);
        // A unit name that the dialog's list does not offer must fall back to inches rather than
        // leave the unit undefined.
        IniPutString(dialog.GetSectionName().Text(), u"CurUnits", u"Decimeters",
                     dialog.GetSettingsFile().Text());
        Open(dialog);
        EXPECT_EQ(dialog.GetUnit(), kUnitInch);
        Choose(dialog, 136, 1);
        EXPECT_EQ(dialog.GetUnit(), kUnitFoot);
        Tick(dialog, 137, true);
        // Ounces to the pound: the check box means grams with metric units and ounces with the
        // others.
        EXPECT_EQ(dialog.GetMassFactor(), 16);
        EXPECT_EQ(Narrow(dialog.GetDensityUnitText()), "oz/ft3");
        EXPECT_EQ(Narrow(dialog.GetInertiaUnitText()), "oz-ft2");
        // Unit and check box are kept even after Cancel, which throws away changes to the solids
        // alone. The second dialog is built after this one is gone and reads them back.
        Click(dialog, kIdCancel);
    }
    MassPropertiesDialog again(&solids, 0, 1);
    Open(again);
    EXPECT_EQ(again.GetUnit(), kUnitFoot);
    EXPECT_TRUE(again.GetGramsOunces());
    // 0.1 lb/in3 is 172.8 lb/ft3, shown in ounces.
    EXPECT_NEAR(again.GetCurrentItem()->GetDensity(kUnitFoot) * again.GetMassFactor(), 2764.8, 1e-9);
    Click(again, kIdCancel);
}

TEST_F(MassPropertiesTest, OnlyTheCentroidIsShownAsALengthInFeetAndInches) {
    ASSERT_EQ(CreatePreferencesManager(), 1);
    // No unit is stored for the dialog yet, so it starts with the one from the preferences. The
    // manager must exist before the dialog is built.
    gPrefsManager->unitsGroup->unit = kUnitFeetInches;
    Add(Block({24, 0, 0}, 1, 1, 1, 0.1));
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    ASSERT_EQ(dialog.GetUnit(), kUnitFeetInches);
    String shown;
    // Areas, volumes, masses and moments are no lengths, so foot and inch marks in these fields
    // would be wrong.
    for (int32_t id : {103, 105, 113, 121, 125}) {
        dialog.GetControlText(id, shown);
        EXPECT_EQ(shown.FindOneOf(u"'\""), -1) << id << ": " << Narrow(shown);
    }
    dialog.GetControlText(109, shown);
    // The block's centre is at x = 24 inches, which this unit shows as 2'.
    EXPECT_EQ(Narrow(shown), "2'");
    Click(dialog, kIdCancel);
    DeletePreferencesManager();
}

TEST_F(MassPropertiesTest, TextThatIsNoNumberKeepsTheDensity) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.2));
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    Type(dialog, 108, u"steel");
    String shown;
    dialog.GetControlText(103, shown);
    // The dependent field shows that the input is unusable, while the item keeps its last valid
    // density, 0.2.
    EXPECT_EQ(Narrow(shown), "Error");
    EXPECT_NEAR(dialog.GetCurrentItem()->GetDensity(0), 0.2, 1e-12);
    Click(dialog, kIdCancel);
}

TEST_F(MassPropertiesTest, PointsAndAxesOfTwoSolidsAreOneUndoGroup) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.1));
    Add(Block({3, 0, 0}, 1, 2, 1, 0.1));
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    // With more than one solid the group comes first, followed by one item for each solid.
    ASSERT_EQ(dialog.GetItemCount(), 3);
    EXPECT_TRUE(dialog.GetItem(0)->IsGroup());
    // The group is selected at opening and has no principal moments, so this field is hidden.
    EXPECT_FALSE(dialog.FindControl(121)->IsVisible());
    // Set without a click event, since OK reads both boxes.
    static_cast<CheckBox*>(dialog.FindControl(139))->SetCheck(1);
    static_cast<CheckBox*>(dialog.FindControl(140))->SetCheck(1);
    Click(dialog, kIdOk);
    // One centroid point for each of the three items, and three axes for each of the two solids,
    // six lines in all.
    EXPECT_EQ(CountKind(8), 3);
    EXPECT_EQ(CountKind(9), 6);
    ASSERT_EQ(gUndoList->CountGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(CountKind(8), 0);
    EXPECT_EQ(CountKind(9), 0);
    // The undo takes out the points and axes and leaves the two solids.
    EXPECT_EQ(CountKind(4), 2);
}

TEST_F(MassPropertiesTest, CancelAndMereOpeningChangeNothing) {
    SolidEntity* first = Add(Block({0, 0, 0}, 1, 1, 1, 0.1));
    SolidEntity* second = Add(Block({3, 0, 0}, 1, 1, 1, 0.1));
    // Read before the dialog is built and compared exactly later, so a change made by mere opening
    // or selecting would be noticed.
    const float width = first->attributes.lineAttributes.lineTypeScale;
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    // Index 0 is the group, so index 1 selects the first solid, and the density typed next is
    // meant for it.
    Choose(dialog, 101, 1);
    Type(dialog, 108, u"0.5");
    Click(dialog, kIdCancel);
    EXPECT_NEAR(first->GetDensity(), 0.1, 1e-12);
    EXPECT_NEAR(second->GetDensity(), 0.1, 1e-12);
    EXPECT_EQ(first->attributes.lineAttributes.lineTypeScale, width);
    EXPECT_EQ(gUndoList->CountGroups(), 0);
    EXPECT_EQ(CountKind(4), 2);
    EXPECT_EQ(CountKind(8), 0);
}

TEST_F(MassPropertiesTest, OkWithoutChangesOpensNoUndoGroup) {
    Add(Block({0, 0, 0}, 1, 1, 1, 0.1));
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    // With a single solid there is nothing to choose from, so the list is disabled.
    EXPECT_FALSE(SYS_IsWindowEnabled(dialog.FindControl(101)->Window()));
    Click(dialog, kIdOk);
    // An empty group would give the user an undo step that does nothing.
    EXPECT_EQ(gUndoList->CountGroups(), 0);
}

TEST_F(MassPropertiesTest, NoSolidsShowsTheMessageAndEnds) {
    MassPropertiesDialog dialog(&solids, 0, 1);
    // The answer has to be queued before Open, because the message box appears while the opening
    // event is handled.
    SYS_ScriptBoxAnswer(SysButtonOk);
    Open(dialog);
    EXPECT_TRUE(dialog.IsEnded());
}

// The file's lines (CR LF ends) as UTF-32, after checking that it begins with the UTF-8 mark.
std::vector<std::u32string> ReportLines(const fs::path& path) {
    // Opened as binary so that the mark and the CR LF pairs arrive unchanged on each platform.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    String text;
    // Skips the three bytes of the mark, which would otherwise become the first character of the
    // first line.
    text.FromUtf8(bytes.c_str() + 3);
    std::vector<std::u32string> lines(1);
    for (int i = 0; i < text.Length(); ++i) {
        char32_t c = text[i];
        // A surrogate pair becomes one character, so that columns can be counted: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is consumed in the same step.
        if (c >= 0xD800 && c < 0xDC00)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c == U'\r')
            continue;
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    // The last line break opens one more, empty line. Just that one is dropped, so blank lines
    // that belong to the report stay countable.
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

// Runs the report with string and material files in the scratch folder, so that one label can be
// made long and non-ASCII without touching the shipped strings.
class MassReportTest : public MassPropertiesTest {
protected:
    void SetUp() override {
        MassPropertiesTest::SetUp();
        // A strings folder of the test's own, with a non-ASCII label longer than the others.
        strings = Scratch() / "strings";
        fs::create_directories(strings);
        for (const char* name : {"Strings.ini", "Master_Strings_English"})
            fs::copy_file(fs::path(MORVELTA_RESOURCES) / "Strings" / name, strings / name);
        std::ifstream in(strings / "Master_Strings_English", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string master = buffer.str();
        size_t at = 0;
        for (int line = 1; line < 4145; ++line)
            at = master.find("\r\n", at) + 2;
        // The master file is Windows-1252 text: a-umlaut and the plus-minus sign.
        master.replace(at, master.find("\r\n", at) - at, "Haupttr\xE4gheitsmomente (\xB1)");
        std::ofstream(strings / "Master_Strings_English", std::ios::binary) << master;
        // The first table is made to compile the edited master file. It is then replaced by a new
        // one that loads the compiled result, so the reports below use the changed label.
        delete gStringTable;
        gStringTable = new StringTable(u"Strings_English", Wide(strings));
        ASSERT_EQ(gStringTable->CompileMasterFile(u"Strings_English"), 1);
        delete gStringTable;
        gStringTable = new StringTable(u"Strings_English", Wide(strings));
        ASSERT_TRUE(gStringTable->IsLoaded());
        WriteText(Materials(), "[_Categories]\nMetals=1\n[Metals]\nSteel=1\n[Metals.Steel]\nDensity=0.284\n");
    }
    fs::path strings;
};

TEST_F(MassReportTest, TwoSolidsGiveThreeBlocksWithAlignedLabels) {
    SolidEntity* steel = Add(Block({0, 0, 0}, 1, 1, 1, 0.284));
    steel->SetMassCategory(0x101);
    Add(Block({3, 0, 0}, 2, 3, 4, 0.1));
    const fs::path report = Scratch() / "mass.log";
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    // The longest label counts 25 characters. As UTF-8 it has 27 bytes, so a width counted in
    // bytes would fail here.
    EXPECT_EQ(dialog.GetReportLabelWidth(), 25);
    static_cast<CheckBox*>(dialog.FindControl(138))->SetCheck(1);
    // The file name is queued before OK, which opens the file dialog.
    SYS_ScriptFileDialogAnswer(Wide(report).Text(), 1);
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());

    const auto lines = ReportLines(report);
    // The group: 8 lines and 2 empty ones; each solid: 12 lines and 3 empty ones.
    ASSERT_EQ(lines.size(), 10u + 15u + 15u);
    const std::vector<size_t> empty = {6, 9, 16, 19, 24, 31, 34, 39};
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool blank = std::find(empty.begin(), empty.end(), i) != empty.end();
        EXPECT_EQ(lines[i].empty(), blank) << i;
        // Blank lines, dashed rules and the title line of each block carry no label and are left
        // out.
        if (blank || lines[i][0] == U'-' || i == 1 || i == 11 || i == 26)
            continue;
        // Every label, the long non-ASCII one included, ends in the same column.
        EXPECT_EQ(lines[i].find(U':'), 28u) << i;
    }
    EXPECT_EQ(lines[0], std::u32string(59, U'-'));
    EXPECT_NE(lines[35].find(U"Hauptträgheitsmomente (±)"), std::u32string::npos);
    // The steel solid's category 0x101 leads to the table entry, so its mass line names the
    // material. The second solid has density 0.1 without a category and gets no such text.
    EXPECT_NE(lines[14].find(U"@ 0.284000 lb/cu in  [Metals] Steel"), std::u32string::npos);
    EXPECT_EQ(lines[29].find(U'@'), std::u32string::npos); // typed densities name no material
    EXPECT_NE(lines[29].find(U"2.40000 lb"), std::u32string::npos);
}

TEST_F(MassReportTest, ReportFileThatCannotBeMadeSkipsOnlyTheReport) {
    SolidEntity* solid = Add(Block({0, 0, 0}, 1, 1, 1, 0));
    MassPropertiesDialog dialog(&solids, 0, 1);
    Open(dialog);
    Type(dialog, 108, u"0.1");
    static_cast<CheckBox*>(dialog.FindControl(138))->SetCheck(1);
    // The folder does not exist, so the file cannot be created. OK must still store the density
    // and close the dialog, and must not make the folder.
    SYS_ScriptFileDialogAnswer(Wide(Scratch() / "no such folder" / "mass.log").Text(), 1);
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_NEAR(solid->GetDensity(), 0.1, 1e-12);
    EXPECT_FALSE(fs::exists(Scratch() / "no such folder"));
}

TEST_F(MassReportTest, SolidTheKernelCannotMeasureReportsZerosAfterOneMessage) {
    FACE* disk = nullptr;
    // A disk turned into a sheet body has a face but encloses no volume, so the kernel can give no
    // mass properties for it.
    ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 1, disk).ok());
    BODY* sheet = nullptr;
    FACE* faces[1] = {disk};
    ASSERT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
    auto* solid = new SolidEntity;
    AcisSetEntity(solid, sheet);
    solid->SetDensity(0.2);
    Add(solid);
    // Queued before the dialog is built: the check two lines below shows that the message comes
    // from the constructor, ahead of Open.
    SYS_ScriptBoxAnswer(SysButtonOk);
    MassPropertiesDialog dialog(&solids, 0, 1);
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    // A single solid gets no group, so item 0 is the solid itself.
    MassPropItem* item = dialog.GetItem(0);
    EXPECT_EQ(item->GetVolume(kUnitInch), 0);
    EXPECT_EQ(item->GetMass(kUnitInch), 0);
    Open(dialog);
    const fs::path report = Scratch() / "zeros.log";
    static_cast<CheckBox*>(dialog.FindControl(138))->SetCheck(1);
    SYS_ScriptFileDialogAnswer(Wide(report).Text(), 1);
    Click(dialog, kIdOk);
    const auto lines = ReportLines(report);
    ASSERT_EQ(lines.size(), 15u);
    for (size_t i : {3, 4, 5, 7, 8, 10}) {
        // The three numbers, without the unit text behind them.
        std::u32string numbers = lines[i].substr(29, 38);
        for (char32_t c : numbers)
            if (c >= U'1' && c <= U'9')
                ADD_FAILURE() << "line " << i << " is not all zeros";
    }
}

TEST_F(MassPropertiesTest, MaterialOfASolidIsLookedUpWithoutMakingAResultSolid) {
    WriteText(Materials(), "[_Categories]\nMetals=1\n[Metals]\nSteel=1\n[Metals.Steel]\nDensity=0.284\n");
    SolidEntity* solid = Add(Block({0, 0, 0}, 1, 1, 1, 0.284));
    String name, category;
    LookupSolidMaterial(solid, name, category);
    // The density equals that of steel, but a material is found by the solid's category and not by
    // its density.
    EXPECT_TRUE(name.IsEmpty());
    solid->SetMassCategory(0x101);
    LookupSolidMaterial(solid, name, category);
    EXPECT_EQ(Narrow(name), "Steel");
    EXPECT_EQ(Narrow(category), "Metals");
    // Category 1 exists but has no material 0x55. Both strings still hold the answer of the call
    // before, so the lookup has to empty them.
    solid->SetMassCategory(0x155);
    LookupSolidMaterial(solid, name, category);
    EXPECT_TRUE(category.IsEmpty());
    int count = 0;
    // Counts erased entities too, unlike CountKind, so a helper solid that was added and erased
    // again would also be found.
    for (EntityListNode* node = drawing.head; node; node = node->next)
        ++count;
    EXPECT_EQ(count, 1);
}

// The area properties of a closed 2 x 1 inch rectangle of lines.
PlanarAreaProperties Rectangle() {
    // The fifth point repeats the first, which closes the outline; an open one would bound no
    // area.
    const Vec3 corners[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    LineEntity lines(corners, 5);
    PlanarAreaProperties properties{};
    EXPECT_EQ(AcisGetPlanarFaceProperties(&lines, nullptr, &properties), 1);
    return properties;
}

TEST_F(MassPropertiesTest, RectangleOfLinesHasItsClosedFormAreaProperties) {
    const PlanarAreaProperties p = Rectangle();
    EXPECT_NEAR(p.perimeter, 6, 1e-9);
    EXPECT_NEAR(p.area, 2, 1e-9);
    EXPECT_NEAR(p.centroid[0], 1, 1e-9);
    EXPECT_NEAR(p.centroid[1], 0.5, 1e-9);
    // The smaller moment is 2 * 1 / 12 = 1/6 and the larger 1 * 8 / 12 = 2/3. Taking the minimum
    // and maximum keeps the test independent of which one comes first.
    const double low = std::min(p.firstMoment, p.secondMoment),
                 high = std::max(p.firstMoment, p.secondMoment);
    EXPECT_NEAR(low, 1.0 / 6, 1e-9);
    EXPECT_NEAR(high, 2.0 / 3, 1e-9);
    // In millimetres (perimeter 152.4, area 1290.32) and in feet, as the measuring command converts.
    const struct {
        int16_t unit;
        double perimeter, area, low, high;
    } cases[] = {{kUnitMillimetre, 152.4, 1290.32, 69371.9, 277487.6},
                 {kUnitFoot, 0.5, 2.0 / 144, 1.0 / 6 / 20736, 2.0 / 3 / 20736}};
    for (const auto& c : cases) {
        EXPECT_NEAR(InchesToUnit(p.perimeter, c.unit), c.perimeter, 1e-9) << c.unit;
        EXPECT_NEAR(SquareInchesToUnit(p.area, c.unit), c.area, 1e-9) << c.unit;
        // Area moments are lengths to the fourth power, so the square conversion is applied twice:
        // for feet 144 * 144 = 20736. The tolerance is relative because the results run from about
        // 8e-6 to 277487.6.
        const double fourth = SquareInchesToUnit(1, c.unit);
        EXPECT_NEAR(SquareInchesToUnit(low, c.unit) * fourth, c.low, c.low * 1e-6) << c.unit;
        EXPECT_NEAR(SquareInchesToUnit(high, c.unit) * fourth, c.high, c.high * 1e-6) << c.unit;
    }
}

TEST_F(MassPropertiesTest, PlanarAreaDialogShowsMomentsWithoutALengthUnitAndWritesItsReport) {
    ASSERT_EQ(CreatePreferencesManager(), 1);
    // Set before the conversions below, where unit -1 stands for the drawing's unit and so follows
    // this preference.
    gPrefsManager->unitsGroup->unit = kUnitFeetInches;
    PlanarAreaProperties p = Rectangle();
    // Values as the measuring command hands them over in a feet-and-inches drawing.
    p.area = SquareInchesToUnit(p.area, -1);
    p.perimeter = InchesToUnit(p.perimeter, -1);
    // From here on the values are in feet: the perimeter of 6 inches is 0.5 and the area 2 / 144.
    for (double& c : p.centroid)
        c = InchesToUnit(c, -1);
    p.firstMoment = SquareInchesToUnit(p.firstMoment, -1) * SquareInchesToUnit(1, -1);
    p.secondMoment = SquareInchesToUnit(p.secondMoment, -1) * SquareInchesToUnit(1, -1);
    auto* face = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    face->SetName(String(u"Fläche"));
    // The drawing takes the face over and frees it in TearDown. The values and the unit text are
    // passed by address and are declared before the dialog, so they outlive it.
    drawing.AddEntity(face);
    const String unit(u"ft");
    PlanarAreaPropertiesDialog dialog(face, &p, &unit, 0, 1);
    DialogEvent opened(kEventDialogOpening);
    dialog.DispatchEvent(kDialogId, opened);
    String shown;
    dialog.GetControlText(111, shown);
    EXPECT_EQ(shown.FindOneOf(u"'\""), -1) << Narrow(shown); // a moment is no length in feet and inches
    dialog.GetControlText(102, shown);
    // The 0.5 ft are shown as a length in feet and inches, while the report further down writes
    // the plain number with its unit.
    EXPECT_EQ(Narrow(shown), "6\""); // the perimeter is
    dialog.GetControlText(105, shown);
    EXPECT_EQ(Narrow(shown), "ft^2");

    static_cast<CheckBox*>(dialog.FindControl(122))->SetCheck(1);
    static_cast<CheckBox*>(dialog.FindControl(123))->SetCheck(1);
    static_cast<CheckBox*>(dialog.FindControl(124))->SetCheck(1);
    const fs::path report = Scratch() / "area.log";
    SYS_ScriptFileDialogAnswer(Wide(report).Text(), 1);
    vekEvent ok(kEventButtonClick, 0, dialog.FindControl(kIdOk));
    dialog.DispatchEvent(kIdOk, ok);
    EXPECT_TRUE(dialog.IsEnded());
    // One centroid point and three axis lines, all in a single undo group.
    EXPECT_EQ(CountKind(8), 1);
    EXPECT_EQ(CountKind(9), 3);
    EXPECT_EQ(gUndoList->CountGroups(), 1);
    const auto lines = ReportLines(report);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], U"Properties for 'Fläche'");
    EXPECT_EQ(lines[1], std::u32string(38, U'-'));
    // Compared as a whole line, so the label column, the six decimals and the space after the unit
    // are all fixed.
    EXPECT_EQ(lines[2], U"Perimeter    0.500000  ft ");
    EXPECT_EQ(lines[3].substr(0, 13), U"Area         ");
    EXPECT_NE(lines[5].find(U"ft^4"), std::u32string::npos);
    DeletePreferencesManager();
}

TEST_F(MassPropertiesTest, PlanarAreaDialogWithoutItsDataShowsTheMessage) {
    // Queued before the dialog is built, so the message is answered whenever it comes. Without
    // face and values the dialog must end instead of reading through null pointers.
    SYS_ScriptBoxAnswer(SysButtonOk);
    PlanarAreaPropertiesDialog dialog(nullptr, nullptr, nullptr, 0, 1);
    DialogEvent opened(kEventDialogOpening);
    dialog.DispatchEvent(kDialogId, opened);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
}

} // namespace
