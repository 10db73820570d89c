// The view menu from a right click (the drawing of a box with a model view framed from (4, 4) to (10, -2)
// inches, scale 1): once a model view has been placed with the views flyout, a click makes the box's view
// the one being edited, and a right click inside it opens the view menu; its Fit Scale enlarges the box's
// image until its larger side fills 85 % of the 6-inch frame. On disk the view's scale is 0.85 x 6 over the
// image's larger side before, in inches (within 3 %), and its corners have not moved (1e-6); on the screen
// the image's larger side is 0.85 x 6 inches (within 4 pixels), centred in the frame (within 3 pixels). A
// right click on empty sheet beside the view opens no menu.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

TEST_F(SheetOfViewsScenario, ViewMenuFitScale) {
    ASSERT_TRUE(OpenSheetOfViews("fit.mvu"));
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));
    SavedView before;
    bool found = false;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/before.mvu"));
    ASSERT_TRUE(ReadBoxModelView(FilesFolder() + "/before.mvu", &before, &found));
    ASSERT_TRUE(found);
    ASSERT_EQ(before.scale, 1.0);

    const QRect inside = InsideBoxView();
    QRect image;
    ASSERT_TRUE(WaitForBoxImage(&image));
    const double largerBefore = std::max(image.width(), image.height()) / sheet.perInch();

    auto edit = [&] { return EditBoxView(7, 3.5); };
    ASSERT_TRUE(edit());

    // A right click on the sheet beside the view opens neither menu (and may leave the view).
    std::set<unsigned long> windows = WindowIds();
    const QPoint beside = sheet.At(11, 3);
    desktop.Glide(beside.x(), beside.y());
    desktop.Click(beside.x(), beside.y(), RightButton);
    TopWindow menu;
    EXPECT_FALSE(WaitForNewWindow(windows, &menu, seconds(2)))
        << "a right click beside the view opened a menu";

    ASSERT_TRUE(edit());
    windows = WindowIds();
    const QPoint in = sheet.At(5, -1);
    desktop.Glide(in.x(), in.y());
    desktop.Click(in.x(), in.y(), RightButton);
    ASSERT_TRUE(WaitForNewWindow(windows, &menu, seconds(10))) << "a right click in the view opened no menu";
    // The reader takes "Fit Scale" word by word; "Fit" alone is also Fit Frame's.
    ASSERT_TRUE(ClickText("the view menu", menu.frame, "Scale"));

    const double wanted = 0.85 * 6 * sheet.perInch();
    const QPoint centre = sheet.At(7, 1);
    ASSERT_TRUE(WaitForScreen(
        "the image fitted to the frame",
        [&](const QImage& s) {
            image = BoxOfColour(s, inside, kRed, 60);
            return std::abs(std::max(image.width(), image.height()) - wanted) <= 4;
        },
        seconds(10)))
        << "the image is " << image.width() << " x " << image.height() << " pixels, not " << wanted;
    EXPECT_LE(std::abs(image.center().x() - centre.x()), 3) << "the image is not centred across the frame";
    EXPECT_LE(std::abs(image.center().y() - centre.y()), 3) << "the image is not centred up the frame";

    SavedView after;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/fitted.mvu"));
    ASSERT_TRUE(ReadBoxModelView(FilesFolder() + "/fitted.mvu", &after, &found));
    ASSERT_TRUE(found);
    const double scale = 0.85 * 6 / largerBefore;
    EXPECT_NEAR(after.scale, scale, 0.03 * scale);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(after.points[i][j], before.points[i][j], 1e-6) << "corner " << i << " moved";
}
