// The filter texts and default extensions of the file dialogs, by format id.
#include "Platform/SysFileDialog.h"

#include "Foundation/String.h"

#include <string>

namespace {

// Ends in "|" like the table's texts, so it can be appended to one of them as a further entry.
constexpr char16_t kAllGraphics[] =
    u"All Graphic Files (*.eps,*.bmp,*.tga,*.tif,*.jpg,*.lwi)|*.eps;*.bmp;*.tga;*.tif;*.jpg;*.lwi|";

// One row per format. The texts are pairs of description and patterns, each part ended by "|";
// FilterHasExtension relies on that alternation, so a missing bar would make it take descriptions
// for patterns.
struct FormatFilter {
    int32_t id;
    // Written without a dot, and handed to the caller as it stands, including the wildcard in
    // "prt*".
    const char16_t* extension;
    const char16_t* filter; // for saving, and for opening unless `openFilter` is given
    bool allGraphics;       // the all-graphics entry follows
    // Null where opening and saving offer the same entries.
    const char16_t* openFilter;
};

// The ids have gaps and need not be consecutive, since rows are found by comparing ids and not by
// index. The first row with an id wins, so each id may stand here only once.
const FormatFilter kFilters[] = {
    {1, u"mvu", u"Morvelta Files (*.mvu)|*.mvu|", false,
     u"Morvelta Modeling Files (*.mvu,*.mv3,*.mv2)|*.mvu;*.mv3;*.mv2|"},
    {2, u"asc", u"Ascii Files (*.asc)|*.asc|", false, nullptr},
    {3, u"dxf", u"DXF Files (*.dxf)|*.dxf;|", false, nullptr},
    {4, u"sat", u"SAT Files (*.sat)|*.sat|", false, nullptr},
    {5, u"stl", u"STL Files (*.stl)|*.stl|", false, nullptr},
    {6, u"igs", u"IGES Files (*.igs)|*.igs|", false, nullptr},
    {7, u"fac", u"Facet Files (*.fac)|*.fac|", false, nullptr},
    {8, u"wmf", u"Windows MetaFiles (*.wmf)|*.wmf|", false, nullptr},
    {12, u"eps", u"EPS Files (*.eps)|*.eps|", true, nullptr},
    {14, u"wrl", u"VRML Files (*.wrl)|*.wrl|", false, nullptr},
    {15, u"spl", u"Spline Files (*.spl)|*.spl|", false, nullptr},
    {16, u"vlm", u"3D Files (*.vlm,*.vc6)|*.vlm;*.vc6|", false, nullptr},
    {17, u"qm", u"Quad Mesh Files (*.qm)|*.qm|", false, nullptr},
    {18, u"dwg", u"DWG Files (*.dwg)|*.dwg;|", false, nullptr},
    {19, u"bmp", u"Windows Bitmap Files (*.bmp)|*.bmp|", true, nullptr},
    {20, u"tga", u"Targa Files (*.tga)|*.tga|", true, nullptr},
    {21, u"tif", u"TIFF Files (*.tif)|*.tif|", true, nullptr},
    {22, u"jpg", u"JPEG Files (*.jpg)|*.jpg|", true, nullptr},
    {23, u"lwi", u"LightWorks Image Files (*.lwi)|*.lwi|", true, nullptr},
    {24, u"csm", u"Material Files (*.csm)|*.csm|", false, nullptr},
    {25, u"csf", u"Foreground Files (*.csf)|*.csf|", false, nullptr},
    {26, u"csb", u"Background Files (*.csb)|*.csb|", false, nullptr},
    {27, u"csd", u"Decal Files (*.csd)|*.csd|", false, nullptr},
    {28, u"mov", u"QTVR Movie Files (*.mov)|*.mov|", false, nullptr},
    {29, u"mov", u"QTVR Movie Files (*.mov)|*.mov|", false, nullptr},
    {30, u"log", u"Log Files (*.log)|*.log|", false, nullptr},
    {31, u"raw", u"RAW Files (*.raw)|*.raw|", false, nullptr},
    {32, u"ai", u"Adobe Illustrator Files (*.ai)|*.ai|", false, nullptr},
    {33, u"3ds", u"3D Studio Files (*.3ds)|*.3ds|", false, nullptr},
    {34, u"stp", u"STEP Files (*.stp)|*.stp|", false, nullptr},
    {35, u"geo", u"GEO Files (*.geo)|*.geo|", false, nullptr},
    {36, u"cgm", u"CGM Files (*.cgm)|*.cgm|", false, nullptr},
    {37, u"prt*",
     u"ProE Part/Assembly Files (*.prt*,*.asm*)|*.prt*;*.asm*|ProE Part Files Only(*.prt*)|*.prt*|"
     u"ProE Assembly Files Only(*.asm*)|*.asm*|",
     false, nullptr},
    {38, u"model", u"Catia v4 Files (*.model, *.exp, *.dlv)|*.model;*.exp;*.dlv|", false, nullptr},
    {39, u"mov", u"QT Movie Files (*.mov)|*.mov|", false, nullptr},
    {40, u"mov", u"QT Movie Files (*.mov)|*.mov|", false, nullptr},
    {41, u"mov", u"QT Movie Files (*.mov)|*.mov|", false, nullptr},
    {42, u"x_t", u"ParaSolid Files (*.x_t)|*.x_t|", false, nullptr},
    {43, u"txt", u"Text Files (*.txt)|*.txt|", false, nullptr},
    {44, u"dat", u"Grids Surface (*.dat)|*.dat|", false, nullptr},
    {45, u"cob", u"Caligari Truespace (*.cob)|*.cob|", false, nullptr},
    {46, u"3dm", u"Rhino (*.3dm)|*.3dm|", false, nullptr},
    {47, u"w3d", u"Macromedia Files (*.w3d)|*.w3d|", false, nullptr},
    {48, u"obj", u"Maya/Alias (*.obj)|*.obj|", false, nullptr},
    {49, u"x_b", u"ParaSolid Files (*.x_b)|*.x_b|", false, nullptr},
    {50, u"x_t", u"ParaSolid Files (*.x_t,*.x_b)|*.x_t;*.x_b|", false, nullptr},
    {51, u"g", u"Granite One Files (*.g)|*.g|", false, nullptr},
    {53, u"vda", u"VDA Files (*.vda)|*.vda|", false, nullptr},
    {54, u"neu", u"Neutral Files (*.neu)|*.neu|", false, nullptr},
    {56, u"o2c", u"O2C Files (*.o2c)|*.o2c|", false, nullptr},
    {57, u"vc6", u"Legacy v6 Files (*.vc6)|*.vc6|", false, nullptr},
    {58, u"mtx", u"Viewpoint Media (*.mtx)|*.mtx|", false, nullptr},
    {62, u"co", u"Trax Pro (*.co)|*.co|", false,
     u"Trax Pro (*.co)|*.co|3D Modeling Files (*.co,*.xe,*.ar,*.ne,*.vs)|*.co;*.xe;*.ar;*.ne;*.vs|"},
    {63, u"fac", u"Electric Image FACT Files (*.fac, *.fact)|*.fac;*.fact|", false, nullptr},
    {65, u"vp", u"Tolvane Facet Files (*.vp)|*.vp|", false, nullptr},
    {67, u"pov", u"POV-Ray Files (*.pov)|*.pov|", false, nullptr},
    {68, u"dwg",
     u"DWG/DXF Files (*.dwg,*.dxf)|*.dwg;*.dxf|DWG Files only (*.dwg)|*.dwg|DXF Files only (*.dxf)|*.dxf|",
     false, nullptr},
    {69, u"html", u"HTML Files (*.html)|*.html|", false, nullptr},
};

// Folds A to Z only, independent of the locale; other characters are compared unchanged.
char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Whether one of the filter's patterns ("*.dwg;*.dxf") is "*." and the extension, in any case; patterns
// with wildcards in their extension name no extension of their own.
bool FilterHasExtension(const char16_t* filter, const String& extension) {
    // A null filter is usual here: the callers pass openFilter without testing it.
    if (!filter || extension.IsEmpty())
        return false;
    // The extension is expected without its dot: "DWG" becomes "dwg" and matches "*.dwg", while
    // ".dwg" matches nothing.
    std::u16string wanted;
    for (int i = 0; i < extension.Length(); ++i)
        wanted += Lower(extension.Text()[i]);
    // Entries alternate description and patterns, each ended by "|".
    bool patterns = false;
    std::u16string pattern;
    // The loop also handles the closing null as a separator, so a last pattern without "|" after
    // it is still compared before the function returns.
    for (const char16_t* c = filter;; ++c) {
        // For "DXF Files (*.dxf)|*.dxf;|", the description is gathered and dropped at the first
        // bar, then "*.dxf" is compared at the semicolon. The empty piece between ";" and "|" is
        // too short to match.
        if (*c && *c != u'|' && *c != u';') {
            pattern += Lower(*c);
            continue;
        }
        // The pattern must equal the extension in full. "*.prt*" leaves "prt*", so the extension
        // "prt" does not match it.
        if (patterns && pattern.size() > 2 && pattern.compare(0, 2, u"*.") == 0 &&
            pattern.substr(2) == wanted)
            return true;
        pattern.clear();
        if (!*c)
            return false;
        // Only a bar switches between description and patterns; a semicolon stays within the same
        // list.
        if (*c == u'|')
            patterns = !patterns;
    }
}

} // namespace

