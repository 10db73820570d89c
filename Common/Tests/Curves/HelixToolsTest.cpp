// The helix command's model steps: the axis helix and spiral made from picked points, the warning for
// coincident picks, the typed-number rules, the helix the kernel builds from them and the one it cannot.
#include "Curves/HelixTools.h"

#include "Curves/ACurveEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/MessageBox.h"
#include "UserIo/UndoList.h"

#include "CurveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The shared numbers back at their start values after each test.
struct HelixNumbers {
    HelixNumbers() { Reset(); }
    ~HelixNumbers() { Reset(); }
    static void Reset() {
        gHelixPitch = 0.1, gHelixDiameter = 0.25, gHelixHeight = 1.0, gHelixTaperAngle = 0;
        gHelixHandedness = 1;
    }
};

} // namespace

TEST(HelixTools, AxisHelixSamplesLieOnItsCylinderAndRiseOnePitchPerTurn) {
    CurveFixture fixture;
    HelixNumbers numbers;
    gHelixPitch = 1.25;
    gHelixDiameter = 2;
    const struct {
        Vec3 p0, p1;
        int16_t hand;
    } cases[] = {{{0, 0, 0}, {0, 0, 5}, 1}, {{1, 2, 3}, {4, 6, 3}, 1}, {{0, 0, 0}, {0, 0, 5}, 0}};
    for (const auto& c : cases) {
        gHelixHandedness = c.hand;
        std::unique_ptr<ACurveEntity> helix(MakeAxisHelix(c.p0, c.p1));
        ASSERT_TRUE(helix);
        EXPECT_DOUBLE_EQ(helix->r[3], 5);
        EXPECT_EQ(helix->s1, c.hand);
        ASSERT_EQ(helix->pointCount, 3);
        EXPECT_NEAR(PointDistance(helix->points[2], c.p0), 1, 1e-12);
        const Vec3 axis = UnitVector(c.p1 - c.p0);
        EXPECT_NEAR(Dot(helix->points[2] - c.p0, axis), 0, 1e-12);
        ASSERT_EQ(helix->Regenerate(), 1);
        ASSERT_FALSE(helix->displayMethod & 1);
        // Sampled finely, the angle about the axis and the rise along it advance together: one pitch
        // per full turn, turning the way the handedness says.
        Vec3 x = UnitVector(helix->points[2] - c.p0), y = Cross(axis, x);
        double turned = 0, previous = 0;
        const int n = 400;
        for (int i = 0; i <= n; ++i) {
            Vec3 p;
            ASSERT_TRUE(helix->Evaluate(1, double(i) / n, &p, nullptr));
            const Vec3 d = p - c.p0;
            const double along = Dot(d, axis);
            const Vec3 across = d - along * axis;
            EXPECT_NEAR(across.Length(), 1, 1e-4) << i;
            const double angle = std::atan2(Dot(across, y), Dot(across, x));
            if (i > 0) {
                double step = angle - previous;
                step -= 2 * M_PI * std::round(step / (2 * M_PI));
                turned += step;
            }
            previous = angle;
            if (i == n) {
                EXPECT_NEAR(along, 5, 1e-4);
            }
        }
        EXPECT_NEAR(std::fabs(turned) / (2 * M_PI), 4, 1e-3);
        EXPECT_EQ(turned > 0, c.hand == 1) << "handedness " << c.hand;
    }
}

