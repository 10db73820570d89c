// A drawing of an orange box, a circle and a point goes out through File > Export as ACIS SAT, as the
// kernel's text data with the product's id and three entities; after File > New, File > Import of that
// file gives a drawing that, exported again, holds all three.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Acceptance;

namespace {

// The number of kernel entities in SAT text data: the field after the units, the version and the
// product id; -1 when the data is not such text.
int EntityCount(const QByteArray& data) {
    QTextStream in(data);
    in.readLine(); // the header
    double units = 0;
    int major = 0, minor = 0, length = 0, count = -1;
    in >> units >> major >> minor >> length;
    in.read(length + 1);
    in >> count;
    return in.status() == QTextStream::Ok ? count : -1;
}

class SatScenario : public ConeScenario {
protected:
    // File > Export or File > Import, "ACIS SAT" chosen in the list of formats, OK, and the path typed
    // into the file dialog.
    bool TransferThroughTable(const std::string& item, const std::string& path) {
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseMenuItem("File", item))
            return false;
        TopWindow table;
        if (!WaitForNewWindow(before, &table)) {
            Note("File > " + item + " showed no dialog");
            return false;
        }
        WaitUntilPainted(table.frame, under);
        const std::vector<TextLine> text = ReadWindowText(table);
        // The list of formats fills the dialog's left column and OK heads its right one (the dialog is
        // laid out on a 465 by 221 grid); the text read on a line may run on into the options beside it.
        // The format chosen last is chosen again, its name then white on the selection's colour.
        const QRect& f = table.frame;
        QRect sat;
        if (FindText(text, "ACIS SAT", &sat)) {
            desktop.Click(f.left() + f.width() * 80 / 465, sat.center().y());
        } else if (!FindText(text, "17.0")) {
            Note("the " + item + " dialog reads:\n" + JoinText(text));
            return false;
        }
        Look("ACIS SAT chosen for " + item);
        const std::set<unsigned long> withTable = WindowIds();
        const QImage tableShown = desktop.Grab();
        desktop.Click(f.left() + f.width() * 417 / 465, f.top() + f.height() * 22 / 221);
        TopWindow files;
        if (!WaitForFileDialog(withTable, tableShown, "OK in the " + item + " dialog", &files))
            return false;
        EnterPathInFileDialog(path);
        return true;
    }
};

} // namespace

TEST_F(SatScenario, SatExportImport) {
    const std::string drawing = FilesFolder() + "/parts.mvu";
    const std::string sat = FilesFolder() + "/parts.sat";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/AcisGEI/BoxCirclePoint.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box",
        [&](const QImage& s) {
            orange = CountOranges(s, Area());
            return orange > 2000;
        },
        seconds(20)))
        << "the drawing shows " << orange << " orange pixels";

    ASSERT_TRUE(TransferThroughTable("Export", sat));
    const QByteArray written = SettledFileBytes(sat, seconds(20));
    EXPECT_TRUE(written.startsWith("MVKT ")) << written.left(40).toStdString();
    EXPECT_TRUE(written.contains("Morvelta v4"));
    EXPECT_EQ(EntityCount(written), 3) << "the box, the circle and the point";

    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing", [&](const QImage& s) { return CountOranges(s, Area()) < 20; }, seconds(20)))
        << "File > New showed no empty drawing";

    ASSERT_TRUE(TransferThroughTable("Import", sat));
    Look("after the import");
    ASSERT_TRUE(WaitForScreen(
        "the imported box",
        [&](const QImage& s) {
            orange = CountOranges(s, Area());
            return orange > 2000;
        },
        seconds(20)))
        << "the imported drawing shows " << orange << " orange pixels";
    // What came in goes out again whole: the solid, the circle and the point.
    const std::string again = FilesFolder() + "/again.sat";
    ASSERT_TRUE(TransferThroughTable("Export", again));
    EXPECT_EQ(EntityCount(SettledFileBytes(again, seconds(20))), 3)
        << "the imported drawing lost the circle or the point";
}
