// The area inquiry: three values with their unit texts under a caption, and placeholders for what is
// missing.
#include "Dialogs/VerifyAreaDialog.h"

#include "InquiryTestSupport.h"

#include <vector>

namespace {

using VerifyAreaTest = InquiryTest;

std::vector<std::string> AllTexts(DialogBase& dialog) {
    std::vector<std::string> texts;
    for (int32_t id = 101; id <= 107; ++id)
        texts.push_back(InquiryTest::Shown(dialog, id));
    return texts;
}

TEST_F(VerifyAreaTest, NoValuesShowNothing) {
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ShowVerifyArea(u"Area", u"in2", u"ft2", u"yd2", nullptr), 0);
}

TEST_F(VerifyAreaTest, ValuesShowWithTheirUnitsAndMissingTextsWithPlaceholders) {
    const double values[3] = {100, 0.6944444, 12.5};
    const struct {
        const char16_t* caption;
        const char16_t* units[3];
        std::vector<std::string> expected;
    } cases[] = {
        {u"Square", {u"in2", u"ft2", u"yd2"}, {"Square", "100", "0.6944", "12.5", "in2", "ft2", "yd2"}},
        {nullptr, {nullptr, u"cm2", nullptr}, {"* unknown *", "100", "0.6944", "12.5", "???", "cm2", "???"}},
    };
    gPrefsManager->unitsGroup->precision = 4;
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) { shown = AllTexts(*DialogOf(window)); });
        EXPECT_EQ(ShowVerifyArea(c.caption, c.units[0], c.units[1], c.units[2], values), 1);
        EXPECT_EQ(shown, c.expected);
    }
}

} // namespace
