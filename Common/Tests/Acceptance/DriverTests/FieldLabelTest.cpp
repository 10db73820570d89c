// The driver's place of a prompt bar field's label among the words read: the light bulb of the hint switch
// above the "X:" label reads as "Q", and the two do not make a label between them.
#include "Acceptance/Driver/Picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(FieldLabelTest, AWordOfTheRowAboveIsNoPartOfTheLabel) {
    const QRect bulb(460, 27, 21, 21), label(488, 55, 7, 8);
    const std::vector<Acceptance::TextLine> words{{"Q", bulb}, {"x", label}};
    // Looked at while the tool starts again, its fields not yet shown, and once they show.
    QImage screen(1000, 120, QImage::Format_RGB32);
    screen.fill(qRgb(239, 239, 239));
    QRect place;
    ASSERT_TRUE(Acceptance::FindFieldLabel(words, "X", screen, &place));
    EXPECT_EQ(place, label) << "the click under it would miss the field";
    QPainter(&screen).fillRect(QRect(485, 67, 65, 20), Qt::white);
    ASSERT_TRUE(Acceptance::FindFieldLabel(words, "X", screen, &place));
    EXPECT_EQ(place, label);
}
