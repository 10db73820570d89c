// A drawing of a green picture of 16 x 12 pixels stretched over its 4 by 3 inch frame is opened; the
// picture is fenced and Object Info opened from the Window menu on its image page, whose box shows it
// stretched. The box cleared and applied gives the saved picture the stretch flag 0; Edit > Undo gives it
// the flag 1 back. (Drawn through OpenGL the picture fills its frame either way, so the screen is not
// judged.)
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr QRgb kPictureGreen = qRgb(0, 160, 0);
constexpr int kPictureWidth = 16;

} // namespace

class ImageStretchScenario : public ConeScenario {
protected:
    // The saved drawing's one picture's stretch flag; false (with a note) when it holds not exactly one.
    bool SavedStretch(const std::string& name, int* stretch) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read))
            return false;
        int images = 0;
        for (const EntityContents& entity : read)
            if (entity.kind == 26 && entity.values.size() == 1) {
                *stretch = int(entity.values[0]);
                ++images;
            }
        if (images != 1)
            Note(path + " holds " + std::to_string(images) + " pictures");
        return images == 1;
    }
};

TEST_F(ImageStretchScenario, ObjectInfoImageStretch) {
    const std::string drawing = FilesFolder() + "/picture.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/StretchedImage.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect picture;
    ASSERT_TRUE(WaitForScreen(
        "the picture stretched over its frame",
        [&](const QImage& s) {
            picture = BoxOfColour(s, Area(), kPictureGreen, 30);
            return picture.width() > 4 * kPictureWidth;
        },
        seconds(15)));
    int stretch = -1;
    ASSERT_TRUE(SavedStretch("opened", &stretch));
    ASSERT_EQ(stretch, 1);

    // The grey lines that widen the drawing's extents lie well outside a fence 20 pixels round the picture.
    Drag(picture.topLeft() - QPoint(20, 20), picture.bottomRight() + QPoint(20, 20));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    // The page's one row is read on its own: in the whole dialog, blank below it, the text reader finds
    // only the dialog's heading.
    QRect tab;
    ASSERT_TRUE(WaitUntil(
        [&] { return FindText(ReadText(desktop.Grab(dialog.frame), dialog.frame), "Parameters", &tab); },
        seconds(10)));
    const QRect row(dialog.frame.left(), tab.bottom() + 8, dialog.frame.width(), 40);
    QRect label;
    ASSERT_TRUE(WaitUntil([&] { return FindText(ReadText(desktop.Grab(row), row, true), "Stretch", &label); },
                          seconds(10)))
        << "Object Info shows no image page: the fence did not take the picture";
    // The box stands just left of its label: its tick is dark ink inside it, which its light frame is not.
    const QRect inside(label.left() - 16, label.center().y() - 4, 9, 9);
    const auto tickInk = [&](const QImage& s) { return CountColour(s, inside, qRgb(0, 0, 0), 110); };
    ASSERT_TRUE(WaitForScreen(
        "the box ticked", [&](const QImage& s) { return tickInk(s) >= 5; }, seconds(10)))
        << "the page does not show the picture stretched";
    desktop.Glide(label.center().x(), label.center().y());
    desktop.Click(label.center().x(), label.center().y());
    ASSERT_TRUE(WaitForScreen(
        "the box cleared", [&](const QImage& s) { return tickInk(s) <= 1; }, seconds(10)))
        << "a click on the label did not clear the box";
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil([&] { return SavedStretch("applied", &stretch) && stretch == 0; }, seconds(20)))
        << "the saved picture's stretch flag is " << stretch << " with the box cleared";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return SavedStretch("undone", &stretch) && stretch == 1; }, seconds(20)))
        << "after Undo the saved picture's stretch flag is " << stretch;
}
