// A drawing of two sheets crossing at a right angle and the blend sheet of radius 1 between them (the
// sheets its inputs, as the blend sheet command leaves them) is opened: the blend sheet shows shaded. It
// saves with the area of the two sheets' quarters on the round's side and the round; saved, the program
// ended and started again with that file, the drawing saves the same area again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr double kSheetBlendPi = 3.14159265358979323846;

// The quarter of each 10 x 10 sheet on the round's side, 4 wide beyond it, and the round's quarter
// cylinder of radius 1, 10 long.
constexpr double kBlendSheetArea = 2 * 4 * 10 + kSheetBlendPi / 2 * 10;

} // namespace

TEST_F(ConeScenario, BlendSheetDrawing) {
    // The blend sheet's area in the saved drawing; -2 when it holds none.
    auto BlendSheetArea = [](const std::vector<EntityContents>& entities) {
        for (const EntityContents& e : entities)
            if (e.kind == 15 && e.subtype == 30)
                return e.area;
        return -2.0;
    };
    QImage still;
    const std::string sheets = FilesFolder() + "/sheets.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/SheetsBlendSheet.mvu", QString::fromStdString(sheets)));
    ASSERT_TRUE(StartWithRedSolid(sheets, &still));
    EXPECT_TRUE(RedSolidShaded(still)) << "the blend sheet is not shown shaded";
    std::vector<EntityContents> entities;
    const std::string sheetsFile = FilesFolder() + "/sheets-saved.mvu";
    ASSERT_TRUE(SaveAs(sheetsFile));
    ASSERT_TRUE(ReadDrawingContents(sheetsFile, &entities));
    const double area = BlendSheetArea(entities);
    EXPECT_NEAR(area, kBlendSheetArea, 1e-4);
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartWithRedSolid(sheetsFile, &still));
    const std::string sheetsAgain = FilesFolder() + "/sheets-reopened.mvu";
    ASSERT_TRUE(SaveAs(sheetsAgain));
    ASSERT_TRUE(ReadDrawingContents(sheetsAgain, &entities));
    EXPECT_NEAR(BlendSheetArea(entities), area, 1e-6);
}
