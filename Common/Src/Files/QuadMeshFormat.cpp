// The Quad Mesh deck writer and its panel.
#include "Files/QuadMeshFormat.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypeTable.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/OpenSave.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Shell/Prompt.h"
#include "Solids/MeshEntity.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <string>

namespace {

// Exports the drawing's quadrilateral meshes to a text deck and keeps the panel and settings that
// choose its form. Export walks the entity list, lets IsDeckMesh pick the meshes and work out
// their rows and columns, and hands each to WriteGrid or WritePatch. Both writers print through
// Line, which ends every record the same way. The panel methods and the settings methods share
// deckStyle and headerFlag with Export, so a choice reaches the deck only once ReadPanel or
// LoadOptions has stored it there.
constexpr int kRowLinkKind = 16;

// The deck is a text file with CR LF line ends on every platform.
const char* const kHeader[] = {
    " BOILERPLATE MINIMUM FILE",
    " &BINP2   LSTINP=2,    LSTOUT=0,    LSTFRQ=0,    LENRUN=0,    LPLTYP=0,     &END",
    " &BINP3   LSTGEO=0,    LSTNAB=0,    LSTWAK=0,    LSTCPV=0,                  &END",
    " &BINP4   MAXIT=200,   SOLRES=0.0005,                                       &END",
    " &BINP5   NTSTPS=4,    DTSTEP=3.0,                                          &END",
    " &BINP6   RSYM=0.0,    RGPR=0.0,    RFF=5.0,  RCORES=0.050,  RCOREW=0.050,  &END",
    " &BINP7   VINF=1.0,    VSOUND=13392.0,                                      &END",
    " &BINP8   ALDEG=0.0,   YAWDEG=0.0,  PHIDOT=0.0,  THEDOT=0.0,  PSIDOT=0.0,   &END",
    " &BINP8A  PHIMAX=0.0, THEMAX=0.0,  PSIMAX=0.0,                              ",
    "\t\tWRX=0.0,     WRY=0.0,     WRZ=0.0,                                &END",
    " &BINP8B  DXMAX=0.0,   DYMAX=0.0,   DZMAX=0.0,  ",
    "          WTX=0.0,     WTY=0.0,     WTZ=0.000,                              &END",
    " &BINP9   CBAR=12.000,   SREF=732.0,  SSPAN=60,                                 ",
    "          RMPX=0.00,   RMPY=0.00,   RMPZ=0.00,                              &END",
    " &BINP10  NORSET=0,    NBCHGE=0,    NCZONE=0,                                   ",
    "          NCZPCH=0,    CZDUB=0.0,   VREF=0.0,                               &END",
    " &BINP11  NORPCH=0,    NORF=0,      NORL=0,     ",
    "          NOCF=0,      NOCL=0,      VNORM=0.0,                              &END",
    " &BINP12  KPAN=0,      KSIDE=0,     NEWNAB=0,    NEWSID=0,                  &END",
    " &BINP13  NBLIT = 0,                                                        &END",
    "",
    " &ASEM1   ASEMX=    0.0000, ASEMY=    0.0000, ASEMZ=    0.0000,",
    "          ASCAL=    1.0000, ATHET=   0.0,     NODEA=   5,                   &END",
    " &COMP1   COMPX=    0.0000, COMPY=    0.0000, COMPZ=    0.0000,",
    "          CSCAL=    1.0000, CTHET=   0.0,     NODEC=   5,                   &END",
    "",
};

// Export counts both tables with sizeof, so a record can be added or removed without a count to
// update. An empty string gives a blank line.
const char* const kTrailer[] = {
    "",
    " &WAKE1   IDWAK=0,              IFLXW=0,        ITRFTZ=1,       INTRW=1,          &END",
    "",
    " &ONSTRM  NONSL =0        KPSL = 0,                             &END",
    " &VS1     NVOLR= 0,       NVOLC= 0,                             &END",
    " &SLIN1   NSTLIN=0,                                             &END",
    "",
};

// Writes one line of printf-formatted text and the line end.
template <typename... Args>
void Line(std::FILE* out, const char* format, Args... args) {
    std::fprintf(out, format, args...);
    std::fputs("\r\n", out);
}

// The records go out as "%s" arguments, so a percent sign in one would be printed and not taken as
// a format.
void Lines(std::FILE* out, const char* const* lines, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Line(out, "%s", lines[i]);
}

// The name in UTF-8; a lone surrogate becomes U+FFFD, so that no name stops the deck.
std::string Utf8(const String& text) {
    std::string out;
    const char16_t* units = text.Text();
    for (int i = 0; i < text.Length(); ++i) {
        char32_t c = units[i];
        // A high surrogate followed by a low one is joined, and ++i consumes the second unit so
        // that the loop does not meet it again. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. This test has to come before the next one, which takes any surrogate left
        // without its partner.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.Length() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // The size of the code point picks one to four bytes: the lead byte holds the top bits,
        // and each byte after it six more. U+00E9 takes two, 0xC0 | 3 and 0x80 | 0x29, which is C3
        // A9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void WriteGrid(std::FILE* out, MeshEntity* mesh, int32_t rows, int32_t columns) {
    Line(out, "%s", Utf8(mesh->GetNameText()).c_str());
    // The casts match %ld, since an int32_t is not a long on every platform and printf arguments
    // are not converted to fit the format.
    Line(out, "%ld %ld", static_cast<long>(rows), static_cast<long>(columns));
    // Points follow in stored order with no mark between rows, so the counts line above is what
    // tells a reader where a row ends.
    for (int32_t i = 0; i < mesh->meshPointCount; ++i) {
        const Vec3f& p = mesh->meshPoints[i];
        Line(out, "%16.8f %16.8f %16.8f", static_cast<double>(p.x), static_cast<double>(p.y),
             static_cast<double>(p.z));
    }
}

// Each row of the mesh becomes one section: its &SECT1 record, its points, then a closing &BPNODE
// record.
void WritePatch(std::FILE* out, MeshEntity* mesh, int32_t rows, int32_t columns) {
    Line(out, " &PATCH1 IDPAT = 2, IREV = %d, MAKE = 0,", mesh->reversed ? 0 : -1);
    Line(out, "        KCOMP = 0, KASS = 0, IPATSYM = 0, IPATCOMP = 0, &END");
    Line(out, " %s", Utf8(mesh->GetNameText()).c_str());
    for (int32_t r = 0; r < rows; ++r) {
        Line(out, " &SECT1 STX = 0.0, STY = 0.0, STZ = 0.0, SCALE = 1.0,");
        Line(out, "      ALF = 0.0, THETA = 0.0, INMODE = 4,");
        // TNODS is 5 on the last section and 0 on those before it. A mesh of one row gets 5 at
        // once.
        Line(out, "      TNODS = %d, TNPS = 0, TINTS = 0, &END", r == rows - 1 ? 5 : 0);
        for (int32_t c = 0; c < columns; ++c) {
            // Points are stored row after row: with 4 columns, row 2 and column 1 is point 9. Rows
            // and columns can come from the mesh's parameters and not from its point count, so the
            // check below ends a row before it reads past the array.
            const int32_t at = r * columns + c;
            if (at >= mesh->meshPointCount)
                break;
            const Vec3f& p = mesh->meshPoints[at];
            Line(out, "%10.4f %10.4f %10.4f", static_cast<double>(p.x), static_cast<double>(p.y),
                 static_cast<double>(p.z));
        }
        Line(out, " &BPNODE TNODE = 3, TNPC = 0, TINTC = 0, &END");
    }
}

} // namespace

QuadMeshFormat::QuadMeshFormat(FileTypeTable* owner) : PanelFormat(owner, 17, u"Quad Mesh", u"qm", 0, 1, 1) {}

// The outputs are set only on success. A null entity fails the dynamic_cast, so the mesh test must
// stay first, ahead of the reads through the entity.
bool QuadMeshFormat::IsDeckMesh(DrawingEntity* entity, int32_t* rows, int32_t* columns) const {
    auto* mesh = dynamic_cast<MeshEntity*>(entity);
    if (!mesh || entity->attributes.kind != kMeshKind || !entity->IsPickable(false))
        return false;
    if (scopeFlag && !entity->attributes.selected)
        return false;
    int32_t r = 0, c = 0;
    switch (entity->attributes.subtype) {
    case 1:
        if (mesh->meshPointCount != 4)
            return false;
        r = c = 2;
        break;
    case 5: {
        DrawingEntity* linked = nullptr;
        // Asks for link 1, 2, 3 and so on until one is not found, which leaves r as the number of
        // rows. Three links and 12 points give 3 rows of 4; with no link, r stays 0 and the mesh
        // is refused below.
        while (FindLinkedTo(entity->links, kRowLinkKind, r + 1, &linked))
            ++r;
        c = r > 0 ? mesh->meshPointCount / r : 0;
        break;
    }
    case 6:
        r = static_cast<int32_t>(mesh->parameters[0]);
        c = static_cast<int32_t>(mesh->parameters[1]);
        break;
    default:
        return false;
    }
    if (r < 1)
        return false;
    *rows = r;
    *columns = c;
    return true;
}

int16_t QuadMeshFormat::Export(DrawingFileName& file) {
    if (!gDrawing)
        return 0;
    // The file is opened before ExportScope changes the selection, so a failure here returns with
    // the selection untouched. From there on, nothing may return before the closing ExportScope
    // call.
    std::FILE* out = OpenDrawingFile(kTextDataFile, kFileModeWrite, file.GetFullPathText().Text(), nullptr);
    if (!out)
        return 0;
    // Mode 3 also selects what is linked from the selection, so the selected test in IsDeckMesh
    // lets linked meshes through as well.
    const int16_t mode = scopeFlag ? 3 : 2;
    ExportScope(mode, true);
    ShowPrompt(4, 0, StringRef(763).GetString());
    // The header flag counts only for patches; point grids ignore it. One value governs header and
    // trailer, so a deck has both or neither.
    const bool framed = deckStyle == 2 && headerFlag;
    if (framed)
        Lines(out, kHeader, sizeof(kHeader) / sizeof(kHeader[0]));
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        int32_t rows = 0, columns = 0;
        // Style 3 passes over every entity, which leaves the created file empty.
        if (deckStyle == 3 || !IsDeckMesh(node->entity, &rows, &columns))
            continue;
        // The static_cast holds because IsDeckMesh has already found the entity to be a
        // MeshEntity.
        auto* mesh = static_cast<MeshEntity*>(node->entity);
        if (deckStyle == 1)
            WriteGrid(out, mesh, rows, columns);
        else if (deckStyle == 2)
            WritePatch(out, mesh, rows, columns);
    }
    if (framed)
        Lines(out, kTrailer, sizeof(kTrailer) / sizeof(kTrailer[0]));
    ShowPrompt(4, 0, StringRef(764).GetString());
    CloseDrawingFile(out, kTextDataFile);
    ExportScope(mode, false);
    return 1;
}

