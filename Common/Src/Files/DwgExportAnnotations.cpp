// The DWG/DXF export's texts and dimensions: each text as single-line kit texts with a text style of its
// own, each horizontal, vertical, parallel, angular, radial and diametric dimension as the kit's dimension
// with a dimension style of its own and its drawn form as the dimension's block; other dimension
// subtypes as their drawn parts.
#include "Files/DwgExport.h"

#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cmath>
#include <cstdio>
#include <string>

int32_t gDwgDimStyleCounter = 0;
size_t gDwgExportBlock = kDwgModelSpace;

namespace {

constexpr double kTextAngleToRadians = 0.017453292519943295;
constexpr size_t kKitTextBytes = 511;
constexpr size_t kFontNameBytes = 255;
constexpr size_t kKitDimensionTextBytes = 1023;

OdGePoint3d AnnotationPoint(const Vec3& p) {
    return {p.x, p.y, p.z};
}

// One line of a text as 7-bit text: characters above 127 as \U+ and four hexadecimal digits, cut to
// 511 bytes between characters.
std::string KitLine(const char16_t* line) {
    std::string out;
    for (int i = 0; line && line[i]; ++i) {
        char piece[8] = {};
        if (line[i] == u'\n' || line[i] == u'\r')
            continue;
        if (line[i] <= 127)
            piece[0] = char(line[i]);
        else
            std::snprintf(piece, sizeof piece, "\\U+%04x", unsigned(line[i]));
        if (out.size() + std::string(piece).size() > kKitTextBytes)
            break;
        out += piece;
    }
    return out;
}

// Entities written from here go to the block while it lives.
struct WriteIntoBlock {
    explicit WriteIntoBlock(size_t block) : saved(gDwgExportBlock) { gDwgExportBlock = block; }
    ~WriteIntoBlock() { gDwgExportBlock = saved; }
    size_t saved;
};

// Writes the plain copies of an explosion, and deletes them.
void WriteExploded(DynArray& parts, OdDbDatabase& database) {
    for (int i = 0; i < parts.GetCount(); ++i) {
        DrawingEntity* part = EntityAt(&parts, i);
        if (!part)
            continue;
        try {
            DwgWriteEntity(part, database, false);
        } catch (...) {
            for (int k = i; k < parts.GetCount(); ++k)
                if (DrawingEntity* rest = EntityAt(&parts, k))
                    rest->DeleteThis(1);
            throw;
        }
        part->DeleteThis(1);
    }
}

} // namespace

void DwgTextControlCodes(uint8_t styleByte, std::string& text) {
    if (styleByte == 4) {
        char prefixed[kKitTextBytes + 8];
        std::snprintf(prefixed, sizeof prefixed, "%%%%u%s", text.c_str());
        text = prefixed;
    }
}

bool DwgWriteText(DrawingEntity* entity, OdDbDatabase& database) {
    auto* text = dynamic_cast<TextEntity*>(entity);
    if (!text || entity->pointCount < 1 || !entity->points)
        return true;
    // The insertion point in the text's plane.
    const Vec3 normal = text->data.normal;
    Vec3 x, y;
    MakePerpendicularAxes(normal, x, y);
    const Vec3 p = entity->points[0];
    const Vec3 at{Dot(p, x), Dot(p, y), Dot(p, normal)};
    float height = 0;
    text->GetHeight(&height, true);
    const double angle = text->data.style.angle * kTextAngleToRadians;
    const uint8_t styleByte = text->data.style.style;

    // One style for the text: its font, bold and italic.
    OdDbTextStyleTableRecord style;
    char name[32];
    std::snprintf(name, sizeof name, "text%ld", long(entity->attributes.entityId));
    style.name = name;
    for (int n = 2; database.textStyle(style.name) || style.name == "Standard"; ++n)
        style.name = std::string(name) + "_" + std::to_string(n);
    String fontName;
    FontIdToName(int16_t(text->GetFont()), fontName);
    style.setFont(DwgUtf8(fontName, kFontNameBytes), (styleByte & 1) != 0, (styleByte & 2) != 0, 0, 0);
    database.addTextStyle(style);

    // Each line of the text is a kit text of its own, one text height below the last.
    static char16_t lines[40][kTextChars];
    int count = 0;
    SplitTextLines(text->GetText(), lines, &count, 40);
    for (int k = 0; k < count; ++k) {
        std::string line = KitLine(lines[k]);
        DwgTextControlCodes(styleByte, line);
        if (line.size() > kKitTextBytes)
            line.resize(kKitTextBytes);
        auto kit = std::make_unique<OdDbText>();
        kit->textString = line;
        kit->normal = AnnotationPoint(normal);
        kit->position = {at.x + std::sin(angle) * height * k, at.y - std::cos(angle) * height * k, at.z};
        kit->height = height;
        kit->widthFactor = 1.0;
        kit->horizontalMode = 0;
        kit->verticalMode = 0;
        kit->rotation = angle;
        kit->textStyle = style.name;
        DwgSetCommonProperties(entity, std::move(kit), database);
    }
    return true;
}

