// The symbol library pane: folders listed once however links loop, a folder's drawings labelled from
// its "_XRef.ini", a file without a preview looked at once, the remembered tree height, and inserting a
// symbol file as one undoable group while a file that is no drawing is refused.
#include "Dialogs/SymbolLibraryPane.h"
#include "Dialogs/ModelExplorer.h"
#include "Files/InsertDrawing.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/UndoList.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pane runs inside a real frame window and lists real folders below the symbol folder, so each
// test creates its files under root first and opens the pane afterwards. SetUp registers the
// dialog and window classes before it creates the frame. TearDown goes the other way: it closes
// the pane, destroys the frame and then unregisters the window classes.
class SymbolLibraryPaneTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        String symbols;
        ASSERT_TRUE(GetInstallFolder(34, symbols));
        root = fs::path(Narrow(symbols));
        // The install folder may not exist yet in the test's own environment, and the tests create
        // their subfolders and files below it.
        fs::create_directories(root);
    }
    void TearDown() override {
        ModelExplorerCommand(0, 0);
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    SymbolLibraryPane* OpenPane() {
        ModelExplorerCommand(1, kSymbolLibraryPaneId);
        return gSymbolLibraryPane;
    }
    static void Touch(const fs::path& path, const std::string& text = "not a drawing") {
        // Binary mode keeps the "\r\n" line ends of a written ini file exactly as given on every
        // platform.
        std::ofstream(path, std::ios::binary) << text;
    }
    static fs::path Sample(const char* name) { return fs::path(MORVELTA_TEST_DATA) / "Model" / name; }
    // The paths of every folder row, depth first.
    static std::vector<std::string> Folders(FolderTree& tree) {
        struct Collect : TreeItemVisitor {
            std::vector<std::string> paths;
            bool Visit(TreeItem* item, TreeView*) override {
                // The cast relies on the tree holding FolderRow items and nothing else. Returning
                // true lets the walk go on to the next row.
                paths.push_back(Narrow(static_cast<FolderRow*>(item)->GetPath()));
                return true;
            }
        } collect;
        tree.Root().Visit(collect, &tree, true, true);
        return collect.paths;
    }

    fs::path root;
};

TEST_F(SymbolLibraryPaneTest, AFolderLinkThatLoopsListsEachFolderOnce) {
    fs::create_directories(root / "A" / "B");
    fs::create_directories(root / "C");
    // Back leads from A/B up to A again, and ToC is a second way to C. The real folders are A, A/B
    // and C, so the count must be 3; following Back without a check would never end.
    fs::create_directory_symlink(root / "A", root / "A" / "B" / "Back");
    fs::create_directory_symlink(root / "C", root / "A" / "ToC");
    SymbolLibraryPane* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    const std::vector<std::string> folders = Folders(*pane->Tree());
    std::string all;
    for (const std::string& path : folders)
        all += path + "\n";
    EXPECT_EQ(folders.size(), 3u) << all;
}

TEST_F(SymbolLibraryPaneTest, DrawingsAreLabelledFromTheCrossReferenceFileNeverListed) {
    const fs::path folder = root / "Parts";
    fs::create_directories(folder);
    fs::copy_file(Sample("TwoLines.mvu"), folder / "Bolt.M6.mvu");
    Touch(folder / "Washer.mvu");
    // The key is the file name up to its last dot. "Bolt.M6.mvu" must find "Bolt.M6" and not
    // "Bolt", whose label "Wrong" would give away a cut at the first dot.
    Touch(folder / "_xref.INI", "[CrossRef]\r\nBolt.M6=Hex bolt\r\nBolt=Wrong\r\n");
    // The file is present in two spellings, which are separate files where names are
    // case-sensitive. Neither may be listed, so the count below stays at 2.
    fs::copy_file(folder / "_xref.INI", folder / "_XRef.ini");
    SymbolLibraryPane* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    SymbolIconList* list = pane->Symbols();
    list->SetFolder(String(Wide(folder).Text()));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(Narrow(list->At(0)->Label()), "Hex bolt") << "looked up up to the last dot";
    EXPECT_EQ(Narrow(list->At(1)->Label()), "Washer") << "a file without a label shows its name";

    auto* washer = static_cast<SymbolBarItem*>(list->At(1));
    // Drawing the item is what triggers the read. Washer.mvu holds plain text, so the read is
    // marked as done with no preview. A real drawing then replaces the file, and the second Draw
    // must still give none, which shows that the file was not opened again.
    washer->Draw(IntRect{0, 0, 69, 69});
    EXPECT_TRUE(washer->PreviewRead());
    EXPECT_EQ(washer->Preview(), nullptr);
    fs::copy_file(Sample("TwoLines.mvu"), folder / "Washer.mvu", fs::copy_options::overwrite_existing);
    washer->Draw(IntRect{0, 0, 69, 69});
    EXPECT_EQ(washer->Preview(), nullptr) << "a file found without a preview is not read at every paint";
}

