// A drawing holding a feature control frame, opened from the command line, shows the frame's feature
// line and the frame under it; saved under another name, ended and opened again, it shows them as
// before.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>
#include <QFileInfo>

using namespace Acceptance;

namespace {

// The feature line's reference mark read on the screen, and under it the frame: its outline and
// compartment lines are dark runs at least as long as that line.
bool ShowsFrame(const QImage& screen, const QRect& area, std::vector<TextLine>& lines) {
    lines = ReadText(screen, area);
    for (const TextLine& line : lines) {
        if (line.text.find("REF") == std::string::npos)
            continue;
        const QRect below(line.box.left() - line.box.height(), line.box.bottom() + 2, line.box.width() * 2,
                          line.box.height() * 2);
        return CountColour(screen, below, qRgb(0, 0, 0), 80) > 2 * line.box.width();
    }
    return false;
}

} // namespace

TEST_F(Scenario, FeatureControlFrameDrawing) {
    QFile fixture(MORVELTA_TEST_DATA "/Drafting/FeatureControlFrame.mvu");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    ASSERT_GT(bytes.size(), 100);
    const std::string path = FilesFolder() + "/frame.mvu";
    {
        QFile copy(QString::fromStdString(path));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
    }
    ASSERT_TRUE(StartAndWait({path}));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[frame.mvu", &frame));
    std::vector<TextLine> lines;
    EXPECT_TRUE(WaitForScreen(
        "the frame's texts",
        [&](const QImage& screen) { return ShowsFrame(screen, DrawingArea(frame), lines); }, seconds(15)))
        << "the drawing window reads:\n"
        << JoinText(lines);

    const std::string saved = FilesFolder() + "/saved-frame.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(WaitForWindow("[saved-frame.mvu", nullptr));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 100);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({saved}));
    TopWindow reopened;
    ASSERT_TRUE(WaitForWindow("[saved-frame.mvu", &reopened));
    EXPECT_TRUE(WaitForScreen(
        "the frame reopened",
        [&](const QImage& screen) { return ShowsFrame(screen, DrawingArea(reopened), lines); }, seconds(15)))
        << "the reopened drawing reads:\n"
        << JoinText(lines);
}
