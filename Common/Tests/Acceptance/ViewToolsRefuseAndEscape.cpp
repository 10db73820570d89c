// The views flyout's refusals on the sheet of the box and its two views: the section tool, given the section
// view (not a model view) to cut, warns "Pick a model view" and keeps asking; Escape ends it, and the model
// view tool after one corner, with nothing added: saved, the drawing holds the fixture's two views and the
// model view placed on the way, and no callout. With no view out of date the regenerate tool says so in a
// box captioned "Regenerate Views" and hands over to the select tool.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

TEST_F(SheetOfViewsScenario, ViewToolsRefuseAndEscape) {
    ASSERT_TRUE(OpenSheetOfViews("refuse.mvu"));

    // A model view placed first opens the views to clicks; then the section tool picks the section view.
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 3, 6));
    ASSERT_TRUE(WaitForPrompt("model view to section"));
    ClickSheet(13, 3);
    TopWindow warning;
    ASSERT_TRUE(WaitForWindow("Wrong View", &warning)) << "no warning for a section view";
    EXPECT_TRUE(FindText(ReadWindowText(warning), "model view"));
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Wrong View"); }, seconds(10)));
    ASSERT_TRUE(WaitForPrompt("model view to section")) << "the tool stopped asking";
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select"));

    // The model view tool left after its first corner.
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 1, 6));
    ASSERT_TRUE(WaitForPrompt("rectangle for the model view"));
    ClickSheet(-3, -2);
    ASSERT_TRUE(WaitForPrompt("opposite corner"));
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select"));

    const std::string saved = FilesFolder() + "/refused.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SavedView> views;
    ASSERT_TRUE(ReadSavedViews(saved, &views));
    int models = 0, sections = 0, others = 0;
    for (const SavedView& v : views)
        (v.subtype == 6 ? models : v.subtype == 2 ? sections : others) += 1;
    EXPECT_EQ(models, 2) << "the fixture's and the one placed";
    EXPECT_EQ(sections, 1) << "the fixture's only";
    EXPECT_EQ(others, 0);
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    int callouts = 0;
    for (const EntityContents& e : entities)
        callouts += e.kind == 33 && e.subtype >= 99 && e.subtype <= 102;
    EXPECT_EQ(callouts, 0);

    // Nothing is out of date.
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 5, 6));
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Regenerate Views", &box)) << "no box for nothing to regenerate";
    EXPECT_TRUE(FindText(ReadWindowText(box), "out of date"));
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Regenerate Views"); }, seconds(10)));
    ASSERT_TRUE(WaitForPrompt("Select")) << "the one-shot tool did not hand over to the select tool";
}
