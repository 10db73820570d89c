// The EPS export: the header and pattern prologue, then the window's view redrawn with the application
// state's EPS flag set, so that the drawing routines hand their output to the primitives below.
#include "Files/EpsOutput.h"

#include "Drafting/PolylineDrawing.h"
#include "Files/DrawingFileName.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/RgbColor.h"
#include "Shell/MessageBox.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Builds an EPS page in memory and writes it to disk in one go. ExportEpsFile fixes the page
// origin from the drawing's extents, writes header and prologue, then points gEpsFile at its local
// string and redraws the window, during which the drawing routines call the primitives here to
// append PostScript. A null gEpsFile means that no export is running, and the primitives then
// return without doing anything. They share gEpsOrigin, so it must be set before the redraw.
std::string* gEpsFile = nullptr;
EpsOrigin gEpsOrigin;
// When set, this replaces the system clock, which makes the creation date in the output
// repeatable.
time_t (*gGraphicsExportClock)() = nullptr;

namespace {

// The scaled page point of a view-plane point.
void EpsPagePoint(double x, double y, double& px, double& py) {
    // The scale comes from the current view, while ExportEpsFile computes the origin with the
    // window view's scale. Points land inside the bounding box as long as the two scales agree.
    const double sx = gCurrentView ? gCurrentView->xScale : 1.0;
    const double sy = gCurrentView ? gCurrentView->yScale : 1.0;
    px = x * sx - gEpsOrigin.x0;
    py = y * sy - gEpsOrigin.y0;
}

// The format must take exactly two doubles. Output longer than the buffer is cut, not overrun.
void EpsAppend(const char* format, double a, double b) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    *gEpsFile += line;
}

void EpsColour(const RgbColor& colour) {
    char line[64];
    // Channels from 0 to 255 become PostScript's 0 to 1: 128 is written as 0.502.
    std::snprintf(line, sizeof line, "%5.3f %5.3f %5.3f setrgbcolor\n", colour.red / 255.0,
                  colour.green / 255.0, colour.blue / 255.0);
    *gEpsFile += line;
}

void EpsMarkDrawn() {
    if (gAppState)
        gAppState->somethingDrawn = 1;
}

// The prologue makes patterns out of halftone screens. setpattern takes a bit string, the bits per
// side, the bytes per row and the cell size, and installs a spot function that looks up one bit
// for each sample, the highest bit of a byte being the leftmost. It counts the samples as it goes
// and sets the gray to the share that is off, so a quarter on gives 0.75.
const char kEpsPrologue[] = R"(/setuserscreendict 22 dict def
setuserscreendict begin
 /tempctm matrix def
 /temprot matrix def
 /tempscale matrix def

 /concatprocs
  { /proc2 exch cvlit def
    /proc1 exch cvlit def
    /newproc proc1 length proc2 length add
     array def
    newproc 0 proc1 putinterval
    newproc proc1 length proc2 putinterval
    newproc cvx
  } def

 /resmatrix matrix def
 /findresolution
  { 72 0 resmatrix defaultmatrix dtransform
    /yres exch def /xres exch def
    xres dup mul yres dup mul add sqrt
  } def
end

/setuserscreen
 { setuserscreendict begin
    /spotfunction exch def
    /screenangle exch def
    /cellsize exch def
    /m tempctm currentmatrix def
    /rm screenangle temprot rotate def
    /sm cellsize dup tempscale scale def

    sm rm m m concatmatrix m concatmatrix pop
    1 0 m dtransform /y1 exch def /x1 exch def

    /veclength x1 dup mul y1 dup mul add sqrt def
    /frequency findresolution veclength div def
    /newscreenangle y1 x1 atan def

    m 2 get m 1 get mul m 0 get m 3 get mul sub 0 gt
    { {neg} /spotfunction load concatprocs
       /spotfunction exch def
    } if

    frequency newscreenangle /spotfunction load
    setscreen
   end
 } def

/setpatterndict 18 dict def
setpatterndict begin
 /bitison
  { /ybit exch def /xbit exch def
    /bytevalue bstring ybit bwidth mul xbit 8 idiv add get def
    /mask 1 7 xbit 8 mod sub bitshift def bytevalue mask and 0 ne
  } def
end

