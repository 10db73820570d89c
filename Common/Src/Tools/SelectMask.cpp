// The selection-mask palette.
#include "Tools/SelectMask.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Shell/MenuBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/SizerGrip.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char16_t* kSection = u"SelectMaskDlg";
constexpr int32_t kMenuGroup = 138;
constexpr int32_t kMenuItem = 15;
constexpr int kAllLayers = 0xFF;
// The narrowest a pane between the dividers may become.
constexpr int32_t kNarrowestPane = 70;

enum : int32_t {
    kTypesLabel = 101,
    kTypesList = 102,
    kFirstSizer = 103,
    kLayersLabel = 104,
    kLayersList = 105,
    kSecondSizer = 106,
    kColorsLabel = 107,
    kColorsList = 108,
    kUsedOnlyBox = 109,
    kResetButton = 110,
    kClearButton = 111,
};

constexpr uint32_t kTypeNames[kSelectMaskTypeCount] = {
    StringNo(3510), StringNo(3511), StringNo(3512), StringNo(3513), StringNo(3514), StringNo(3515),
    StringNo(3516), StringNo(3517), StringNo(3518), StringNo(3519), StringNo(3520), StringNo(3521),
    StringNo(3522), StringNo(3523), StringNo(3524), StringNo(3525), StringNo(3526), StringNo(3527),
    StringNo(3528), StringNo(4777), StringNo(3529),
};

template <typename Visit>
void ForEachLayer(Visit visit) {
    if (!gLayers)
        return;
    for (uint16_t id = gLayers->FirstLayer(kAllLayers, true, -1); id != kNoLayer;
         id = gLayers->NextLayer(id, kAllLayers, true, -1))
        visit(id);
}

} // namespace

SelectMaskType gSelectMaskTypes[kSelectMaskTypeCount];
const int8_t gSelectMaskKindIndex[kSelectMaskKinds] = {
    20, 20, 8,  7,  9,  10, 11, 6,  0,  1,  2,  4,  5,  3,  20, 8,  5,  5,  20, 20, 20,
    13, 14, 20, 20, 15, 12, 20, 20, 20, 20, 17, 20, 11, 20, 20, 16, 18, 20, 20, 20, 19,
};
SelectMaskColor gSelectMaskColors[kSelectMaskColors];
SelectMaskPalette* gSelectMaskPalette = nullptr;

// The palette: three lists side by side, two dividers between them, the ShowUsedOnly box and the
// Reset and Clear buttons below.
class SelectMaskPalette : public DialogBase {
public:
    SelectMaskPalette(SelectionSet* owner, int16_t div1, int16_t div2);
    ~SelectMaskPalette() override;
    bool Ready() const { return mTypes && mLayers && mColors && mUsedOnly; }
    void OnEvent(int32_t id, vekEvent& event) override;
    // Flags 1 types, 2 layers, 4 colours, 8 forced.
    void Refresh(int32_t flags);
    void Reset();
    void Clear();
    SelectionSet* Owner() const { return mOwner; }

private:
    // Where the control lies for the client size and the dividers.
    IntRect ControlRect(int32_t id) const;
    void Layout();
    void FillTypes();
    void FillLayers();
    void FillColors();
    void Fill(int32_t flags);
    void ApplyTypes();
    void ApplyLayers();
    void ApplyColors();
    void Apply(int32_t list);
    bool Accepts(int32_t sizer, int32_t dx) const;

    SelectionSet* mOwner;
    int16_t mDiv1;
    int16_t mDiv2;
    int32_t mWidth = 380;
    int32_t mHeight = 170;
    bool mUsedOnlyOn = true;
    bool mAutoRefresh = true;
    // Colour indexes in list order.
    int32_t mColorLines[kSelectMaskColors] = {};
    int32_t mColorLineCount = 0;
    ListBox* mTypes = nullptr;
    ListBox* mLayers = nullptr;
    ListBox* mColors = nullptr;
    CheckBox* mUsedOnly = nullptr;
};

