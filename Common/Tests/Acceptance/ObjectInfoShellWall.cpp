// A drawing holding a cone shelled 0.2 thick with its base open is opened, the shell selected with
// Edit > Select All and Object Info opened from the Window menu: the shell's page lists the cone's two
// faces, the open base first (its own thickness, 0, shown as "open"), then the side at the shell's 0.2.
// The side selected shows 0.2; 0.4 typed and applied thickens the wall: the saved shell holds more than
// 1.6 and less than 2 times its volume (a wall twice as thick, less what the cone's narrowing inside takes),
// and the side's row reads 0.4. Edit > Undo gives the first volume back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

using namespace Acceptance;

namespace {

// The thickness of the side: the row that does not read "open" (faces with a thickness of their own come
// first, so the side's row moves up once the side has one).
double SideThickness(const std::vector<TextLine>& rows);

// The last number of a row's text; -1 for none.
double ShellRowThickness(const std::string& text) {
    static const QRegularExpression number(R"((\d+\.\d+))");
    double last = -1;
    auto it = number.globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        last = it.next().captured(1).toDouble();
    return last;
}

double SideThickness(const std::vector<TextLine>& rows) {
    for (const TextLine& row : rows)
        if (!Reads(row.text, "open"))
            return ShellRowThickness(row.text);
    return -1;
}

} // namespace

class ShellWallScenario : public ConeScenario {
protected:
    // The list's rows, read word by word (a row at the list's top border reads badly as a line): each
    // face's word, with the words right of it on the same height joined into its text.
    std::vector<TextLine> FaceRows(const TopWindow& dialog) {
        static const QRegularExpression faceRow(R"(Face.?\d{4})");
        const std::vector<TextLine> words = ReadText(desktop.Grab(), dialog.frame, true);
        std::vector<TextLine> rows;
        for (const TextLine& word : words) {
            if (!faceRow.match(QString::fromStdString(word.text)).hasMatch())
                continue;
            TextLine row = word;
            for (const TextLine& other : words)
                if (other.box.left() > word.box.right() &&
                    std::abs(other.box.center().y() - word.box.center().y()) < 5) {
                    row.text += " " + other.text;
                    row.box |= other.box;
                }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(),
                  [](const TextLine& a, const TextLine& b) { return a.box.top() < b.box.top(); });
        // The first row touches the list's top border, which spoils its reading: it is read alone, in the
        // band one row above the first row read, below the border.
        if (rows.size() == 1) {
            const QRect& first = rows[0].box;
            const int pitch = first.height() + 3;
            const QRect band(dialog.frame.left(), first.top() - pitch, dialog.frame.width(), pitch - 1);
            for (const TextLine& line : ReadText(desktop.Grab(), band))
                if (faceRow.match(QString::fromStdString(line.text)).hasMatch())
                    rows.insert(rows.begin(), line);
        }
        return rows;
    }
    bool SavedShellVolume(const std::string& path, double* volume) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 230) {
                *volume = solid.volume;
                return true;
            }
        Note(path + " holds no shell");
        return false;
    }
};

TEST_F(ShellWallScenario, ObjectInfoShellWall) {
    const std::string drawing = FilesFolder() + "/shell.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ShelledCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect shown;
    ASSERT_TRUE(WaitForScreen(
        "shell shown",
        [&](const QImage& screen) {
            shown = BoxOfReds(screen, Area());
            return shown.width() > 40 && shown.height() > 40;
        },
        seconds(10)));
    double before = 0;
    ASSERT_TRUE(SavedShellVolume(FilesFolder() + "/made.mvu", &before));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    std::vector<TextLine> rows;
    ASSERT_TRUE(WaitUntil(
        [&] {
            rows = FaceRows(dialog);
            return rows.size() == 2;
        },
        seconds(10)))
        << rows.size() << " face rows read in: " << JoinWords(ReadText(desktop.Grab(), dialog.frame));
    EXPECT_TRUE(Reads(rows[0].text, "open")) << rows[0].text;
    EXPECT_EQ(ShellRowThickness(rows[1].text), 0.2) << rows[1].text;

    const QPoint side = rows[1].box.center();
    desktop.Glide(side.x(), side.y());
    desktop.Click(side.x(), side.y());
    double wall = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Wall", &wall) && wall == 0.2; }, seconds(10)))
        << "the side's thickness reads " << wall;
    ASSERT_TRUE(TypeBesideLabel(dialog, "Wall", "0.4"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil(
        [&] {
            rows = FaceRows(dialog);
            return rows.size() == 2 && SideThickness(rows) == 0.4;
        },
        seconds(15)))
        << JoinWords(rows);
    double thicker = 0;
    ASSERT_TRUE(SavedShellVolume(FilesFolder() + "/thicker.mvu", &thicker));
    EXPECT_GT(thicker, 1.6 * before) << "the 0.2 wall held " << before;
    EXPECT_LT(thicker, 2.0 * before) << "the 0.2 wall held " << before;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    double undone = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            rows = FaceRows(dialog);
            return rows.size() == 2 && SideThickness(rows) == 0.2;
        },
        seconds(15)))
        << JoinWords(rows);
    ASSERT_TRUE(SavedShellVolume(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_NEAR(undone, before, 1e-6);
}
