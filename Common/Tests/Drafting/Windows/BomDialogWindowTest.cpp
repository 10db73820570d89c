// The bill-of-materials dialog as a real window: the template it selects when it opens, Assign twice on
// one entity (one record, updated) taken back by Undo, Assign refused on a table's line, and the offered
// text height set back each time the dialog command runs.
#include "Curves/CircleEntity.h"
#include "Drafting/BomDialog.h"
#include "Drafting/BomTable.h"
#include "Drafting/BomTableEntity.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Cuts each character down to a char, which is enough for the plain ASCII titles, keys and paths
// used here.
std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += char(text[i]);
    return out;
}

// The fixture gives the bill-of-materials code its own drawing, selection and undo list, and a
// temporary base folder with two templates. The dialog is opened and closed through its command,
// and the tests call its actions through gBomDialog.
class BomDialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        String strings;
        strings.FromUtf8(MORVELTA_RESOURCES "/Strings");
        savedTable_ = gStringTable;
        gStringTable = new StringTable(u"Strings_English", strings);
        ASSERT_TRUE(gStringTable->IsLoaded());
        ASSERT_TRUE(SYS_InitDialogClasses());
        gAppState = &state;
        gDrawing = &drawing;
        gLayers = &layers;
        gSelection = &selection;
        gUndoList = &undo;
        root =
            (std::filesystem::temp_directory_path() /
             ("bom-dialog-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/BOM");
        String folder;
        folder.FromUtf8(root.c_str());
        // The base folder is redirected before DialogsFile is asked for its path, so the dialog's
        // settings land in the temporary folder too.
        SYS_OverrideBaseFolder(0, folder.Text());
        const String dialogs = DialogsFile();
        // The settings file's folder must exist before a test can write the remembered template
        // there.
        std::filesystem::create_directories(std::filesystem::path(Narrow(dialogs)).parent_path());
        // A template file has its title on the first line, then one field per line as name and
        // type. In Alpha, Qty is therefore the second field, with index 1.
        WriteTemplate("Alpha.txt", "Alpha\nPart,string\nQty,qty\n");
        WriteTemplate("Beta.txt", "Beta\nName,name\nPrice,price\n");
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // Closes the dialog first, while the drawing, the selection and the string table it works
        // with are still there.
        BomDialogCommand(0);
        undo.ClearAll();
        selection.DeselectAll(false);
        drawing.Clear(true);
        SYS_OverrideBaseFolder(0, nullptr);
        std::filesystem::remove_all(root);
        gUndoList = nullptr;
        gSelection = nullptr;
        gLayers = nullptr;
        gDrawing = nullptr;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = savedTable_;
    }
    void WriteTemplate(const std::string& name, const std::string& text) {
        std::ofstream(root + "/BOM/" + name, std::ios::binary) << text;
    }
    // Gives a text in place of a null template, so that a failed check says what was missing.
    static std::string SelectedTitle() {
        BomTableEntity* templ = gBomDialog ? gBomDialog->SelectedTemplate() : nullptr;
        return templ ? Narrow(templ->title) : std::string("(none)");
    }
    // Counts the records in the drawing that aren't erased. An entity taken away by undo can stay
    // in the list marked as erased, so counting nodes alone would be too many.
    int Records() {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kBomKind && node->entity->attributes.subtype == kBomRecordSubtype &&
                 !node->entity->IsErased();
        return n;
    }

    AppState state;
    EntityList drawing;
    LayerTree layers{true};
    SelectionSet selection;
    UndoList undo;
    std::string root;

private:
    StringTable* savedTable_ = nullptr;
};

