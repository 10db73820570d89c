// Import of curve text files (".spl"): point coordinates one a line, keywords that start through
// splines, control-point splines, polylines and point blocks, attribute lines for units, scale, colour
// and layer, and law curves and surfaces handed to the kernel layer.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class AcisFitsAhead;
class DrawingEntity;
class DrawingFileName;

// Block types.
constexpr int kCurveTextThrough = 1;
constexpr int kCurveTextVector = 2;
constexpr int kCurveTextPolyline = 3;
constexpr int kCurveTextPoints = 4;

// The reader state of one import.
class CurveTextReader {
public:
    // The colour of the current line attributes, scale 1, the current layer.
    explicit CurveTextReader(std::FILE* file);
    ~CurveTextReader();

    // Applies an attribute line ("//##" keyword and value); true when the line was one.
    bool ReadAttributeLine(const String& line);
    // Parses "#RRGGBB", "rgb(r,g,b)" (any of "rgb(,)[]<> " between the numbers) or a colour name; a
    // value that parses as none of them leaves the colour unchanged. True when it parsed.
    bool ParseRgb(const String& text, RgbColor* color);
    // The next line that is no attribute, comment or empty line, comments removed; false at the end of
    // the file or after "eof".
    bool ReadContentLine(String* out);
    // The next content line as a number; false at the end, after "eof", or when it is no number (the
    // line is used up then).
    bool ReadNumberLine(double* out);
    void ApplyScale(Vec3& point) const;
    // The layer for new entities: the named one (created under the parent layer when missing), else the
    // current layer.
    uint16_t ResolveLayer();
    // Colour and layer from the reader, appended to the drawing, its creation recorded for undo.
    void AddCurve(DrawingEntity* entity);
    void MakePoints(const Vec3* points, int32_t n);
    void MakeThroughSpline(const Vec3* points, int32_t n, double tolerance);
    void MakeVectorSpline(const Vec3* points, int32_t n);
    void MakePolyline(const Vec3* points, int32_t n);
    // Turns the collected points into entities by block type and empties the list.
    void FinishBlock(int blockType, double tolerance);

    // The whole import from the file's current position.
    void Run();

    std::FILE* file;
    bool eof = false;
    double scale = 1.0;
    RgbColor color;
    uint16_t parentLayer = 0;
    String layerName;
    int blockType = kCurveTextThrough;
    std::vector<Vec3> points; // the block being collected: as long as the file makes it
    double throughTolerance = 0.001;
    int32_t entitiesMade = 0;
    String fileName; // as the messages name the file

private:
    // One line's bytes without its end (a line feed, a carriage return or both), cut after size - 1 bytes
    // as the other text readers cut; false at the end. The file is read a large piece at a time: the
    // reader has it to itself, and taking it byte by byte through the stream cost more than parsing.
    bool ReadBytes(char* bytes, int size);
    // False when the file has nothing more; otherwise at_ is on an unread byte.
    bool Buffered();
    // One line of the file, widened and with its leading blanks removed; false at the end.
    bool ReadLine(String* out);
    // A line of two or three plain numbers and nothing else, taken as a point; false for any other.
    bool TakePlainPointLine(const char* bytes);
    bool TakePlainPointLine(const char* begin, const char* end);
    // A point line read in place from the buffer (see TakePlainPointLine) and passed over; false, reading
    // nothing, for any other line and for one that does not end inside the buffer.
    bool TakeBufferedPointLine();
    void AddPoint(double v[3], int n);
    void ReadLawCurve();
    void ReadLawSurface();
    // Ends the block being collected: it waits, with the colour and layer it was read under, to be made
    // after the through splines before it have been fitted ahead (those long enough to be worth it).
    void QueueBlock();
    // Makes every waiting block, in the order read.
    void MakeQueuedBlocks();
    // Leaves out the curve block being collected when a point of it lies outside the model's range, or
    // when all of its points coincide so that no curve can be made of them; true when it did.
    bool RefuseBadBlock();
    // One box at the end of the import: the first curve left out, and how many more were.
    void ReportRefusals();
    int32_t blocksRead_ = 0;
    int32_t refused_ = 0;
    String firstRefusal_;
    struct QueuedBlock {
        int type;
        double tolerance;
        std::vector<Vec3> points;
        RgbColor color;
        String layerName;
    };
    std::vector<QueuedBlock> queued_;
    size_t queuedPoints_ = 0;
    std::unique_ptr<AcisFitsAhead> fitsAhead_; // during Run only
    double lastZ_ = 0;         // the z of the last point line as read, for lines of two numbers
    std::vector<char> buffer_; // the piece of the file being read, unread from at_ to end_
    size_t at_ = 0;
    size_t end_ = 0;
};

// Imports a curve text file into the current drawing in one undo group; 1 after an import (whatever it
// held), 0 when the file cannot be opened (reported on the prompt line).
int16_t ImportCurveTextFile(const DrawingFileName& file);