/bitpatternspotfunction
 { setpatterndict begin
    /y exch def /x exch def
    /xindex x 1 add 2 div bpside mul cvi def
    /yindex y 1 add 2 div bpside mul cvi def

    xindex yindex bitison
     { /onbits onbits 1 add def 1 }
     { /offbits offbits 1 add def 0 }
     ifelse
    end
 } def

/setpattern
 { setpatterndict begin
    /cellsz exch def
    /bwidth exch def
    /bpside exch def
    /bstring exch def

    /onbits 0 def /offbits 0 def
    cellsz 0 /bitpatternspotfunction load setuserscreen
    {} settransfer
    offbits offbits onbits add div setgray
  end
 } def

)";

// Each entry is 16 hex digits, 8 rows of one byte, matching the "8 1" that EpsFillPolygon passes
// to setpattern. The count of 40 is repeated in the loop of WriteEpsPrologue and in the upper
// limit of EpsFillPolygon, so all three must change together.
const char* const kEpsPatterns[40] = {
    "0000000000000000", "ffffffffffffffff", "ddff77ffddff77ff", "dd77dd77dd77dd77", "aa55aa55aa55aa55",
    "55ff55ff55ff55ff", "aaaaaaaaaaaaaaaa", "eeddbb77eeddbb77", "8080808080808080", "b130031bd8c00c8d",
    "8010022001084004", "ff888888ff888888", "ff808080ff080808", "8000000000000000", "8040200002040800",
    "8244394482010101", "f87422478f172271", "55a0404055050404", "2050888888880502", "bf00bfbfb0b0b0b0",
    "0000000000000000", "8000080080000800", "8800220088002200", "8822882288228822", "aa00aa00aa00aa00",
    "ff00ff00ff00ff00", "1122448811224488", "ff000000ff000000", "0102040810204080", "aa00800088008000",
    "ff80808080808080", "081c22c180010204", "881422418800aa00", "40a00000040a0000", "038448300c020101",
    "8080413e080814e3", "102054aaff020408", "77898f8f7798f8f8", "0008142a552a1408", "0000000000000000"};

