// The eye dropper driven with clicks in a drawing window: line A picked as the source, a fence over lines
// B and C as the targets; with Color and Layer chosen the targets take A's colour and layer in one undo
// group that Undo takes back, and picking the source itself as a target changes nothing.
#include "Model/EyeDropper.h"

#include "Curves/LineEntity.h"
#include "Drafting/EyeDropperFilter.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "ScriptedDrawingWindow.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

#include <string>

namespace {

const RgbColor kRed{255, 0, 0};
const RgbColor kBlue{0, 0, 255};

bool Same(const RgbColor& x, const RgbColor& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
}

class EyeDropperTest : public ScriptedDrawingWindow {
protected:
    void SetUp() override {
        ScriptedDrawingWindow::SetUp();
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        savedLayers_ = gLayers;
        gLayers = &layers;
        gUndoList = &undo;
        String name(u"A"), other(u"B");
        layerA = layers.CreateLayer(&name, kRootLayer, false);
        layerB = layers.CreateLayer(&other, kRootLayer, false);
        a->attributes.lineAttributes.SetColor(kRed);
        a->SetLayer(layerA);
        for (LineEntity* line : {b, c}) {
            line->attributes.lineAttributes.SetColor(kBlue);
            line->SetLayer(layerB);
        }
        // The palette reads the options when it is made: they are chosen after it.
        EyeDropperTool(0);
        saved_ = gEyeDropperFilter;
        gEyeDropperFilter.SetAllTo(0);
        gEyeDropperFilter.color = gEyeDropperFilter.layer = 1;
    }
    void TearDown() override {
        gEyeDropperFilter = saved_;
        EyeDropperTool(2);
        undo.ClearAll();
        gUndoList = nullptr;
        gLayers = savedLayers_;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        ScriptedDrawingWindow::TearDown();
    }

    UndoList undo;
    LayerTree layers;
    uint16_t layerA = 0, layerB = 0;

private:
    LayerTree* savedLayers_ = nullptr;
    EyeDropperFilter saved_;
};

TEST_F(EyeDropperTest, TargetsTakeTheSourcesColourAndLayerInOneGroup) {
    Script(Join({Click(50, 30), Fence(10, 50, 190, 110), Bail()}));
    EyeDropperTool(1);
    EndScript();
    for (LineEntity* line : {b, c}) {
        EXPECT_TRUE(Same(line->attributes.lineAttributes.color, kRed));
        EXPECT_EQ(line->GetLayer(), layerA);
    }
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(std::u16string(undo.GroupFromEnd(1)->name.Text()),
              std::u16string(StringRef(3102).GetString().Text()));

    undo.Undo(1, 0);
    for (LineEntity* line : {b, c}) {
        EXPECT_TRUE(Same(line->attributes.lineAttributes.color, kBlue));
        EXPECT_EQ(line->GetLayer(), layerB);
    }
}

TEST_F(EyeDropperTest, TheSourcePickedAsATargetChangesNothing) {
    gEyeDropperFilter.SetAll();
    const LineAttributes before = a->attributes.lineAttributes;
    Script(Join({Click(50, 30), Click(50, 30), Bail()}));
    EyeDropperTool(1);
    EndScript();
    EXPECT_TRUE(Same(a->attributes.lineAttributes.color, before.color));
    EXPECT_EQ(a->GetLayer(), layerA);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_TRUE(Same(b->attributes.lineAttributes.color, kBlue));
}

} // namespace
