// File > Import of an Illustrator file: "Adobe Illustrator" chosen, "Into the current drawing" as it
// stands checked, the file typed into the file dialog. Its two blue lines show in the window; one Undo
// takes both away and Redo brings them back; the drawing saved then holds two lines whose ends are the
// file's points divided by 72 (inches; within 1e-9).
#include "Acceptance/Driver/Scenario.h"

#include <cmath>
#include <fstream>
#include <string>

using namespace Acceptance;

namespace {

int IllustratorBluePixels(const QImage& screen, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            n += qBlue(c) > 90 && qRed(c) < qBlue(c) / 3 && qGreen(c) < qBlue(c) / 3;
        }
    return n;
}

} // namespace

TEST_F(Scenario, IllustratorImportUndoSave) {
    const std::string file = FilesFolder() + "/two-lines.ai";
    std::ofstream(file) << "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: a test\n%%EndSetup\n"
                           "%AI5_BeginLayer\n(Lines) Ln\n1 1 0 0 K\n"
                           "72 72 m\n216 72 L\nS\n72 144 m\n216 216 L\nS\nLB\n%AI5_EndLayer--\n%%EOF\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const std::string title = frame.title;
    const int enough = 40;

    ASSERT_TRUE(TransferThroughTable("Import", "Adobe Illustrator", file));
    int blue = 0;
    auto shown = [&](const QImage& s) { return (blue = IllustratorBluePixels(s, area)) > enough; };
    auto gone = [&](const QImage& s) { return (blue = IllustratorBluePixels(s, area)) < enough / 8; };
    EXPECT_TRUE(WaitForScreen("the imported lines", shown, seconds(30))) << blue << " blue pixels";
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_EQ(QString::fromStdString(frame.title).remove('*').toStdString(), title)
        << "the lines went into another drawing";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", gone, seconds(20))) << blue << " blue pixels left";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", shown, seconds(20))) << blue << " blue pixels";

    const std::string saved = FilesFolder() + "/two-lines.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    ASSERT_EQ(curves.size(), 2u);
    const double ends[2][4] = {{1, 1, 3, 1}, {1, 2, 3, 3}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Curve& c = curves[size_t(i)];
        EXPECT_EQ(c.kind, 9);
        ASSERT_GE(c.points.size(), 2u);
        EXPECT_NEAR(c.points.front()[0], ends[i][0], 1e-9);
        EXPECT_NEAR(c.points.front()[1], ends[i][1], 1e-9);
        EXPECT_NEAR(c.points.back()[0], ends[i][2], 1e-9);
        EXPECT_NEAR(c.points.back()[1], ends[i][3], 1e-9);
        EXPECT_EQ(c.colour[0], 0);
        EXPECT_EQ(c.colour[2], 255);
    }
}
