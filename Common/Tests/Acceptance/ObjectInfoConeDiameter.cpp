// A shaded cone double-clicked with the Select tool opens Object Info on its Parameters tab (before
// Entity Data); a base diameter of 3 typed there and applied gives the saved cone the volume
// pi h (R^2 + R r + r^2) / 3 with R = 1.5 and the height and top radius the tab shows. Edit > Undo gives
// the old volume back, Edit > Redo the new one, which the drawing keeps when it is saved and opened again.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

double Frustum(double height, double base, double top) {
    return kPi * height * (base * base + base * top + top * top) / 3;
}

} // namespace

class ConeDiameterScenario : public ConeScenario {
protected:
    // The volume of the drawing's one cone, saved to the path.
    bool SavedConeVolume(const std::string& path, double* volume) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype >= 160 && solid.subtype <= 162) {
                *volume = solid.volume;
                return true;
            }
        Note(path + " holds no cone");
        return false;
    }
};

TEST_F(ConeDiameterScenario, ObjectInfoConeDiameter) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    double before = 0;
    ASSERT_TRUE(SavedConeVolume(FilesFolder() + "/made.mvu", &before));

    // Inside the cone's shaded circle, away from its apex in the middle, with the Select tool; the cone the
    // cone tool left selected is let go first, as a user's click beside it would.
    const QPoint onCone = Area().center() + QPoint(40, 40);
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(onCone, &dialog))
        << "a double click on the cone opened no Object Info";
    std::vector<TextLine> lines;
    QRect parameters, entityData;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), dialog.frame, true);
            return FindText(lines, "Parameters", &parameters) && FindText(lines, "Data", &entityData) &&
                   FindText(lines, "Base");
        },
        seconds(10)))
        << JoinWords(lines);
    // The dialog stands over the drawing window: the cone's pixels are counted with it there.
    const int shown = ConePixels(Look("cone parameters"));
    EXPECT_LT(parameters.center().x(), entityData.center().x()) << "the cone's tab comes before Entity Data";
    EXPECT_LT(std::abs(parameters.center().y() - entityData.center().y()), 6)
        << "the two are tabs of one row";

    double height = 0, top = 0, base = 0;
    ASSERT_TRUE(ReadBesideLabel(dialog, "Height", &height));
    ASSERT_TRUE(ReadBesideLabel(dialog, "Top diameter", &top));
    ASSERT_TRUE(ReadBesideLabel(dialog, "Base diameter", &base));
    // The values shown (three decimals) are the cone's: they give its volume as it was made.
    EXPECT_NEAR(before, Frustum(height, base / 2, top / 2), before * 2e-3)
        << "the tab shows height " << height << ", top " << top << " and base " << base;

    ASSERT_TRUE(TypeBesideLabel(dialog, "Base diameter", "3"));
    ClickObjectInfoApply(dialog);
    int pixels = 0;
    ASSERT_TRUE(WaitForCone(
        "applied", [&](int n) { return std::abs(n - shown) > cone / 20; }, &pixels))
        << "the drawing window still shows " << pixels << " pixels, as " << shown << " before Apply";
    const double expected = Frustum(height, 1.5, top / 2);
    double applied = 0;
    ASSERT_TRUE(SavedConeVolume(FilesFolder() + "/applied.mvu", &applied));
    EXPECT_NEAR(applied, expected, expected * 2e-3) << "height " << height << ", top diameter " << top;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForCone(
        "undone", [&](int n) { return std::abs(n - shown) <= cone / 50; }, &pixels))
        << "after Edit > Undo the drawing window shows " << pixels << " pixels, as " << shown
        << " before Apply";
    double undone = 0;
    ASSERT_TRUE(SavedConeVolume(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_NEAR(undone, before, before * 1e-6);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForCone(
        "redone", [&](int n) { return std::abs(n - shown) > cone / 20; }, &pixels))
        << "after Edit > Redo the cone shows as " << pixels << " pixels";
    const std::string redonePath = FilesFolder() + "/redone.mvu";
    double redone = 0;
    ASSERT_TRUE(SavedConeVolume(redonePath, &redone));
    EXPECT_NEAR(redone, applied, applied * 1e-6);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({redonePath}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForCone(
        "reopened", [](int n) { return n > 1000; }, &pixels))
        << "the reopened drawing shows " << pixels << " pixels of the cone";
    double reopened = 0;
    ASSERT_TRUE(SavedConeVolume(FilesFolder() + "/reopened.mvu", &reopened));
    EXPECT_NEAR(reopened, applied, applied * 1e-6) << "the new diameter did not stay";
}
