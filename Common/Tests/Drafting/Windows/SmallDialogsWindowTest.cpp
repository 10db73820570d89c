// The Eye Dropper Filter and Change Layer dialogs as real windows: Save follows the boxes, and OK on an
// empty layer list chooses nothing.
#include "Drafting/EyeDropperFilter.h"
#include "Drafting/LayerChooser.h"

#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

// Gives the dialogs a string table and their window classes, and clears the dialogs' settings
// file, so saved boxes of an earlier run cannot decide how the filter opens.
class SmallDialogsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        savedTable = gStringTable;
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(SYS_InitDialogClasses());
        String dialogs;
        ASSERT_TRUE(GetSystemFilePath(3, 1, &dialogs));
        std::string path;
        for (int i = 0; i < dialogs.Length(); ++i)
            path += char(dialogs[i]);
        // The folder has to exist for Save to write its file; the file itself is removed so that
        // what is read back comes from this test.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
    }
    void TearDown() override {
        delete gStringTable;
        gStringTable = savedTable;
    }
    static QWidget* Widget(DialogBase& d, int32_t id) { return WidgetOf(d.FindControl(id)->Window()); }
    // Clicks 4 pixels from the left edge at half height, where a check box has its mark. The
    // middle of a wide box could lie beyond its label and miss.
    static void Click(DialogBase& d, int32_t id) {
        QTest::mouseClick(Widget(d, id), Qt::LeftButton, {}, QPoint(4, Widget(d, id)->height() / 2));
    }

    StringTable* savedTable = nullptr;
};

TEST_F(SmallDialogsWindowTest, SaveIsEnabledOnlyForAChangeThatKeepsABoxTicked) {
    EyeDropperFilter filter;
    EyeDropperFilterDialog dialog(&filter);
    dialog.RunModal(); // modeless: opens and returns
    ASSERT_TRUE(dialog.IsOpen());
    // Nothing has changed yet, so Save, control 105, is off.
    EXPECT_FALSE(Widget(dialog, 105)->isEnabled());
    EXPECT_FALSE(Widget(dialog, 103)->isEnabled()); // render materials: shown unticked, not offered
    Click(dialog, 101);
    // The box writes to the filter at once, before Save is pressed.
    EXPECT_EQ(filter.lineFont, 0);
    EXPECT_TRUE(Widget(dialog, 105)->isEnabled());
    // Boxes 101, 102 and 104 are now unticked and 103 never was ticked, so Save goes off although
    // the filter has changed.
    Click(dialog, 102);
    Click(dialog, 104);
    EXPECT_FALSE(Widget(dialog, 105)->isEnabled()) << "every box unticked";
    // One box back is enough: 101 and 102 still differ from the start, so there is something to
    // save.
    Click(dialog, 104);
    ASSERT_TRUE(Widget(dialog, 105)->isEnabled());
    Click(dialog, 105);
    EXPECT_FALSE(Widget(dialog, 105)->isEnabled()) << "saved";
    String dialogs;
    GetSystemFilePath(3, 1, &dialogs);
    // A fresh filter loaded from the file shows that the values were written and not merely kept
    // in memory.
    EyeDropperFilter read;
    read.Load(u"Eye Dropper Filter", dialogs.Text());
    EXPECT_TRUE(read.Equals(filter));
    dialog.Close();
}

TEST_F(SmallDialogsWindowTest, OkOnAnEmptyLayerListChoosesNothing) {
    LayerTree tree(false);
    LayerTree* saved = gLayers;
    gLayers = &tree;
    // A starting value that shows whether the call touched its output.
    uint16_t layer = 7;
    // ChooseLayer does not return until the dialog is answered, so the click is queued beforehand
    // and runs once the dialog's event loop does.
    QTimer::singleShot(0, qApp, [&] {
        // The test holds no pointer to the dialog, so it is found by type among the open ones.
        for (DialogBase* d : gDialogs)
            if (auto* change = dynamic_cast<ChangeLayerDialog*>(d); change && change->IsOpen())
                QTest::mouseClick(WidgetOf(change->FindControl(kIdOk)->Window()), Qt::LeftButton);
    });
    EXPECT_FALSE(ChooseLayer(String(u"Move to"), layer));
    EXPECT_EQ(layer, 7);
    // The global points at a local tree, so it is put back before that tree is destroyed.
    gLayers = saved;
}

} // namespace
