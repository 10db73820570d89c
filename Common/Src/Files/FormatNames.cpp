// The format-name table.
#include "Files/FormatNames.h"

#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Foundation/WideText.h"

namespace {

// Maps between format ids, file extensions and descriptions through one constant table that is
// searched from top to bottom. Going from a name or extension to an id first passes a few fixed
// checks and then takes the first row that matches, so row order is part of the behaviour. Going
// from an id to an extension or description uses a shared row search. Nothing here changes state:
// results are ids, text copied out, or pointers into the table.
struct FormatName {
    int32_t id;
    const char16_t* extension;
    const char16_t* description; // null for the two native rows, which take the product name
};

// Stands in for the null descriptions of ids 1 and 2 when GetFormatDescription builds their
// labels.
constexpr char16_t kProductName[] = u"Morvelta";

// Ids are unique but extensions are not, and the first row wins: "dwg" gives 18 rather than 68,
// "fac" gives 7 rather than 63, and "mov" gives 10. Moving a row can therefore change which format
// an extension selects.
const FormatName kFormatNames[] = {
    {1, u"mv2", nullptr},
    {2, u"asc", nullptr},
    {16, u"vlm", u"not used 3 (Binary)"},
    {59, u"mv3", u"Morvelta Drawing"},
    {62, u"mvu", u"Morvelta Drawing (Unicode)"},
    {64, u"mvt", u"Morvelta Template"},
    {3, u"dxf", u"DXF"},
    {18, u"dwg", u"DWG"},
    {68, u"dwg", u"DWG/DXF File"},
    {4, u"sat", u"ACIS SAT"},
    {6, u"igs", u"IGES"},
    {34, u"stp", u"STEP"},
    {37, u"prt*", u"ProE prt"},
    {7, u"fac", u"Facet"},
    {15, u"spl", u"Spline"},
    {5, u"stl", u"3D Systems"},
    {14, u"wrl", u"Virtual Reality Modelling Language"},
    {36, u"cgm", u"Computer Graphics Metafile"},
    {31, u"raw", u"Raw Triangles"},
    {32, u"ai", u"Adobe Illustrator"},
    {33, u"3ds", u"3D Studio"},
    {45, u"cob", u"Caligari Truespace"},
    {48, u"obj", u"Maya/Alias"},
    {46, u"3dm", u"Rhino"},
    {17, u"qm", u"Quad Mesh"},
    {12, u"eps", u"Encapsulated Postscript"},
    {19, u"bmp", u"Windows Bitmap"},
    {20, u"tga", u"Targa"},
    {21, u"tif", u"TIFF"},
    {22, u"jpg", u"JPEG"},
    {23, u"lwi", u"LightWorks Image"},
    {24, u"mtd", u"Material Definition"},
    {25, u"fgd", u"Foreground Definition"},
    {26, u"bgd", u"Background Definition"},
    {27, u"dcd", u"Decal Definition"},
    {10, u"mov", u"Movie"},
    {8, u"wmf", u"Windows MetaFile"},
    {9, u"aif", u"AIFF"},
    {11, u"???", u"3DMF"},
    {13, u"bin", u"Raw Binary"},
    {28, u"mov", u"QTVR Panoramic Movie"},
    {29, u"mov", u"QTVR Object Movie"},
    {30, u"log", u"Data Log"},
    {35, u"x3d", u"X3D Scene"},
    {39, u"mov", u"QT Walk Through Movie"},
    {40, u"mov", u"QT Fly By Movie"},
    {41, u"mov", u"QT Paths Movie"},
    {56, u"o2c", u"O2C"},
    {47, u"w3d", u"Macromedia"},
    {42, u"x_t", u"ParaSolids .x_t Ascii"},
    {49, u"x_b", u"ParaSolids .x_b Binary"},
    {50, u"x_t", u"ParaSolids .x_t Ascii"},
    {51, u"g", u"Granite One"},
    {54, u"neu", u"Neutral"},
    {53, u"vda", u"VDA"},
    {52, u"dll", u"System Dyn Library"},
    {57, u"vc6", u"not used 1"},
    {58, u"mtx", u"Viewpoint Media"},
    {60, u"ply", u"Polygon File"},
    {61, u"off", u"Object File Format"},
    {44, u"dat", u"Surface Grid"},
    {38, u"model", u"Catia v4"},
    {43, u"txt", u"ASCII text"},
    {63, u"fac", u"Electric Image FACT"},
    {65, u"vp", u"Tolvane facet files"},
    {66, u"mov", u"QT Animate Scene Movie"},
    {67, u"pov", u"POV-Ray Scene"},
    {69, u"html", u"Web HTML files"},
};

// A match at the very start has position 0, so the test must be >= 0 and not > 0.
bool ContainsNoCase(const String& text, const char16_t* part) {
    return text.FindTextNoCase(part) >= 0;
}

// The row returned lives in the constant table, so callers may keep pointers to its texts.
const FormatName* FindRow(int32_t formatId) {
    for (const FormatName& row : kFormatNames)
        if (row.id == formatId)
            return &row;
    return nullptr;
}

} // namespace

