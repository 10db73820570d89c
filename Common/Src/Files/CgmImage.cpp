// The binary CGM encoder: elements as a 16-bit header (class, id, parameter length) and big-endian
// parameters, the long form for lists that may pass 30 octets.
#include "Files/CgmImage.h"

#include <cstring>
#include <new>

// Room for 250 characters and the terminator. Create reads at most 250, which keeps the text
// within the one-octet count of CgmString.
char gCgmDescription[251] = "";

namespace {

// Colour indices are written as one octet, so 256 entries are as many as can be addressed.
constexpr int kCgmMaxColours = 256;
// At four octets a point this makes 32760 octets, within the 32767 that Element accepts. The text
// limit likewise leaves room for the position, the final flag and the count.
constexpr int kCgmMaxPoints = 8190;
constexpr int kCgmMaxText = 32700;
constexpr size_t kCgmFirstSize = 4096;
constexpr size_t kCgmGrowth = 2048;

// The position in this list is the font number that cdSetTextFont takes, starting at 1, so the
// order must match the name table in CgmExport.cpp.
const char kCgmFonts[] = "TIMES_ROMAN,TIMES_BOLD,TIMES_ITALIC,TIMES_BOLD_ITALIC,HELVETICA,HELVETICA_BOLD,"
                         "HELVETICA_ITALIC,HELVETICA_BOLD_ITALIC,COURIER,COURIER_BOLD,COURIER_ITALIC,"
                         "COURIER_BOLD_ITALIC";

// Writes a 16-bit two's complement number, high octet first: 300 becomes 01 2C and -1 becomes FF
// FF. Larger values lose their upper bits, so range checks belong to the callers.
void CgmWord(std::vector<uint8_t>& out, int value) {
    const auto v = uint16_t(int16_t(value));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v & 0xFF));
}

