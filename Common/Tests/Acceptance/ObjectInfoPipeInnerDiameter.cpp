// A drawing holding a pipe of outer diameter 10 and inner diameter 8 along a 10-inch line is opened and the
// pipe double-clicked. An inner diameter of 12, wider than the pipe, typed on its Object Info page and
// applied leaves the pipe as it was (inner radius 4, the saved volume pi (25 - 16) 10); an inner diameter
// of 6 then applied gives the inner radius 3 and the volume pi (25 - 9) 10, with the outer radius 5 kept.
// Edit > Undo gives back the inner radius 4.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

double BoredPipeVolume(double outer, double inner) {
    return kPi * (outer * outer - inner * inner) * 10;
}
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kBoreTolerance = 1e-6;

} // namespace

class PipeBoreScenario : public FeaturePageScenario {
protected:
    // Types the text into the inner diameter's field: the second "diameter" down the page (the reader may
    // miss the start of "Inner"), clicked once it is found and filled once the field shows its focus.
    bool TypeInnerDiameter(const TopWindow& dialog, const std::string& text) {
        QRect label;
        if (!FindLabel(dialog, "diameter", &label, 1))
            return false;
        const QPoint field(label.right() + 30, label.center().y());
        const QRect frame(label.right() + 2, label.top() - 8, 130, label.height() + 16);
        bool focused = false;
        for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
            desktop.Glide(field.x(), field.y());
            desktop.Click(field.x(), field.y());
            focused = WaitUntil(
                [&] { return CountColour(desktop.Grab(frame), frame, qRgb(38, 112, 158), 30) >= 30; },
                seconds(2));
        }
        if (!focused) {
            Note("the inner diameter's field does not take the focus");
            return false;
        }
        desktop.Key("a", Control);
        desktop.Key("BackSpace");
        desktop.Type(text);
        return true;
    }
};

TEST_F(PipeBoreScenario, ObjectInfoPipeInnerDiameter) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("PipeOnLine.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the pipe opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Outer diameter", 10));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "diameter", 8, 1)) << "the inner diameter";

    ASSERT_TRUE(TypeInnerDiameter(dialog, "12"));
    ClickObjectInfoApply(dialog);
    SolidVolume wide{};
    ASSERT_TRUE(SavedSolidOf("wide.mvu", 217, &wide));
    EXPECT_NEAR(wide.values[1], 4, 1e-9) << "an inner diameter wider than the pipe was taken";
    EXPECT_NEAR(wide.values[0], 5, 1e-9) << "the outer radius";
    EXPECT_NEAR(wide.volume, BoredPipeVolume(5, 4), kBoreTolerance);

    ASSERT_TRUE(TypeInnerDiameter(dialog, "6"));
    ClickObjectInfoApply(dialog);
    SolidVolume narrow{};
    ASSERT_TRUE(SavedSolidOf("narrow.mvu", 217, &narrow));
    EXPECT_NEAR(narrow.values[1], 3, 1e-9) << "the inner radius";
    EXPECT_NEAR(narrow.values[0], 5, 1e-9) << "the outer radius was not kept";
    EXPECT_NEAR(narrow.volume, BoredPipeVolume(5, 3), kBoreTolerance);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume back{};
    ASSERT_TRUE(SavedSolidOf("back.mvu", 217, &back));
    EXPECT_NEAR(back.values[1], 4, 1e-9) << "one Undo did not take the inner diameter back";
    EXPECT_NEAR(back.volume, BoredPipeVolume(5, 4), kBoreTolerance);
}
