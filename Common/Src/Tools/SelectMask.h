// The selection-mask palette "SelectMaskDlg": the user restricts picking by entity type, layer and
// colour. The mask itself lives in the selection's default request (kind and colour bytes) and in the
// layers (their selectable bit); while the palette is hidden the mask is kept open, so that a hidden
// palette never restricts picking.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class SelectionSet;
class SelectMaskPalette;

constexpr int kSelectMaskTypeCount = 21;
constexpr int kSelectMaskKinds = 42;
constexpr int kSelectMaskColors = 513;
// The layer bits of the palette: listed now, and listed before the last refresh.
constexpr uint32_t kLayerInMaskList = 0x2000000u;
constexpr uint32_t kLayerWasInMaskList = 0x4000000u;

// One line of the type list: its name, whether it was listed before the last refresh, is listed now,
// and is selected.
struct SelectMaskType {
    String name;
    uint8_t previouslyShown = 0;
    uint8_t shown = 1;
    uint8_t selected = 1;
};

struct SelectMaskColor {
    uint8_t previouslyShown = 0;
    uint8_t shown = 1;
};

extern SelectMaskType gSelectMaskTypes[kSelectMaskTypeCount];
// The type entry of each entity kind 0 ... 41.
extern const int8_t gSelectMaskKindIndex[kSelectMaskKinds];
extern SelectMaskColor gSelectMaskColors[kSelectMaskColors];
// The one palette, from its first opening to shut-down; null before and after.
extern SelectMaskPalette* gSelectMaskPalette;

// The palette as a dialog, null while it does not exist.
class DialogBase;
DialogBase* SelectMaskDialog();

// Every kind, colour and layer may be picked again.
void ResetSelectionMask(SelectionSet& owner);
// Nothing may be picked: every kind and colour byte 0, every layer's selectable bit cleared.
void ClearSelectionMask(SelectionSet& owner);
// Whether the mask lets everything be picked.
bool IsSelectionMaskOpen(const SelectionSet& owner);
// The colour's index in the named-colour table; a colour the table lacks is added for this session in
// the table's spill area (never saved with the user's colours); 512 when that is full or impossible.
int32_t SelectMaskColorIndex(const struct RgbColor& color);

// With an owner: builds the palette on first use, then toggles it (shown or closed), with the Window
// menu's check mark. Without one: destroys the palette, writing its divider positions.
void OpenSelectMask(SelectionSet* owner);
// 0x10 at start-up: reopens the palette when it was open at the last save; 0x20 saves whether it is
// open; any other code refreshes the lists: 1 types, 2 layers, 4 colours, 8 forced.
void SelectMaskNotify(int32_t code);
// Every turn of the main loop (force 0): while the palette exists but is hidden, or when forced, the
// mask is opened again.
void RefreshSelectionMask(int32_t force);
