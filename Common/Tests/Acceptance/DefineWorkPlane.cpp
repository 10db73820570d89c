// Plane > Define Plane: the dialog refuses a second axis without length and stays open; with a proper
// axis OK makes the named plane, which the Activate Plane list then offers, and which the saved drawing
// holds at the typed origin with the dialog's axes.
#include "Acceptance/Driver/Processes.h"
#include "Acceptance/Driver/Scenario.h"

#include <sstream>

using namespace Acceptance;

namespace {

// A work plane of the drawing as the contents reader gives it: kind 24, subtype 10, its origin and its X
// and Y axes in the world.
struct SavedPlane {
    double origin[3], x[3], y[3];
};

bool ReadWorkPlanes(const std::string& path, std::vector<SavedPlane>* planes) {
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_CONTENTS, path}, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int kind = 0, subtype = 0;
        SavedPlane plane;
        if (fields >> kind >> subtype && kind == 24 && subtype == 10 &&
            fields >> plane.origin[0] >> plane.origin[1] >> plane.origin[2] >> plane.x[0] >> plane.x[1] >>
                plane.x[2] >> plane.y[0] >> plane.y[1] >> plane.y[2])
            planes->push_back(plane);
    }
    return true;
}

} // namespace

TEST_F(Scenario, DefineWorkPlane) {
    ASSERT_TRUE(StartAndWait());
    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Plane", "Define Plane"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog)) << "Plane > Define Plane opened no dialog";
    EXPECT_NE(dialog.title.find("Define Work Plane"), std::string::npos) << dialog.title;
    // Client pixels: the dialog's window has no frame of its own here. With the name row, the rows of
    // the origin and the two axes lie 27, 50 and 73 pixels down, each 21 high.
    auto at = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    ASSERT_FALSE(ReadWindowText(dialog).empty());
    const QPoint nameField = at(150, 13), ok = at(111, 114);
    const int originY = 40, secondAxisY = 86;
    desktop.Click(nameField.x(), nameField.y());
    desktop.Key("a", Control);
    desktop.Type("Bench");
    // The origin typed: 1, 2, 3.
    const QPoint originX = at(104, originY);
    desktop.Click(originX.x(), originX.y());
    Look("the origin's step");
    desktop.Click(originX.x(), originX.y());
    for (const char* coordinate : {"1", "2", "3"}) {
        desktop.Key("a", Control);
        desktop.Type(coordinate);
        desktop.Key("Tab");
    }
    // The second axis typed as nothing at all. The first press in a row makes its pick step current,
    // the second puts the caret into the field; Tab goes on to the row's next field.
    const QPoint secondX = at(104, secondAxisY);
    desktop.Click(secondX.x(), secondX.y());
    Look("the second axis's step");
    desktop.Click(secondX.x(), secondX.y());
    for (int field = 0; field < 3; ++field) {
        desktop.Key("a", Control);
        desktop.Type("0");
        desktop.Key("Tab");
    }
    Look("a zero second axis");
    before = WindowIds();
    desktop.Click(ok.x(), ok.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "OK took a second axis without length";
    const std::string message = JoinText(ReadWindowText(box));
    EXPECT_TRUE(Reads(message, "no length")) << message;
    ASSERT_TRUE(DismissBox(box));
    ASSERT_TRUE(desktop.FindWindow("Define Work Plane")) << "the dialog closed after the refusal";

    // A proper second axis: along Y.
    desktop.Click(secondX.x(), secondX.y());
    Look("the second axis again");
    desktop.Click(secondX.x(), secondX.y());
    desktop.Key("Tab");
    desktop.Key("a", Control);
    desktop.Type("1");
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Define Work Plane"); }, seconds(5)))
        << "OK did not close the dialog";

    QRect where;
    const std::vector<TextLine> menu = OpenMenu("Plane", &where);
    ASSERT_FALSE(menu.empty());
    QRect activate;
    ASSERT_TRUE(FindText(menu, "Activate Plane", &activate)) << JoinText(menu);
    desktop.MoveTo(activate.center().x(), activate.center().y());
    bool listed = false;
    WaitUntil(
        [&] {
            listed = FindText(
                ReadText(desktop.Grab(), QRect(activate.right(), activate.top() - 40, 400, 200)), "Bench");
            return listed;
        },
        seconds(5));
    Look("the plane list");
    EXPECT_TRUE(listed) << "the new plane is not offered in Plane > Activate Plane";
    desktop.Key("Escape");
    desktop.Key("Escape");

    // Saved, the drawing holds the plane at the typed origin, its X axis the first axis (along X, as the
    // dialog offers it) and its Y axis the typed second one.
    const std::string path = FilesFolder() + "/plane.mvu";
    ASSERT_TRUE(SaveAs(path));
    std::vector<SavedPlane> planes;
    ASSERT_TRUE(ReadWorkPlanes(path, &planes));
    ASSERT_EQ(planes.size(), 1u) << "the drawing holds no one work plane";
    const SavedPlane& plane = planes[0];
    const double origin[3] = {1, 2, 3}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(plane.origin[i], origin[i], 1e-9) << "origin coordinate " << i;
        EXPECT_NEAR(plane.x[i], x[i], 1e-9) << "X axis coordinate " << i;
        EXPECT_NEAR(plane.y[i], y[i], 1e-9) << "Y axis coordinate " << i;
    }
}
