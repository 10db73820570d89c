// Section views from the views flyout on the sheet of the box (-1 to 1 inch each way) and its model view
// framed from (4, 4) to (10, -2): a click in the model view picks it, a click on the box gives the
// vertical cut, and the new view, dragged up and to the right, moves only sideways: on disk the model's
// origin stands as high on the sheet in it as in the model view (within a pixel and a half). Its section line
// is labelled "A" at both ends and runs from 1.2 inches above the box's middle to 1.2 below it, 10 % beyond
// the box's top and bottom. A second section view of the same model view is labelled "B".
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

// A section line as the contents reader gives it.
struct SavedCallout {
    int subtype = 0;
    std::vector<std::array<double, 3>> points;
    std::string texts[2];
};

bool ReadCallouts(const std::string& path, std::vector<SavedCallout>* callouts) {
    callouts->clear();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_CONTENTS, path}, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int kind = 0, count = 0;
        SavedCallout c;
        if (!(fields >> kind >> c.subtype) || kind != 33 || !(fields >> count))
            continue;
        for (int i = 0; i < count; ++i) {
            std::array<double, 3> p{};
            fields >> p[0] >> p[1] >> p[2];
            c.points.push_back(p);
        }
        std::string rest;
        std::getline(fields, rest);
        const size_t first = rest.find(" |"), second = rest.find(" |", first + 2);
        if (first != std::string::npos && second != std::string::npos) {
            c.texts[0] = rest.substr(first + 2, second - first - 2);
            c.texts[1] = rest.substr(second + 2);
        }
        callouts->push_back(c);
    }
    return true;
}

} // namespace

TEST_F(SheetOfViewsScenario, SectionViewsFromFlyout) {
    ASSERT_TRUE(OpenSheetOfViews("sections.mvu"));
    const double pixel = 1.0 / sheet.perInch();
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));

    ASSERT_TRUE(PickFlyoutCell(viewsCell, 3, 6));
    for (int made = 0; made < 2; ++made) {
        ASSERT_TRUE(WaitForPrompt("model view to section"));
        ClickSheet(5, 3);
        ASSERT_TRUE(WaitForPrompt("vertical section line"));
        ClickSheet(7, 0.5);
        ASSERT_TRUE(WaitForPrompt("Move the view into place"));
        // Up and to the right: the view follows sideways only.
        const QPoint place = sheet.At(made == 0 ? 13 : 16, 3.5);
        desktop.Glide(place.x(), place.y(), 16);
        desktop.Click(place.x(), place.y());
    }
    ASSERT_TRUE(WaitForPrompt("model view to section"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Regenerate"));
    const std::string saved = FilesFolder() + "/sectioned.mvu";
    ASSERT_TRUE(SaveAs(saved));

    std::vector<SavedView> views;
    ASSERT_TRUE(ReadSavedViews(saved, &views));
    int sections = 0;
    for (const SavedView& v : views) {
        if (v.subtype != 2)
            continue;
        ++sections;
        ASSERT_GE(v.points.size(), 4u);
        if (sections == 1)
            continue; // the fixture's own
        // Where the model's origin stands on the sheet: the frame's middle less the middle of the part of
        // the view plane it shows (at scale 1). In the model view it stands at y = 1.
        const double originY = (v.points[0][1] + v.points[1][1]) / 2 - (v.window[2] + v.window[3]) / 2;
        EXPECT_EQ(v.scale, 1.0);
        EXPECT_NEAR(originY, 1.0, 1.5 * pixel)
            << "section view " << sections - 1 << " left the model view's level";
    }
    EXPECT_EQ(sections, 3);

    std::vector<SavedCallout> callouts;
    ASSERT_TRUE(ReadCallouts(saved, &callouts));
    ASSERT_EQ(callouts.size(), 2u);
    const char* labels[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        const SavedCallout& c = callouts[size_t(i)];
        EXPECT_EQ(c.subtype, 100) << "a vertical cut";
        EXPECT_EQ(c.texts[0], labels[i]);
        EXPECT_EQ(c.texts[1], labels[i]);
        ASSERT_EQ(c.points.size(), 3u);
        // The box seen from the front: the cut runs down the model's Z axis through the clicked x.
        const double ends[2] = {c.points[0][2], c.points[2][2]};
        EXPECT_NEAR(std::max(ends[0], ends[1]), 1.2, 1.1 * 1.5 * pixel) << labels[i];
        EXPECT_NEAR(std::min(ends[0], ends[1]), -1.2, 1.1 * 1.5 * pixel) << labels[i];
        EXPECT_NEAR(c.points[0][0], c.points[2][0], 1e-6) << "the line is vertical";
        EXPECT_NEAR(c.points[1][2], (ends[0] + ends[1]) / 2, 1e-6) << "its middle point";
    }
}
