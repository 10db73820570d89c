// The pages of views, hatches, images and placed groups: a scale of 0 or below refused with a box and
// nothing changed, blank fields for differing values that an untouched Apply leaves alone, and each typed
// value written only where it differs.
#include "Dialogs/AuxViewPage.h"
#include "Dialogs/PageFields.h"
#include "PageTestSupport.h"
#include "Views/AuxViewEntity.h"

#include <gtest/gtest.h>

namespace {

class PlacementPagesTest : public PageTest {
protected:
    AuxViewEntity* View(double scale) {
        auto* view = Add(new AuxViewEntity);
        view->settings.scale = scale;
        return view;
    }
    // The page's Apply answering any box it shows; the first line of the box's text, or "" for none.
    std::string ApplyAnsweringBox(EditPage* page) {
        SYS_EndScriptedAnswers();
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        dialog->MessageBox(1, u"before", u"before");
        gUndoList->ClearAll();
        ApplyOnly(page);
        const SysShownBox box = SYS_LastScriptedBox();
        SYS_EndScriptedAnswers();
        if (Narrow(box.caption) == "before")
            return "";
        EXPECT_EQ(Narrow(box.caption), Narrow(StringRef(kPageRefusalCaption).GetString()));
        return Narrow(box.text);
    }
    static std::string TextOfString(uint32_t number) { return Narrow(StringRef(number).GetString()); }
};

TEST_F(PlacementPagesTest, AViewScaleIsWrittenOnlyWhereItDiffersAndZeroOrBelowIsRefused) {
    AuxViewEntity* a = View(2);
    AuxViewEntity* b = View(1);
    auto* page = PageOf<AuxViewEditPage>(kAuxViewPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(3551)), "") << "the scales differ";
    EXPECT_EQ(ApplyAnsweringBox(page), "") << "an untouched blank is no typed 0";
    EXPECT_EQ(UndoGroups(), 0);

    struct Case {
        const char16_t* typed;
        uint32_t refusal;
    } refused[] = {{u"0", kZeroScaleText}, {u"-2", kNegativeScaleText}};
    for (const Case& c : refused) {
        ASSERT_TRUE(Offer(page, {a, b}));
        Type(3551, c.typed);
        const std::string shown = ApplyAnsweringBox(page);
        EXPECT_EQ(shown.substr(0, 10), TextOfString(c.refusal).substr(0, 10)) << Narrow(String(c.typed));
        EXPECT_EQ(a->settings.scale, 2);
        EXPECT_EQ(b->settings.scale, 1);
        EXPECT_EQ(CountLastItems(kUndoData), 0) << "nothing recorded for " << Narrow(String(c.typed));
    }

    ASSERT_TRUE(Offer(page, {a, b}));
    Type(3551, u"2");
    EXPECT_EQ(ApplyAnsweringBox(page), "");
    EXPECT_EQ(b->settings.scale, 2);
    EXPECT_EQ(CountLastItems(kUndoData, a), 0) << "the view that had the scale is not touched";
    EXPECT_EQ(CountLastItems(kUndoData, b), 1);
    gUndoList->Undo(1, 0);
    EXPECT_EQ(b->settings.scale, 1);
}

TEST_F(PlacementPagesTest, AViewAndALineShowNoViewPage) {
    AuxViewEntity* view = View(1);
    auto* line = Add(new DrawingEntity);
    line->attributes.kind = kLineKind;
    for (int32_t code : Fill({view, line}))
        EXPECT_NE(code, kAuxViewPageCode);
}

} // namespace
