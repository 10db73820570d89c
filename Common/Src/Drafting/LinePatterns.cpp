// The line-pattern table, the line-type file and the drawing's pattern record.
#include "Drafting/LinePatterns.h"

#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/Memory.h"
#include "Foundation/NumberText.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/TextLines.h"
#include "Foundation/WideText.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Shell/ErrorLog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

// Holds the table of line patterns and moves patterns between it, a line-type text file and a
// drawing's own record. Loading allocates the whole table once, puts a plain entry at index 0 and
// appends what the file yields; entities refer to entries by index, so the order matters. Writing
// first collects the indices the entities use, then stores those patterns with their index.
// Reading finds or adds each pattern by name and moves the newly read entities to the index it has
// in this table.
LinePatternEntry* gLinePatterns = nullptr;
int16_t gLinePatternCount = 0;
int16_t gAuxViewLinePattern = -1;
int16_t gHiddenEdgeLinePattern = -1;
// Keeps its earlier value when the table has no hidden-edge pattern.
int16_t gHiddenLineType = 7;
int32_t gUnnamedPatternCounter = 0;

namespace {

// Includes the closing zero, so a name holds at most 19 characters.
constexpr int kNameChars = 20;
constexpr int kLineBytes = 255;
// No dash or gap is longer than this many drawing units; anything beyond is damage, not a pattern.
constexpr double kMaxDashLength = 1e6;

void CopyPatternName(char16_t* target, const char16_t* text) {
    int i = 0;
    for (; text && text[i] && i < kNameChars - 1; ++i)
        target[i] = text[i];
    // The tail is zeroed because saving to older files writes all 20 characters of the field; a
    // null text gives an empty name.
    for (; i < kNameChars; ++i)
        target[i] = 0;
}

void LookUpStandardLinePatterns() {
    gAuxViewLinePattern = FindLinePatternByName(StringRef(4154).GetString());
    gHiddenEdgeLinePattern = FindLinePatternByName(StringRef(4155).GetString());
    if (gHiddenEdgeLinePattern >= 0)
        gHiddenLineType = gHiddenEdgeLinePattern;
}

// One line of at most 255 bytes; the rest of a longer line is dropped. False at the end of the file.
bool ReadPatternLine(std::FILE* file, String& out) {
    char buffer[kLineBytes + 1];
    int n = 0;
    // Reading one character ahead tells an empty line, which is a result, from the end of the
    // file.
    int c = std::fgetc(file);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        // A carriage return stays in the text, which is why Next splits on it too; it also counts
        // in the length that IsSkippedLine tests.
        if (n < kLineBytes)
            buffer[n++] = char(c);
        c = std::fgetc(file);
    }
    buffer[n] = 0;
    out.Clear();
    out.AppendNarrow(buffer); // the single-byte code page
    return true;
}

bool IsSkippedLine(const String& line) {
    // Applied to header lines alone. The length comes first, so both characters exist when they
    // are looked at.
    return line.Length() < 5 || line[0] == u';' || line[1] == u';';
}

// The dash values behind the definition's first part; false when one is not a finite length.
bool ReadDashValues(const String* parts, int partCount, double* values) {
    // The first part is no length and is skipped: x, 0.5, -0.25 fills values[0] with 0.5 and
    // values[1] with -0.25.
    for (int i = 1; i < partCount; ++i) {
        if (!ReadFileNumber(parts[i], -kMaxDashLength, kMaxDashLength, &values[i - 1]))
            return false;
    }
    return true;
}

// The patterns of a line-type file one by one: a header line and the definition line after it.
enum class PatternStep { End, Pattern, Bad };
struct PatternFileReader {
    explicit PatternFileReader(std::FILE* f) : file(f) {}
    // The next pattern; Bad for one whose definition is missing or empty or holds a value that is no
    // length (`lineNumber` is then the definition's line, or the header's when it is the last). Lengths past
    // the ninth are cut when stored.
    PatternStep Next() {
        while (ReadPatternLine(file, line)) {
            ++lineNumber;
            if (IsSkippedLine(line))
                continue;
            headCount = partCount = 0;
            SplitText(line, head, &headCount, u",;\r\n");
            // The definition always follows its header, whatever it looks like.
            const bool defined = ReadPatternLine(file, definition);
            if (defined)
                ++lineNumber;
            else
                definition.Clear();
            SplitText(definition, parts, &partCount, u" \t,;\r\n");
            // Clears what a longer pattern left behind from the step before.
            std::fill(std::begin(values), std::end(values), 0.0);
            if (!defined || partCount < 1 || !ReadDashValues(parts, partCount, values))
                return PatternStep::Bad;
            return PatternStep::Pattern;
        }
        return PatternStep::End;
    }
    std::FILE* file;
    int lineNumber = 0;
    String line, definition;
    String head[20], parts[20];
    int headCount = 0, partCount = 0;
    double values[20] = {};
};

