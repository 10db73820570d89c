// The primitive pages: sizes shown as diameters where solids keep radii, differing sizes blank, a typed
// size rebuilt into the body (measured against its closed form) and undone in one step.
#include "Dialogs/SolidPrimitivePages.h"
#include "AcisGEI/AcisChecks.h"
#include "Dialogs/DisplayPage.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "PageTestSupport.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidRegeneration.h"

#include <cmath>
#include <tuple>

namespace {

// Checks the edit pages of solid primitives by comparing measured body volumes and stored
// parameters with values worked out by hand. A test adds solids to the drawing, offers them to a
// page, types into a control by its id and applies the dialog. Sizes are typed as diameters while
// the solids store radii, so expected radii are half the typed number. Where undo groups are
// counted, they show whether an apply recorded a change.
double Volume(SolidEntity* solid) {
    double volume = -1;
    EXPECT_EQ(AcisGetBodyVolume(solid->body, &volume), 1);
    return volume;
}

// The frustum of base radius R, top radius r and height h.
double ConeVolume(double R, double r, double h) {
    // For R = 1, r = 0.25 and h = 2 this is kPi * 2 * 1.3125 / 3, about 2.749. With r = 0 it is
    // the volume of a pointed cone.
    return kPi * h * (R * R + R * r + r * r) / 3;
}

ConeSolid* Cone(const Vec3& base, double radius, double top, double height) {
    auto* cone = new ConeSolid(base, radius, height);
    // The constructor takes no top radius, so it is set afterwards, and the body must then be
    // regenerated to match the parameters before anything measures it.
    cone->paramValues[2] = top;
    EXPECT_GT(cone->Regenerate(), 0);
    return cone;
}

class SolidPrimitivePagesTest : public PageTest {};

TEST_F(SolidPrimitivePagesTest, ANewBaseDiameterRebuildsTheConeAndOneUndoGivesItsVolumeBack) {
    ConeSolid* cone = Add(Cone(Vec3{0, 0, 0}, 1, 0.25, 2));
    ASSERT_NEAR(Volume(cone), ConeVolume(1, 0.25, 2), 1e-6);
    EXPECT_EQ(Fill({cone}), (std::vector<int32_t>{kConePageCode, kDisplayPageCode, kEntDataPageCode}));
    EXPECT_EQ(Narrow(dialog->CurrentPage()->GetTitle()), Narrow(StringRef(3989).GetString()));
    Type(1153, u"3");
    dialog->ApplyChanges();
    EXPECT_NEAR(cone->paramValues[0], 1.5, 1e-12);
    EXPECT_NEAR(Volume(cone), ConeVolume(1.5, 0.25, 2), 1e-6);
    // A single group is what lets one Undo bring back both the parameter and the rebuilt body.
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_NEAR(Volume(cone), ConeVolume(1, 0.25, 2), 1e-6);
    gUndoList->Redo(1, 0);
    EXPECT_NEAR(Volume(cone), ConeVolume(1.5, 0.25, 2), 1e-6);
}

TEST_F(SolidPrimitivePagesTest, TwoConesOfDifferentHeightsShowTheHeightBlankAndKeepThemWhenTheTopChanges) {
    ConeSolid* low = Add(Cone(Vec3{0, 0, 0}, 1, 0.2, 2));
    ConeSolid* high = Add(Cone(Vec3{5, 0, 0}, 1, 0.2, 3));
    ASSERT_TRUE(Offer(PageOf<SolidConeEditPage>(kConePageCode), {low, high}));
    EXPECT_TRUE(TextOf(1150).IsEmpty());
    double base = 0;
    ASSERT_TRUE(dialog->GetControlDouble(1153, &base));
    EXPECT_NEAR(base, 2, 1e-9) << "the shared base radius shows as a diameter";
    // A top diameter of 1 is a radius of 0.5. The blank height is not written back, so the cones
    // keep their heights of 2 and 3 and need separate expected volumes.
    Type(1151, u"1");
    dialog->ApplyChanges();
    EXPECT_NEAR(Volume(low), ConeVolume(1, 0.5, 2), 1e-6);
    EXPECT_NEAR(Volume(high), ConeVolume(1, 0.5, 3), 1e-6);
}

TEST_F(SolidPrimitivePagesTest, APyramidSideCountThatIsNoWholeNumberAbove2RecordsNothing) {
    auto* pyramid = Add(new PyramidSolid(Vec3{0, 0, 0}, 1, 2, 4));
    struct Case {
        const char16_t* typed;
        bool written;
    } cases[] = {{u"2", false}, {u"sides", false}, {u"4.5", false}, {u"", false}, {u"6", true}};
    // The accepted value comes last because it changes the pyramid for good: the refused cases all
    // expect the original 4 sides. Offering the pyramid again reloads the page, and clearing the
    // undo list makes the count cover this one apply.
    for (const Case& c : cases) {
        ASSERT_TRUE(Offer(PageOf<SolidPyramidEditPage>(kPyramidPageCode), {pyramid}));
        Type(1254, c.typed);
        gUndoList->ClearAll();
        dialog->ApplyChanges();
        EXPECT_EQ(UndoGroups(), c.written ? 1 : 0) << Narrow(String(c.typed));
        EXPECT_EQ(pyramid->GetPrimitiveOption(), c.written ? 6 : 4) << Narrow(String(c.typed));
    }
}

TEST_F(SolidPrimitivePagesTest, ACylinderDiameterMovesItsTopWhileAConeBaseLeavesItsTop) {
    auto* cylinder = Add(new CylinderSolid(Vec3{0, 0, 0}, 1, 1, 2));
    ASSERT_TRUE(Offer(PageOf<SolidCylinderEditPage>(kCylinderPageCode), {cylinder}));
    Type(1100, u"4");
    dialog->ApplyChanges();
    // The cylinder has a top radius of its own in paramValues[2], and the typed diameter of 4 must
    // set it to 2 as well, or the body would taper. The volume is then kPi * 2 * 2 * 2.
    EXPECT_NEAR(cylinder->paramValues[2], 2, 1e-12);
    EXPECT_NEAR(Volume(cylinder), kPi * 4 * 2, 1e-6);

    ConeSolid* cone = Add(Cone(Vec3{0, 0, 0}, 1, 0.25, 2));
    ASSERT_TRUE(Offer(PageOf<SolidConeEditPage>(kConePageCode), {cone}));
    // The sign is dropped before halving: -4 gives a base radius of 2, while the top stays at
    // 0.25.
    Type(1153, u"-4");
    dialog->ApplyChanges();
    EXPECT_NEAR(cone->paramValues[0], 2, 1e-12) << "a cone takes the size of a negative diameter";
    EXPECT_NEAR(cone->paramValues[2], 0.25, 1e-12);
}

TEST_F(SolidPrimitivePagesTest, InMillimetresASphereShowsItsDiameterAndMovesInXAlone) {
    SetUnit(kUnitMillimetre);
    auto* a = Add(new SphereSolid(Vec3{0, 1, 2}, 1));
    auto* b = Add(new SphereSolid(Vec3{4, 5, 6}, 1));
    ASSERT_TRUE(Offer(PageOf<SolidSphereEditPage>(kSpherePageCode), {a, b}));
    double diameter = 0;
    ASSERT_TRUE(dialog->GetControlDouble(953, &diameter));
    // Solids keep inches whatever unit is shown: radius 1 is a diameter of 2 inches, or 50.8 mm.
    EXPECT_NEAR(diameter, 50.8, 1e-9);
    // Nothing has been typed yet, so converting the shown values back from millimetres must not
    // count as an edit.
    dialog->ApplyChanges();
    EXPECT_EQ(UndoGroups(), 0) << "nothing changed";

    // 254 mm are 10 inches. Both spheres move to x = 10, while y and z differ between them, were
    // not typed, and so stay as each sphere had them.
    Type(950, u"254");
    dialog->ApplyChanges();
    for (auto [sphere, y, z] : {std::tuple{a, 1.0, 2.0}, std::tuple{b, 5.0, 6.0}}) {
        double radius = 0;
        Vec3 centre;
        GetSpherePlacement(sphere, radius, centre);
        EXPECT_NEAR(centre.x, 10, 1e-9);
        EXPECT_NEAR(centre.y, y, 1e-9);
        EXPECT_NEAR(centre.z, z, 1e-9);
        EXPECT_NEAR(radius, 1, 1e-12);
    }
}

TEST_F(SolidPrimitivePagesTest, AConeAndACylinderTogetherShowNeitherPage) {
    ConeSolid* cone = Add(Cone(Vec3{0, 0, 0}, 1, 0, 2));
    auto* cylinder = Add(new CylinderSolid(Vec3{3, 0, 0}, 1, 1, 2));
    // A primitive page needs every selected solid to be of its kind, so a mixed selection leaves
    // only the two general pages.
    EXPECT_EQ(Fill({cone, cylinder}), (std::vector<int32_t>{kDisplayPageCode, kEntDataPageCode}));
}

} // namespace
