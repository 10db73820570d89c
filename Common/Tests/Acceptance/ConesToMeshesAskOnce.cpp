// Two cones turned into meshes through Edit > Change Type: the Mesh Parameters dialog comes once, for the
// first cone, and a question then asks whether its parameters serve the second; Yes meshes the second
// without asking, and the saved drawing holds two meshes and no solid.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

constexpr int kMeshesMeshKind = 3;
constexpr int kMeshesSolidKind = 4;
// Meshes, the third choice for solids, and OK where the dialog lays them out from its frame's corner.
const QPoint kMeshesRadio(20, 64);
const QPoint kMeshesOk(211, 20);
const QPoint kMeshesParametersOk(300, 141);

} // namespace

class ChangeTypeConesScenario : public ConeScenario {};

TEST_F(ChangeTypeConesScenario, ConesToMeshesAskOnce) {
    ASSERT_GT(MakeShadedCone(), 0);
    // A second cone in the same box: the tool stays, so three more clicks make it.
    ASSERT_TRUE(ClickCone(ConeMode::InABox));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/cones.mvu") &&
                ReadSolidVolumes(FilesFolder() + "/cones.mvu", &solids));
    ASSERT_EQ(solids.size(), 2u) << "the second cone was not made";

    // The selection tool ends the cone tool; Select All takes both cones.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    TopWindow dialog;
    ASSERT_TRUE(OpenWindowFromMenu("Edit", "Change Type", "Change Type", &dialog));
    // The group box's caption alone (read with the buttons beside it, it runs into their words), again
    // while the dialog is still being painted over what lay under it.
    std::vector<TextLine> texts;
    ASSERT_TRUE(WaitUntil(
        [&] {
            texts = ReadText(desktop.Grab(dialog.frame), QRect(dialog.frame.topLeft(), QSize(170, 24)));
            return FindText(texts, "2 Solids");
        },
        seconds(10)))
        << "not both cones selected: " << JoinText(texts);
    texts = ReadWindowText(dialog);
    ASSERT_TRUE(FindText(texts, "Meshes")) << JoinText(texts);
    // Meshes is the third choice of solids.
    desktop.Click(dialog.frame.left() + kMeshesRadio.x(), dialog.frame.top() + kMeshesRadio.y());
    std::set<unsigned long> before = WindowIds();
    desktop.Click(dialog.frame.left() + kMeshesOk.x(), dialog.frame.top() + kMeshesOk.y());

    TopWindow parameters;
    ASSERT_TRUE(WaitForNewWindow(before, &parameters)) << "no Mesh Parameters dialog after OK";
    ASSERT_NE(parameters.title.find("Mesh Parameters"), std::string::npos) << parameters.title;
    // It takes clicks once it shows its fields.
    QRect field;
    ASSERT_TRUE(WaitUntil([&] { return FindLabel(parameters, "Surface tolerance", &field); }, seconds(10)));
    before = WindowIds();
    // Its OK, where the dialog lays it out from its frame's corner.
    desktop.Click(parameters.frame.left() + kMeshesParametersOk.x(),
                  parameters.frame.top() + kMeshesParametersOk.y());
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(parameters.id); }, seconds(10)))
        << "OK did not close the Mesh Parameters dialog";
    Look("parameters accepted");
    TopWindow question;
    ASSERT_TRUE(WaitForNewWindow(before, &question, seconds(60))) << "no question about the remaining cone";
    EXPECT_EQ(question.title.find("Mesh Parameters"), std::string::npos)
        << "the parameters were asked for again instead of the question";
    const std::vector<TextLine> asked = ReadWindowText(question);
    EXPECT_TRUE(FindText(asked, "same mesh parameters")) << JoinText(asked);
    desktop.Key("Return"); // Yes, the default answer
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(question.id); }, seconds(10)));

    // Save As goes through only once no dialog is up: the second cone was meshed without a second ask.
    const std::string path = FilesFolder() + "/meshes.mvu";
    // The menus come back once the conversion has ended.
    ASSERT_TRUE(WaitForScreen(
        "menus enabled again",
        [&](const QImage& s) { return CountColour(s, QRect(0, 0, 200, 16), qRgb(0, 0, 0), 80) > 20; },
        seconds(60)));
    ASSERT_TRUE(SaveAs(path)) << "a dialog still stands in the way of Save As";
    EXPECT_FALSE(desktop.FindWindow("Mesh Parameters"));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(path, &entities));
    const auto CountKind = [&](int kind) {
        return std::count_if(entities.begin(), entities.end(),
                             [&](const EntityContents& e) { return e.kind == kind; });
    };
    EXPECT_EQ(CountKind(kMeshesMeshKind), 2);
    EXPECT_EQ(CountKind(kMeshesSolidKind), 0) << "the cones were not deleted";
}