TEST_F(BomDialogWindowTest, OpensOnTheRememberedTemplateElseTheFirst) {
    const struct {
        const char16_t* current;
        const char* selected;
    } cases[] = {{u"Beta", "Beta"}, {u"Gone", "Alpha"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // The remembered title is written first, because the dialog reads it when it opens. No
        // template is called Gone, so that case falls back to Alpha, the first in the list.
        ASSERT_TRUE(IniPutString(u"AttBomDlg", u"CurrentBOM", c.current, DialogsFile().Text()));
        BomDialogCommand(1);
        ASSERT_NE(gBomDialog, nullptr);
        ASSERT_TRUE(gBomDialog->IsOpen());
        EXPECT_EQ(SelectedTitle(), c.selected);
        // The dialog has to close between the cases, or the second command would find it open and
        // not read the setting again.
        BomDialogCommand(0);
    }
}

TEST_F(BomDialogWindowTest, AssignTwiceKeepsOneRecordAndUndoTakesItBack) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    selection.SelectEntity(circle, true, 1, false);
    IniPutString(u"AttBomDlg", u"CurrentBOM", u"Alpha", DialogsFile().Text());
    BomDialogCommand(1);
    ASSERT_NE(gBomDialog, nullptr);
    gBomDialog->Assign();
    EXPECT_EQ(Records(), 1);
    gBomDialog->Assign();
    EXPECT_EQ(Records(), 1) << "the second Assign updates the record";
    // A record is found by its entity and the title of its template, which is how the second
    // Assign can tell that one is already there.
    BomTableEntity* record = FindBomRecord(circle, String(u"Alpha"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Narrow(record->keys[1]), "Qty");
    // Each Assign is an undo step of its own: the first undo takes back the update, and the next
    // one the record.
    undo.Undo(1, 0);
    EXPECT_EQ(Records(), 1) << "undoing the update keeps the record";
    undo.Undo(1, 0);
    EXPECT_EQ(Records(), 0) << "undoing the first Assign takes the record away";
}

TEST_F(BomDialogWindowTest, AssignOnATableWarnsAndAttachesNothing) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    // The template is a local object, and what goes into the drawing is its duplicate, made on the
    // heap.
    BomTableEntity templ;
    templ.title = String(u"Alpha");
    templ.AddBomField(String(u"Part"), String(u"string"));
    auto* record = static_cast<BomTableEntity*>(templ.Duplicate(nullptr));
    drawing.AddEntity(record);
    // The link ties the record to the circle, which makes the circle a listed part when the table
    // is built.
    CreateLink(circle, record, kLinkBomRecord, 0, kLinkDependent);
    DynArray generated;
    BomTableEntity* table = BuildBomTable(&templ, Vec3{5, 5, 0}, BomTableLayout(), &generated);
    ASSERT_NE(table, nullptr);
    // BuildBomTable hands its pieces back in an array, and the caller has to add them to the
    // drawing.
    for (int i = 0; i < generated.GetCount(); ++i)
        drawing.AddEntity(static_cast<DrawingEntity*>(generated.At(i)));
    auto* line = static_cast<DrawingEntity*>(generated.At(0));
    selection.SelectEntity(line, true, 1, false);
    IniPutString(u"AttBomDlg", u"CurrentBOM", u"Alpha", DialogsFile().Text());
    BomDialogCommand(1);
    ASSERT_NE(gBomDialog, nullptr);
    // Queued before Assign, as the warning opens inside that call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    gBomDialog->Assign();
    EXPECT_EQ(std::u16string(SYS_LastScriptedBox().text.Text()), std::u16string(NumberedText(5221).Text()));
    // The one record is the circle's, made by hand above, so the refused Assign has added none.
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(FindBomRecord(line, String(u"Alpha")), nullptr);
}

TEST_F(BomDialogWindowTest, UpdateTableListsANewPartAndUndoTakesTheRebuildBack) {
    BomTableEntity templ;
    templ.title = String(u"Alpha");
    templ.AddBomField(String(u"Part"), String(u"string"));
    templ.AddBomField(String(u"Qty"), String(u"qty"));
    // Adds a circle with its own record and links the two. The name goes into the first field, and
    // the x keeps the circles apart.
    const auto addPart = [&](double x, const char16_t* name) {
        auto* circle = new CircleEntity(Vec3{x, 0, 0}, 1, Vec3{0, 0, 1});
        drawing.AddEntity(circle);
        auto* record = static_cast<BomTableEntity*>(templ.Duplicate(nullptr));
        record->texts[0] = String(name);
        drawing.AddEntity(record);
        CreateLink(circle, record, kLinkBomRecord, 0, kLinkDependent);
    };
    addPart(0, u"Bolt");
    DynArray generated;
    BomTableEntity* table = BuildBomTable(&templ, Vec3{5, 5, 0}, BomTableLayout(), &generated);
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < generated.GetCount(); ++i)
        drawing.AddEntity(static_cast<DrawingEntity*>(generated.At(i)));
    // The second part arrives after the table was built, so the table can't list it until it is
    // updated.
    addPart(3, u"Nut");
    // Counts the table's lines through its links, skipping erased ones, so lines replaced by a
    // rebuild drop out and come back with undo.
    const auto shownLines = [&] {
        int n = 0;
        for (EntityLink* node = table->links; node; node = node->next)
            n += node->end == 1 && node->kind == kLinkBomTable && node->other->Kind() == kLineKind &&
                 !node->other->IsErased();
        return n;
    };
    // Two columns need three upright lines. One item under the heading makes two rows and so three
    // level lines, and a second item adds a fourth.
    EXPECT_EQ(shownLines(), 3 + 3) << "two columns and one item";
    IniPutString(u"AttBomDlg", u"CurrentBOM", u"Alpha", DialogsFile().Text());
    BomDialogCommand(1);
    ASSERT_NE(gBomDialog, nullptr);
    gBomDialog->UpdateTable();
    EXPECT_EQ(shownLines(), 3 + 4) << "the new part is a second item";
    undo.Undo(1, 0);
    EXPECT_EQ(shownLines(), 3 + 3) << "undo shows the table as it was";
}

TEST_F(BomDialogWindowTest, TheCommandSetsTheOfferedTextHeightBack) {
    gBomTextHeight = 0.75;
    BomDialogCommand(-1);
    // The height is set to a constant and not calculated, so an exact comparison of doubles holds.
    EXPECT_EQ(gBomTextHeight, 0.2);
}

} // namespace