namespace {

template <typename Control>
Control* Take(DialogBase* dialog, Control* control) {
    if (dialog->AddControl(control))
        return control;
    delete control;
    return nullptr;
}

void SelectAllLines(ListBox* list) {
    int32_t count = 0;
    if (!list || !list->GetCount(&count))
        return;
    for (int32_t i = 0; i < count; ++i)
        list->SetItemSelected(i, true);
}

bool IsLineSelected(ListBox* list, int32_t index) {
    bool on = false;
    return list && list->IsItemSelected(index, &on) && on;
}

} // namespace

SelectMaskPalette::SelectMaskPalette(SelectionSet* owner, int16_t div1, int16_t div2)
    : DialogBase(nullptr, NumberedText(StringNo(2805)).Text(), IntRect{50, 50, 430, 220}, kDialogSizable, 0,
                 kSection),
      mOwner(owner), mDiv1(div1), mDiv2(div2) {
    if (!Window())
        return;
    SetMenuCommand(kMenuGroup, kMenuItem);
    AddControl(
        new Label(this, kTypesLabel, 0, ControlRect(kTypesLabel), NumberedText(StringNo(2806)).Text()));
    mTypes = Take(this, new ListBox(this, kTypesList, 0x1, ControlRect(kTypesList)));
    AddControl(new SizerGrip(this, kFirstSizer, kGripHorizontal, ControlRect(kFirstSizer)));
    AddControl(
        new Label(this, kLayersLabel, 0, ControlRect(kLayersLabel), NumberedText(StringNo(2807)).Text()));
    mLayers = Take(this, new ListBox(this, kLayersList, 0x1 | 0x4, ControlRect(kLayersList)));
    AddControl(new SizerGrip(this, kSecondSizer, kGripHorizontal, ControlRect(kSecondSizer)));
    AddControl(
        new Label(this, kColorsLabel, 0, ControlRect(kColorsLabel), NumberedText(StringNo(2808)).Text()));
    mColors = Take(this, new ListBox(this, kColorsList, 0x1, ControlRect(kColorsList)));
    mUsedOnly = Take(this, new CheckBox(this, kUsedOnlyBox, 0, NumberedText(StringNo(3531)).Text(),
                                        ControlRect(kUsedOnlyBox)));
    AddControl(new PushButton(this, kResetButton, 0, NumberedText(StringNo(2809)).Text(),
                              ControlRect(kResetButton)));
    AddControl(new PushButton(this, kClearButton, 0, NumberedText(StringNo(2810)).Text(),
                              ControlRect(kClearButton)));
    SetSizeLimits(static_cast<uint16_t>(mWidth / 2), static_cast<uint16_t>(mHeight * 2 / 3), 0, 0);
    FinishLayout(0x10000000, nullptr);
}

SelectMaskPalette::~SelectMaskPalette() {
    const String file = GetSettingsFile();
    IniPutShort(GetSectionName().Text(), u"Div1", mDiv1, file.Text());
    IniPutShort(GetSectionName().Text(), u"Div2", mDiv2, file.Text());
}

IntRect SelectMaskPalette::ControlRect(int32_t id) const {
    const int32_t w = mWidth, h = mHeight, d1 = mDiv1, d2 = mDiv2;
    switch (id) {
    case kTypesLabel:
        return IntRect{10, 6, d1, 19};
    case kTypesList:
        return IntRect{10, 23, d1, h - 53};
    case kFirstSizer:
        return IntRect{d1 + 2, 23, d1 + 12, h - 53};
    case kLayersLabel:
        return IntRect{d1 + 14, 6, d2, 19};
    case kLayersList:
        return IntRect{d1 + 14, 23, d2, h - 53};
    case kSecondSizer:
        return IntRect{d2 + 2, 23, d2 + 12, h - 53};
    case kColorsLabel:
        return IntRect{d2 + 14, 6, w - 10, 19};
    case kColorsList:
        return IntRect{d2 + 14, 23, w - 10, h - 53};
    case kUsedOnlyBox:
        return IntRect{10, h - 30, w - 200, h - 17};
    case kResetButton:
        return IntRect{w - 190, h - 35, w - 105, h - 13};
    default:
        return IntRect{w - 95, h - 35, w - 10, h - 13};
    }
}

