// A drawing holding a red skin solid through three circles (radii 1, 2, 1) is opened; the skin
// double-clicked with the Select tool shows its Parameters tab; the draft box checked, the start angle
// shows 0, and a start angle of 20 typed and applied: the saved skin holds the start angle 20 and the end
// angle 0 (stored with 360 added), its volume changes, and the field shows 20 after the refill. Edit >
// Undo gives the skin without draft back, on disk with its first volume.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kSkinSubtype = 224;
// Draft angles are stored with 360 added while the skin drafts; 0 for none.
constexpr double kDraftOn = 360;

} // namespace

class SkinDraftScenario : public ConeScenario {
protected:
    // The saved skin; false (with a note) when the file holds none.
    bool SavedSkin(const std::string& name, SolidVolume* skin) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& s : solids)
            if (s.subtype == kSkinSubtype) {
                *skin = s;
                return true;
            }
        Note(path + " holds no skin");
        return false;
    }
};

TEST_F(SkinDraftScenario, ObjectInfoSkinDraft) {
    const std::string drawing = FilesFolder() + "/skin.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinThroughCircles.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    SolidVolume made;
    ASSERT_TRUE(SavedSkin("made", &made));
    EXPECT_EQ(made.values[4], 0) << "the fixture's skin has no draft";
    ASSERT_GT(made.volume, 1);

    // Between the first two circles (seen from the top each is a line across the skin), so that only the
    // skin is under the pointer.
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(QPoint(box.center().x(), box.top() + box.height() / 4), &dialog))
        << "a double click on the skin opened no Object Info";
    // The draft edits wait, disabled, for the draft box; checked, they show the angle 0.
    double start = -1;
    QRect label;
    ASSERT_TRUE(CheckSkinDraftBox(dialog, &start, &label));
    EXPECT_EQ(start, 0) << "a skin without draft shows the start angle 0";
    ASSERT_TRUE(TypeInFieldRightOf(dialog, label, "20"));
    // The skin's part of the window that the dialog leaves free, as it shows before Apply.
    QRect region = box.adjusted(-20, -20, 20, 20).intersected(Area());
    if (region.intersects(dialog.frame))
        region.setRight(std::min(region.right(), dialog.frame.left() - 1));
    const QImage before = Look("before Apply");
    ClickObjectInfoApply(dialog);

    // The skin rebuilt with its draft changes its outline.
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the skin drafted",
        [&](const QImage& s) {
            changed = CountChanged(before, s, region);
            return changed > 30;
        },
        seconds(20)))
        << changed << " pixels of the skin changed";
    SolidVolume drafted;
    ASSERT_TRUE(SavedSkin("drafted", &drafted));
    EXPECT_NEAR(drafted.values[4], 20 + kDraftOn, 1e-9) << "the saved start angle";
    EXPECT_NEAR(drafted.values[5], kDraftOn, 1e-9) << "the end angle is written as shown, 0";
    EXPECT_GT(std::fabs(drafted.volume - made.volume), 0.01) << "the skin was not rebuilt with its draft";
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "Start Angle", &start) && start == 20; }, seconds(10)))
        << "after Apply the start angle reads " << start;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the draft undone",
        [&](const QImage& s) {
            changed = CountChanged(before, s, region);
            return changed < 10;
        },
        seconds(20)))
        << changed << " pixels of the skin still differ after Undo";
    SolidVolume undone;
    ASSERT_TRUE(SavedSkin("undone", &undone));
    EXPECT_EQ(undone.values[4], 0) << "after Undo the skin drafts again";
    EXPECT_NEAR(undone.volume, made.volume, 1e-6);
}
