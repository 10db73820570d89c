// The driver's count of a sub-tool row's cells: the icons, not the caption strip at its left with the black
// arrow of its box.
#include "Acceptance/Driver/Scenario.h"

#include <QPainter>

#include <gtest/gtest.h>

TEST(ToolRowCellsTest, CountsTheIconsNotTheCaption) {
    // A row as the program paints it: a black frame, the blue caption strip with its grey box and black
    // arrow, and three cone icons on grey.
    QImage row(117, 36, QImage::Format_RGB32);
    row.fill(qRgb(239, 239, 239));
    QPainter painter(&row);
    painter.setPen(Qt::black);
    painter.drawRect(row.rect().adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(1, 1, 13, 34), qRgb(48, 140, 198));
    painter.fillRect(QRect(2, 22, 11, 11), qRgb(192, 192, 192));
    for (int i = 0; i < 5; ++i)
        painter.fillRect(QRect(7 - i, 25 + i, 2 * i + 1, 1), Qt::black);
    const QImage cone(QString::fromStdString(Acceptance::SkinIconPath("CONEUIO_3PT", 24)));
    ASSERT_FALSE(cone.isNull());
    for (int i = 0; i < 3; ++i)
        painter.drawImage(QPoint(22 + 30 * i, 6), cone.convertToFormat(QImage::Format_ARGB32));
    painter.end();
    const QRect frame(86, 99, 117, 36);
    const std::vector<QPoint> cells = Acceptance::ToolRowCells(row, frame);
    ASSERT_EQ(cells.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(cells[size_t(i)].x(), frame.left() + 22 + 30 * i + 12, 3) << "cell " << i;
}