void SelectMaskPalette::Layout() {
    for (int32_t id = kTypesLabel; id <= kClearButton; ++id)
        SetControlRect(id, ControlRect(id));
}

bool SelectMaskPalette::Accepts(int32_t sizer, int32_t dx) const {
    // The panes on both sides of the divider keep at least the narrowest width.
    if (sizer == kFirstSizer)
        return mDiv1 + dx - 10 >= kNarrowestPane && mDiv2 - (mDiv1 + dx + 14) >= kNarrowestPane;
    return mDiv2 + dx - (mDiv1 + 14) >= kNarrowestPane && (mWidth - 10) - (mDiv2 + dx + 14) >= kNarrowestPane;
}

void SelectMaskPalette::FillTypes() {
    if (!mTypes)
        return;
    for (SelectMaskType& type : gSelectMaskTypes)
        type.selected = 0;
    for (int kind = 0; kind < kSelectMaskKinds; ++kind)
        gSelectMaskTypes[gSelectMaskKindIndex[kind]].selected |= mOwner->defaultRequest.kindMask.flags[kind];
    int32_t top = 0;
    mTypes->GetTopIndex(&top);
    mTypes->SetRedraw(false);
    mTypes->Clear();
    int32_t line = 0;
    for (const SelectMaskType& type : gSelectMaskTypes) {
        if (!type.shown)
            continue;
        mTypes->AddItem(type.name.Text());
        mTypes->SetItemSelected(line++, type.selected != 0);
    }
    mTypes->SetTopIndex(top);
    mTypes->SetRedraw(true);
}

void SelectMaskPalette::FillLayers() {
    if (!mLayers)
        return;
    int32_t top = 0;
    mLayers->GetTopIndex(&top);
    mLayers->SetRedraw(false);
    mLayers->Clear();
    int32_t line = 0;
    ForEachLayer([&](uint16_t id) {
        if (!gLayers->TestLayerBit(id, kLayerInMaskList))
            return;
        String name;
        gLayers->GetLayerName(id, name);
        mLayers->AddItem(name.Text(), id);
        mLayers->SetItemSelected(line++, gLayers->TestLayerBit(id, kLayerSelectable));
    });
    mLayers->SetTopIndex(top);
    mLayers->SetRedraw(true);
}

void SelectMaskPalette::FillColors() {
    if (!mColors)
        return;
    int32_t top = 0;
    mColors->GetTopIndex(&top);
    mColors->SetRedraw(false);
    mColors->Clear();
    mColorLineCount = 0;
    for (int32_t index = 0; index < kSelectMaskColors; ++index) {
        if (!gSelectMaskColors[index].shown)
            continue;
        const String name = index == kColorNotInTable ? NumberedText(StringNo(3529))
                            : gNamedColors            ? gNamedColors->Entry(index).name
                                                      : String(u"");
        mColors->AddItem(name.Text());
        mColors->SetItemSelected(mColorLineCount, mOwner->defaultRequest.colorMask.flags[index] != 0);
        mColorLines[mColorLineCount++] = index;
    }
    mColors->SetTopIndex(top);
    mColors->SetRedraw(true);
}

void SelectMaskPalette::Fill(int32_t flags) {
    if (flags & 1)
        FillTypes();
    if (flags & 2)
        FillLayers();
    if (flags & 4)
        FillColors();
}

void SelectMaskPalette::ApplyTypes() {
    int32_t line = 0;
    for (SelectMaskType& type : gSelectMaskTypes)
        if (type.shown)
            type.selected = IsLineSelected(mTypes, line++) ? 1 : 0;
    for (int kind = 0; kind < kSelectMaskKinds; ++kind) {
        const SelectMaskType& type = gSelectMaskTypes[gSelectMaskKindIndex[kind]];
        if (type.shown)
            mOwner->defaultRequest.kindMask.flags[kind] = type.selected;
    }
}

