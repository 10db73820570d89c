// One picture of a Computer Graphics Metafile built in memory in the binary encoding (version 1, 16-bit
// integer VDC, indexed colour of 8 bits) and written to a file: the colour table of at most 256 entries
// and the current attributes, whose elements are written only when a value changes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The description the next picture takes at creation (at most 250 characters), filled by the caller.
extern char gCgmDescription[251];

struct CgmPoint {
    int x = 0, y = 0;
};

class CgmImage {
public:
    // A new metafile with its header and picture 1 open over the VDC extent (0, 0) to (width, height);
    // null when memory fails.
    static CgmImage* Create(int width, int height);
    // Frees the picture.
    void Destroy();

    // Colour table: the first free index (else a new one, failing at 256) with a one-entry colour table
    // element; the index or -1. The index of a used entry of exactly that colour, or -1.
    int cdImageColorAllocate(int red, int green, int blue);
    int CgmFindExactColor(int red, int green, int blue) const;

    // Attribute setters: 1 on success (also for -1 and for the current value, which write nothing), 0 for
    // a value out of range.
    int cdSetLineType(int type);
    int cdSetLineWidth(int width);
    int cdSetLineColor(int index);
    int cdSetFillColor(int index);
    int cdSetTextColor(int index);
    int CgmSetEdgeColor(int index);
    int CgmSetEdgeType(int type);
    int CgmSetEdgeWidth(int width);
    int CgmSetEdgeVisibility(int visible);
    int CgmSetInteriorStyle(int style);
    int cdSetHatchIndex(int index);
    int cdSetTextFont(int index);
    int cdSetTextHeight(int height);
    int cdSetTextPath(int path);
    int cdSetMarkerType(int type);
    int cdSetMarkerSize(int size);
    int cdSetMarkerColor(int index);
    int cdSetShapeEdgeAttrib(int type, int width, int colour, int visible);
    int cdSetLineAttrib(int type, int width, int colour);
    int cdSetShapeFillAttrib(int style, int colour, int hatch);
    int cdSetTextAttrib(int font, int colour, int height);
    int cdSetMarkerAttrib(int type, int size, int colour);

    // Primitives: 1 when written, 0 when refused (a point outside the picture where it is checked, a
    // count out of range, or memory).
    int cdLine(int x1, int y1, int x2, int y2);
    int cdPolyLine(const CgmPoint* points, int n);
    int cdPolygon(const CgmPoint* points, int n);
    int cdCircle(int cx, int cy, int r);
    int cdArc3Pt(int x1, int y1, int x2, int y2, int x3, int y3);
    int cdEllipse(int cx, int cy, int x1, int y1, int x2, int y2);
    int cdText(int x, int y, const char* text);

    // Closes the picture and the metafile and appends every byte to the file; 0 when the file did not
    // take them all.
    int WriteToFile(std::FILE* file);
    // The bytes written so far.
    const std::vector<uint8_t>& Bytes() const { return buffer_; }

    int state = 0; // 0 created, 1 picture open, 2 picture closed, 3 metafile ended
    int pictureNumber = 0;
    int width = 0, height = 0;
    std::string description;
    std::string fontList;
    int fontCount = 12;

private:
    struct Entry {
        uint8_t red = 0, green = 0, blue = 0;
        bool free = true;
    };
    void SetDefaults();
    void OpenPicture();
    bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    // One element of the class and id with its parameters; long form as asked or when they need it;
    // padded to a multiple of 4 octets of the running length when asked.
    bool Element(int elementClass, int id, const std::vector<uint8_t>& parameters, bool longForm, bool pad);
    int SetIndexAttribute(int& current, int value, int id, bool valid, bool octet);
    int SetWidthAttribute(int& current, int value, int id, int mode);
    int PointElement(int id, const CgmPoint* points, int n);

    std::vector<Entry> colours_;
    int lineType_ = 1, lineWidth_ = 0, lineColour_ = 1;
    int interiorStyle_ = 0, fillColour_ = 1, hatchIndex_ = 1;
    int edgeType_ = 1, edgeWidth_ = 1, edgeColour_ = 1, edgeVisibility_ = 0;
    int textFont_ = 1, textColour_ = 1, textHeight_ = -1, textPath_ = 0;
    int markerType_ = 1, markerSize_ = 0, markerColour_ = 1;
    int lineWidthMode_ = 1, edgeWidthMode_ = 1, markerSizeMode_ = 1;
    std::vector<uint8_t> buffer_;
};