// Looks in both texts whether the file is to be opened or saved: for id 1, "mv3" is found only in
// the opening text. The all-graphics entry is not searched, so "bmp" does not belong to id 12. An
// unknown id gives false.
bool SYS_IsExtensionOfFormat(int32_t formatId, const String& extension) {
    for (const FormatFilter& row : kFilters)
        if (row.id == formatId)
            return FilterHasExtension(row.filter, extension) || FilterHasExtension(row.openFilter, extension);
    return false;
}

// Goes by the same two texts of every row, so an extension offered only for opening, such as
// "mv2", counts too.
bool SYS_IsExtensionOfAnyFormat(const String& extension) {
    for (const FormatFilter& row : kFilters)
        if (FilterHasExtension(row.filter, extension) || FilterHasExtension(row.openFilter, extension))
            return true;
    return false;
}

// Builds the filter text for one format and, if the caller passes a pointer, sets the default
// extension. That points to a literal that lasts as long as the program, so the caller must not
// free it.
String SYS_GetFileFilter(int32_t formatId, bool open, const char16_t** defaultExtension) {
    for (const FormatFilter& row : kFilters) {
        if (row.id != formatId)
            continue;
        if (defaultExtension)
            *defaultExtension = row.extension;
        // The opening text is used only when opening and when the row has one. For id 1 this
        // changes the filter, while the default extension stays "mvu" either way.
        String filter(open && row.openFilter ? row.openFilter : row.filter);
        // For id 12 the result is the EPS entry followed by the all-graphics one, so the format's
        // own entry stays first.
        if (row.allGraphics)
            filter += kAllGraphics;
        return filter;
    }
    // An unknown id still sets an extension, so the caller's pointer is never left unset; the
    // empty filter is what tells that no row was found.
    if (defaultExtension)
        *defaultExtension = u"mvu";
    return String();
}