void SelectMaskPalette::ApplyLayers() {
    int32_t count = 0;
    if (!mLayers || !gLayers || !mLayers->GetCount(&count))
        return;
    for (int32_t line = 0; line < count; ++line) {
        int32_t id = 0;
        if (mLayers->GetItemData(line, &id))
            gLayers->SetLayerBit(static_cast<uint16_t>(id), IsLineSelected(mLayers, line) ? 1 : 0,
                                 kLayerSelectable);
    }
}

void SelectMaskPalette::ApplyColors() {
    for (int32_t line = 0; line < mColorLineCount; ++line)
        mOwner->defaultRequest.colorMask.flags[mColorLines[line]] = IsLineSelected(mColors, line) ? 1 : 0;
}

void SelectMaskPalette::Apply(int32_t list) {
    if (list == kTypesList)
        ApplyTypes();
    else if (list == kLayersList)
        ApplyLayers();
    else
        ApplyColors();
}

void SelectMaskPalette::Reset() {
    ResetSelectionMask(*mOwner);
    Fill(7);
}

void SelectMaskPalette::Clear() {
    ClearSelectionMask(*mOwner);
    Fill(7);
}

void SelectMaskPalette::Refresh(int32_t flags) {
    const bool forced = (flags & 8) != 0;
    if (!forced && (!IsOpen() || (!mAutoRefresh && mUsedOnlyOn)))
        return;
    const uint8_t listed = mUsedOnlyOn ? 0 : 1;
    if (flags & 1)
        for (SelectMaskType& type : gSelectMaskTypes) {
            type.previouslyShown = type.shown;
            type.shown = listed;
        }
    ForEachLayer([&](uint16_t id) {
        gLayers->SetLayerBit(id, gLayers->TestLayerBit(id, kLayerInMaskList) ? 1 : 0, kLayerWasInMaskList);
        gLayers->SetLayerBit(id, listed, kLayerInMaskList);
    });
    if (flags & 4)
        for (int32_t index = 0; index < kSelectMaskColors; ++index) {
            SelectMaskColor& color = gSelectMaskColors[index];
            color.previouslyShown = color.shown;
            const bool named =
                index == kColorNotInTable || (gNamedColors && !gNamedColors->Entry(index).name.IsEmpty());
            color.shown = listed && named ? 1 : 0;
        }
    if (mUsedOnlyOn && gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (!entity || !entity->IsPickable(false))
                continue;
            if ((flags & 1) && entity->Kind() < kSelectMaskKinds)
                gSelectMaskTypes[gSelectMaskKindIndex[entity->Kind()]].shown = 1;
            if ((flags & 2) && gLayers)
                gLayers->SetLayerBit(entity->GetLayer(), 1, kLayerInMaskList);
            if (flags & 4) {
                RgbColor color;
                entity->GetColor(color);
                const int32_t index = SelectMaskColorIndex(color);
                if (index >= 0 && index < kSelectMaskColors)
                    gSelectMaskColors[index].shown = 1;
            }
        }
    }
    int32_t changed = 0;
    if (forced) {
        changed = flags & 7;
    } else {
        for (const SelectMaskType& type : gSelectMaskTypes)
            if ((flags & 1) && type.shown != type.previouslyShown)
                changed |= 1;
        ForEachLayer([&](uint16_t id) {
            if ((flags & 2) &&
                gLayers->TestLayerBit(id, kLayerInMaskList) != gLayers->TestLayerBit(id, kLayerWasInMaskList))
                changed |= 2;
        });
        for (const SelectMaskColor& color : gSelectMaskColors)
            if ((flags & 4) && color.shown != color.previouslyShown)
                changed |= 4;
    }
    Fill(changed);
}