TEST_F(SymbolLibraryPaneTest, ATreeHeightBelowFiftyGivesFifty) {
    const std::string path = Narrow(*GetSystemFilePath(3, 1));
    // The height is written before the pane opens, since the pane takes it up on opening. The 20
    // is raised to 50, and closing the pane stores the raised value.
    IniPutShort(u"Model Explorer", u"TreeHt", 20, Wide(path).Text());
    SymbolLibraryPane* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->TreeRect().bottom - pane->TreeRect().top, 50);
    ModelExplorerCommand(0, 0);
    // The default of 0 would show up here if closing the pane had left no entry.
    EXPECT_EQ(IniGetShort(u"Model Explorer", u"TreeHt", 0, nullptr, Wide(path).Text()), 50);
}

// Inserting works on the global layers, drawing, application state and undo list, so the fixture
// sets up its own set for each test. gAppState is the one that is saved and put back; the others
// return to null.
class InsertSymbolTest : public SymbolLibraryPaneTest {
protected:
    void SetUp() override {
        SymbolLibraryPaneTest::SetUp();
        gLayers = new LayerTree(true);
        gDrawing = &drawing;
        savedState = gAppState;
        gAppState = &state;
        gUndoList = new UndoList;
    }
    void TearDown() override {
        // The undo list goes first, while the entities it may refer to still exist. The drawing is
        // then cleared with gDrawing and the layers still in place.
        delete gUndoList;
        gUndoList = nullptr;
        drawing.Clear(true);
        gDrawing = nullptr;
        gAppState = savedState;
        delete gLayers;
        gLayers = nullptr;
        SymbolLibraryPaneTest::TearDown();
    }
    int Count() {
        int n = 0;
        // An erased entity stays in the list and is merely flagged, so after an undo the nodes
        // alone would give the wrong count.
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->IsErased() ? 0 : 1;
        return n;
    }

    EntityList drawing;
    AppState state;
    AppState* savedState = nullptr;
};

TEST_F(InsertSymbolTest, ADroppedDrawingBecomesOneGroupThatOneUndoRemoves) {
    ASSERT_TRUE(InsertSymbolFileAt(Vec3{5, 5, 0}, Wide(Sample("TwoLines.mvu")).Text()));
    int groups = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        groups += IsGroupEntity(node->entity) ? 1 : 0;
    EXPECT_EQ(groups, 1);
    // The group entity is counted along with its members, so a filled group gives more than 1.
    EXPECT_GT(Count(), 1);
    ASSERT_EQ(gUndoList->CountGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(InsertSymbolTest, AFileThatIsNoDrawingIsRefusedWithAMessage) {
    const fs::path text = Scratch() / "notes.mvu";
    Touch(text);
    // The answer is queued beforehand so that the refusal's message box closes by itself instead
    // of waiting for a user.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(InsertSymbolFileAt(Vec3{0, 0, 0}, Wide(text).Text()));
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(gUndoList->CountGroups(), 0);
}

} // namespace
