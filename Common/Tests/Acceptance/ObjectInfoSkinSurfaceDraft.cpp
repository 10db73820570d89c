// A drawing holding the green open skin surface through two circles of radius 2 (a tube 3 long) is opened;
// the tube double-clicked with the Select tool shows its skin options; the draft box checked, the start
// angle shows 0, and a start angle of 20 typed and applied: the saved surface holds the start angle 20 with
// 360 added, the end angle 0 as 360 and both magnitudes 1, and its area changes, for the tube now leaves
// its first circle at a slant. Edit > Undo gives the tube without draft back, on disk with its first area.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kSkinSurfaceSubtype = 13;
// Draft angles are stored with 360 added while the skin drafts; 0 for none.
constexpr double kSurfaceDraftOn = 360;

} // namespace

class SkinSurfaceDraftScenario : public ConeScenario {
protected:
    // The saved skin surface; false (with a note) when the file holds none.
    bool SavedSkin(const std::string& name, EntityContents* skin) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> entities;
        if (!SaveAs(path) || !ReadDrawingContents(path, &entities))
            return false;
        for (const EntityContents& e : entities)
            if (e.kind == 15 && e.subtype == kSkinSurfaceSubtype) {
                *skin = e;
                return true;
            }
        Note(path + " holds no skin surface");
        return false;
    }
};

TEST_F(SkinSurfaceDraftScenario, ObjectInfoSkinSurfaceDraft) {
    const std::string drawing = FilesFolder() + "/tube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinSurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect box;
    ASSERT_TRUE(WaitForScreen(
        "the tube shown",
        [&](const QImage& s) {
            box = BoxOfGreens(s, Area());
            return box.width() > 40 && box.height() > 40;
        },
        seconds(15)));
    EntityContents made;
    ASSERT_TRUE(SavedSkin("made", &made));
    EXPECT_EQ(made.surfaceValues[4], 0) << "the fixture's tube has no draft";
    ASSERT_NEAR(made.area, 2 * kPi * 2 * 3, 0.05);

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(box.center(), &dialog))
        << "a double click on the tube opened no Object Info";
    // The draft edits wait, disabled, for the draft box; checked, they show the angle 0.
    double start = -1;
    QRect label;
    ASSERT_TRUE(CheckSkinDraftBox(dialog, &start, &label));
    EXPECT_EQ(start, 0) << "a tube without draft shows the start angle 0";
    ASSERT_TRUE(TypeInFieldRightOf(dialog, label, "20"));
    ClickObjectInfoApply(dialog);

    EntityContents drafted;
    ASSERT_TRUE(SavedSkin("drafted", &drafted));
    EXPECT_NEAR(drafted.surfaceValues[4], 20 + kSurfaceDraftOn, 1e-9) << "the saved start angle";
    EXPECT_NEAR(drafted.surfaceValues[5], kSurfaceDraftOn, 1e-9) << "the end angle is written as shown, 0";
    EXPECT_NEAR(drafted.vector1[0], 1, 1e-9) << "the start magnitude";
    EXPECT_NEAR(drafted.vector1[1], 1, 1e-9) << "the end magnitude";
    EXPECT_GT(std::fabs(drafted.area - made.area), 0.05) << "the tube was not skinned again with its draft";
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "Start Angle", &start) && start == 20; }, seconds(10)))
        << "after Apply the start angle reads " << start;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EntityContents undone;
    ASSERT_TRUE(SavedSkin("undone", &undone));
    EXPECT_EQ(undone.surfaceValues[4], 0) << "after Undo the tube drafts still";
    EXPECT_EQ(undone.surfaceValues[5], 0);
    EXPECT_NEAR(undone.area, made.area, 1e-6);
}