int32_t FormatIdOfFileName(const DrawingFileName& file) {
    const String& name = file.name;
    // The row for 37 holds "prt*", with a star, so plain part names are caught here. Because the
    // search looks anywhere in the name, "bracket.prt.3" also gives 37.
    if (ContainsNoCase(name, u".prt"))
        return 37;
    if (ContainsNoCase(name, u".model"))
        return 38;
    if (ContainsNoCase(name, u".asm"))
        return 37;
    // These three native extensions share id 1, although mv3 and mvu have rows of their own (59
    // and 62). The check must stay ahead of the table loop, or those ids would be returned
    // instead.
    if (ContainsNoCase(name, u".mv2") || ContainsNoCase(name, u".mv3") || ContainsNoCase(name, u".mvu"))
        return 1;
    for (const FormatName& row : kFormatNames) {
        String dotted(u".");
        dotted.Append(row.extension);
        if (ContainsNoCase(name, dotted.Text()))
            return row.id;
    }
    return 1;
}

int32_t ExtensionToFormatId(const char16_t* extension) {
    if (!extension)
        return -1;
    if (WideCompareNoCase(extension, u"prt") == 0 || WideCompareNoCase(extension, u"asm") == 0)
        return 37;
    if (WideCompareNoCase(extension, u"mv2") == 0 || WideCompareNoCase(extension, u"mv3") == 0 ||
        WideCompareNoCase(extension, u"mvu") == 0)
        return 1;
    for (const FormatName& row : kFormatNames)
        if (WideCompareNoCase(extension, row.extension) == 0)
            return row.id;
    return -1;
}

// The returned pointer is to the full extension even when the copy is cut: for "model" and size 4
// the buffer holds "mod". With an unknown id the buffer is left untouched.
const char16_t* GetFileTypeExtension(int32_t formatId, char16_t* buffer, int size) {
    const FormatName* row = FindRow(formatId);
    if (!row)
        return nullptr;
    if (buffer && size > 0) {
        int i = 0;
        // Stopping at size - 1 keeps room for the closing zero; a size of 1 yields the empty text.
        for (; i < size - 1 && row->extension[i]; ++i)
            buffer[i] = row->extension[i];
        buffer[i] = 0;
    }
    return row->extension;
}

// Leaves `out` unchanged when it returns false.
bool GetFormatDescription(int32_t formatId, String& out) {
    const FormatName* row = FindRow(formatId);
    if (!row)
        return false;
    if (row->description) {
        out = row->description;
    } else {
        out = kProductName;
        // Id 1 is labelled binary and any other row with a null description ASCII, so a new row
        // without a description would get the ASCII label too.
        out.Append(formatId == 1 ? u" (Binary)" : u" (ASCII)");
    }
    return true;
}