int PatternIndexOfEntity(const DrawingEntity* e) {
    return e->attributes.lineAttributes.lineType;
}

} // namespace

void LoadLinePatternsFrom(const char16_t* path) {
    FreeLinePatterns();
    // Allocated at full size, so entries do not move when patterns are added.
    gLinePatterns = static_cast<LinePatternEntry*>(AllocBlock(sizeof(LinePatternEntry) * kMaxLinePatterns));
    if (!gLinePatterns)
        return;
    std::memset(gLinePatterns, 0, sizeof(LinePatternEntry) * kMaxLinePatterns);
    CopyPatternName(gLinePatterns[0].name, StringRef(4152).GetString().Text());
    CopyPatternName(gLinePatterns[0].description, u"_________________________");
    // Entry 0 counts before the file is read, since AddLinePattern refuses an empty table. Its
    // dash count stays 0.
    gLinePatternCount = 1;

    // A null path or a file that does not open leaves the table with entry 0 alone.
    std::FILE* file = path ? std::fopen(NativePath(path).c_str(), "rb") : nullptr;
    if (file) {
        PatternFileReader reader(file);
        for (PatternStep step; (step = reader.Next()) != PatternStep::End;) {
            if (step == PatternStep::Bad) {
                // One bad line in a user-edited file costs that pattern, not the program.
                String text;
                text.Format(u"%s: the pattern \"%s\" is left out: \"%s\" holds no list of lengths",
                            String(path), reader.line, reader.definition);
                LogError(text, u"line types", 0);
                continue;
            }
            String description = reader.headCount > 1 ? reader.head[1] : String();
            // The first part is not a dash, hence the minus one. A definition with nothing else
            // gives 0, and AddLinePattern leaves it out.
            AddLinePattern(reader.headCount > 0 ? reader.head[0] : String(), description,
                           int16_t(reader.partCount - 1), reader.values);
        }
        std::fclose(file);
    }
    // Has to follow the load, as it stores indices into the finished table.
    LookUpStandardLinePatterns();
}

int LinePatternFileDamage(const char16_t* path) {
    std::FILE* file = path ? std::fopen(NativePath(path).c_str(), "rb") : nullptr;
    if (!file)
        return 0;
    PatternFileReader reader(file);
    PatternStep step;
    while ((step = reader.Next()) == PatternStep::Pattern) {
    }
    std::fclose(file);
    return step == PatternStep::Bad ? reader.lineNumber : 0;
}

void LoadLineTypeFile() {
    String path;
    LoadLinePatternsFrom(GetFolderFilePath(kSystemFilesFolder, u"TRAX.LIN", &path) ? path.Text() : nullptr);
}

void FreeLinePatterns() {
    FreeBlock(gLinePatterns);
    gLinePatterns = nullptr;
    gLinePatternCount = 0;
}

void AddLinePattern(const String& name, const String& description, int16_t n, const double* values) {
    // A full table, a missing entry 0 or a pattern without dashes is refused without notice;
    // ReadLinePatterns therefore looks the name up again after adding.
    if (!gLinePatterns || gLinePatternCount <= 0 || gLinePatternCount > kMaxLinePatterns - 1 || n <= 0)
        return;
    String used(name);
    if (used.IsEmpty()) {
        used = u"UnNamed_";
        used.AppendInt(gLinePatternCount + 1);
    }
    char16_t cut[kNameChars];
    // Cut before comparing, so two names that agree in their first 19 characters count as the same
    // and the earlier entry stays.
    CopyPatternName(cut, used.Text());
    for (int i = 0; i < gLinePatternCount; ++i)
        if (WideCompare(gLinePatterns[i].name, cut) == 0)
            return;
    LinePatternEntry& entry = gLinePatterns[gLinePatternCount];
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.name, cut, sizeof cut);
    CopyPatternName(entry.description, description.Text());
    int count = n < kMaxDashValues ? n : kMaxDashValues;
    for (int i = 0; i < count; ++i)
        entry.dashValues[i] = values ? values[i] : 0.0;
    entry.dashCount = count;
    ++gLinePatternCount;
}

