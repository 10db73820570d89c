// Plane > Define Plane: the dialog refuses a second axis without length and stays open; with a proper
// axis OK makes the named plane, which the Activate Plane list then offers.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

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
    const int secondAxisY = 86;
    desktop.Click(nameField.x(), nameField.y());
    desktop.Key("a", Control);
    desktop.Type("Bench");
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
}
