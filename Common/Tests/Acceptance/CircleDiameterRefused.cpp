// A diameter of 0 or less typed for a circle is refused: a circle clicked with the centre-point tool gets a
// diameter of 3 on the prompt bar; then -5 and 0, each typed with Enter, bring the "Invalid Entry" box that
// names the diameter and what was typed, and change nothing. The saved drawing holds the one circle, of
// radius 1.5.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, CircleDiameterRefused) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QPoint centre = Area().center();

    ASSERT_TRUE(ClickCircleOfDiameter(centre, "3"));

    for (const char* typed : {"-5", "0"}) {
        ASSERT_TRUE(TypeIntoField("Diameter:", typed));
        TopWindow box;
        ASSERT_TRUE(WaitForWindow("Invalid Entry", &box)) << "no box for a diameter of " << typed;
        const std::vector<TextLine> text = ReadWindowText(box);
        EXPECT_TRUE(FindText(text, "diameter must be greater than 0")) << JoinText(text);
        EXPECT_TRUE(FindText(text, std::string("Diameter: ") + typed)) << JoinText(text);
        ASSERT_TRUE(DismissBox(box));
    }

    const std::string saved = FilesFolder() + "/circle.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 1u) << "a refused diameter made a circle";
    const auto& p = curves[0].points;
    ASSERT_GE(p.size(), 6u);
    // Half way round the circle from its start: the two points span a diameter.
    EXPECT_NEAR(std::hypot(p[5][0] - p[0][0], p[5][1] - p[0][1]) / 2, 1.5, 1e-6)
        << "a refused diameter changed the circle";
}