// An empty name becomes UNNAMED_ with the running counter. A name that matches one of the first n
// entries, whatever its case, gets the counter appended: DASH with the counter at 2 becomes DASH2.
void UniqueLinePatternName(int n, String& name) {
    if (name.IsEmpty()) {
        name = u"UNNAMED_";
        name.AppendInt(gUnnamedPatternCounter++);
        return;
    }
    int limit = n < gLinePatternCount ? n : gLinePatternCount;
    for (int i = 0; i < limit && gLinePatterns; ++i) {
        if (WideCompareNoCase(gLinePatterns[i].name, name.Text()) == 0) {
            name.AppendInt(gUnnamedPatternCounter++);
            return;
        }
    }
}

int16_t GetLinePatternCount() {
    return gLinePatternCount;
}

// The caller's array needs room for the count and kMaxDashValues lengths. Dashes 0.5 and -0.25 at
// scale 2 come out as 2, 1.0, -0.5. A type outside the table gets entry 0.
void GetLinePatternDashes(int lineType, double scale, double* out) {
    out[0] = 0.0;
    if (!gLinePatterns)
        return;
    const LinePatternEntry& entry =
        gLinePatterns[lineType >= 0 && lineType < gLinePatternCount ? lineType : 0];
    int count = int(entry.dashCount);
    if (count < 0 || count > kMaxDashValues)
        count = 0;
    out[0] = count;
    for (int i = 0; i < count; ++i)
        out[i + 1] = scale * entry.dashValues[i];
}

int16_t GetLinePatternNames(int index, String& name, String& description) {
    if (!gLinePatterns || index < 0 || index >= gLinePatternCount)
        return 0;
    name = gLinePatterns[index].name;
    description = gLinePatterns[index].description;
    return 1;
}

int16_t GetLinePatternName(int index, String& name) {
    if (!gLinePatterns || index < 0 || index >= gLinePatternCount)
        return 0;
    name = gLinePatterns[index].name;
    return 1;
}

int16_t FindLinePatternByName(const char16_t* text) {
    int length = text ? WideLength(text) : 0;
    // The first entry that agrees over the length of the text wins; an empty or null text finds
    // nothing.
    if (length == 0 || !gLinePatterns)
        return -1;
    for (int i = 0; i < gLinePatternCount; ++i)
        if (WideEqualsN(gLinePatterns[i].name, text, length))
            return int16_t(i);
    return -1;
}

int16_t FindLinePatternByName(const String& text) {
    return FindLinePatternByName(text.Text());
}

void WriteLinePatterns(std::FILE* file, int16_t encoding, int fileVersion) {
    LinePatternsInUse patterns;
    // All entities are taken before anything is written, because the count stands ahead of the
    // patterns.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        patterns.Take(node->entity);
    patterns.Write(file, encoding, fileVersion);
}

LinePatternsInUse::LinePatternsInUse() : used_(kMaxLinePatterns, 0) {
    for (int i = 0; gLinePatterns && i < gLinePatternCount; ++i)
        gLinePatterns[i].saveMark = 0;
}

void LinePatternsInUse::Take(DrawingEntity* entity) {
    const int t = entity->attributes.lineAttributes.lineType;
    if (t < 1 || t >= kMaxLinePatterns)
        return;
    // Remembered rather than changed here; Write sets these entities back to type 0, so saving
    // alters the drawing.
    if (!gLinePatterns || t >= gLinePatternCount || gLinePatterns[t].dashCount < 1) {
        pastTable_.push_back(entity);
        return;
    }
    // The index goes into the file as the number the entities refer to; ReadLinePatterns matches
    // them by it.
    gLinePatterns[t].saveMark = uint8_t(t);
    if (!used_[size_t(t)]) {
        used_[size_t(t)] = 1;
        ++count_;
    }
}

