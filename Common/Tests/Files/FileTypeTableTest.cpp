// The Import and Export dialog's formats: the list by direction, the remembered filter, one file per
// selected entity with safe names, and the line endings of exported text files.
#include "Files/FileTypeTable.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatDescriptor.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text.Text()[i]);
    return out;
}

std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::vector<std::string> Listed(const FileTypeTable& table) {
    std::vector<std::string> names;
    for (const String& item : table.GetListItems())
        names.push_back(Narrow(item));
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class FileTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("filetypetable-" + std::to_string(::getpid()));
        fs::create_directories(folder / "out");
        saved = {gDrawing, gLayers, gAppState, gPrefsManager};
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        gPrefsManager = &prefs;
        settings = DialogSettingsPath();
        ASSERT_FALSE(settings.IsEmpty());
        fs::create_directories(fs::path(Narrow(settings)).parent_path());
        fs::remove(Narrow(settings));
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        gDrawing = saved.drawing;
        gLayers = saved.layers;
        gAppState = saved.state;
        gPrefsManager = saved.prefs;
        fs::remove(Narrow(settings));
        fs::remove_all(folder);
    }
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
    String settings;
    struct {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
        PreferencesManager* prefs;
    } saved{};
    AppState state;
    EntityList list;
    LayerTree layers{true};
    PreferencesManager prefs;
};

TEST_F(FileTypeTableTest, EachDialogListsOnlyTheFormatsOfItsDirection) {
    FileTypeTable exporting(0, 1);
    exporting.OnOpen();
    const auto exported = Listed(exporting);
    for (const char* name : {"3D Studio", "Rhino 3DM", "ProE", "Truespace COB", "Spline", "Grid Surface"})
        EXPECT_FALSE(Has(exported, name)) << name;
    EXPECT_TRUE(Has(exported, "IGES"));
    EXPECT_EQ(exported.front(), "Morvelta");

    FileTypeTable importing(1, 1);
    importing.OnOpen();
    const auto imported = Listed(importing);
    for (const char* name : {"EPS", "CGM", "VRML", "RAW", "JPG", "Quad Mesh", "MetaFile", "Viewpoint Media"})
        EXPECT_FALSE(Has(imported, name)) << name;
    EXPECT_TRUE(Has(imported, "Grid Surface"));
}

TEST_F(FileTypeTableTest, MetaFileIsOfferedOnlyWhenTheSettingAsksForIt) {
    FileTypeTable before(0, 1);
    before.FillFormatList();
    EXPECT_FALSE(Has(Listed(before), "MetaFile"));
    IniPutBool(u"Export", u"MetaFile", true, settings.Text());
    FileTypeTable after(0, 1);
    after.FillFormatList();
    EXPECT_TRUE(Has(Listed(after), "MetaFile"));
}

TEST_F(FileTypeTableTest, TheLastAcceptedFormatIsSelectedAgain) {
    {
        FileTypeTable first(0, 1);
        first.OnOpen();
        EXPECT_EQ(first.GetSelectedItem(), 0); // no filter kept yet
        const auto names = Listed(first);
        const int stl = static_cast<int>(std::find(names.begin(), names.end(), "STL") - names.begin());
        first.SelectFormat(stl);
        SYS_ScriptFileDialogAnswer(nullptr, 1); // the export's file dialog is cancelled
        EXPECT_EQ(first.OnOk(), 1);
    }
    FileTypeTable again(0, 1);
    again.OnOpen();
    ASSERT_GE(again.GetSelectedItem(), 0);
    EXPECT_EQ(Narrow(again.GetListItems()[static_cast<size_t>(again.GetSelectedItem())]), "STL");
    ASSERT_NE(again.GetCurrent(), nullptr);
    EXPECT_EQ(again.GetCurrent()->GetFormatId(), 5);
    EXPECT_TRUE(again.LineEndingApplies());

    // A kept name that no longer is a format: nothing selected, and OK does nothing.
    IniPutString(u"Export", u"CurFilter", u"Gone", settings.Text());
    FileTypeTable stale(0, 1);
    stale.OnOpen();
    EXPECT_EQ(stale.GetSelectedItem(), -1);
    EXPECT_EQ(stale.OnOk(), 0);
}

TEST_F(FileTypeTableTest, EachSelectedEntityGoesToItsOwnFileInTheChosenFolder) {
    const char16_t* labels[] = {u"A", u"../B", u"C/D"};
    for (const char16_t* label : labels) {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = 27;
        entity->attributes.subtype = 3;
        entity->SetName(String(label));
        entity->attributes.selected = 1;
        list.AddEntity(entity);
    }
    FileTypeTable table(0, 1);
    table.OnOpen();
    table.SelectFormat(0); // the native format
    DrawingFileName file = DrawingFileName::FromPath(Wide((folder / "out" / "part.mv2").string()).c_str());
    table.ExportEachSelected(file);

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "out"))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"part_._B_1.mv2", "part_A_0.mv2", "part_C_D_2.mv2"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    for (EntityListNode* node = list.head; node; node = node->next)
        EXPECT_EQ(node->entity->attributes.selected, 1);
}

TEST_F(FileTypeTableTest, LineEndingsAreRewrittenOnlyForOneCharacterEndings) {
    const fs::path path = folder / "lines.txt";
    std::ofstream(path, std::ios::binary) << "one\r\ntwo\rthree\nfour";
    FormatDescriptor text(nullptr, 43, u"Text", u"txt", 1, 1, 1);
    const std::u16string wide = Wide(path.string());

    EXPECT_EQ(text.ConvertLineEndings(wide.c_str(), "\r\n", 0), 0);
    EXPECT_EQ(Bytes(path), "one\r\ntwo\rthree\nfour");
    EXPECT_EQ(text.ConvertLineEndings(wide.c_str(), "\n", 0), 1);
    EXPECT_EQ(Bytes(path), "one\ntwo\nthree\nfour\n");
    EXPECT_FALSE(fs::exists(folder / "lines.txtB"));
    EXPECT_EQ(text.ConvertLineEndings(Wide((folder / "missing.txt").string()).c_str(), "\n", 0), 0);
}

TEST(FileNameSafeLabel, LabelsCannotLeaveTheFolder) {
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"../../etc/x"))), "._._etc_x");
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"a\\b....c"))), "a_b.c");
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"Bracket 2"))), "Bracket 2");
}

} // namespace
