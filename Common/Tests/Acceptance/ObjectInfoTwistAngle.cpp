// A drawing holding a red twist solid is opened: a 1 by 4 by 1 block standing 1 inch off a 4 inch axis along
// -y, twisted from 0 at the axis's start to 30 at its end. The twist chosen with Edit > Select All and
// Object Info opened from the Window menu shows its end angle 30 on its Parameters tab; 90 typed and
// applied: the saved twist holds the end angle 90 and the start angle 0, keeps the block's volume, and its
// centroid has swung round the axis as far as a 90 turn takes it. Edit > Undo gives the twist of 30 back,
// on disk with its first centroid.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kTwistSolidSubtype = 51;
constexpr double kTwistedBlockVolume = 4;
// The centre of the block's slices, off the axis.
constexpr double kBlockOffAxis = 1;

// Where the centroid of the twisted block lies: each slice keeps its area and turns about the axis by the
// end angle times the smoothstep s²(3 - 2s) of its place s along the axis, so the centroid is the mean of
// the turned slice centres (x, z); the midpoint rule over many slices.
void TwistedCentroid(double endDegrees, double* x, double* z) {
    constexpr int kSlices = 4000;
    double sx = 0, sz = 0;
    for (int i = 0; i < kSlices; ++i) {
        const double s = (i + 0.5) / kSlices;
        const double angle = endDegrees * kPi / 180 * s * s * (3 - 2 * s);
        sx += std::cos(angle);
        sz += std::sin(angle);
    }
    *x = kBlockOffAxis * sx / kSlices;
    *z = kBlockOffAxis * sz / kSlices;
}

} // namespace

class TwistAngleScenario : public ConeScenario {
protected:
    // The saved twist solid; false (with a note) when the file holds none.
    bool SavedTwist(const std::string& name, SolidVolume* twist) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& s : solids)
            if (s.subtype == kTwistSolidSubtype) {
                *twist = s;
                return true;
            }
        Note(path + " holds no twist solid");
        return false;
    }
    // Expects the twist on disk as the end angle makes it: the block's volume, its centroid turned.
    void ExpectTwistedBy(const SolidVolume& twist, double endDegrees) {
        double x = 0, z = 0;
        TwistedCentroid(endDegrees, &x, &z);
        EXPECT_NEAR(twist.values[0], 0, 1e-9) << "the start angle";
        EXPECT_NEAR(twist.values[1], endDegrees, 1e-9) << "the end angle";
        EXPECT_NEAR(twist.volume, kTwistedBlockVolume, 1e-3) << "a twist keeps the volume";
        EXPECT_NEAR(twist.centroid[0], x, 2e-3) << "centroid x for the end angle " << endDegrees;
        EXPECT_NEAR(twist.centroid[1], -2, 2e-3) << "centroid y for the end angle " << endDegrees;
        EXPECT_NEAR(twist.centroid[2], z, 2e-3) << "centroid z for the end angle " << endDegrees;
    }
};

TEST_F(TwistAngleScenario, ObjectInfoTwistAngle) {
    const std::string drawing = FilesFolder() + "/twist.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwistedBlock.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    SolidVolume made;
    ASSERT_TRUE(SavedTwist("made", &made));
    ExpectTwistedBy(made, 30);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Parameters");
        },
        seconds(10)))
        << JoinWords(lines);
    double end = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "End angle", &end); }, seconds(10)));
    EXPECT_NEAR(end, 30, 1e-3) << "the end angle shown";
    ASSERT_TRUE(TypeBesideLabel(dialog, "End angle", "90"));
    // The twist's part of the window that the dialog leaves free, as it shows before Apply.
    QRect region = box.adjusted(-40, -20, 40, 20).intersected(Area());
    if (region.intersects(dialog.frame))
        region.setRight(std::min(region.right(), dialog.frame.left() - 1));
    const QImage before = Look("before Apply");
    ClickObjectInfoApply(dialog);

    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the block twisted further",
        [&](const QImage& s) {
            changed = CountChanged(before, s, region);
            return changed > 1000;
        },
        seconds(20)))
        << changed << " pixels of the twist changed";
    SolidVolume applied;
    ASSERT_TRUE(SavedTwist("applied", &applied));
    ExpectTwistedBy(applied, 90);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the angle undone",
        [&](const QImage& s) {
            changed = CountChanged(before, s, region);
            return changed < 10;
        },
        seconds(20)))
        << changed << " pixels of the twist still differ after Undo";
    SolidVolume undone;
    ASSERT_TRUE(SavedTwist("undone", &undone));
    ExpectTwistedBy(undone, 30);
}