// The font selected by EpsSetFont stays until the next one; a text before any font gets Helvetica.
struct EpsFontRow {
    const char* word;
    // Indexed by style: plain, bold, italic, bold italic.
    const char* names[4];
};
// Helvetica must stay the second row, because EpsFontName falls back to index 1 for a face it does
// not recognise.
const EpsFontRow kEpsFonts[] = {
    {"Times", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
    {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"Arial", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"Courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
    {"Symbol", {"Symbol", "Symbol-Bold", "Symbol-Oblique", "Symbol-BoldOblique"}},
};

// Width and gray are set again for every path, since an earlier fill may have left another colour
// in the graphics state. Lines therefore come out black, whatever their colour on screen.
void EpsStroke() {
    *gEpsFile += "0.25 setlinewidth\n0 setgray\nstroke\n";
}

} // namespace

// The text ends with its own line break, as the header line relies on. If the local time cannot be
// worked out, the preset date of 1970 is returned.
std::string GraphicsExportDate() {
    const time_t now = gGraphicsExportClock ? gGraphicsExportClock() : std::time(nullptr);
    char text[64] = "Thu Jan  1 00:00:00 1970\n";
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
    return text;
}

const char* EpsFontName(const std::string& face, int style) {
    // Bit 1 is bold and bit 2 is italic, other bits being ignored: "Times New Roman" with style 3
    // gives column 3, Times-BoldItalic. The face is matched by a word anywhere in it, case
    // included.
    const int column = (style & 1) + ((style & 2) ? 2 : 0);
    for (const EpsFontRow& row : kEpsFonts)
        if (face.find(row.word) != std::string::npos)
            return row.names[column];
    return kEpsFonts[1].names[column];
}

void WriteEpsPrologue(std::string& out) {
    out += kEpsPrologue;
    for (int i = 0; i < 40; ++i) {
        char line[48];
        // The minus sign pads after the number, so a one-digit name stays whole, as in "/pat2  <",
        // where a leading space would split it.
        std::snprintf(line, sizeof line, "/pat%-2d <%s> def\n", i, kEpsPatterns[i]);
        out += line;
    }
    out += "\n";
}

// The points must already lie in the view plane: they are scaled and shifted here but not
// projected, unlike those of EpsFillPolygon.
void EpsWritePolyline(int count, const Vec3* viewPoints) {
    if (!gEpsFile || count <= 0 || !viewPoints)
        return;
    *gEpsFile += "newpath\n";
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        EpsPagePoint(viewPoints[i].x, viewPoints[i].y, x, y);
        EpsAppend(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", x, y);
    }
    EpsStroke();
    EpsMarkDrawn();
}

void EpsWriteArc(const Vec3& center, double radius, double startAngle, double endAngle) {
    if (!gEpsFile || !gCurrentView)
        return;
    *gEpsFile += "newpath\n";
    Vec3 c = center;
    gCurrentView->ProjectPoints(1, &c);
    double x = 0, y = 0;
    EpsPagePoint(c.x, c.y, x, y);
    int32_t ox = 0, oy = 0, rx = 0, ry = 0;
    // The radius is measured on screen, as the pixel distance between the origin and a point one
    // radius along X. If that axis points along the line of sight both land on one pixel, and Y is
    // tried instead. Offsets of 30 and 40 pixels give a radius of 50.
    gCurrentView->WorldToScreen(0, 0, 0, &ox, &oy);
    gCurrentView->WorldToScreen(radius, 0, 0, &rx, &ry);
    if (rx == ox && ry == oy)
        gCurrentView->WorldToScreen(0, radius, 0, &rx, &ry);
    const double pixels = std::hypot(double(rx - ox), double(ry - oy));
    char line[160];
    // PostScript's arc takes its angles in degrees and draws counterclockwise from the first to
    // the second.
    std::snprintf(line, sizeof line, " %f %f %f %f %f arc\n", x, y, pixels, startAngle, endAngle);
    *gEpsFile += line;
    EpsStroke();
    EpsMarkDrawn();
}

void EpsFillTriangle(const RgbColor& colour, double x0, double y0, double x1, double y1, double x2,
                     double y2) {
    if (!gEpsFile)
        return;
    const double corners[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
    *gEpsFile += "newpath\n";
    for (int i = 0; i < 3; ++i) {
        double x = 0, y = 0;
        // The corners pass through float, so they carry single precision; like polyline points
        // they are taken as already projected.
        EpsPagePoint(double(float(corners[i][0])), double(float(corners[i][1])), x, y);
        EpsAppend(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", x, y);
    }
    *gEpsFile += "closepath\n";
    EpsColour(colour);
    *gEpsFile += "fill stroke\n";
    EpsMarkDrawn();
}

void EpsFillPolygon(const RgbColor& colour, int fillKind, int n, const Vec3* points) {
    if (!gEpsFile || !gCurrentView || n < 3 || !points)
        return;
    *gEpsFile += "newpath\n";
    for (int i = 0; i < n; ++i) {
        // The point is copied because ProjectPoints works in place and the caller's array is
        // const.
        Vec3 p = points[i];
        gCurrentView->ProjectPoints(1, &p);
        double x = 0, y = 0;
        EpsPagePoint(p.x, p.y, x, y);
        EpsAppend(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", x, y);
    }
    *gEpsFile += "closepath\n";
    // Only patterns 2 to 39 are defined in the prologue: a name beyond them would stop the whole page
    // with a PostScript error, so those fill in the colour.
    if (fillKind < 2 || fillKind > 39) {
        EpsColour(colour);
    } else {
        char line[64];
        // The PostScript sum 72 300 32 div div is 72 / (300 / 32), a pattern cell of 7.68 units.
        // The 8 and 1 are the bits per side and bytes per row.
        std::snprintf(line, sizeof line, "pat%d 8 1 72 300 32 div div setpattern\n", fillKind);
        *gEpsFile += line;
    }
    *gEpsFile += "fill\n";
    EpsMarkDrawn();
}

void EpsSetFont(const String& name, int pixelSize, int style) {
    if (!gEpsFile)
        return;
    char line[160];
    std::snprintf(line, sizeof line, "/%s findfont %d scalefont setfont\n",
                  EpsFontName(Utf8OfText(name), style), int(int16_t(pixelSize)));
    *gEpsFile += line;
}

void EpsShowText(const String& text, int x, int y, const RgbColor& colour) {
    if (!gEpsFile || text.IsEmpty() || !gCurrentView)
        return;
    const std::string narrow = Utf8OfText(text, 512);
    // The text's window pixel is taken back to the view plane, so that it lands in the page space of
    // the lines around it.
    double vx = 0, vy = 0;
    gCurrentView->ScreenToViewPlane(int16_t(x), int16_t(y), &vx, &vy, nullptr);
    double px = 0, py = 0;
    EpsPagePoint(vx, vy, px, py);
    char line[64];
    // The position is cut to whole page units, towards zero.
    std::snprintf(line, sizeof line, "%d %d moveto\n", int(px), int(py));
    *gEpsFile += line;
    EpsColour(colour);
    std::string escaped;
    for (char c : narrow) {
        // Parentheses delimit a PostScript string and the backslash is its escape sign, so each
        // gets a backslash in front: a(b) becomes a\(b\). Unescaped, an unmatched one would break
        // the rest of the page.
        if (c == '\\' || c == '(' || c == ')')
            escaped += '\\';
        escaped += c;
    }
    *gEpsFile += "(" + escaped + ") show\n";
}

int16_t ExportEpsFile(const DrawingFileName& file) {
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    ComputeDrawingExtents(2, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // An empty drawing may give a minimum above its maximum. Written as a negated test, this also
    // catches values that are not numbers, and the box then shrinks to a point.
    if (!(minX <= maxX && minY <= maxY))
        minX = maxX = minY = maxY = 0;
    const double sx = gWindowView ? gWindowView->xScale : 1.0;
    const double sy = gWindowView ? gWindowView->yScale : 1.0;
    // A tenth of the extent is added on each side. For x from 0 to 100 at scale 2, left is -20,
    // right is 220 and the box is 240 wide.
    const double marginX = (maxX - minX) / 10, marginY = (maxY - minY) / 10;
    const double left = (minX - marginX) * sx, bottom = (minY - marginY) * sy;
    const double right = (maxX + marginX) * sx, top = (maxY + marginY) * sy;
    // The origin is stored as float, so the box is measured from the stored value, not from left
    // and bottom; its corner can differ from zero by the rounding.
    gEpsOrigin.x0 = float(left);
    gEpsOrigin.y0 = float(bottom);
    // The box is written in the page space the primitives write into: from the origin.
    const double width = right - double(gEpsOrigin.x0), height = top - double(gEpsOrigin.y0);
    const double boxLeft = left - double(gEpsOrigin.x0), boxBottom = bottom - double(gEpsOrigin.y0);

    std::string out;
    char line[256];
    out += "%!PS-Adobe-3.0 EPSF-3.0\n";
    std::snprintf(line, sizeof line, "%%%%HiResBoundingBox:  %f %f %f %f\n", boxLeft, boxBottom, width,
                  height);
    out += line;
    std::snprintf(line, sizeof line, "%%%%BoundingBox:  %d %d %d %d\n", int(boxLeft), int(boxBottom),
                  int(width), int(height));
    out += line;
    out += "%%Pages: 0\n%%Creator: Morvelta\n%%Title: untitled\n";
    out += "%%CreationDate: " + GraphicsExportDate();
    out += "%%EndComments\n\n%%BeginProlog\n%%EndProlog\n\n%%Page: one 1\n\n";
    WriteEpsPrologue(out);
    out += "4 setmiterlimit\n";

    // The target string and polyline writer are in place before the redraw and are put back after
    // it, since out is a local and must not be written to once this function returns.
    gEpsFile = &out;
    const PolylineWriter previous = SetEpsPolylineWriter(EpsWritePolyline);
    // Without a window view or application state nothing is drawn, but the file is still written
    // with its header and prologue.
    if (gWindowView && gAppState) {
        gAppState->epsOutput = 1;
        gWindowView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
        gAppState->epsOutput = 0;
    }
    SetEpsPolylineWriter(previous);
    gEpsFile = nullptr;
    out += "showpage\n%%EOF\n";
    // The file is written just here, once the page is complete. The result is 1 on success, or 0
    // after the failure has been reported to the user.
    if (CommitExportFile(file, out))
        return 1;
    ReportExportNotWritten(file);
    return 0;
}
