// A drawing holding a cone and a fillet of its base edge (the cone its base solid, as the fillet command
// leaves it) is opened: the fillet shows. A click on it puts the cone's values on the prompt bar; a wider
// diameter typed there rebuilds the fillet round the wider base, and the saved fillet holds less than
// the wider cone. Undo brings the fillet back as it was; saved, the program ended and started again with
// that file, the drawing saves the same fillet again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

// The frustum of top radius 0.5 and height 3 on a base of the radius.
double FilletConeVolume(double base) {
    return kPi * 3 * (base * base + base * 0.5 + 0.25) / 3;
}

// The box round the fillet's pixels: a red, lit or in shadow, which neither the grey background nor the
// blue and green of the interface is.
QRect FilletBox(const QImage& image, const QRect& region) {
    QRect box;
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(QPoint(x, y) - image.offset());
            if (qRed(pixel) > qGreen(pixel) + 15 && qRed(pixel) > qBlue(pixel) + 15)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

TEST_F(ConeScenario, FilletOnConeBase) {
    const std::string drawing = FilesFolder() + "/fillet.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ConeFillet.mvu", QString::fromStdString(drawing)));
    auto find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(drawing, &solids));
    const SolidVolume original = find(solids, 211);
    ASSERT_GT(original.volume, 0);
    ASSERT_LT(original.volume, FilletConeVolume(2));

    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "fillet shown",
        [&](const QImage& screen) {
            first = FilletBox(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("fillet settled", &still));
    first = FilletBox(still, Area());

    // In the middle of its picture: the cone's side, carried into the fillet.
    const QPoint onFillet = first.center();
    desktop.Glide(onFillet.x(), onFillet.y());
    desktop.Click(onFillet.x(), onFillet.y());
    ASSERT_TRUE(WaitForPrompt("Diameter:"));
    ASSERT_TRUE(TypeIntoField("Diameter:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the cone made wider",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string widerFile = FilesFolder() + "/fillet-wider.mvu";
    ASSERT_TRUE(SaveAs(widerFile));
    ASSERT_TRUE(ReadSolidVolumes(widerFile, &solids));
    // The fillet follows the cone: less than the wider cone by about its round, more than the old fillet.
    const double wider = find(solids, 211).volume;
    const double widerCone = find(solids, 160).volume;
    EXPECT_GT(widerCone, FilletConeVolume(2) + 1);
    EXPECT_LT(wider, widerCone - 0.05);
    EXPECT_GT(wider, widerCone - 2.0);
    EXPECT_GT(wider, original.volume + 1);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/fillet-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    const SolidVolume before = find(solids, 211);
    EXPECT_NEAR(before.volume, original.volume, 1e-6);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({undoneFile}));
    ASSERT_TRUE(FindDrawingArea());
    QRect again;
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            again = FilletBox(screen, Area());
            return again.width() > 40 && again.height() > 40;
        },
        seconds(10)));
    const std::string reopenedFile = FilesFolder() + "/fillet-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume after = find(solids, 211);
    EXPECT_NEAR(after.volume, before.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after.centroid[i], before.centroid[i], 1e-6);
}
