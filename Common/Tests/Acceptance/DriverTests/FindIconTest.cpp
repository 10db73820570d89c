// The driver's icon finder on a painted tool bar: each icon is found on its own cell, also where another
// cell's icon draws all of its ink and more.
#include "Acceptance/Driver/Scenario.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Acceptance::FindSkinIcon;
using Acceptance::SkinIconPath;

// A row of 24-pixel cells on the tool bar's grey, each icon drawn in its cell as the skin gives it; the
// cell of `lit` on the light blue of a chosen cell.
QImage PaintedRow(const std::vector<std::string>& icons, int lit = -1) {
    QImage row(int(icons.size()) * 28 + 8, 36, QImage::Format_RGB32);
    row.fill(qRgb(239, 239, 239));
    QPainter painter(&row);
    for (size_t i = 0; i < icons.size(); ++i) {
        const QRect cell(4 + int(i) * 28, 4, 28, 28);
        if (int(i) == lit)
            painter.fillRect(cell, qRgb(210, 228, 248));
        const QImage icon(QString::fromStdString(SkinIconPath(icons[i], 24)));
        EXPECT_FALSE(icon.isNull()) << icons[i];
        painter.drawImage(cell.topLeft() + QPoint(2, 2), icon.convertToFormat(QImage::Format_ARGB32));
    }
    return row;
}

TEST(FindIconTest, TellsTheLineDisplayModesApart) {
    const std::vector<std::string> modes = {"PROMPT_WIREFRAME", "PROMPT_HIDDEN", "PROMPT_HIDDEN_DIM",
                                            "PROMPT_SHADED"};
    for (int lit = -1; lit < int(modes.size()); ++lit) {
        const QImage row = PaintedRow(modes, lit);
        for (size_t i = 0; i < modes.size(); ++i) {
            QPoint centre;
            ASSERT_TRUE(FindSkinIcon(row, row.rect(), modes[i], &centre, true))
                << modes[i] << ", cell " << lit << " lit";
            EXPECT_EQ(centre, QPoint(4 + int(i) * 28 + 14, 18)) << modes[i] << ", cell " << lit << " lit";
        }
    }
}

TEST(FindIconTest, FindsNoIconThatIsNotShown) {
    // A polygon is not a pair of rings, a line not a point.
    const QImage row = PaintedRow({"BOOL_ADD_1PT", "POINT", "CIRCLE_1"});
    QPoint centre;
    for (const char* absent : {"LINE_POLYLINE", "LINE_RUBBER_BAND", "PROMPT_HIDDEN"})
        EXPECT_FALSE(FindSkinIcon(row, row.rect(), absent, &centre)) << absent << " at " << centre.x();
}

} // namespace
