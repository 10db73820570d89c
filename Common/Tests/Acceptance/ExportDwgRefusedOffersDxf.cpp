// File > Export as "DWG/DXF" with a fresh settings file, which chooses DWG: OK brings a box saying that
// DWG files are not written here, and once it is answered the Export dialog is still up with DXF chosen
// (its radio button's dot showing, DWG's gone); OK then goes on to the file dialog.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

namespace {

// The centres of the DWG and DXF radio buttons' circles, where the dialog lays them out from its corner.
const QPoint kDwgCircle(177, 54);
const QPoint kDxfCircle(269, 54);

// Pixels of the circle's inside that are not the dialog's face: the dot of a chosen radio button.
int DotPixels(const QImage& shot, const QPoint& corner, const QPoint& centre) {
    const QRect inside(corner + centre - QPoint(2, 2), QSize(5, 5));
    const QRgb face = CommonColour(shot, QRect(corner + QPoint(360, 150), QSize(60, 40)));
    return CountOtherThan(shot, inside, face, 60);
}

} // namespace

TEST_F(Scenario, ExportDwgRefusedOffersDxf) {
    // The text reader cannot read the rows "DWG/DXF" and "IGES" alone: DWG/DXF stands two rows above
    // STEP, IGES between them (its panel offers "No 2D curves", DWG/DXF's reads "File type").
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    bool refused = false;
    int dwgDot = -1, dxfDot = -1;
    auto refuseDwg = [&](const TopWindow& table, const std::vector<TextLine>&) {
        desktop.Key("Up");
        std::vector<TextLine> text;
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(table);
                    return FindText(text, "File type");
                },
                seconds(10))) {
            Note("the row above IGES reads:\n" + JoinText(text));
            return false;
        }
        const QPoint at = table.frame.topLeft();
        const QImage chosen = desktop.Grab();
        if (DotPixels(chosen, at, kDwgCircle) <= DotPixels(chosen, at, kDxfCircle) + 4) {
            Note("DWG is not the chosen kind at first");
            return false;
        }
        const std::set<unsigned long> withTable = WindowIds();
        desktop.Click(at.x() + table.frame.width() * 417 / 465, at.y() + table.frame.height() * 22 / 221);
        TopWindow box;
        if (!WaitForNewWindow(withTable, &box, seconds(20))) {
            Note("OK with DWG chosen showed no box");
            return false;
        }
        const std::string said = JoinWords(ReadWindowText(box));
        refused = Reads(said, "DWG files are not written here");
        Note("the box reads: " + said);
        desktop.Key("Return");
        if (!WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)))
            return false;
        if (!WindowIds().count(table.id)) {
            Note("the Export dialog closed with the box");
            return false;
        }
        QImage after;
        WaitUntil(
            [&] {
                after = desktop.Grab();
                dwgDot = DotPixels(after, at, kDwgCircle);
                dxfDot = DotPixels(after, at, kDxfCircle);
                return dxfDot > dwgDot + 4;
            },
            seconds(10));
        Keep("after the box", after);
        return true;
    };
    ASSERT_TRUE(
        TransferThroughTable("Export", "STEP", FilesFolder() + "/part.dxf", "Up", "No 2D curves", refuseDwg));
    EXPECT_TRUE(refused) << "the box did not say that DWG files are not written here";
    EXPECT_GT(dxfDot, dwgDot + 4) << "DXF's dot " << dxfDot << " pixels, DWG's " << dwgDot;
}