void DwgDimensionTextToKit(std::string& text) {
    if (text == "#") {
        text.clear();
        return;
    }
    const size_t hash = text.find('#');
    if (hash != std::string::npos)
        text.replace(hash, 1, "<>");
}

OdDbObjectId DwgMakeDimStyle(DrawingEntity* entity, OdDbDimension& kitDimension, OdDbDatabase& database,
                             const std::string& name) {
    auto* dimension = static_cast<DimensionEntity*>(entity);
    OdDbDimStyleTableRecord record;
    record.name = name;
    // The database's current style is Standard, whose variables are the defaults the record starts from.
    kitDimension.dimStyle = "Standard";
    const OdDbObjectId id = database.addDimStyle(record);
    OdDbDimStyleTableRecord* style = database.dimStyle(id);
    style->setVar(kDimTad, dimension->GetTextPlacement() == 3 ? 1 : 0);
    style->setVar(kDimTzin, dimension->GetTolTrailingZeros());
    style->setVar(kDimDec, dimension->GetLinearDecimals());
    style->setVar(kDimTdec, dimension->GetToleranceDecimals());
    style->setVar(kDimExo, dimension->GetExtensionGap(true));
    style->setVar(kDimAsz, dimension->GetArrowLength(true));
    style->setVar(kDimExe, dimension->GetExtensionOver(true));
    style->setVar(kDimSe1, dimension->GetWitnessStart() ? 0 : 1);
    style->setVar(kDimSe2, dimension->GetWitnessEnd() ? 0 : 1);
    style->setVar(kDimTp, dimension->GetUpperTolerance());
    style->setVar(kDimTm, dimension->GetLowerTolerance());
    style->setVar(kDimTfac, dimension->GetTolTextSizePct());
    style->setVar(kDimTxt, dimension->GetFontHeight(true));
    return id;
}

