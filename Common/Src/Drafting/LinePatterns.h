// The line-pattern table: the dash patterns that entity line types index, read from "TRAX.LIN" at
// start-up, grown by drawings and imports, and stored with each drawing for the patterns it uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

class DrawingEntity;
class String;

constexpr int kMaxLinePatterns = 75;
constexpr int kMaxDashValues = 9;
// The most dash values a caller's buffer must hold after the count (more than any entry keeps).
constexpr int kLinePatternValues = 20;

struct LinePatternEntry {
    double dashCount;                  // 0 for the continuous pattern
    double dashValues[kMaxDashValues]; // > 0 a dash, < 0 a gap, 0 a dot
    char16_t name[20];
    char16_t description[20];
    uint8_t saveMark; // while writing: the entry's own index when an entity uses it
};

// Entry 0 is the continuous line; entries are never removed, so their indices stay valid line types.
extern LinePatternEntry* gLinePatterns;
extern int16_t gLinePatternCount;
// The patterns that aux-view lines and hidden edges take; -1 when the table lacks them.
extern int16_t gAuxViewLinePattern;
extern int16_t gHiddenEdgeLinePattern;
// The line type hidden lines take: the pattern named by text 4155 once the table is loaded, 7 until then.
extern int16_t gHiddenLineType;
extern int32_t gUnnamedPatternCounter;

// Builds the table: the continuous line, then the patterns of "TRAX.LIN" in the Environ folder.
void LoadLineTypeFile();
// The same from a given file (null: continuous line only).
void LoadLinePatternsFrom(const char16_t* path);
// The line of the first pattern that the table would leave out (a header without its definition, a
// definition without lengths or with a value that is no length); 0 when every pattern reads.
int LinePatternFileDamage(const char16_t* path);
void FreeLinePatterns();
// Appends a pattern unless the table is full, n <= 0 or an entry has the same name. An empty name
// becomes "UnNamed_<count + 1>"; texts are cut to 19 characters, values to 9.
void AddLinePattern(const String& name, const String& description, int16_t n, const double* values);
// Makes a name unique (case-insensitive) among the first n entries by appending a counter.
void UniqueLinePatternName(int n, String& name);
int16_t GetLinePatternCount();
// out[0] = the dash count, out[1..] = scale x the values; a line type past the table uses entry 0.
void GetLinePatternDashes(int lineType, double scale, double* out);
int16_t GetLinePatternNames(int index, String& name, String& description);
int16_t GetLinePatternName(int index, String& name);
// The first entry whose name begins with the text (case-sensitive); -1 for none or an empty text.
int16_t FindLinePatternByName(const String& text);
int16_t FindLinePatternByName(const char16_t* text);

// The drawing's record of the patterns its entities use; entities on patterns past the table are
// reset to the continuous line first.
void WriteLinePatterns(std::FILE* file, int16_t encoding, int fileVersion);

// The same record, of the patterns of the entities handed to Take: the drawing's writer hands each entity
// over in its own walk of the drawing, as it writes the entity's record, and the record of the patterns
// then needs no walk of its own, which on a large drawing would read every entity from memory again.
class LinePatternsInUse {
public:
    // Forgets the marks of an earlier write.
    LinePatternsInUse();
    void Take(DrawingEntity* entity);
    // Resets the entities taken on patterns past the table, then writes the record.
    void Write(std::FILE* file, int16_t encoding, int fileVersion);

private:
    std::vector<char> used_;
    int16_t count_ = 0;
    std::vector<DrawingEntity*> pastTable_;
};
// Reads the record and renumbers the line types of the entities read with this file (from `first` to
// the end of the drawing) to this program's table, appending patterns it lacks. 100 for raw files,
// else 1.
int16_t ReadLinePatterns(std::FILE* file, int16_t encoding, DrawingEntity* first, int masterVersion);
