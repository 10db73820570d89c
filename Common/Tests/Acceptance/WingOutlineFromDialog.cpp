// The pack's wing tool (its cell on the palette of Window > View Palette): "Top" chosen on the prompt
// bar's drop-down, the root leading edge typed as (0, 0, 0), and in the Wing Planform dialog a span of 10,
// a tip chord of 1, a root chord of 3 (feet, the dialog's unit in an inch drawing) and the quarter-chord
// sweep -5.710593137499643 degrees, which makes the leading edge straight across (tan = -0.1 =
// -(1 - 1/3) / ((1 + 1/3) x aspect ratio 5)). The saved drawing holds the four lines, in inches:
// (0,0,0)-(36,0,0), (36,0,0)-(12,-60,0), (0,-60,0)-(12,-60,0) and (0,-60,0)-(0,0,0) (1e-6). Then, as a
// vertical tail, the tip lies at y = -120; and with the quarter-chord sweep 41.98721249581666 degrees
// (tan = 0.9) the leading-edge sweep is 45 and the tip leading edge lies at x = 60, the half span.
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// The dialog's own layout (200 x 225), scaled to its window.
QPoint InPlanformDialog(const TopWindow& dialog, int x, int y) {
    return QPoint(dialog.frame.left() + dialog.frame.width() * x / 200,
                  dialog.frame.top() + dialog.frame.height() * y / 225);
}

} // namespace

class WingOutlineScenario : public SailvaneScenario {
protected:
    // One turn: the origin typed, the four values typed into the dialog's rows and OK; the lines saved.
    bool DrawWing(const std::vector<std::string>& values, bool vertical, const std::string& path,
                  std::vector<Curve>* lines) {
        if (!WaitForPrompt("root leading edge") || !TypePoint("0", "0", "0"))
            return false;
        TopWindow dialog;
        if (!WaitForWindow("Wing Planform", &dialog)) {
            Note("the origin opened no Wing Planform dialog");
            return false;
        }
        for (size_t row = 0; row < values.size(); ++row) {
            const QPoint field = InPlanformDialog(dialog, 119, 65 + 26 * int(row));
            desktop.Click(field.x(), field.y());
            desktop.Key("a", Control);
            desktop.Key("BackSpace");
            desktop.Type(values[row]);
        }
        const QPoint tail = InPlanformDialog(dialog, 30, 169);
        // The check box keeps its state between turns: clicked when it must change.
        if (vertical != vertTail_) {
            desktop.Click(tail.x(), tail.y());
            vertTail_ = vertical;
        }
        Keep("the planform typed", desktop.Grab());
        const QPoint ok = InPlanformDialog(dialog, 56, 208);
        desktop.Click(ok.x(), ok.y());
        if (!WaitUntil([&] { return !WaitForWindow("Wing Planform", &dialog, milliseconds(100)); },
                       seconds(10)) ||
            !WaitForPrompt("root leading edge"))
            return false;
        desktop.Key("Escape");
        if (!ClickToolBarIcon("SELECT_TOOL") || !SaveAs(path))
            return false;
        return ReadCurves(path, lines);
    }
    bool vertTail_ = false;
};

TEST_F(WingOutlineScenario, WingOutlineFromDialog) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ClickPackCell("SAIL_PLANFORM"));
    ASSERT_TRUE(WaitForPrompt("root leading edge")) << "the wing tool did not ask for the root leading edge";
    ASSERT_TRUE(ChoosePromptOption("Work", "Top"));

    const auto expectLines = [](const std::vector<Curve>& lines, size_t from,
                                const std::vector<std::array<double, 6>>& expected,
                                const std::string& which) {
        ASSERT_EQ(lines.size(), from + expected.size()) << which;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Curve& line = lines[from + i];
            EXPECT_EQ(line.kind, 9) << which << " line " << i;
            ASSERT_EQ(line.vertices.size(), 2u) << which << " line " << i;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(line.vertices[0][size_t(k)], expected[i][size_t(k)], 1e-6)
                    << which << " line " << i;
                EXPECT_NEAR(line.vertices[1][size_t(k)], expected[i][size_t(k + 3)], 1e-6)
                    << which << " line " << i;
            }
        }
    };

    std::vector<Curve> lines;
    ASSERT_TRUE(DrawWing({"10", "1", "3", "-5.710593137499643"}, false, FilesFolder() + "/wing.mvu", &lines));
    expectLines(lines, 0,
                {{0, 0, 0, 36, 0, 0}, {36, 0, 0, 12, -60, 0}, {0, -60, 0, 12, -60, 0}, {0, -60, 0, 0, 0, 0}},
                "the wing");

    // A vertical tail is drawn over the whole span.
    ASSERT_TRUE(ClickPackCell("SAIL_PLANFORM"));
    ASSERT_TRUE(DrawWing({"10", "1", "3", "-5.710593137499643"}, true, FilesFolder() + "/tail.mvu", &lines));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_NEAR(lines[6].vertices[0][1], -120, 1e-6) << "the tip of the tail";
    EXPECT_NEAR(lines[6].vertices[1][1], -120, 1e-6) << "the tip of the tail";

    // Swept: the leading edge at 45 degrees reaches x = 60 at the tip.
    ASSERT_TRUE(ClickPackCell("SAIL_PLANFORM"));
    ASSERT_TRUE(DrawWing({"10", "1", "3", "41.98721249581666"}, false, FilesFolder() + "/swept.mvu", &lines));
    ASSERT_EQ(lines.size(), 12u);
    expectLines(
        lines, 8,
        {{0, 0, 0, 36, 0, 0}, {36, 0, 0, 72, -60, 0}, {60, -60, 0, 72, -60, 0}, {60, -60, 0, 0, 0, 0}},
        "the swept wing");
}