void QuadMeshFormat::BuildPanel() {
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 104}, StringRef(765).GetString().Text()));
    // Button i has id 1700 + i and stands for deckStyle i + 1; the other panel methods rely on
    // this numbering.
    for (int i = 0; i < 3; ++i)
        mStyles[i] = AddOption(new RadioButton(owner, 1700 + i, i == 0 ? kFlagGroup : 0,
                                               StringRef(766 + i).GetString().Text(),
                                               IntRect{173, 42 + 19 * i, 347, 59 + 19 * i}));
    mHeader = AddOption(
        new CheckBox(owner, 1703, 0, StringRef(769).GetString().Text(), IntRect{173, 115, 347, 132}));
}

// Follows the button and not deckStyle, because a click changes deckStyle only when ReadPanel
// runs.
void QuadMeshFormat::EnableHeaderBox() {
    if (mHeader && mStyles[1])
        mHeader->Enable(mStyles[1]->IsChecked());
}

void QuadMeshFormat::SyncPanel() {
    for (int i = 0; i < 3; ++i)
        if (mStyles[i])
            mStyles[i]->SetCheck(deckStyle == i + 1);
    // The third style is kept from the settings only; it cannot be chosen here.
    if (mStyles[2])
        mStyles[2]->Disable();
    if (mHeader)
        mHeader->SetCheck(headerFlag ? 1 : 0);
    // Must come after the buttons are set, since it reads the second one's state.
    EnableHeaderBox();
}