void SelectMaskPalette::OnEvent(int32_t id, vekEvent& event) {
    const String file = GetSettingsFile();
    switch (id) {
    case kDialogId:
        if (event.reason == kEventDialogOpening) {
            mUsedOnlyOn = IniGetBool(GetSectionName().Text(), u"ShowUsedOnly", 1, file.Text());
            mAutoRefresh = IniGetBool(GetSectionName().Text(), u"AutoRefresh", 1, file.Text());
            if (mUsedOnly)
                mUsedOnly->SetCheck(mUsedOnlyOn ? 1 : 0);
            Refresh(15);
        } else if (event.reason == kEventCloseRequest) {
            Close();
            if (gAppState)
                gAppState->SetAuxWindowShown(kMenuItem, 0);
            if (gMainMenuBar)
                gMainMenuBar->CheckItem(kMenuGroup, kMenuItem, false);
            event.handled = 1;
        } else if (event.reason == kEventSizing) {
            auto& sizing = static_cast<DialogEvent&>(event);
            const int32_t least = (mDiv2 > 285 && mDiv2 < 32674) ? mDiv2 + 94 : 380;
            IntRect& r = sizing.sizingRect;
            if (r.right - r.left < least) {
                if (sizing.edges & 1)
                    r.left = r.right - least;
                else
                    r.right = r.left + least;
            }
        } else if (event.reason == kEventSizeChanged) {
            auto& sized = static_cast<DialogEvent&>(event);
            if (sized.newWidth > 0 && sized.newHeight > 0) {
                mWidth = sized.newWidth;
                mHeight = sized.newHeight;
            }
            Layout();
        }
        return;
    case kTypesList:
    case kLayersList:
    case kColorsList:
        if (event.reason == kEventListDoubleClick) {
            SelectAllLines(static_cast<ListBox*>(FindControl(id)));
            Apply(id);
        } else if (event.reason == kEventListSelChange) {
            Apply(id);
        }
        return;
    case kFirstSizer:
    case kSecondSizer:
        if (event.reason == kEventSizerDrag) {
            auto& drag = static_cast<SizerDragEvent&>(event);
            drag.accepted = Accepts(id, drag.dx) ? 1 : 0;
            event.handled = 1;
        } else if (event.reason == kEventSizerMoved) {
            auto& moved = static_cast<SizerMovedEvent&>(event);
            if (Accepts(id, moved.dx)) {
                (id == kFirstSizer ? mDiv1 : mDiv2) += static_cast<int16_t>(moved.dx);
                Layout();
            }
            event.handled = 1;
        }
        return;
    case kUsedOnlyBox:
        if (event.reason == kEventCheckClick && mUsedOnly) {
            mUsedOnlyOn = mUsedOnly->IsChecked();
            IniPutBool(GetSectionName().Text(), u"ShowUsedOnly", mUsedOnlyOn, file.Text());
            Refresh(7);
        }
        return;
    case kResetButton:
        if (event.reason == kEventButtonClick) {
            Reset();
            event.handled = 1;
        }
        return;
    case kClearButton:
        if (event.reason == kEventButtonClick) {
            Clear();
            event.handled = 1;
        }
        return;
    default:
        return;
    }
}

DialogBase* SelectMaskDialog() {
    return gSelectMaskPalette;
}

void ResetSelectionMask(SelectionSet& owner) {
    std::fill(std::begin(owner.defaultRequest.kindMask.flags), std::end(owner.defaultRequest.kindMask.flags),
              1);
    std::fill(std::begin(owner.defaultRequest.colorMask.flags),
              std::end(owner.defaultRequest.colorMask.flags), 1);
    if (gLayers)
        gLayers->SetSelectableOnLayers(true, kAllLayers, true, -1);
}

void ClearSelectionMask(SelectionSet& owner) {
    std::fill(std::begin(owner.defaultRequest.kindMask.flags), std::end(owner.defaultRequest.kindMask.flags),
              0);
    std::fill(std::begin(owner.defaultRequest.colorMask.flags),
              std::end(owner.defaultRequest.colorMask.flags), 0);
    if (gLayers)
        gLayers->SetSelectableOnLayers(false, kAllLayers, true, -1);
}

