// File > Print Window with the drawing's grey background: the Print dialog prints to the PDF file of the
// documents folder, No to the question about the background prints the cone on white, and the window
// shows its own grey again afterwards.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace Acceptance;

namespace {

const QRgb kGrey = qRgb(240, 240, 240);

} // namespace

TEST_F(ConeScenario, PrintWindowOnWhite) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const int greyBefore = CountColour(desktop.Grab(), Area(), kGrey, 4);
    ASSERT_GT(greyBefore, Area().width() * Area().height() / 3) << "the drawing's background is not grey";
    const std::string pdf = Folder() + "/home/Documents/Morvelta/print.pdf";

    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Print Window"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog)) << "File > Print Window showed no Print dialog";
    EXPECT_NE(dialog.title.find("Print"), std::string::npos) << dialog.title;
    before = WindowIds();
    // The Print button stands left of Cancel in the dialog's bottom right corner (a key may not reach a
    // dialog that no window manager made active).
    desktop.Click(dialog.frame.right() - 138, dialog.frame.bottom() - 25);

    TopWindow question;
    ASSERT_TRUE(WaitForNewWindow(before, &question)) << "no question about the grey background";
    const std::vector<TextLine> asked = ReadWindowText(question);
    EXPECT_TRUE(FindText(asked, "white", nullptr)) << JoinText(asked);
    desktop.Key("n", Alt);

    const QString file = QString::fromStdString(pdf);
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(file).size() > 1000; }, seconds(30))) << "no PDF at " << pdf;
    // The file is complete once the job ended: poppler reads it then.
    const QString png = QString::fromStdString(Folder() + "/page");
    ASSERT_TRUE(WaitUntil(
        [&] {
            QProcess render;
            render.start(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), file, png});
            return render.waitForFinished(30000) && render.exitCode() == 0;
        },
        seconds(30)));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QRect all = page.rect();
    const int pixels = all.width() * all.height();
    EXPECT_GT(CountOtherThan(page, all, kWhite, 24), pixels / 200) << "the printed page has no ink";
    EXPECT_LT(CountColour(page, all, kGrey, 4), pixels / 50) << "the picture was printed on grey";

    int grey = 0;
    EXPECT_TRUE(WaitForScreen(
        "grey again",
        [&](const QImage& screen) {
            grey = CountColour(screen, Area(), kGrey, 4);
            return grey > greyBefore * 9 / 10;
        },
        seconds(10)))
        << "after printing the window shows " << grey << " grey pixels, before " << greyBefore;
}
