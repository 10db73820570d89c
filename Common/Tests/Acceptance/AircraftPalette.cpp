// The aircraft-design pack's palette (Window > View Palette, item 19 of the Window menu): its fourteen
// cells show; the planform cell asks for the root leading edge and, once it is clicked, opens the Wing
// Planform dialog; a typed span is kept in "Sailvane.ini" and offered again on the next opening; the
// airfoil cell asks for the chord and, once both ends are clicked, opens the Airfoil Wizard with the first
// shipped file previewed, and its choice is kept; every other cell starts its tool; after the airplane import
// (its file dialog cancelled) the airfoil cell is current again.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>
#include <QTextStream>

#include <map>

using namespace Acceptance;

namespace {

const std::vector<std::string> kCells = {
    "SAIL_AIRFOIL",     "SAIL_OBSCURATION", "SAIL_PLANFORM",        "SAIL_AREACGCURVE",
    "SAIL_SUMCURVES",   "SAIL_MGC",         "SAIL_PERIMETER",       "SAIL_POLYCONICSURF",
    "SAIL_SPACESPLINE", "SAIL_CURVEINTEGR", "SAIL_IMPORT_AIRPLANE", "SAIL_REPLACECURVE",
    "SAIL_EXPORTCURVE", "SAIL_PLOTCURVE",
};

// A point of a dialog laid out at width by height, scaled to its window.
QPoint At(const TopWindow& dialog, int width, int height, int x, int y) {
    return QPoint(dialog.frame.left() + dialog.frame.width() * x / width,
                  dialog.frame.top() + dialog.frame.height() * y / height);
}

QString ReadTextFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QTextStream(&file).readAll();
}

// The value of a key in the file's text, or an empty text.
QString KeyValue(const QString& text, const QString& key) {
    const qsizetype at = text.indexOf("\n" + key + "=");
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size() + 2;
    return text.mid(start, text.indexOf('\n', start) - start).trimmed();
}

} // namespace