bool IsSelectionMaskOpen(const SelectionSet& owner) {
    const auto allSet = [](const uint8_t* begin, const uint8_t* end) {
        return std::all_of(begin, end, [](uint8_t flag) { return flag != 0; });
    };
    if (!allSet(std::begin(owner.defaultRequest.kindMask.flags),
                std::end(owner.defaultRequest.kindMask.flags)) ||
        !allSet(std::begin(owner.defaultRequest.colorMask.flags),
                std::end(owner.defaultRequest.colorMask.flags)))
        return false;
    bool open = true;
    ForEachLayer([&](uint16_t id) { open = open && gLayers->TestLayerBit(id, kLayerSelectable); });
    return open;
}

int32_t SelectMaskColorIndex(const RgbColor& color) {
    if (!gNamedColors)
        return kColorNotInTable;
    const int32_t found = gNamedColors->FindRGB(color, -1, 0);
    if (found >= 0)
        return std::min<int32_t>(found, kColorNotInTable);
    // The table's lookup stops at its first free entry; only a free entry in the spill area, which is
    // never written back to the user's colour file, may take a colour for this session.
    int32_t free = 0;
    while (free < kNamedColorCount && !gNamedColors->Entry(free).name.IsEmpty())
        ++free;
    if (free < kNamedColorPalette || free >= kNamedColorCount)
        return kColorNotInTable;
    gNamedColors->SetEntryRgb(free, color, nullptr);
    return free;
}

void OpenSelectMask(SelectionSet* owner) {
    if (!owner) {
        delete gSelectMaskPalette;
        gSelectMaskPalette = nullptr;
        return;
    }
    if (!gSelectMaskPalette) {
        for (int i = 0; i < kSelectMaskTypeCount; ++i) {
            gSelectMaskTypes[i].name = NumberedText(kTypeNames[i]);
            gSelectMaskTypes[i].previouslyShown = 0;
            gSelectMaskTypes[i].shown = 1;
            gSelectMaskTypes[i].selected = 1;
        }
        const String file = DialogsFile();
        const int16_t div1 = IniGetShort(kSection, u"Div1", 95, nullptr, file.Text());
        const int16_t div2 = IniGetShort(kSection, u"Div2", 266, nullptr, file.Text());
        auto* palette = new (std::nothrow) SelectMaskPalette(owner, div1, div2);
        if (!palette)
            return;
        if (!palette->Window() || !palette->Ready()) {
            delete palette;
            return;
        }
        gSelectMaskPalette = palette;
        ForEachLayer([](uint16_t id) {
            gLayers->SetLayerBit(id, 1, kLayerInMaskList);
            gLayers->SetLayerBit(id, 0, kLayerWasInMaskList);
        });
        for (SelectMaskColor& color : gSelectMaskColors)
            color = SelectMaskColor{};
    }
    const bool show = !gSelectMaskPalette->IsOpen();
    if (gAppState)
        gAppState->SetAuxWindowShown(kMenuItem, show ? 1 : 0);
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kMenuGroup, kMenuItem, show);
    if (show)
        gSelectMaskPalette->RunModal();
    else
        gSelectMaskPalette->Close();
}

void SelectMaskNotify(int32_t code) {
    if (code == 0x10) {
        if (IniGetBool(kSection, u"DisplayAtStartup", 0, DialogsFile().Text()) && gSelection) {
            OpenSelectMask(gSelection);
            gCommandState = 1;
        }
        return;
    }
    if (code == 0x20) {
        const String file = DialogsFile();
        if (!file.IsEmpty())
            IniPutBool(kSection, u"DisplayAtStartup", gSelectMaskPalette && gSelectMaskPalette->IsOpen(),
                       file.Text());
        return;
    }
    if (gSelectMaskPalette)
        gSelectMaskPalette->Refresh(code);
}

void RefreshSelectionMask(int32_t force) {
    if (!gSelectMaskPalette || (gSelectMaskPalette->IsOpen() && !force))
        return;
    // Every turn of the main loop comes here; the reset refreshes the layer displays, so it runs only
    // when something is masked.
    if (!force && IsSelectionMaskOpen(*gSelectMaskPalette->Owner()))
        return;
    gSelectMaskPalette->Reset();
}
