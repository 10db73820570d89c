// A drawing of a box with a model view of it (scale 1) and a section view is opened; the model view is
// picked by a fence round its frame and Object Info opened from the Window menu: its page shows the
// view's scale 1. A scale of 2 typed and applied is the saved view's scale and draws the box twice as large
// in the view; a scale of 0 is refused with a box and the view keeps its scale; Edit > Undo gives it the
// scale 1 back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr QRgb kSheetGrey = qRgb(128, 128, 128);
// The fixture's sheet border (inches: left, right, top, bottom) and the model view's frame (left, top,
// right, bottom), which shows the 2-inch box at its middle at scale 1.
constexpr double kSheet[4] = {-4, 22, 6, -6};
constexpr double kModelFrame[4] = {4, 4, 10, -2};
constexpr double kBoxSize = 2;
constexpr int kModelViewSubtype = 6;

} // namespace

class ViewScaleScenario : public ConeScenario {
protected:
    // Sheet inches to screen pixels, from the grey border's top, bottom and right sides. The model view's
    // frame is taken inset by a few pixels, clear of its own lines, red once the view is selected.
    struct Sheet {
        QRect border;
        double perInch() const { return border.height() / (kSheet[2] - kSheet[3]); }
        QPoint At(double x, double y) const {
            return QPoint(int(std::lround(border.right() - (kSheet[1] - x) * perInch())),
                          int(std::lround(border.top() + (kSheet[2] - y) * perInch())));
        }
        QRect ModelFrame(int inset) const {
            return QRect(At(kModelFrame[0], kModelFrame[1]), At(kModelFrame[2], kModelFrame[3]))
                .adjusted(inset, inset, -inset, -inset);
        }
    };
    // The saved model view's scale; false (with a note) when the drawing holds not exactly one.
    bool SavedViewScale(const std::string& name, double* scale) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read))
            return false;
        int views = 0;
        for (const EntityContents& entity : read)
            if (entity.kind == 31 && entity.subtype == kModelViewSubtype && !entity.values.empty()) {
                *scale = entity.values[0];
                ++views;
            }
        if (views != 1)
            Note(path + " holds " + std::to_string(views) + " model views");
        return views == 1;
    }
};

TEST_F(ViewScaleScenario, ObjectInfoViewScale) {
    const std::string drawing = FilesFolder() + "/views.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Views/BoxWithViews.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    Sheet sheet;
    QRect square;
    ASSERT_TRUE(WaitForScreen(
        "the views shown",
        [&](const QImage& s) {
            sheet.border = BoxOfColour(s, Area(), kSheetGrey, 12);
            if (sheet.border.height() < 100)
                return false;
            square = BoxOfColour(s, sheet.ModelFrame(8), kRed, 60);
            return std::fabs(square.width() - kBoxSize * sheet.perInch()) <= 4;
        },
        seconds(20)))
        << "the model view's box is " << square.width() << " pixels wide";
    const int firstWidth = square.width();

    // A fence from half an inch outside the frame's top left corner to as far outside its bottom right one
    // takes the view alone: the section view and the box lie outside it, and the view's own lines are not
    // picked by themselves.
    Drag(sheet.At(kModelFrame[0] - 0.5, kModelFrame[1] + 0.5),
         sheet.At(kModelFrame[2] + 0.5, kModelFrame[3] - 0.5));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    double scale = -1;
    // The page's one row is read on its own, its label and the field's start: in the whole dialog, blank
    // below the row, the text reader finds only the dialog's heading.
    QRect tab;
    ASSERT_TRUE(WaitUntil(
        [&] { return FindText(ReadText(desktop.Grab(dialog.frame), dialog.frame), "Parameters", &tab); },
        seconds(10)));
    TopWindow row = dialog;
    row.frame = QRect(dialog.frame.left(), tab.bottom() + 8, dialog.frame.width() * 2 / 3, 30);
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(row, "Scale", &scale); }, seconds(10)))
        << "the dialog shows no view scale: the fence did not take the view alone";
    EXPECT_NEAR(scale, 1, 1e-9) << "the page shows the view's scale";

    ASSERT_TRUE(TypeBesideLabel(row, "Scale", "0"));
    ClickObjectInfoApply(dialog);
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Invalid Input", &box)) << "a scale of 0 was not refused";
    EXPECT_TRUE(DismissBox(box));
    double saved = 0;
    ASSERT_TRUE(SavedViewScale("refused", &saved));
    EXPECT_NEAR(saved, 1, 1e-9) << "a refused scale changed the view";

    ASSERT_TRUE(TypeBesideLabel(row, "Scale", "2"));
    ClickObjectInfoApply(dialog);
    int width = 0;
    EXPECT_TRUE(WaitForScreen(
        "the box drawn twice as large",
        [&](const QImage& s) {
            width = BoxOfColour(s, sheet.ModelFrame(8), kRed, 60).width();
            return std::abs(width - 2 * firstWidth) <= 6;
        },
        seconds(15)))
        << "the box is " << width << " pixels wide in the view, " << firstWidth << " at scale 1";
    ASSERT_TRUE(SavedViewScale("doubled", &saved));
    EXPECT_NEAR(saved, 2, 1e-9) << "the saved view's scale";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return SavedViewScale("undone", &saved) && std::fabs(saved - 1) < 1e-9; },
                          seconds(20)))
        << "after Undo the saved scale is " << saved;
}