bool DwgWriteDimension(DrawingEntity* entity, OdDbDatabase& database) {
    auto* dimension = dynamic_cast<DimensionEntity*>(entity);
    if (!dimension)
        return true;
    const int subtype = entity->attributes.subtype;
    const Vec3* p = entity->points;
    int n = entity->pointCount;
    // A linear dimension kept without its picked points (an older drawing's) is defined by its lines: the
    // two ends of its dimension line, whose distance it measures, and the main text's place.
    Vec3 fromLines[3];
    const bool linear = subtype == kDimHorizontal || subtype == kDimVertical || subtype == kDimParallel;
    if (linear && n < 3) {
        const Vec3* d = dimension->dimensionLinePoints;
        const TextEntity* main = dimension->GetSubEntity(0);
        if (PointDistance(d[0], d[3]) > 1e-9) {
            fromLines[0] = d[0];
            fromLines[1] = d[3];
            fromLines[2] = main && main->pointCount > 0 ? main->points[0] : d[0];
            p = fromLines;
            n = 3;
        }
    }
    OdDbDimension::Kind kind = OdDbDimension::kOther;
    const char* format = nullptr;
    if ((subtype == kDimHorizontal || subtype == kDimVertical) && n >= 3)
        kind = OdDbDimension::kRotated, format = "RotatedDim%d";
    else if (subtype == kDimParallel && n >= 3)
        kind = OdDbDimension::kAligned, format = "AlignedDim%d";
    else if (subtype == kDimAngular && n >= 6)
        kind = OdDbDimension::kAngular3Point, format = "OrdinateDim%d";
    // A radius or diameter needs its centre apart from its chord point: without, it is its drawn parts.
    else if ((subtype == 92 || subtype == 93) && n >= 3 && PointDistance(p[0], p[1]) > 1e-9)
        kind = OdDbDimension::kRadial, format = "RadialDim%d";
    else if ((subtype == 94 || subtype == 95) && n >= 3 && PointDistance(p[0], p[1]) > 1e-9)
        kind = OdDbDimension::kDiametric, format = "DiametricDim%d";

    // The explosion stores each part's pointer as the array's element.
    DynArray parts(sizeof(DrawingEntity*), 16);
    dimension->Explode(parts);
    if (!format) {
        // Other subtypes are written as their drawn parts.
        WriteExploded(parts, database);
        return true;
    }

    auto kit = std::make_unique<OdDbDimension>(kind);
    switch (kind) {
    case OdDbDimension::kRotated:
    case OdDbDimension::kAligned:
        kit->point13 = AnnotationPoint(p[0]);
        kit->point14 = AnnotationPoint(p[1]);
        kit->defPoint = AnnotationPoint(dimension->dimensionLinePoints[0]);
        kit->textPosition = AnnotationPoint(p[2]);
        kit->userTextPosition = false;
        kit->rotation = subtype == kDimVertical ? 1.5707963267948966 : 0;
        kit->textRotation = 0;
        break;
    case OdDbDimension::kAngular3Point: {
        const Vec3 lines[4] = {p[0], p[1], p[2], p[3]};
        Vec3 vertex{0, 0, 0};
        if (!IntersectSegments(lines, vertex, nullptr, 0, 1))
            vertex = Vec3{0, 0, 0};
        kit->point15 = AnnotationPoint(vertex);
        kit->point13 = AnnotationPoint(p[1]);
        kit->point14 = AnnotationPoint(p[3]);
        kit->defPoint = AnnotationPoint(p[5]);
        kit->textPosition = AnnotationPoint(p[4]);
        break;
    }
    case OdDbDimension::kRadial:
        kit->defPoint = AnnotationPoint(p[0]);
        kit->point15 = AnnotationPoint(p[1]);
        kit->textPosition = AnnotationPoint(p[2]);
        break;
    default:
        kit->point15 = AnnotationPoint(p[1]);
        kit->defPoint = AnnotationPoint(Vec3{2 * p[0].x - p[1].x, 2 * p[0].y - p[1].y, 2 * p[0].z - p[1].z});
        kit->textPosition = AnnotationPoint(p[2]);
        break;
    }

    if (kind != OdDbDimension::kAngular3Point) {
        char16_t buffer[3 * kValueTextChars] = {};
        String text(dimension->GetText(buffer));
        if (kind == OdDbDimension::kRadial) {
            for (int at = text.FindText(u"R #"); at >= 0; at = text.FindText(u"R #")) {
                String replaced = text.Mid(0, at);
                replaced += u"#";
                replaced += text.MidFrom(at + 3);
                text = replaced;
            }
        } else if (kind == OdDbDimension::kDiametric) {
            // The sign goes with a blank after it: the import puts the two back.
            const int at = text.Find(kDiameterSign);
            if (at >= 0) {
                String removed = text.Mid(0, at);
                removed += text.MidFrom(at + 1 < text.Length() && text[at + 1] == u' ' ? at + 2 : at + 1);
                text = removed;
            }
        }
        std::string kitText = DwgUtf8(text, kKitDimensionTextBytes);
        DwgDimensionTextToKit(kitText);
        // The kit's texts are 8-bit: what lies outside 7-bit text goes as \U+ escapes.
        String wide;
        wide.FromUtf8(kitText.c_str());
        kit->text = KitLine(wide.Text());
    }

    char name[48];
    std::snprintf(name, sizeof name, format, int(gDwgDimStyleCounter));
    ++gDwgDimStyleCounter;
    DwgMakeDimStyle(entity, *kit, database, name);
    kit->dimStyle = name;

    // The dimension's drawn form is its block.
    const size_t block = database.addAnonymousBlock();
    kit->block = database.writtenBlocks()[block].name;
    {
        WriteIntoBlock into(block);
        WriteExploded(parts, database);
    }
    DwgSetCommonProperties(entity, std::move(kit), database);
    return true;
}
