// File > Print Layers with the first layer also the last: the cone's layer alone prints the cone; with
// another layer made the work layer, that layer alone prints without the cone, and the cone is shown
// again afterwards, the drawing saved before still marked saved. Cancel in the dialog prints nothing.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace Acceptance;

namespace {

class PrintLayersScenario : public ConeScenario {
protected:
    std::string Pdf() const { return Folder() + "/home/Documents/Morvelta/print.pdf"; }

    // The dialog's buttons stand at the right of its 405 by 73 layout: OK on top, Cancel below.
    void ClickButton(const TopWindow& dialog, int y) {
        desktop.Click(dialog.frame.left() + dialog.frame.width() * 362 / 405,
                      dialog.frame.top() + dialog.frame.height() * y / 73);
    }

    // File > Print Layers, OK on the layers it proposes, Print in the Print dialog; the page rendered.
    QImage PrintProposedLayers(const std::string& label) {
        QFile::remove(QString::fromStdString(Pdf()));
        std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("File", "Print Layers"))
            return QImage();
        TopWindow dialog;
        EXPECT_TRUE(WaitForNewWindow(before, &dialog)) << label << ": no Print Layers dialog";
        EXPECT_NE(dialog.title.find("Print Layers"), std::string::npos) << dialog.title;
        Look(label + " dialog");
        before = WindowIds();
        ClickButton(dialog, 16);
        TopWindow print;
        if (!WaitForNewWindow(before, &print)) {
            ADD_FAILURE() << label << ": OK showed no Print dialog";
            return QImage();
        }
        desktop.Click(print.frame.right() - 138, print.frame.bottom() - 25);
        const QString file = QString::fromStdString(Pdf());
        if (!WaitUntil([&] { return QFileInfo(file).size() > 500; }, seconds(30))) {
            ADD_FAILURE() << label << ": no PDF at " << Pdf();
            return QImage();
        }
        const QString png = QString::fromStdString(Folder() + "/" + label);
        WaitUntil(
            [&] {
                QProcess render;
                render.start(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                              QStringLiteral("-singlefile"), file, png});
                return render.waitForFinished(30000) && render.exitCode() == 0;
            },
            seconds(30));
        return QImage(png + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(PrintLayersScenario, PrintLayersOneLayer) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);

    const QImage coneLayer = PrintProposedLayers("cone-layer");
    ASSERT_FALSE(coneLayer.isNull());
    const int pixels = coneLayer.width() * coneLayer.height();
    const int coneInk = CountOtherThan(coneLayer, coneLayer.rect(), kWhite, 24);
    EXPECT_GT(coneInk, pixels / 200) << "the cone's layer printed without the cone";

    // The first layer of a new drawing becomes the work layer in the explorer's Layers tab.
    ASSERT_TRUE(ChooseMenuItem("Window", "Model Explorer"));
    TopWindow explorer;
    ASSERT_TRUE(WaitForWindow("Model Explorer", &explorer));
    std::vector<TextLine> lines;
    const TextLine* tab = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(explorer.frame), explorer.frame, true);
            tab = FindLine(lines, "Layers");
            return tab != nullptr;
        },
        seconds(10)));
    desktop.Click(tab->box.center().x(), tab->box.center().y());
    const TextLine* first = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(explorer.frame), explorer.frame, true);
            first = FindLine(lines, "Reference");
            return first != nullptr;
        },
        seconds(10)));
    desktop.Click(first->box.left() - 3 - 71 + 12, first->box.center().y());
    int shown = 0;
    ASSERT_TRUE(WaitForCone(
        "work layer changed", [&](int n) { return n > cone / 2; }, &shown));

    // Saved now, the drawing is still marked saved after the printouts changed and restored the layers.
    ASSERT_TRUE(SaveAs(FilesFolder() + "/layers.mvu"));
    ASSERT_TRUE(WaitForWindow("[layers.mvu--", nullptr)) << "the saved drawing is not named unmodified";

    const QImage otherLayer = PrintProposedLayers("other-layer");
    ASSERT_FALSE(otherLayer.isNull());
    const int otherInk = CountOtherThan(otherLayer, otherLayer.rect(), kWhite, 24);
    EXPECT_LT(otherInk, coneInk / 10) << "the cone's layer printed with the other layer alone";

    int after = 0;
    EXPECT_TRUE(WaitForCone(
        "visibility back", [&](int n) { return n > shown * 9 / 10; }, &after))
        << "after printing " << after << " cone pixels show, " << shown << " before";
    EXPECT_TRUE(WaitForWindow("[layers.mvu--", nullptr, seconds(3)))
        << "printing marked the drawing modified";

    // Cancel: no Print dialog and no file.
    QFile::remove(QString::fromStdString(Pdf()));
    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Print Layers"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog));
    before = WindowIds();
    ClickButton(dialog, 46);
    TopWindow unexpected;
    EXPECT_FALSE(WaitForNewWindow(before, &unexpected, seconds(3)))
        << "Cancel went on to " << unexpected.title;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Pdf())));
}
