// The fixture every scenario derives from: a fresh folder, an X screen of its own, the real program
// started as its own process, and on a failure the screens it looked at, kept as PNG files.
#pragma once

#include "Acceptance/Driver/Desktop.h"
#include "Acceptance/Driver/Picture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Acceptance {

constexpr double kPi = 3.14159265358979323846;

// The whole file; empty when it cannot be read.
std::string ReadAll(const std::string& path);

using std::chrono::milliseconds;
using std::chrono::seconds;

// Whether the file holds the ASCII text as the drawing file stores wide text (two bytes a character, in
// either byte order).
bool FileHoldsWideText(const std::string& path, const std::string& text);

// The file's bytes once it is there and no longer growing (two reads alike, 50 ms apart); what was read
// last when the time is up.
QByteArray SettledFileBytes(const std::string& path, std::chrono::milliseconds timeout);

// How many times longer than a free machine's the program may take to reach what a scenario waits for:
// twice on two processors or fewer (there the scenarios share them with two programs, their X servers and
// drivers at a time), else once; MORVELTA_WAIT_SCALE sets another factor. A wait that is met ends at once,
// so only what fails waits longer.
double WaitScale();

// Polls the condition every 50 ms (or as often as asked, for a moment that passes quickly) until it
// holds or the time is up (the timeout times `WaitScale`); whether it held.
template <typename Condition>
bool WaitUntil(Condition condition, milliseconds timeout,
               std::chrono::microseconds every = std::chrono::milliseconds(50)) {
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout * WaitScale());
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(every);
    }
}

// The file of a tool icon of the program's skin ("SPHERE_1PT") in one of its sizes (16, 24, 32 pixels).
std::string SkinIconPath(const std::string& icon, int size);
// Finds the tool icon by its look in the region of the screen, in whichever of the skin's sizes it shows;
// its centre on the screen. With `wholeLook`, of the cells that show its ink the one is taken that shows no
// other ink, for icons drawn with all of another's ink and more (the display modes' cubes).
bool FindSkinIcon(const QImage& screen, const QRect& region, const std::string& icon, QPoint* centre,
                  bool wholeLook = false);

// The centres of a tool window's row of cells grabbed in `row` (lying at `frame` on the screen), left to
// right: the icon-sized blocks of dark ink right of the window's caption strip.
std::vector<QPoint> ToolRowCells(const QImage& row, const QRect& frame);

class Scenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scenario's folder under the build tree (cleared at the start), and its folder for drawings.
    const std::string& Folder() const { return folder; }
    std::string FilesFolder() const { return folder + "/files"; }
    // The program's settings folder of the user ("MvDialogs.ini", "MvSplash.ini" ...) in the home.
    std::string UserSettingsFolder() const { return folder + "/home/.local/share/Vek/Morvelta"; }

    // Starts the program with the arguments, as the user would from a shell in the files folder. Every
    // start of a scenario shares the same home, settings and runtime folder, as one user's starts would.
    // The process id, or -1.
    int StartProgram(const std::vector<std::string>& arguments = {});
    // Makes an installation of the scenario's own in Folder() + "/install" (the built program linked in,
    // the shipped files linked beside it) and starts the program from there from now on. The shipped
    // folders named in `ownFolders` ("Help", "Web" ...) become empty folders that the scenario fills.
    // The installation's folder, or "" when it could not be made.
    std::string UseOwnInstallation(const std::vector<std::string>& ownFolders);
    // The program started first; whether it still runs; its end with the exit code.
    int Program() const { return programs.empty() ? -1 : programs.front(); }
    bool Running(int pid);
    bool WaitForExit(int pid, milliseconds timeout, int* exitCode);

    // Grabs the whole screen and keeps it, under the label, for the failure report.
    QImage Look(const std::string& label);
    // Grabs the screen until the test on it holds or the time is up; the last grab is kept.
    template <typename Test>
    bool WaitForScreen(const std::string& label, Test test, milliseconds timeout, QImage* last = nullptr) {
        QImage screen;
        const bool held = WaitUntil(
            [&] {
                screen = desktop.Grab();
                return test(screen);
            },
            timeout);
        Keep(label, screen);
        if (last)
            *last = screen;
        return held;
    }
    void Keep(const std::string& label, const QImage& screen);

    // The program's windows, as a user finds them.
    // Waits for the program's frame: the window whose title starts "Morvelta - [".
    bool WaitForFrame(TopWindow* frame, milliseconds timeout = seconds(10));
    // Waits for a top-level window whose title contains the text.
    bool WaitForWindow(const std::string& title, TopWindow* found, milliseconds timeout = seconds(10));
    // The main tool bar: the program's tall narrow tool window.
    bool FindToolBar(TopWindow* bar);
    // The part of the frame where the drawing window shows the drawing, clear of the tool bars.
    static QRect DrawingArea(const TopWindow& frame);

    // Starts the program and waits until its frame and main tool bar show; false when they do not within
    // the time.
    bool StartAndWait(const std::vector<std::string>& arguments = {}, milliseconds timeout = seconds(40));

    // Presses on the tool bar's cell that shows one of the cell icons, holds it until the cell's flyout
    // opens, slides onto the flyout's cell that shows the flyout icon and lets go there.
    bool PickFromFlyout(const std::vector<std::string>& cellIcons, const std::string& flyoutIcon);
    // The same, letting go on the flyout's cell `index` (from 0, left to right) of its `count` cells: for
    // flyouts whose icons look too much alike to be told apart by their look. With `within` the tool bar's
    // cell is looked for in that part of the screen only, for a cell icon that another cell resembles.
    bool PickFlyoutCell(const std::vector<std::string>& cellIcons, int index, int count,
                        const QRect& within = QRect());
    // Clicks the tool bar's cell that shows the icon (and no other ink: see FindSkinIcon).
    bool ClickToolBarIcon(const std::string& icon);
    // A press at one point, a glide to the other and the release there, with the modifiers held throughout.
    void Drag(const QPoint& from, const QPoint& to, int modifiers = NoModifier);
    // The centres of the sub-tool bar's cells, left to right (the sub-tool bar is the small tool window
    // that a command opens below the prompt bar), once the bar shows them alike twice running (up to five
    // seconds; none when no bar shows).
    std::vector<QPoint> SubToolCells();
    // The cells as the screen shows them now.
    std::vector<QPoint> SubToolCellsShown();

    // The prompt bar: its texts, and typing into the field under a label ("Height:") in place of what it
    // holds, followed by the key (Enter commits the value, Tab only moves on).
    std::vector<TextLine> ReadPromptBar();
    // Waits until the prompt bar reads the words, as a user waits for a tool to ask; on a time-out the
    // note says what it read instead.
    bool WaitForPrompt(const std::string& words, milliseconds timeout = seconds(10));
    bool TypeIntoField(const std::string& label, const std::string& text, const std::string& then = "Return");
    // The clicks the last TypeIntoField gave its field before the field took the keys.
    int fieldClicks = 0;

    // Menus of the frame's menu bar, found by their texts on the screen.
    // Opens the menu and reads its items (and where the menu lies); empty when the menu did not open.
    std::vector<TextLine> OpenMenu(const std::string& title, QRect* where = nullptr);
    // Opens the menu and clicks the item; false (with a note of what was read) when either is missing.
    bool ChooseMenuItem(const std::string& menu, const std::string& item);
    // Opens the menu, clicks the entry that opens a sub-menu, then the sub-menu's item.
    bool ChooseSubMenuItem(const std::string& menu, const std::string& entry, const std::string& item);
    // In a menu already open whose items were read: clicks the entry that opens a sub-menu, then the
    // sub-menu's item.
    bool ChooseFromSubMenu(const std::vector<TextLine>& items, const std::string& entry,
                           const std::string& item);

    // The ids of the windows on the screen now, and the first window that is not among them when it
    // appears within the time.
    std::set<unsigned long> WindowIds() const;
    bool WaitForNewWindow(const std::set<unsigned long>& before, TopWindow* found,
                          milliseconds timeout = seconds(10));
    // The same for a new window that the test accepts (not a progress window, say).
    bool WaitForNewWindowThat(const std::set<unsigned long>& before,
                              const std::function<bool(const TopWindow&)>& wanted, TopWindow* found,
                              milliseconds timeout = seconds(10));
    // The message box an Open gives: a new window other than the frame, the file dialog and the progress
    // window that a slow read shows first.
    bool WaitForOpenMessage(const std::set<unsigned long>& before, TopWindow* box);

    // Chooses the menu item and waits for the window it opens, whose title must contain `title`; false
    // (with a note) when none shows or it is another.
    bool OpenWindowFromMenu(const std::string& menu, const std::string& item, const std::string& title,
                            TopWindow* window);

    // Waits until a window that just appeared is painted, as the X server reports the program's drawing
    // on it, and holds still.
    bool WaitUntilPainted(const QRect& frame, const QImage& under, QImage* shown = nullptr,
                          milliseconds timeout = seconds(5));

    // The text of a box or dialog that just appeared, read once it is painted.
    std::vector<TextLine> ReadWindowText(const TopWindow& window);
    // Reads the window until its text shows the words (a dialog's label, a menu's item), as a user waits
    // for a window to be painted before using it; what it read last in `read`.
    bool WaitForWindowText(const TopWindow& window, const std::string& words, std::vector<TextLine>* read,
                           milliseconds timeout = seconds(10));
    // Waits until the region shows the words, then clicks their middle; false (with a note of what the
    // region reads, under the label) when they never show.
    bool ClickText(const std::string& label, const QRect& region, const std::string& words);
    // File > Preferences, the Units page, the unit list opened and Millimeters chosen, then OK; true once
    // the dialog has gone.
    bool ChooseMillimetres();
    // After a click on entities that lie together: waits for the Pick Object list (a window new since
    // `before`) and clicks its entry that reads `entry`; false, with a note, when either never shows.
    bool ChooseFromPickList(const std::set<unsigned long>& before, const std::string& entry);

    // Dialogs whose fields stand right of their labels (the Object Info pages): where the label's words
    // are read in the window (a label may be up to three words; its colon need not read); false, with a
    // note, when they are not.
    // `later` skips that many earlier labels of the same words (reading down the window).
    bool FindLabel(const TopWindow& window, const std::string& label, QRect* box, int later = 0);
    // Clicks `offset` pixels right of the label's end: into its field or list.
    bool ClickBesideLabel(const TopWindow& window, const std::string& label, int offset = 30);
    // Clicks into the field right of the label, waits for its focus and types the text in place of what
    // it held (no key after it).
    bool TypeBesideLabel(const TopWindow& window, const std::string& label, const std::string& text);
    // For fields that stand farther from their labels than TypeBesideLabel reaches (the skin pages'): the
    // field is the first white run right of the label's box, clicked, and the text typed in place of what
    // it held; false (with a note) when no field is found.
    bool TypeInFieldRightOf(const TopWindow& window, const QRect& label, const std::string& text);
    // On a skin page of the Object Info window: waits for the draft box and the start angle, checks the box
    // and reads the start angle that the edits then show, with the box of its label; false (with a note)
    // when a step fails.
    bool CheckSkinDraftBox(const TopWindow& window, double* start, QRect* startLabel);
    // Clicks into the field at the point, waits until the region round it shows the field's focus frame
    // and types the text in place of what it held; false (with a note naming `what`) when it takes no focus.
    bool TypeIntoFieldAt(const QPoint& field, const QRect& frame, const std::string& text,
                         const std::string& what);
    // The number the field right of the label shows, read off the screen; false when none reads.
    bool ReadBesideLabel(const TopWindow& window, const std::string& label, double* value, int later = 0);
    // Clicks the Object Info dialog's Apply button.
    void ClickObjectInfoApply(const TopWindow& dialog);
    // A point list's counter read in the window, a caption "<word> n / m": n and m; false (with a note)
    // when none reads.
    bool ReadRowCounter(const TopWindow& window, const std::string& word, int* row, int* total);
    // Waits until the window's counter reads row / total.
    bool WaitForRowCounter(const TopWindow& window, const std::string& word, int row, int total);

    // Closes a message box with its OK button (Enter when no button reads OK); whether it went.
    bool DismissBox(const TopWindow& box);

    // File > Save As and File > Open with the path typed into the file dialog; false when the dialog did
    // not show (Save As also waits for the file to be written).
    bool SaveAs(const std::string& path);
    bool OpenFile(const std::string& path);
    // The File menu's item that asks for a file to open ("Open", "Insert Again"), with the path typed into
    // the file dialog it shows; false when no dialog showed.
    bool ChooseFileThrough(const std::string& item, const std::string& path);
    // The file dialog that came up since `before` (`under`: the screen before it), painted; false, with a
    // note and a picture, when no new window takes the keys.
    bool WaitForFileDialog(const std::set<unsigned long>& before, const QImage& under,
                           const std::string& what, TopWindow* dialog);
    // The path typed over what the dialog's name field holds, once a click has given the field the focus,
    // then Return once no list of completions is open under the field.
    void EnterPathInFileDialog(const std::string& path);
    // A click in the name field of the file dialog that holds the keyboard, found by its label.
    void ClickFileNameField();
    // The frame of the top window that holds the keyboard; null when none does.
    QRect FocusedWindowFrame() const;
    // The text of the dialog's name field (empty when its label does not read).
    std::vector<TextLine> ReadFileNameField(const TopWindow& dialog);
    // Notes what the file dialog shows, when it should have gone, and keeps a picture of it.
    void NoteFileDialog(const TopWindow& dialog, const std::string& what);
    // File > Import or File > Export ("Import", "Export"): the format chosen in the dialog's list of
    // formats (scrolled to when it is out of sight), OK, and the path typed into the file dialog. With a
    // key, the format's row is clicked and the key moves the choice on from it, to where the dialog then
    // reads the words of `shows` (for a row the text reader cannot read alone). With `options`, it is given
    // the dialog and its text once the format is chosen, to set the format's options before OK. False,
    // with a note, when a step fails.
    bool TransferThroughTable(
        const std::string& menuItem, const std::string& format, const std::string& path,
        const char* key = nullptr, const std::string& shows = "",
        const std::function<bool(const TopWindow&, const std::vector<TextLine>&)>& options = nullptr);

    // Finds a tool icon of the program's 24-pixel skin ("SPHERE_1PT") by its look in the region; its
    // centre on the screen.
    bool FindIcon(const QImage& screen, const QRect& region, const std::string& icon, QPoint* centre,
                  bool noteMissing = true, bool wholeLook = false);

    // The solids of a drawing file the program saved, read by the suite's own reader of the model library:
    // each one's subtype, the volume of its body (-1 when it has none), its centroid and the ids of its
    // faces in the body's order and its four option words, in the drawing's order. False when the file does
    // not open as a drawing.
    struct SolidVolume {
        int subtype;
        double volume;
        double centroid[3]; // the body's centre of mass; the origin when it has none
        std::vector<int32_t> faceIds = {};
        int optionWords[4] = {0, 0, 0, 0};        // the option word, then the side and construction modes ...
        double values[7] = {0, 0, 0, 0, 0, 0, 0}; // P1-P7 (a blend's radii, a chamfer's sizes, a hole's)
        // The parameter items: a blended edge's id, its two values, face ids and flag, and two more values.
        struct Item {
            int key;
            double first, second;
            int face1, face2, flag;
            double third, fourth;
        };
        std::vector<Item> items = {};
        // How it is displayed: its U and V iso-line counts, its display style and its transparency byte.
        int isoU = -1, isoV = -1, style = -1, transparent = -1;
    };
    bool ReadSolidVolumes(const std::string& path, std::vector<SolidVolume>* solids);

    // The dimensions of a drawing file the program saved, read by the suite's own reader, in the drawing's
    // order: subtype, DimFlags, associativity, terminator, leader length (ArrowLeader), size (the first
    // offset, a balloon's size), the next offset (a center mark's extension), the measured value, the text
    // height of its style, the place
    // in this list of the chain origin the dimension is linked from (-1 when none), the picked points (x, y)
    // and the texts of slots 0 to 7.
    struct Dimension {
        int subtype = 0;
        unsigned flags = 0;
        int associative = 0;
        int arrow = 0;
        double leader = 0, size = 0, next = 0, value = 0, height = 0;
        int origin = -1;
        double params[2] = {0, 0}; // the parameters on the measured objects
        std::vector<QPointF> points;
        std::vector<std::string> texts;
    };
    bool ReadDimensions(const std::string& path, std::vector<Dimension>* dimensions);

    // The curves of a drawing file the program saved that are not erased, read by the suite's own reader,
    // in the drawing's order: kind, colour and eleven points evenly along each.
    struct Curve {
        int kind = 0;
        int colour[3] = {0, 0, 0};
        std::vector<std::array<double, 3>> points;
        std::vector<std::array<double, 3>> vertices; // the defining points the entity keeps
    };
    bool ReadCurves(const std::string& path, std::vector<Curve>* curves);

    // The model-space entities of a DXF file as Debian's ezdxf reads it, and how many faults ezdxf's audit
    // found: each entity's type, layer and numbers (a line's start and end, a circle's centre and radius,
    // an arc's centre, radius and angles, a polyline's vertices). False when ezdxf could not read the file.
    struct DxfEntity {
        std::string type;
        std::string layer;
        std::vector<double> numbers;
    };
    bool ReadDxfEntities(const std::string& path, int* auditErrors, std::vector<DxfEntity>* entities);
    // File > Export with "DWG/DXF" chosen, DXF clicked in its panel and the path typed.
    bool ExportAsDxf(const std::string& path);

    // The hidden summary texts of a drawing file the program saved, read by the suite's own reader, in the
    // drawing's order: field number, owner state, displayed flag and the text (newlines as "\\n").
    struct SummaryText {
        int field = 0;
        int owner = 0;
        int displayed = 0;
        std::string text;
    };
    bool ReadSummaryTexts(const std::string& path, std::vector<SummaryText>* texts);

    // The entities of a drawing file the program saved that are not erased, in the drawing's order: kind,
    // subtype and, for solids, density (pounds per cubic inch) and material id (-1 none); for polygons, their
    // width, height and defining points; for hatches, placed groups, views and images, the values below.
    struct EntityContents {
        int kind = 0;
        int subtype = 0;
        double density = 0;
        int material = -1;
        double farthest = -1; // a surface's, with a points file: the farthest point's distance from it
        double area = -1;     // a surface's body's area
        // A surface's values P1-P7 and the x and y of its first vector (a skin's draft magnitudes).
        double surfaceValues[7] = {0, 0, 0, 0, 0, 0, 0};
        double vector1[2] = {0, 0};
        // A polygon's width and height (inches, signed) and its defining points.
        double width = 0, height = 0;
        std::vector<std::array<double, 3>> points = {};
        // A mesh's facet count and the box of its points (inches).
        int facets = 0;
        double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
        // The numbers read for a hatch (its raw pattern scale, its rotation), a placed group (its origin,
        // its three scale factors, its three angles), a view (its scale first) and an image (its stretch
        // flag), in that order.
        std::vector<double> values = {};
    };
    // With a points file (lines of three numbers), each surface's farthest point is measured as well.
    bool ReadDrawingContents(const std::string& path, std::vector<EntityContents>* entities,
                             const std::string& pointsPath = "");

    // With the arbitrary polygon tool running: clicks the corners in order, each once the tool asks for it
    // (the first) or shows the side that leads to it (the others, against `before`); the polygon is left
    // open. False (with a note) when the tool does not follow.
    bool ClickPolygonCorners(const std::vector<QPoint>& corners, const QImage& before);

    // The attributes of the entities of a drawing file the program saved that are not erased, in the
    // drawing's order: kind, colour, pen style, line type, line-type scale, width and, for a polygon, its
    // fill pattern and fill colour (0 and black for others).
    struct EntityLook {
        int kind = 0;
        int colour[3] = {0, 0, 0};
        int penStyle = 0;
        int lineType = 0;
        double lineTypeScale = 0, width = 0;
        int fillPattern = 0;
        int fillColour[3] = {0, 0, 0};
    };
    bool ReadEntityLooks(const std::string& path, std::vector<EntityLook>* looks);

    // Adds a line to the failure report (what the scenario found, read texts...).
    void Note(const std::string& line) { notes.push_back(line); }

    Desktop desktop;

private:
    // Opens the tool bar cell's flyout by a held press and lets go where `find` places the target on it
    // once it shows; `what` names the target in the notes.
    bool PickFromFlyoutBy(const std::vector<std::string>& cellIcons, const std::string& what,
                          const std::function<bool(const QImage&, const QRect&, QPoint*)>& find,
                          const QRect& within = QRect());

    std::string folder;
    std::string runtime;
    std::string program; // empty: the built program
    std::vector<int> programs;
    // The menu and sub-menu opened last: a menu closes a moment after its item is clicked, and what the
    // screen shows before that is not yet the item's doing.
    unsigned long openMenu = 0, openSubMenu = 0;
    void WaitForMenusClosed();
    std::map<int, int> exitCodes;
    std::deque<std::pair<std::string, QImage>> kept;
    std::vector<std::string> notes;
};

} // namespace Acceptance
