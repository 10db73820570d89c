// The prompt bar across the top of the frame: the running tool's name and prompt, up to six typed input
// fields whose values reach the tool through its field callback, the tool's sub-tools and option menus,
// and the cursor readout.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ComboBox;
class DrawingEntity;
class PopupPalette;
class ProgressDialog;
struct Vec3;

// The running tool's receiver of typed values: six texts in internal units (lengths in inches, angles
// in decimal degrees, "." as decimal point; empty for undefined fields), the six field types, the last
// focused field and the mode (0 Enter, 1 values offered while moving between fields or asked for).
using PromptFieldCallback = void (*)(const String* texts, const uint8_t* types, uint8_t lastFocused,
                                     int16_t mode);

// The palette number of the sub-tool row.
constexpr int16_t kSubToolPaletteId = 36;

// Field value types: 1 real, 2 whole number, 3 text, 4 angle in degrees, 5-7 point X, Y, Z, 8-10 vector
// X, Y, Z, 11 length, 12-13 converted like a length but shown as a plain number.
constexpr uint8_t kFieldReal = 1;
constexpr uint8_t kFieldWhole = 2;
constexpr uint8_t kFieldText = 3;
constexpr uint8_t kFieldAngle = 4;
constexpr uint8_t kFieldPointX = 5;
constexpr uint8_t kFieldVectorX = 8;
constexpr uint8_t kFieldLength = 11;
constexpr int kPromptFields = 6;
constexpr int kMaxSubTools = 40;
constexpr int kOptionMenus = 3;
// The stored value of a field that holds nothing.
constexpr double kNoFieldValue = 900000000.0;

// The sub-tool row's state: one row of cells, each a bitmap name and a tip, one of them current. The
// registered palette of number kSubToolPaletteId shows it.
struct SubToolBar {
    String bitmaps[kMaxSubTools];
    String tips[kMaxSubTools];
    int16_t count = 0;
    int16_t currentCell = 0;
    int16_t defaultCell = 0;
    int16_t columns = 1, rows = 1;
    int16_t orientation = 3;
    int16_t* result = nullptr; // the running tool's sub-tool variable
    String commandName;
    int16_t rememberedGroup = -1, rememberedItem = -1;
};

// One option menu: the combo box and what it was filled from.
struct OptionMenu {
    ComboBox* combo = nullptr;
    int16_t listId = 0;
    int16_t restart = 0;
    String commandName;
    String items[20];
    int16_t itemCount = 0;
    int16_t selection = -1; // counted from 0; -1 none
};

class QuickBar : public DialogBase {
public:
    QuickBar();
    ~QuickBar() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    // The text the field callback receives for the field (0 to 5); 0 with gPromptError set on failure.
    int16_t GetValue(int field, String& out);

    // Commands and sub-tools.
    void SetCommandName(const char16_t* name);
    void AddSubTool(const char16_t* bitmap, const char16_t* tip, int16_t isDefault);
    void AddOptionMenu(int16_t restart, int16_t defaultItem, int16_t listId, const char16_t* tip);
    // Empties the sub-tool row and the option menus (the command name stays), so that a command that
    // rebuilds them every turn starts each turn afresh.
    void ClearSubTools();
    void ActivateSubTools(int16_t* subTool);
    int16_t GetCurrentSubTool() const { return subTools.currentCell; }
    // The running tool's poll: gCommandState, after a sub-tool change (2) has been consumed as 0.
    int16_t CheckInterrupt();
    void EndCommand();
    // The user picked an item (counted from 0) of option menu n.
    void OnOptionChosen(int menu, int16_t selection);
    // Copies the current sub-tool's bitmap onto a cell of up to two other palettes (-1: the remembered
    // argument).
    void MirrorSubToolImage(int16_t window1, int16_t cell1, int16_t window2, int16_t cell2);
    // The registered sub-tool palette, or null.
    static PopupPalette* SubToolPalette();
    // Whether the sub-tool palette's window is shown.
    bool SubToolWindowShown() const;
    // Opens the sub-tool palette next to a screen point, one cell to the left, with the current sub-tool
    // marked; nothing without sub-tools. A row already shown only marks the current sub-tool.
    void OpenSubToolFlyout(int32_t x, int32_t y);
    // Closes the row again when the tool icon opened it.
    void CloseSubToolFlyout();

    // Registers the sub-tool palette (or takes the one registered before) and gives it the click callback.
    void CreateSubToolPalette();
    // The palette stays registered; it loses its callback and cells.
    void ReleaseSubToolPalette();
    // The sub-tool row's settings from "prompt.ini", or from the system file while the user's has none:
    // NetworkUserFolders, whether the row is shown, and the palette window's placement.
    void LoadSubToolSettings();
    // Shows the current tool's help page when it has one.
    void ShowToolHelpIfAny();
    // Lays the bar out for the width; the extra controls are made on the first call.
    void Layout(int32_t width);
    // Shows the value in its field when it differs from the stored one, and stores it.
    void SetFieldValue(int field, double value);
    // The field's stored value as text: for display, or with full precision for the callback.
    void FormatFieldValue(int field, double value, bool forCallback, String& out) const;
    // Reads field i as a number in internal units; false (with gPromptError when the text is bad).
    bool ParseFieldValue(int field, double* value);
    void NextPromptField();
    // Gives the field's edit the focus with all its text selected.
    void FocusField(int field);
    // Clears the input fields (a click on the sub-tool palette).
    void ResetFields();
    void HighlightLabel(int field, bool on);
    // The hint switch's animation: start (4352), frame f of n (4353), end (4354); `on` is the switch's
    // new state. Switching on fades the hint lines in, switching off fades them out.
    void OnHintAnimation(int16_t reason, bool on, int32_t frame, int32_t count);
    // Switches the hints on or off, running the fade.
    void ShowHints(bool on);
    // The running tool's name in the largest font size (18 down to 8 points) in which it fits.
    void SetToolName(const String& name);
    // The tool icon: the bitmap's 64-pixel icon and, with more than one sub-tool, the tear-off marker.
    void SetToolIcon(const String& bitmap);
    void DrawToolIcon();
    // The three separators between the bar's areas, into the current drawing context.
    void DrawSeparators();
    DialogControl* Edit(int field) const { return edits[field]; }
    DialogControl* Label(int field) const { return labels[field]; }

