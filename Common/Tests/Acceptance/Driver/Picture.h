// Judging screenshots the way a person would: how much of a colour lies in a region, how much of a region
// changed, and what text it shows. Never exact pixels, so that a font or shading detail does not matter.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <string>
#include <vector>

namespace Acceptance {

// Colours that the scenarios look for on the screen.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kOrange = qRgb(255, 128, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Regions are in screen coordinates; a grabbed image knows where it lies on the screen (its offset).

// Whether the colours lie within the tolerance of each other in each channel.
bool ColourNear(QRgb a, QRgb b, int tolerance);

// Pixels of the region within the tolerance of the colour in each channel.
int CountColour(const QImage& image, const QRect& region, QRgb colour, int tolerance = 24);

// Pixels of the region that differ from the colour by more than the tolerance in some channel.
int CountOtherThan(const QImage& image, const QRect& region, QRgb colour, int tolerance = 24);

// Pixels of the region that differ between two grabs by more than the tolerance in some channel.
int CountChanged(const QImage& before, const QImage& after, const QRect& region, int tolerance = 24);

// Small boxes (7 pixels square) on the ellipse of half-widths a (across) and b (up) about (cx, cy), one at
// each of the angles (degrees, counter-clockwise from the right): where a drawn outline must show.
std::vector<QRect> OutlineBoxes(int cx, int cy, int a, int b, const std::vector<int>& degrees);

// How many of the boxes hold a pixel that differs between the two grabs.
int BoxesChanged(const QImage& before, const QImage& after, const std::vector<QRect>& boxes);

// The colour most pixels of the region have.
QRgb CommonColour(const QImage& image, const QRect& region);

// The middle of the region's pixels that differ from the background, the colour of the region's top
// left 80 by 80 pixels; (-1, -1) when there are none.
QPointF InkCentroid(const QImage& image, const QRect& region);

// Pixels of the region that are saturated (neither grey, black nor white): what a shaded coloured solid
// leaves on a grey and white user interface.
int CountColourful(const QImage& image, const QRect& region, int minimumSpread = 40);

// Pixels of the region in any shade of orange a shaded face takes (the orange box of the exchange
// fixtures), and the box round them (empty when none).
bool IsOrangeShade(QRgb pixel);
int CountOranges(const QImage& image, const QRect& region);
QRect BoxOfOranges(const QImage& image, const QRect& region);

// The bounding box of the region's pixels within the tolerance of the colour (empty when none).
QRect BoxOfColour(const QImage& image, const QRect& region, QRgb colour, int tolerance = 24);

// The box round the region's reds, lit or in shadow: pixels whose red exceeds both green and blue by more
// than the margin, which neither the grey background nor the blue and green of the interface are; their
// count into `count` when given. The region is in screen coordinates, as the image's offset places it.
QRect BoxOfReds(const QImage& image, const QRect& region, int margin = 15, int* count = nullptr);

// How many separate patches of reds (as BoxOfReds takes them, touching side by side) the region holds,
// leaving out those of less than a quarter of the largest one's pixels (a thin line, a speck).
int CountRedPatches(const QImage& image, const QRect& region, int margin = 15);

// The box round a shaded green body, lit or in shadow: pixels whose green exceeds both red and blue by more
// than 25; rows with no more than 20 of them (a thin green line such as the axis icon's) are left out. Their
// count into `count` when given. The region is in screen coordinates, as the image's offset places it.
QRect BoxOfGreens(const QImage& image, const QRect& region, int* count = nullptr);

// The row of the region with the most pixels of the colour (-1 when none): a line's row, whatever else
// shares its colour.
int BusiestRow(const QImage& image, const QRect& region, QRgb colour);

// Where the region's pixels of the colour lie: how many, their mean point on the screen, and the direction
// of their long axis in degrees as a person sees it (0 along the rows, counter-clockwise, 0 to 180).
struct ColourSpread {
    int count = 0;
    double x = 0, y = 0, angle = 0;
};
ColourSpread SpreadOfColour(const QImage& image, const QRect& region, QRgb colour, int tolerance = 24);

// One line of text read off the screen, with its box in screen coordinates.
struct TextLine {
    std::string text;
    QRect box;
};

// Reads the lines of text in the region with the tesseract OCR engine (in this process), or each word
// alone. Meant for interface texts such as menu items and box messages: short, dark on light,
// horizontal.
std::vector<TextLine> ReadText(const QImage& image, const QRect& region, bool eachWord = false);

// Reads the number shown in the region (the inside of a field: no frame in it); false when the region
// shows no number.
bool ReadNumber(const QImage& image, const QRect& region, double* value);

// Reads the number shown right after the label (one word, such as "Solids:") in the region: the word after
// the label read again as a number; false when the label or a number after it is not read. The words read
// in `read`, for failure messages.
bool ReadNumberAfter(const QImage& image, const QRect& region, const std::string& label, double* value,
                     std::string* read = nullptr);

// The text as texts are compared: without case, blanks and the menu's '&'.
std::string Simplified(const std::string& text);

// Whether the text read contains the words (compared without case, blanks and the menu's '&', one
// misread letter in four forgiven, never a digit nor a letter of a word whose opposite differs in few
// letters, such as Undo and Redo; a number is read whole).
bool Reads(const std::string& text, const std::string& words);

// The place of a field's label among the words read: the reading of one to three words in one row with a
// white field under it on the screen, else the first reading; false when none reads as the label. The
// tool's title and prompt may hold the same words ("Points along a curve" over a "Points" field), and a
// word of another row (an icon above the label read as a letter) is no part of the label.
bool FindFieldLabel(const std::vector<TextLine>& words, const std::string& label, const QImage& screen,
                    QRect* place);

// The lines' texts, each followed by " | ".
std::string Joined(const std::vector<TextLine>& lines);
// The first line whose text contains the word (both as Simplified), or null.
const TextLine* FindLine(const std::vector<TextLine>& lines, const std::string& word);
// "w x h pixels (n green)": a box found on the screen and the count of its coloured pixels.
std::string DescribeGreen(const QRect& box, int count);

// The first line whose text contains the words (compared without case, blanks and the menu's '&').
bool FindText(const std::vector<TextLine>& lines, const std::string& words, QRect* box = nullptr);

// The texts joined, one a line, for failure messages.
std::string JoinText(const std::vector<TextLine>& lines);
// The texts joined by spaces, for Reads over words read one by one.
std::string JoinWords(const std::vector<TextLine>& words);

} // namespace Acceptance