// Writes a count octet and then the text. There is no long form here, so the text must stay below
// 255 octets; cdText writes its own count for that reason.
void CgmString(std::vector<uint8_t>& out, const std::string& text) {
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// Writes the metafile header and opens the first picture, so the caller can draw at once. Returns
// null when the object cannot be allocated; otherwise the caller must end with Destroy.
CgmImage* CgmImage::Create(int width, int height) {
    auto* image = new (std::nothrow) CgmImage;
    if (!image)
        return nullptr;
    image->buffer_.reserve(kCgmFirstSize);
    image->width = width;
    image->height = height;
    image->description.assign(gCgmDescription, strnlen(gCgmDescription, 250));
    image->fontList = kCgmFonts;
    image->SetDefaults();

    std::vector<uint8_t> p;
    CgmString(p, "cgmw: Tarnwick");
    image->Element(0, 1, p, false, true);
    p.clear();
    CgmWord(p, 1);
    image->Element(1, 1, p, false, false);
    p.clear();
    CgmString(p, image->description);
    image->Element(1, 2, p, true, true);
    p.clear();
    // Colour values and colour indices are declared 8 bits wide, which is why the colour table and
    // the colour attributes push single octets while other numbers go through CgmWord.
    CgmWord(p, 8);
    image->Element(1, 7, p, false, false);
    image->Element(1, 8, p, false, false);
    // Room for all 256 table entries. Colour indices are unsigned; LibreOffice reads this one octet as
    // signed, takes it for -1 and refuses the file.
    image->Element(1, 9, {255}, false, false);
    // One entry follows, the pair (-1, 1), which is CGM's shorthand for the drawing-plus-control
    // element set.
    p.clear();
    CgmWord(p, 1);
    CgmWord(p, -1);
    CgmWord(p, 1);
    image->Element(1, 11, p, false, false);
    p.clear();
    // Each name between commas becomes a counted string. After the last name find returns npos,
    // the rest of the list is taken and the loop ends; the start that then wraps to 0 is not read
    // again.
    size_t start = 0;
    for (size_t comma = 0; comma != std::string::npos; start = comma + 1) {
        comma = image->fontList.find(',', start);
        CgmString(
            p, image->fontList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    }
    image->Element(1, 13, p, true, true);
    image->OpenPicture();
    return image;
}

// The object must come from Create, and no pointer to it may be used afterwards.
void CgmImage::Destroy() {
    delete this;
}

// Records the values taken as in force when a picture starts, since the setters write nothing for
// an unchanged value. The text height of -1 matches no accepted height, so the first one set is
// always written.
void CgmImage::SetDefaults() {
    lineType_ = 1, lineWidth_ = 0, lineColour_ = 1;
    interiorStyle_ = 0, fillColour_ = 1, hatchIndex_ = 1;
    edgeType_ = 1, edgeWidth_ = 1, edgeColour_ = 1, edgeVisibility_ = 0;
    textFont_ = 1, textColour_ = 1, textHeight_ = -1, textPath_ = 0;
    markerType_ = 1, markerSize_ = 0, markerColour_ = 1;
    lineWidthMode_ = edgeWidthMode_ = markerSizeMode_ = 1;
}

// Begins a picture: name, descriptor elements, then the body. The descriptor must come before the
// begin-body element (0, 4), and drawing elements after it.
void CgmImage::OpenPicture() {
    ++pictureNumber;
    std::vector<uint8_t> p;
    CgmString(p, "picture " + std::to_string(pictureNumber));
    Element(0, 3, p, false, true);
    p.clear();
    // Selects indexed colour, so the later colour attributes carry table indices rather than RGB
    // values.
    CgmWord(p, 0);
    Element(2, 2, p, false, false);
    p.clear();
    for (int v : {0, 0, width, height})
        CgmWord(p, v);
    Element(2, 6, p, false, false);
    Element(0, 4, {}, false, false);
    // A new picture starts again from the default attributes and its own colour table, so the
    // remembered values are reset and old entries become free for reuse.
    SetDefaults();
    for (Entry& entry : colours_)
        entry.free = true;
    state = 1;
}

// Appends one whole element or nothing: every refusal comes before the first octet is written, so
// a false return leaves the buffer well formed.
bool CgmImage::Element(int elementClass, int id, const std::vector<uint8_t>& parameters, bool longForm,
                       bool pad) {
    // The long form holds the length in 15 bits; the top bit of that word marks a continued list,
    // which is not used here.
    const size_t n = parameters.size();
    if (n > 32767)
        return false;
    // The header's length field has five bits and 31 in it announces the long form, so 30 octets
    // is the most a short header can state.
    longForm = longForm || n > 30;
    // Two octets are enough for the padding, since each element has an even size and the buffer is
    // therefore at most two short of a multiple of four.
    const size_t size = 2 + (longForm ? 2 : 0) + n + (n & 1) + (pad ? 2 : 0);
    // Reserving the whole element first means the appends below need no further allocation and
    // cannot fail halfway.
    if (buffer_.size() + size > buffer_.capacity()) {
        size_t capacity = buffer_.capacity();
        while (capacity < buffer_.size() + size)
            capacity += kCgmGrowth;
        try {
            buffer_.reserve(capacity);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // Four bits of class, seven of id and five of length: a two-point line, class 4, id 1, 8
    // octets, gives 0x4028.
    const int header = (elementClass << 12) | (id << 5) | (longForm ? 31 : int(n));
    CgmWord(buffer_, header);
    if (longForm)
        CgmWord(buffer_, int(n));
    buffer_.insert(buffer_.end(), parameters.begin(), parameters.end());
    // The filler octet after an odd list is not counted in the length.
    if (n & 1)
        buffer_.push_back(0);
    if (pad)
        while (buffer_.size() % 4 != 0)
            buffer_.push_back(0);
    return true;
}

// Takes the first free slot or adds one, and returns its index, or -1 when all 256 are used or the
// element cannot be written. It does not look for an equal colour; callers wanting reuse ask
// CgmFindExactColor first.
int CgmImage::cdImageColorAllocate(int red, int green, int blue) {
    int index = -1;
    for (size_t i = 0; i < colours_.size() && index < 0; ++i)
        if (colours_[i].free)
            index = int(i);
    if (index < 0) {
        if (int(colours_.size()) >= kCgmMaxColours)
            return -1;
        colours_.emplace_back();
        index = int(colours_.size()) - 1;
    }
    const std::vector<uint8_t> p = {uint8_t(index), uint8_t(red), uint8_t(green), uint8_t(blue)};
    // The slot is marked used only after its element is in the buffer, so a failure cannot leave
    // an index that the file does not define.
    if (!Element(5, 34, p, false, true)) {
        if (index == int(colours_.size()) - 1 && colours_[size_t(index)].free)
            colours_.pop_back();
        return -1;
    }
    colours_[size_t(index)] = Entry{uint8_t(red), uint8_t(green), uint8_t(blue), false};
    return index;
}

int CgmImage::CgmFindExactColor(int red, int green, int blue) const {
    for (size_t i = 0; i < colours_.size(); ++i) {
        const Entry& e = colours_[i];
        if (!e.free && e.red == red && e.green == green && e.blue == blue)
            return int(i);
    }
    return -1;
}

// Writes an attribute only when it changes. A value of -1 means leave it alone and counts as
// success, as does a repeat: several red lines in a row cost one colour element. The remembered
// value changes only after a successful write, so it stays in step with the file.
int CgmImage::SetIndexAttribute(int& current, int value, int id, bool valid, bool octet) {
    if (value == -1 || value == current)
        return 1;
    if (!valid)
        return 0;
    std::vector<uint8_t> p;
    if (octet)
        p.push_back(uint8_t(value));
    else
        CgmWord(p, value);
    if (!Element(5, id, p, false, false))
        return 0;
    current = value;
    return 1;
}

// In a mode other than 0 the width is a scale factor, a fixed-point real whose second word is the
// fraction: 1 is written as 00 01 00 00. Mode 0 writes a single word.
int CgmImage::SetWidthAttribute(int& current, int value, int id, int mode) {
    if (value == -1 || value == current)
        return 1;
    if (value < 0 || value > 32767)
        return 0;
    std::vector<uint8_t> p;
    CgmWord(p, value);
    if (mode != 0)
        CgmWord(p, 0);
    if (!Element(5, id, p, false, false))
        return 0;
    current = value;
    return 1;
}

int CgmImage::cdSetLineType(int type) {
    return SetIndexAttribute(lineType_, type, 2, type >= 1 && type <= 5, false);
}
int CgmImage::cdSetLineWidth(int width) {
    return SetWidthAttribute(lineWidth_, width, 3, lineWidthMode_);
}
// An index at or past the table's size is refused, so a colour must be allocated before any colour
// setter can name it.
int CgmImage::cdSetLineColor(int index) {
    return SetIndexAttribute(lineColour_, index, 4, index >= 0 && index < int(colours_.size()), true);
}
int CgmImage::cdSetMarkerType(int type) {
    return SetIndexAttribute(markerType_, type, 6, type >= 1 && type <= 5, false);
}
int CgmImage::cdSetMarkerSize(int size) {
    return SetWidthAttribute(markerSize_, size, 7, markerSizeMode_);
}
int CgmImage::cdSetMarkerColor(int index) {
    return SetIndexAttribute(markerColour_, index, 8, index >= 0 && index < int(colours_.size()), true);
}
int CgmImage::cdSetTextFont(int index) {
    return SetIndexAttribute(textFont_, index, 10, index >= 1 && index <= fontCount, false);
}
int CgmImage::cdSetTextColor(int index) {
    return SetIndexAttribute(textColour_, index, 14, index >= 0 && index < int(colours_.size()), true);
}
int CgmImage::cdSetTextHeight(int height) {
    return SetIndexAttribute(textHeight_, height, 15, height >= 0 && height <= 32767, false);
}
int CgmImage::cdSetTextPath(int path) {
    return SetIndexAttribute(textPath_, path, 17, path >= 0 && path <= 3, false);
}
// Accepts hollow 0, solid 1, hatch 3 and empty 4; style 2, pattern, is refused.
int CgmImage::CgmSetInteriorStyle(int style) {
    return SetIndexAttribute(interiorStyle_, style, 22, style == 0 || style == 1 || style == 3 || style == 4,
                             false);
}
int CgmImage::cdSetFillColor(int index) {
    return SetIndexAttribute(fillColour_, index, 23, index >= 0 && index < int(colours_.size()), true);
}
int CgmImage::cdSetHatchIndex(int index) {
    return SetIndexAttribute(hatchIndex_, index, 24, index >= 1 && index <= 6, false);
}
int CgmImage::CgmSetEdgeType(int type) {
    return SetIndexAttribute(edgeType_, type, 27, type >= 1 && type <= 5, false);
}
int CgmImage::CgmSetEdgeWidth(int width) {
    return SetWidthAttribute(edgeWidth_, width, 28, edgeWidthMode_);
}
int CgmImage::CgmSetEdgeColor(int index) {
    return SetIndexAttribute(edgeColour_, index, 29, index >= 0 && index < int(colours_.size()), true);
}
int CgmImage::CgmSetEdgeVisibility(int visible) {
    return SetIndexAttribute(edgeVisibility_, visible, 30, visible == 0 || visible == 1, false);
}

// Stops at the first refused part; the parts already written stay in force. The other combined
// setters work the same way.
int CgmImage::cdSetShapeEdgeAttrib(int type, int width, int colour, int visible) {
    return CgmSetEdgeType(type) && CgmSetEdgeWidth(width) && CgmSetEdgeColor(colour) &&
                   CgmSetEdgeVisibility(visible)
               ? 1
               : 0;
}
int CgmImage::cdSetLineAttrib(int type, int width, int colour) {
    return cdSetLineType(type) && cdSetLineWidth(width) && cdSetLineColor(colour) ? 1 : 0;
}
int CgmImage::cdSetShapeFillAttrib(int style, int colour, int hatch) {
    return CgmSetInteriorStyle(style) && cdSetFillColor(colour) && cdSetHatchIndex(hatch) ? 1 : 0;
}
int CgmImage::cdSetTextAttrib(int font, int colour, int height) {
    return cdSetTextFont(font) && cdSetTextColor(colour) && cdSetTextHeight(height) ? 1 : 0;
}
int CgmImage::cdSetMarkerAttrib(int type, int size, int colour) {
    return cdSetMarkerType(type) && cdSetMarkerSize(size) && cdSetMarkerColor(colour) ? 1 : 0;
}

// Seven points take 28 octets and fit the short form; eight take 32 and need the long one.
int CgmImage::PointElement(int id, const CgmPoint* points, int n) {
    std::vector<uint8_t> p;
    p.reserve(size_t(n) * 4);
    for (int i = 0; i < n; ++i) {
        CgmWord(p, points[i].x);
        CgmWord(p, points[i].y);
    }
    return Element(4, id, p, n > 7, false) ? 1 : 0;
}

int CgmImage::cdLine(int x1, int y1, int x2, int y2) {
    if (!Inside(x1, y1) || !Inside(x2, y2))
        return 0;
    const CgmPoint points[2] = {{x1, y1}, {x2, y2}};
    return PointElement(1, points, 2);
}

int CgmImage::cdPolyLine(const CgmPoint* points, int n) {
    if (!points || n < 2 || n > kCgmMaxPoints)
        return 0;
    return PointElement(1, points, n);
}

// CGM closes a polygon by itself, so the first point need not be repeated at the end.
int CgmImage::cdPolygon(const CgmPoint* points, int n) {
    if (!points || n < 3 || n > kCgmMaxPoints)
        return 0;
    return PointElement(7, points, n);
}

// Only the centre is tested against the picture, so the circle itself may reach past its edge.
int CgmImage::cdCircle(int cx, int cy, int r) {
    if (!Inside(cx, cy))
        return 0;
    std::vector<uint8_t> p;
    for (int v : {cx, cy, r})
        CgmWord(p, v);
    return Element(4, 12, p, false, false) ? 1 : 0;
}

// The points go in the order start, intermediate, end.
int CgmImage::cdArc3Pt(int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!Inside(x1, y1) || !Inside(x2, y2) || !Inside(x3, y3))
        return 0;
    std::vector<uint8_t> p;
    for (int v : {x1, y1, x2, y2, x3, y3})
        CgmWord(p, v);
    return Element(4, 13, p, false, false) ? 1 : 0;
}

int CgmImage::cdEllipse(int cx, int cy, int x1, int y1, int x2, int y2) {
    if (!Inside(cx, cy) || !Inside(x1, y1) || !Inside(x2, y2))
        return 0;
    std::vector<uint8_t> p;
    for (int v : {cx, cy, x1, y1, x2, y2})
        CgmWord(p, v);
    return Element(4, 17, p, false, false) ? 1 : 0;
}

int CgmImage::cdText(int x, int y, const char* text) {
    if (!text || !Inside(x, y))
        return 0;
    const size_t n = std::strlen(text);
    if (n > size_t(kCgmMaxText))
        return 0;
    std::vector<uint8_t> p;
    CgmWord(p, x);
    CgmWord(p, y);
    // The final flag: 1 says the string is complete and no appended text follows.
    CgmWord(p, 1);
    // A string below 255 octets takes the one-octet count; the 255 marker with a 16-bit count is only for
    // longer ones. LibreOffice reads only the one-octet count and refuses the whole file over the marker,
    // so there only texts of 255 octets or more still fail.
    if (n < 255) {
        p.push_back(uint8_t(n));
    } else {
        p.push_back(255);
        CgmWord(p, int(n));
    }
    p.insert(p.end(), text, text + n);
    return Element(4, 4, p, true, true) ? 1 : 0;
}

// Closes the picture and then the metafile, each once, as state moves from 1 to 3; a second call
// adds no end elements. With a null file it only closes and returns 0, which is no failure for a
// caller that goes on to read Bytes. Nothing may be drawn after it, since elements would land
// behind the end of the metafile.
int CgmImage::WriteToFile(std::FILE* file) {
    if (state == 1) {
        Element(0, 5, {}, false, false);
        state = 2;
    }
    if (state == 2) {
        Element(0, 2, {}, false, false);
        state = 3;
    }
    if (!file)
        return 0;
    return std::fwrite(buffer_.data(), 1, buffer_.size(), file) == buffer_.size() ? 1 : 0;
}