// With no button checked, deckStyle keeps its value. The header box is read even while disabled,
// so its setting survives a switch to point grids.
void QuadMeshFormat::ReadPanel() {
    for (int i = 0; i < 3; ++i)
        if (mStyles[i] && mStyles[i]->IsChecked())
            deckStyle = static_cast<int16_t>(i + 1);
    if (mHeader)
        headerFlag = mHeader->IsChecked() ? 1 : 0;
}

void QuadMeshFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if (id < 1700 || id > 1702 || event.reason != kEventRadioClick)
        return;
    // Checks the clicked button and clears the other two: id 1701 leaves only mStyles[1] checked.
    // The header box is updated afterwards from that new state.
    for (int i = 0; i < 3; ++i)
        if (mStyles[i])
            mStyles[i]->SetCheck(1700 + i == id);
    EnableHeaderBox();
    event.handled = 1;
}

void QuadMeshFormat::SaveOptions() {
    const String path = SettingsPath();
    // Nothing is stored for an import or without a settings path.
    if (importMode || path.IsEmpty())
        return;
    IniPutShort(section.Text(), u"QuadFormat", deckStyle, path.Text());
    IniPutShort(section.Text(), u"CMARCHdrFtr", headerFlag, path.Text());
}

// The key names must match those in SaveOptions. On the early return both fields keep the values
// they had.
void QuadMeshFormat::LoadOptions() {
    const String path = SettingsPath();
    if (importMode || path.IsEmpty())
        return;
    deckStyle = IniGetShort(section.Text(), u"QuadFormat", 1, nullptr, path.Text());
    headerFlag = IniGetShort(section.Text(), u"CMARCHdrFtr", 0, nullptr, path.Text());
}