TEST_F(Scenario, AircraftPalette) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseMenuItem("Window", "View Palette"));
    std::map<std::string, QPoint> cells;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage now = desktop.Grab();
            cells.clear();
            for (const std::string& icon : kCells) {
                QPoint at;
                if (!FindIcon(now, now.rect(), icon, &at, false))
                    return false;
                cells[icon] = at;
            }
            return true;
        },
        seconds(10)))
        << "Window > View Palette showed no palette of the pack's fourteen tools";
    Keep("the pack's palette", desktop.Grab());
    // One row, left to right in the table's order.
    for (size_t i = 1; i < kCells.size(); ++i) {
        EXPECT_GT(cells[kCells[i]].x(), cells[kCells[i - 1]].x()) << kCells[i];
        EXPECT_NEAR(cells[kCells[i]].y(), cells[kCells[0]].y(), 2) << kCells[i];
    }

    // The planform: a span of 20 (feet in a new drawing) typed and confirmed is kept in inches.
    const std::string sailvane = UserSettingsFolder() + "/Sailvane.ini";
    const QPoint planform = cells["SAIL_PLANFORM"];
    // A point in the drawing, below the palette.
    const auto clickDrawing = [&](int dx) {
        desktop.Glide(800 + dx, 800);
        desktop.Click(800 + dx, 800);
    };
    desktop.Click(planform.x(), planform.y());
    ASSERT_TRUE(WaitForPrompt("root leading edge")) << "the planform tool asked for no origin";
    clickDrawing(0);
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Wing Planform", &dialog)) << "the planform cell opened no dialog";
    // Its words read once it is drawn.
    auto drawn = [&] { return WaitUntil([&] { return !ReadWindowText(dialog).empty(); }, seconds(10)); };
    ASSERT_TRUE(drawn());
    Keep("the planform dialog", desktop.Grab());
    const QPoint span = At(dialog, 200, 225, 119, 65);
    desktop.Click(span.x(), span.y());
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type("20");
    const QPoint ok = At(dialog, 200, 225, 56, 208);
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(
        WaitUntil([&] { return KeyValue(ReadTextFile(sailvane), "Span").toDouble() > 0; }, seconds(10)))
        << "OK wrote no planform into Sailvane.ini";
    QString kept = ReadTextFile(sailvane);
    EXPECT_NEAR(KeyValue(kept, "Span").toDouble(), 240, 1e-9) << kept.toStdString();
    EXPECT_EQ(KeyValue(kept, "CreateMethod"), "SPAN_TC_RC_SQC");
    EXPECT_EQ(KeyValue(kept, "Span").section('.', 1).size(), 16) << "sixteen decimals";

    // The airfoil cell: the wizard previews the first shipped file; its choice is kept.
    const QPoint airfoil = cells["SAIL_AIRFOIL"];
    desktop.Click(airfoil.x(), airfoil.y());
    ASSERT_TRUE(WaitForPrompt("Pick the leading edge")) << "the airfoil tool asked for no chord";
    clickDrawing(0);
    clickDrawing(200);
    TopWindow wizard;
    ASSERT_TRUE(WaitForWindow("Airfoil Wizard", &wizard)) << "the airfoil cell opened no wizard";
    const QRect preview(At(wizard, 500, 288, 265, 34), At(wizard, 500, 288, 485, 209));
    QImage shown;
    EXPECT_TRUE(WaitForScreen(
        "a section previewed",
        [&](const QImage& s) { return CountColour(s, preview, qRgb(0, 0, 0), 60) > 100; }, seconds(10),
        &shown))
        << "the wizard previewed no section";
    const QPoint wizardOk = At(wizard, 500, 288, 177, 271);
    desktop.Click(wizardOk.x(), wizardOk.y());
    ASSERT_TRUE(WaitUntil(
        [&] {
            return KeyValue(ReadTextFile(UserSettingsFolder() + "/MvDialogs.ini"), "FileName") ==
                   "naca0009.dat";
        },
        seconds(10)))
        << "the wizard kept no file: " << ReadTextFile(UserSettingsFolder() + "/MvDialogs.ini").toStdString();

    // The planform again: it offers the kept span, so OK keeps it.
    desktop.Click(planform.x(), planform.y());
    ASSERT_TRUE(WaitForPrompt("root leading edge")) << "the planform tool asked for no origin again";
    clickDrawing(0);
    ASSERT_TRUE(WaitForWindow("Wing Planform", &dialog)) << "the planform cell opened no dialog again";
    ASSERT_TRUE(drawn());
    Keep("the planform dialog again", desktop.Grab());
    const QString before = ReadTextFile(sailvane);
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ReadTextFile(sailvane) != before ||
                   !WaitForWindow("Wing Planform", &dialog, milliseconds(100));
        },
        seconds(10)));
    kept = ReadTextFile(sailvane);
    EXPECT_NEAR(KeyValue(kept, "Span").toDouble(), 240, 1e-9) << "the dialog did not offer the kept span";

    // Every other cell starts its tool, whose name the prompt bar shows.
    const std::vector<std::pair<std::string, std::string>> named = {
        {"SAIL_OBSCURATION", "Obscuration Plot"}, {"SAIL_AREACGCURVE", "Area and Centre"},
        {"SAIL_SUMCURVES", "Sum of Curves"},      {"SAIL_MGC", "Straight tapered wing"},
        {"SAIL_PERIMETER", "Perimeter Curve"},    {"SAIL_POLYCONICSURF", "Polyconic Surface"},
        {"SAIL_SPACESPLINE", "Space Spline"},     {"SAIL_CURVEINTEGR", "Curve Integral"},
        {"SAIL_REPLACECURVE", "Replace Curve"},   {"SAIL_EXPORTCURVE", "Export Curves"},
        {"SAIL_PLOTCURVE", "Plot Curve"},
    };
    for (const auto& [icon, name] : named) {
        desktop.Click(cells[icon].x(), cells[icon].y());
        EXPECT_TRUE(WaitForPrompt(name)) << icon << " did not start its tool";
    }

    // The airplane import asks for its file once (cancelled here) and leaves the airfoil cell current:
    // its highlight is back there.
    const QPoint import = cells["SAIL_IMPORT_AIRPLANE"];
    const std::set<unsigned long> windows = WindowIds();
    desktop.Click(import.x(), import.y());
    TopWindow fileDialog;
    EXPECT_TRUE(WaitForNewWindow(windows, &fileDialog)) << "the import asked for no file";
    // Escape goes to the window under the pointer (no window manager gives the dialog the focus), and a
    // dialog still being built on a loaded machine may miss the first.
    desktop.MoveTo(fileDialog.frame.center().x(), fileDialog.frame.top() + 10);
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (WindowIds().count(fileDialog.id) == 0)
                return true;
            desktop.Key("Escape");
            return WaitUntil([&] { return WindowIds().count(fileDialog.id) == 0; }, seconds(2));
        },
        seconds(12)))
        << "the import's file dialog did not close on Escape";
    const QRgb hilite = qRgb(210, 228, 248);
    const auto around = [](const QPoint& p) { return QRect(p.x() - 14, p.y() - 14, 28, 28); };
    EXPECT_TRUE(WaitForScreen(
        "the airfoil cell current again",
        [&](const QImage& s) {
            return CountColour(s, around(airfoil), hilite, 10) > 100 &&
                   CountColour(s, around(import), hilite, 10) < 20;
        },
        seconds(10)))
        << "after the import the highlight is not on the airfoil cell";
}