void LinePatternsInUse::Write(std::FILE* file, int16_t encoding, int fileVersion) {
    for (DrawingEntity* entity : pastTable_)
        entity->attributes.lineAttributes.SetLineType(0);
    pastTable_.clear();
    if (fileVersion >= 9)
        WriteShortValue(file, encoding, 1);
    // The count agrees with the loop below as long as the table is not reloaded between Take and
    // Write.
    WriteShortValue(file, encoding, count_);
    for (int i = 1; gLinePatterns && i < gLinePatternCount; ++i) {
        const LinePatternEntry& entry = gLinePatterns[i];
        if (!used_[size_t(i)])
            continue;
        // Stored as a real and followed by the full set of values, used or not, so each record has
        // the same number of reals.
        WriteDoubleValue(file, encoding, entry.dashCount);
        for (double v : entry.dashValues)
            WriteDoubleValue(file, encoding, v);
        for (const char16_t* text : {entry.name, entry.description}) {
            if (fileVersion >= 9) {
                WriteCountedWideText(file, encoding, text);
            } else {
                char bytes[kNameChars];
                // Older files take one byte a character: the low byte is kept, so U+0141 becomes
                // 0x41.
                for (int k = 0; k < kNameChars; ++k)
                    bytes[k] = char(text[k] & 0xFF);
                WriteCharArray(file, encoding, bytes, kNameChars);
            }
        }
        WriteByteValue(file, encoding, entry.saveMark);
    }
}

int16_t ReadLinePatterns(std::FILE* file, int16_t encoding, DrawingEntity* first, int masterVersion) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return 100;
    // Older drawings have no version number here; 0 then means names of 20 single bytes.
    int16_t version = masterVersion >= 3 ? ReadShortValue(file, encoding) : 0;
    int16_t n = ReadShortValue(file, encoding);
    if (n <= 0)
        return 1;

    std::vector<DrawingEntity*> readEntities;
    // Renumbering covers first and what follows it in the drawing; entities ahead of it keep their
    // numbers.
    if (gDrawing && first) {
        for (EntityListNode* node = gDrawing->FindNode(first); node; node = node->next)
            readEntities.push_back(node->entity);
    }
    // New numbers wait here until the patterns are read. If stored 3 becomes 5 and stored 5
    // becomes 7, changing at once would carry the first group on to 7.
    std::vector<int> pending(readEntities.size(), -1);

    for (int p = 0; p < n; ++p) {
        uint32_t failures = ValueReadFailureCount();
        double values[1 + kMaxDashValues];
        for (double& v : values)
            v = ReadDoubleValue(file, encoding);
        char16_t texts[2][kNameChars + 1] = {};
        for (auto& text : texts) {
            if (version == 0) {
                char bytes[kNameChars + 1] = {};
                ReadCharArray(file, encoding, bytes, kNameChars);
                for (int k = 0; k < kNameChars; ++k)
                    text[k] = char16_t(uint8_t(bytes[k]));
                text[kNameChars - 1] = 0;
            } else {
                ReadCountedWideText(file, encoding, text, kNameChars);
            }
        }
        int storedIndex = ReadByteValue(file, encoding);
        // A record cut short stops here: what was read so far is applied, nothing is invented.
        if (ValueReadFailureCount() != failures)
            break;

        // A name already in the table wins, and the dashes from the drawing are then unused.
        int16_t found = FindLinePatternByName(texts[0]);
        int target = found;
        if (found < 0) {
            // The count is stored as a real: only a count an entry can hold is taken, checked before it
            // becomes an integer.
            const int dashes = values[0] >= 0 && values[0] <= kMaxDashValues ? int(values[0]) : 0;
            AddLinePattern(String(texts[0]), String(texts[1]), int16_t(dashes), values + 1);
            // A full table (or a refused pattern) leaves the entities on the table's last entry.
            int16_t added = FindLinePatternByName(texts[0]);
            target = added >= 0 ? added : gLinePatternCount - 1;
        }
        if (target == storedIndex)
            continue;
        for (size_t i = 0; i < readEntities.size(); ++i)
            if (PatternIndexOfEntity(readEntities[i]) == storedIndex)
                pending[i] = target;
    }
    // The pattern keeps its look under its new number, so the entity keeps its pen style: the setter
    // alone would drop it, and the styles read later could no longer be mapped.
    for (size_t i = 0; i < readEntities.size(); ++i) {
        if (pending[i] < 0)
            continue;
        LineAttributes& look = readEntities[i]->attributes.lineAttributes;
        uint8_t pen = look.penIndex;
        look.SetLineType(pending[i]);
        look.penIndex = pen;
    }
    return 1;
}
