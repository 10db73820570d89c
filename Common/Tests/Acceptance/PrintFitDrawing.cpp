// File > Print (Ctrl+P) to the PDF file of the documents folder prints the sheet of a new drawing window
// as its print layout starts: scale 1 with the sheet's lower left corner at the model's origin, so the cone
// made around the middle of the window shows only its part up and right of the origin, cut at the sheet's
// corner; afterwards the window shows the cone as before (its pixels within a tenth), without a redraw
// asked for. File > Print Layout > Fit Drawing then places the whole drawing on the sheet: printed again,
// the cone's outline is whole (as wide as high within a tenth), spans most of the sheet's width and sits in
// its middle down the page (within a twentieth of the page's height).
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <cmath>

using namespace Acceptance;

namespace {

class PrintFitScenario : public ConeScenario {
protected:
    // File > Print (Ctrl+P), the Print button of the Print dialog, and the printed page rendered at 40 pixels
    // an inch.
    bool PrintPage(const std::string& label, QImage* page) {
        const std::string pdf = Folder() + "/home/Documents/Morvelta/print.pdf";
        const QString file = QString::fromStdString(pdf);
        QFile::remove(file);
        const std::set<unsigned long> before = WindowIds();
        // "Print..." with its shortcut: the other print items begin alike.
        if (!ChooseMenuItem("File", "Print... Ctrl+P"))
            return false;
        TopWindow dialog;
        if (!WaitForNewWindow(before, &dialog)) {
            Note("File > Print showed no Print dialog");
            return false;
        }
        // The Print button stands left of Cancel in the dialog's bottom right corner.
        desktop.Click(dialog.frame.right() - 138, dialog.frame.bottom() - 25);
        if (!WaitUntil([&] { return QFileInfo(file).size() > 1000; }, seconds(30))) {
            Note("no PDF at " + pdf);
            return false;
        }
        const QString png = QString::fromStdString(Folder() + "/" + label);
        const bool rendered = WaitUntil(
            [&] {
                QProcess render;
                render.start(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                              QStringLiteral("-singlefile"), file, png});
                return render.waitForFinished(30000) && render.exitCode() == 0;
            },
            seconds(30));
        *page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        Keep(label, *page);
        return rendered && !page->isNull();
    }
};

// The box round the page's ink.
QRect InkBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) < 3 * 200)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

std::string Describe(const QRect& ink, const QImage& page) {
    return "ink at " + std::to_string(ink.x()) + "," + std::to_string(ink.y()) + ", " +
           std::to_string(ink.width()) + " x " + std::to_string(ink.height()) + " pixels on a page of " +
           std::to_string(page.width()) + " x " + std::to_string(page.height());
}

} // namespace

TEST_F(PrintFitScenario, PrintFitDrawing) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    QImage first;
    ASSERT_TRUE(PrintPage("default print", &first));
    // The window shows the drawing again once the print is done, without a redraw asked for.
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "the cone after printing", [&](int n) { return n > cone * 9 / 10 && n < cone * 11 / 10; }, &shown))
        << "after printing the window shows " << shown << " pixels of the cone, before " << cone;
    const QRect cut = InkBox(first);
    // The sheet's lower edge runs through the cone's middle: half of it shows, cut at the page's foot.
    EXPECT_GT(cut.height(), cut.width() * 35 / 100) << Describe(cut, first);
    EXPECT_LT(cut.height(), cut.width() * 65 / 100) << Describe(cut, first);
    EXPECT_GT(cut.bottom(), first.height() * 95 / 100) << Describe(cut, first);

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Print Layout"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog)) << "File > Print Layout opened no window";
    std::vector<TextLine> text;
    ASSERT_TRUE(WaitUntil(
        [&] {
            text = ReadWindowText(dialog);
            return FindText(text, "Fit Drawing", nullptr);
        },
        seconds(10)))
        << "the Print Layout dialog reads:\n"
        << JoinText(text);
    // Fit Drawing, then OK, in the dialog's right column.
    desktop.Click(dialog.frame.left() + 471, dialog.frame.top() + 131);
    desktop.Click(dialog.frame.left() + 471, dialog.frame.top() + 23);
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5)))
        << "OK did not close it";

    QImage fitted;
    ASSERT_TRUE(PrintPage("print after Fit Drawing", &fitted));
    const QRect whole = InkBox(fitted);
    EXPECT_LT(std::abs(whole.width() - whole.height()), whole.width() / 10) << Describe(whole, fitted);
    EXPECT_GT(whole.width(), fitted.width() * 8 / 10) << Describe(whole, fitted);
    EXPECT_LT(std::abs(whole.center().y() - fitted.height() / 2), fitted.height() / 20)
        << Describe(whole, fitted);
}
