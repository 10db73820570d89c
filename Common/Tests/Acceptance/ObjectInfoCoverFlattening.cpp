// A drawing holding the green tangent cover over a 3 inch square of lines (flattening 0.65) is opened; the
// cover double-clicked with the Select tool shows its flattening 0.65 (labelled "Loft"). A flattening of 1.5
// typed and applied is refused with a box that says the factor must lie between 0 and 1, and the saved cover
// keeps 0.65; 0.3 typed and applied is saved as 0.3, the cover built again over its square (area 9). Edit >
// Undo gives 0.65 back on disk.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kTangentCoverSubtype = 63;
// The cover page labels its flattening with the same text as the tangent-cover command's prompt field.
const char* const kFlatteningLabel = "Loft";

} // namespace

class CoverFlatteningScenario : public ConeScenario {
protected:
    // The saved tangent cover; false (with a note) when the file holds none.
    bool SavedCover(const std::string& name, EntityContents* cover) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> entities;
        if (!SaveAs(path) || !ReadDrawingContents(path, &entities))
            return false;
        for (const EntityContents& e : entities)
            if (e.kind == 15 && e.subtype == kTangentCoverSubtype) {
                *cover = e;
                return true;
            }
        Note(path + " holds no tangent cover");
        return false;
    }
};

TEST_F(CoverFlatteningScenario, ObjectInfoCoverFlattening) {
    const std::string drawing = FilesFolder() + "/cover.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/CoverSurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect box;
    ASSERT_TRUE(WaitForScreen(
        "the cover shown",
        [&](const QImage& s) {
            box = BoxOfGreens(s, Area());
            return box.width() > 40 && box.height() > 40;
        },
        seconds(15)));
    EntityContents made;
    ASSERT_TRUE(SavedCover("made", &made));
    ASSERT_EQ(made.surfaceValues[0], 0.65) << "the fixture's flattening";
    ASSERT_NEAR(made.area, 9, 1e-3);

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(box.center(), &dialog))
        << "a double click on the cover opened no Object Info";
    // The dialog's upper half: read whole, with the page's wide empty area and the Apply row, the engine
    // finds the tabs but not the page's one short label.
    TopWindow page = dialog;
    page.frame.setHeight(dialog.frame.height() / 2);
    double shown = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(page, kFlatteningLabel, &shown); }, seconds(10)))
        << JoinWords(ReadText(desktop.Grab(page.frame), page.frame, true));
    EXPECT_NEAR(shown, 0.65, 1e-9) << "the flattening shown";

    // Outside 0 to 1 the build would use a factor of its own, so the page refuses it.
    ASSERT_TRUE(TypeBesideLabel(page, kFlatteningLabel, "1.5"));
    const std::set<unsigned long> windows = WindowIds();
    ClickObjectInfoApply(dialog);
    TopWindow refusal;
    ASSERT_TRUE(WaitForNewWindow(windows, &refusal)) << "no box refused the flattening of 1.5";
    const std::string text = JoinText(ReadWindowText(refusal));
    EXPECT_TRUE(Reads(text, "between 0 and 1")) << "the box reads: " << refusal.title << " " << text;
    ASSERT_TRUE(DismissBox(refusal));
    EntityContents refused;
    ASSERT_TRUE(SavedCover("refused", &refused));
    EXPECT_EQ(refused.surfaceValues[0], 0.65) << "the refused flattening was written";

    ASSERT_TRUE(TypeBesideLabel(page, kFlatteningLabel, "0.3"));
    ClickObjectInfoApply(dialog);
    EntityContents applied;
    ASSERT_TRUE(SavedCover("applied", &applied));
    EXPECT_NEAR(applied.surfaceValues[0], 0.3, 1e-12) << "the saved flattening";
    EXPECT_NEAR(applied.area, 9, 1e-3) << "the cover was not built again over its square";
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadBesideLabel(page, kFlatteningLabel, &shown) && std::abs(shown - 0.3) < 1e-9; },
        seconds(10)))
        << "after Apply the flattening reads " << shown;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EntityContents undone;
    ASSERT_TRUE(SavedCover("undone", &undone));
    EXPECT_EQ(undone.surfaceValues[0], 0.65) << "after Undo the saved flattening";
    EXPECT_NEAR(undone.area, 9, 1e-3);
}