TEST(HelixTools, CoincidentPointsMakeNothing) {
    HelixNumbers numbers;
    EXPECT_EQ(MakeAxisHelix({1, 1, 1}, {1, 1, 1 + 1e-7}), nullptr);
    EXPECT_EQ(MakeSpiral({1, 1, 1}, {1, 1, 1}, {0, 0, 1}), nullptr);

    // The tools' picks say so in the one warning box, for the axis and the spiral alike.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const std::u16string text = StringRef(3252).GetString().Text(),
                         caption = StringRef(3253).GetString().Text();
    ASSERT_FALSE(text.empty());
    for (const bool spiral : {false, true}) {
        // A box of its own first, so that the record shows whether the picks showed one.
        SYS_ScriptBoxAnswer(SysButtonOk);
        ShowMessageBox(1, String(u"before"), String(u"before"));
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(HelixFromPicks(spiral, {1, 1, 1}, {1, 1, 1 + 1e-7}), nullptr) << spiral;
        const SysShownBox shown = SYS_LastScriptedBox();
        SYS_EndScriptedAnswers();
        EXPECT_EQ(std::u16string(shown.text.Text()), text) << (spiral ? "spiral" : "axis helix");
        EXPECT_EQ(std::u16string(shown.caption.Text()), caption) << (spiral ? "spiral" : "axis helix");
        EXPECT_EQ(shown.icon, SysIconWarning);
    }
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

TEST(HelixTools, AHelixWhoseEdgeIsNotBuiltIsNotAddedAndLeavesNoUndoGroup) {
    CurveFixture fixture;
    HelixNumbers numbers;
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    // A spiral picked within a pitch of its centre has no room for its first turn: no edge is built.
    ACurveEntity* cramped = MakeSpiral({0, 0, 0}, {0.05, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(cramped);
    EXPECT_EQ(AddHelixToDrawing(cramped), 0);
    EXPECT_EQ(fixture.list.head, nullptr) << "the failed spiral is in the drawing";
    EXPECT_EQ(undo.CountGroups(), 0);

    // The same spiral with room for its turns is added, in one group.
    ACurveEntity* roomy = MakeSpiral({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(roomy);
    EXPECT_EQ(AddHelixToDrawing(roomy), 1);
    ASSERT_NE(fixture.list.head, nullptr);
    EXPECT_EQ(fixture.list.head->entity, roomy);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.ClearAll();
    gUndoList = savedUndo;
}

TEST(HelixTools, SpiralDiameterIsTwiceThePickedDistance) {
    HelixNumbers numbers;
    gHelixDiameter = 7;
    std::unique_ptr<ACurveEntity> spiral(MakeSpiral({1, 1, 0}, {4, 5, 0}, {0, 0, 2}));
    ASSERT_TRUE(spiral);
    EXPECT_DOUBLE_EQ(gHelixDiameter, 10);
    EXPECT_DOUBLE_EQ(spiral->r[1], 10);
    EXPECT_EQ(spiral->s2, 3);
    ASSERT_EQ(spiral->pointCount, 3);
    EXPECT_NEAR(PointDistance(spiral->points[1], spiral->points[0]), 5, 1e-12);
    ExpectPoint(spiral->points[2], 1, 1, 1);
}

TEST(HelixTools, TypedNumbersOutsideTheirRangeAreIgnored) {
    HelixNumbers numbers;
    const struct {
        const char16_t *pitch, *diameter, *height, *taper;
        double wantPitch, wantDiameter;
    } cases[] = {
        {u"0.5", u"2", u"3", u"10", 0.5, 2},
        {u"0", u"2", u"3", u"0", 0.1, 0.25},
        {u"0.5", u"-2", u"3", u"0", 0.1, 0.25},
        {u"0.5", u"2", u"3", u"90", 0.1, 0.25},
        // A flat helix with too little room inside gets three pitches across.
        {u"0.5", u"1", u"0", u"0", 0.5, 1.5},
        {u"0.5", u"1.01", u"0", u"0", 0.5, 1.01},
    };
    for (const auto& c : cases) {
        HelixNumbers::Reset();
        const String texts[6] = {String(c.pitch), String(c.diameter), String(c.height), String(c.taper)};
        HelixFieldCallback(texts, nullptr, 0, 1);
        EXPECT_DOUBLE_EQ(gHelixPitch, c.wantPitch) << String(c.pitch).ToDouble();
        EXPECT_DOUBLE_EQ(gHelixDiameter, c.wantDiameter) << String(c.diameter).ToDouble();
    }
}
