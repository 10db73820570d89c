// The two pages of the Feature Control dialog: the tolerance display page (the feature dimension
// written above the frame) and the frame page (the frame kind and the rows), with the symbol combos
// and the owner-drawn frame-kind pictures they use.
#pragma once

#include "Drafting/FeatureControlDialog.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"

#include <cstdint>
#include <initializer_list>

// A combo in the GD&T font: an empty item (code -1), then one item a symbol with codes 1, 2, ...
class GdtSymbolCombo : public ComboBox {
public:
    GdtSymbolCombo(SysObject* owner, int32_t id, const IntRect& rect, std::initializer_list<int> symbols);
    // The code of the selected item; -1 for the empty item or when no selection can be read.
    int16_t GetCode();
    // Selects the code's item; the empty item for -1 or a code without one.
    void SelectCode(int16_t code);
};

// The material modifiers: empty, maximum material, least material, regardless of feature size.
class MaterialModifierCombo : public GdtSymbolCombo {
public:
    MaterialModifierCombo(SysObject* owner, int32_t id, const IntRect& rect);
};

// The picture of a frame kind beside its radio button; a click checks that radio.
class FrameKindButton : public OwnerDrawButton {
public:
    FrameKindButton(SysObject* owner, int32_t id, const IntRect& rect, int32_t radioId);
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    void Paint(const IntRect& item);

    int32_t mRadioId = 0;
};

class ToleranceDisplayPane : public GdtFramePane {
public:
    ToleranceDisplayPane(DialogBase* dialog, int32_t flags);

    void Show(bool show, bool focus) override;
    // Loads every control from the frame.
    void RefreshAll() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    bool Validate(int32_t* refused) override;
    void Update();
    void EnableCountLabel();
    // Moves the value edits to where the chosen form shows its values.
    void LayoutValues();

private:
    void ChooseForm(int32_t radio, int16_t form);

    IntRect mSaved[3] = {{0, 0, -1, -1}, {0, 0, -1, -1}, {0, 0, -1, -1}};
};

class GdtFrameEditorPane : public GdtFramePane {
public:
    GdtFrameEditorPane(DialogBase* dialog, int32_t flags);

    void Show(bool show, bool focus) override;
    void RefreshAll() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    bool Validate(int32_t* refused) override;
    // Shows the rows the frame kind uses; a composite frame's one characteristic stands between them.
    void LayoutRows();
    void EnableProjectedHeights();

private:
    void PaintUnitBasis(int row, const IntRect& item);
    void PaintDatums(int row, const IntRect& item);
    void EditUnitBasis(int row);
    void EditDatums(int row);

    IntRect mSavedSymbolRect{0, 0, -1, -1};
    int16_t mHalfRow = 0;
};