    int16_t autoRelease = 1;
    double values[kPromptFields];
    uint8_t types[kPromptFields];
    DialogControl* labels[kPromptFields] = {};
    DialogControl* edits[kPromptFields] = {};
    uint8_t highlighted[kPromptFields] = {};
    uint8_t firstField = 0;
    uint8_t activeField = kPromptFields;
    DrawingEntity* promptEntity = nullptr;
    uint8_t fieldCount = 0;
    uint8_t lastFocused = 0;
    uint8_t coordinateMode = 1;
    DialogControl* readouts[3] = {};
    DialogControl* toolIcon = nullptr;
    DialogControl* toolName = nullptr;
    DialogControl* promptLine = nullptr;
    DialogControl* objectName = nullptr;
    DialogControl* hintButton = nullptr;
    DialogControl* helpButton = nullptr;
    DialogControl* hintLines[3] = {};
    OptionMenu menus[kOptionMenus];
    int32_t menuCount = 0;
    int32_t callbackDepth = 0;
    PromptFieldCallback callback = nullptr;
    SubToolBar subTools;
    int16_t subToolBarShown = 1;
    // Whether the sub-tool window has a place of its own, from a settings file or the user's move; until it
    // has, it shows under the bar.
    int16_t subToolBarPlaced = 0;
    String commandName;
    String rememberedPrompt;
    int16_t mirrorTargets[4] = {};
    ProgressDialog* progress = nullptr;
    int16_t toolNamePoints = 18;
    bool laidOut = false;
    bool hintsShown = true;
    RgbColor hintStartColour;
    RgbColor hintColours[3];
    String toolBitmap;
    bool flyoutOpen = false; // the tool icon opened the sub-tool row
    // The field that gets the focus once the running field callback has returned; kPromptFields none.
    uint8_t focusAfterCallback = kPromptFields;
};

extern QuickBar* gQuickBar;
// The text of the last field error; cleared at the start of every read.
extern String gPromptError;
// Set while AcceptPromptFields runs; a nested call returns at once.
extern int16_t gPromptFieldsBusy;
// While set, the per-command choices are neither read from nor written to "prompt.ini".
extern int16_t gNetworkUserFolders;

// The prompt bar's global functions: each does nothing (0, null) while gQuickBar is null.
// Defines `count` fields (at most 6): labels (for a text field at i, labels[count + i] is its default
// text), values in internal units (null: 0), types (null: 1), and the first field (-1 keeps it).
void DefinePromptField(int count, const String* labels, const double* values, const uint8_t* types,
                       int16_t active);
void SetPromptFieldValues(const double* values, const String* texts);
// A callback starts input on the defined fields; null ends it and clears every field.
void SetPromptCallback(PromptFieldCallback callback);
void SetActivePromptField(int field);
// Gives the field (0 to 5, defined) the keyboard focus with its text selected, so that the user corrects
// what it holds. Called from a field callback, it takes effect once the callback has returned.
void FocusPromptField(int field);
int16_t SetPromptFieldType(int field, int type);
void SetPromptEntity(DrawingEntity* entity);
void AttachPromptEntity(DrawingEntity* entity);
DrawingEntity* GetPromptEntity(int check);
void HighlightPromptEntity(int on);
void SetPromptEntityAutoRelease(int on);
// Mode 0 or 2 relative to the current coordinate system (0 first takes the named one), else world; the
// previous mode, or 0 without a coordinate system.
int16_t SetPromptCoordinateMode(int mode, int redraw);
// A key typed in a drawing window; 1 when the bar took it.
int16_t KeyToPromptField(int key);
void SetPromptObjectName(const char16_t* text);
// The prompt-bar fields of a selected entity's values, by its kind.
void EditEntityOnPromptBar(DrawingEntity* entity);
void ResizePromptBar(int32_t width);
// Reads every field and hands the texts to the field callback (mode 0 Enter, 1 moving on).
void AcceptPromptFields(int16_t mode);
// The chosen item of option menu 0 to 2 counted from 1; 0 for none.
int16_t GetPromptFieldChoice(int menu);
// Selects the item (from 1) and remembers it; the previous selection from 0, or 0 for a bad menu.
int16_t SetPromptFieldChoice(int menu, int item);
// The sub-tool palette's click callback (its current cell is the one clicked); always 1.
int16_t OnSubToolClicked(PopupPalette* palette, int16_t clicked);
// The hint lines' colour at frame f of n frames of the fade from `start` to `end`.
RgbColor HintFadeColour(const RgbColor& start, const RgbColor& end, int32_t frame, int32_t count);
