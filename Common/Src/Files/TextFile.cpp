// The text file translator: lines of comma-separated fields into text entities laid out in rows and
// columns, and texts or entity names out one a line.
#include "Files/TextFile.h"

#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/ExchangeTexts.h"
#include "Files/FileTypes.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

double gTextImportHeight = 0.25;

namespace {

constexpr size_t kTextImportLineBytes = 254;
constexpr size_t kTextImportProbeBytes = 250;

// The layout of the import under way: the column widths and the line counters.
struct TextImportLayout {
    std::vector<double> widths;
    int lineCount = 0;
    int lineNumber = 0;
};
TextImportLayout gTextImport;

// Whether the file is text: something in its first 250 bytes, and no zero byte there.
bool IsPlainTextFile(const std::string& bytes) {
    const std::string probe = bytes.substr(0, kTextImportProbeBytes);
    return !probe.empty() && probe.find('\0') == std::string::npos;
}

// The lines as they take their rows: a line end is CR, LF or CR LF; a line longer than 254 bytes goes on
// as the next line; a line end at the very end is followed by one more, empty line.
std::vector<std::string> TextImportLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&lines, &line]() {
        lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            finish();
            continue;
        }
        if (line.size() == kTextImportLineBytes)
            finish();
        line.push_back(c);
    }
    if (!bytes.empty())
        finish();
    return lines;
}

std::vector<String> TextImportFields(const String& line) {
    String parts[20];
    int count = 0;
    SplitText(line, parts, &count, u",");
    return std::vector<String>(parts, parts + count);
}

// A keyword line's number: a real above 0, else nothing. Texts keep their height as a float: a value that
// no float holds would leave a text without height.
bool TextImportValue(const String& field, double& value) {
    int failed = 0;
    const double v = field.ToDouble(&failed);
    if (failed || !(v >= FLT_MIN && v <= FLT_MAX))
        return false;
    value = v;
    return true;
}

void ParseColumnSpacing(const std::vector<String>& fields) {
    gTextImport.widths.clear();
    double width = 0;
    for (size_t i = 1; i < fields.size(); ++i)
        if (TextImportValue(fields[i], width))
            gTextImport.widths.push_back(width);
}

void ParseTextHeight(const std::vector<String>& fields) {
    double height = 0;
    if (fields.size() >= 2 && TextImportValue(fields[1], height))
        gTextImportHeight = height;
}

// The place of the next text of the line: the running x grows by the column's width.
Vec3 NextTextImportPosition(size_t column, double& x) {
    const std::vector<double>& widths = gTextImport.widths;
    double w = 10 * gTextImportHeight;
    if (!widths.empty())
        w = column < widths.size() ? widths[column] : widths.back();
    x += w;
    return Vec3{x, (gTextImport.lineCount - gTextImport.lineNumber) * gTextImportHeight * 1.1, 0};
}

void CreateImportedText(String text, const Vec3& point) {
    bool blank = true;
    for (int i = 0; i < text.Length() && blank; ++i)
        blank = text[i] == u' ' || text[i] == u'\t';
    if (blank || !gDrawing)
        return;
    text.Truncate(kTextChars - 1);
    auto* entity = new TextEntity(point, text.Text());
    entity->SetHeight(gTextImportHeight, true);
    entity->Regenerate();
    gDrawing->AddEntity(entity);
}

void PlaceTextImportLine(const String& line, const std::vector<String>& fields) {
    double x = 0;
    if (gTextImport.widths.empty()) {
        CreateImportedText(line, NextTextImportPosition(0, x));
        return;
    }
    for (size_t i = 0; i < fields.size(); ++i)
        CreateImportedText(fields[i], NextTextImportPosition(i, x));
}

void ProcessTextImportLine(const std::string& bytes) {
    String line;
    line.AssignNarrow(bytes.c_str());
    const std::vector<String> fields = TextImportFields(line);
    if (line.FindText(u"ColumnSpacing") >= 0)
        ParseColumnSpacing(fields);
    else if (line.FindText(u"TextHeight") >= 0)
        ParseTextHeight(fields);
    else
        PlaceTextImportLine(line, fields);
}

void AppendEntityLine(std::string& out, DrawingEntity* entity) {
    if (entity->Kind() == kTextKind && entity->HasNoName()) {
        String text;
        text.AssignWide(static_cast<TextEntity*>(entity)->GetText());
        out += Utf8OfText(text);
    } else {
        out += Utf8OfText(entity->GetNameText());
    }
    out += "\r\n";
}

} // namespace

int16_t ImportTextFile(const DrawingFileName& file) {
    String path;
    file.GetFullPath(path);
    std::string bytes;
    if (std::FILE* stream = OpenDrawingFile(kTextDataFile, 20, path.Text(), nullptr)) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
            bytes.append(buffer, n);
        CloseDrawingFile(stream, kTextDataFile);
    }
    if (!IsPlainTextFile(bytes)) {
        ShowMessageBox(1, StringRef(kTextNotImportable).GetString(),
                       StringRef(kTextImportCaption).GetString());
        return 0;
    }
    const std::vector<std::string> lines = TextImportLines(bytes);
    int longest = 0;
    for (const std::string& line : lines) {
        String text;
        text.AssignNarrow(line.c_str());
        for (const String& field : TextImportFields(text))
            longest = std::max(longest, field.Length());
    }
    gTextImport = TextImportLayout{};
    gTextImport.lineCount = static_cast<int>(lines.size());
    gTextImport.widths.push_back(0.75 * gTextImportHeight * longest);
    for (const std::string& line : lines) {
        ++gTextImport.lineNumber;
        ProcessTextImportLine(line);
    }
    return 1;
}

int16_t ExportTextFile(const DrawingFileName& file, int16_t scope) {
    ShowPrompt(4, 0, StringRef(kTextWriting).GetString());
    std::string out;
    if (scope == 3) {
        for (int32_t i = 0; gSelection && i < gSelection->recordCount; ++i)
            if (DrawingEntity* entity = gSelection->Record(i).entity)
                AppendEntityLine(out, entity);
    } else if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity->IsPickable(false))
                AppendEntityLine(out, node->entity);
    }
    const bool written = CommitExportFile(file, out);
    ShowPrompt(5, 0, String());
    if (!written) {
        ReportExportNotWritten(file);
        return 0;
    }
    return 1;
}
