// The text and symbol pages: "\P" breaks shown as lines and stored back, differing texts left alone by an
// empty edit, a long text cut to what a plain text holds while a box text takes it whole, and one symbol
// scale for all three axes.
#include "Dialogs/TextPages.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts are created with "\P" as the stored line break, and the tests compare the stored form,
// since the line end that the platform's edit returns can vary.
class TextPagesTest : public PageTest {
protected:
    TextEntity* AddText(const char16_t* text, uint8_t subtype = kTextPlatform) {
        auto* entity = Add(new TextEntity(Vec3{0, 0, 0}, text));
        entity->attributes.subtype = subtype;
        // A box text keeps its content as a long text, so it is set again through SetLongText, and
        // LongTextOf reads it back from there.
        if (subtype == kTextBox)
            entity->SetLongText(text);
        return entity;
    }
    void ApplyPage(EditPage* page) {
        // The page's changes are wrapped in one undo group, which is why a single Undo(1, 0) takes
        // back a whole Apply. A group in which nothing changed does not count in UndoGroups().
        BeginUndo(u"Apply");
        page->Apply();
        EndUndo();
    }
    static std::string LongTextOf(const TextEntity* text) {
        String own;
        text->GetLongText(own);
        return Narrow(own);
    }
};

TEST(TextPageLines, BreaksAreShownAsLinesAndStoredBack) {
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    } cases[] = {
        {u"ab", u"ab"}, {u"ab\\Pcd", u"ab\r\ncd"}, {u"\\P\\Px", u"\r\n\r\nx"}, {u"a\\", u"a\\"}, {u"", u""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(TextAsLines(String(c.stored))), Narrow(String(c.shown))) << Narrow(String(c.stored));
        EXPECT_EQ(Narrow(LinesAsText(String(c.shown))), Narrow(String(c.stored))) << Narrow(String(c.stored));
    }
    // A platform edit ends its lines with "\n" alone, an old one with "\r".
    EXPECT_EQ(Narrow(LinesAsText(String(u"ab\ncd\ref"))), "ab\\Pcd\\Pef");
}

TEST_F(TextPagesTest, AThirdLineTypedIsStoredWithTheOthersAndUndoneWhole) {
    TextEntity* text = AddText(u"alpha\\Pbravo");
    auto* page = PageOf<TextEditPage>(kTextPageCode);
    ASSERT_TRUE(Offer(page, {text}));
    // Two lines, whatever line end the platform's edit gives them.
    EXPECT_EQ(Narrow(LinesAsText(TextOf(2001))), "alpha\\Pbravo");
    // The edit must not show the stored marker itself; -1 means that no backslash was found.
    EXPECT_EQ(TextOf(2001).FindText(u"\\"), -1);
    Type(2001, u"alpha\nbravo\ncharlie");
    ApplyPage(page);
    EXPECT_EQ(Narrow(String(text->GetText())), "alpha\\Pbravo\\Pcharlie");
    gUndoList->Undo(1, 0);
    EXPECT_EQ(Narrow(String(text->GetText())), "alpha\\Pbravo");
}

// A blank edit has two possible readings, and for differing texts it has to mean "keep" and not
// "make empty". Once something is typed, it replaces both texts.
TEST_F(TextPagesTest, DifferingTextsShowNothingAndAnEmptyEditKeepsThem) {
    TextEntity* a = AddText(u"one");
    TextEntity* b = AddText(u"two");
    auto* page = PageOf<TextEditPage>(kTextPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(2001)), "");
    ApplyPage(page);
    EXPECT_EQ(Narrow(String(a->GetText())), "one");
    EXPECT_EQ(Narrow(String(b->GetText())), "two");
    EXPECT_EQ(UndoGroups(), 0) << "nothing changed, nothing recorded";
    Type(2001, u"three");
    ApplyPage(page);
    EXPECT_EQ(Narrow(String(a->GetText())), "three");
    EXPECT_EQ(Narrow(String(b->GetText())), "three");
}

TEST_F(TextPagesTest, ALongTextIsCutForPlainTextsAndKeptWholeForBoxTexts) {
    TextEntity* plain = AddText(u"short");
    TextEntity* box = AddText(u"boxed", kTextBox);
    auto* page = PageOf<TextEditPage>(kTextPageCode);
    ASSERT_TRUE(Offer(page, {plain, box}));
    // 300 characters are more than the 255 that a plain text holds. One Apply therefore stores 255
    // in the plain text and all 300 in the box text.
    const std::u16string typed(300, u'x');
    Type(2001, typed.c_str());
    ApplyPage(page);
    EXPECT_EQ(Narrow(String(plain->GetText())), std::string(255, 'x'));
    EXPECT_EQ(LongTextOf(box), std::string(300, 'x'));
}

TEST_F(TextPagesTest, AChangedAngleTurnsOnlyTheTextsThatDiffer) {
    TextEntity* a = AddText(u"a");
    TextEntity* b = AddText(u"b");
    a->SetAngle(30);
    b->SetAngle(45);
    auto* page = PageOf<TextEditPage>(kTextPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(2003)), "") << "the angles differ";
    // Typing a new text while the angle edit is blank must leave the 30 and the 45 alone. The
    // blank is neither read as 0 nor filled from the first text.
    Type(2001, u"c");
    ApplyPage(page);
    EXPECT_FLOAT_EQ(a->GetAngle(), 30) << "only the text was changed";
    EXPECT_FLOAT_EQ(b->GetAngle(), 45);
    Type(2003, u"60");
    ApplyPage(page);
    EXPECT_FLOAT_EQ(a->GetAngle(), 60);
    EXPECT_FLOAT_EQ(b->GetAngle(), 60);
}

TEST_F(TextPagesTest, ATextAndASymbolShowNeitherPage) {
    TextEntity* text = AddText(u"a");
    auto* symbol = Add(new SymbolInstanceEntity);
    const std::vector<int32_t> tabs = Fill({text, symbol});
    // Other tabs may be offered for this selection, so the test looks for the two codes that must
    // be absent and does not compare the full list.
    for (int32_t code : tabs)
        EXPECT_TRUE(code != kTextPageCode && code != kSymbolPageCode) << "tab " << code;
}

TEST_F(TextPagesTest, OneSymbolScaleSetsAllThreeAxes) {
    auto* symbol = Add(new SymbolInstanceEntity);
    // Three different factors are used so that an axis left unwritten would show: 1, 3 and 5 must
    // all become 2.
    symbol->scale = Vec3{1, 3, 5};
    auto* page = PageOf<SymbolEditPage>(kSymbolPageCode);
    ASSERT_TRUE(Offer(page, {symbol}));
    Type(2950, u"2");
    ApplyPage(page);
    EXPECT_DOUBLE_EQ(symbol->scale.x, 2);
    EXPECT_DOUBLE_EQ(symbol->scale.y, 2);
    EXPECT_DOUBLE_EQ(symbol->scale.z, 2);
    gUndoList->Undo(1, 0);
    // Undo has to bring back each axis's own factor, and the 3 in the middle could not come from a
    // single common scale.
    EXPECT_DOUBLE_EQ(symbol->scale.y, 3);
}

} // namespace
