// The text and symbol pages: a text shows its "\P" breaks as lines and stores typed lines back as "\P";
// a text other than a box text keeps at most 255 characters, whatever a box text beside it takes.
#include "Dialogs/TextPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"

// Edits the content, angle and facing of the selected texts, and the scale and angle of the
// selected symbols. AddEntity gathers the values of each entity, ShowValues turns the common text
// from its stored form into lines, and Apply turns the typed lines back and writes only what
// changed. mText therefore changes form on the way: stored while entities are added, lines once
// shown. Box texts and other texts can share the page, and the two flags set in AddEntity decide
// which controls show and how long a text may be.
String TextAsLines(const String& stored) {
    String shown;
    const char16_t* text = stored.Text();
    for (int i = 0; i < stored.Length(); ++i) {
        // A backslash at the end, or before anything but a capital P, is copied as it stands.
        if (text[i] == u'\\' && i + 1 < stored.Length() && text[i + 1] == u'P') {
            shown += u"\r\n";
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// "\r\n", a lone "\n" and a lone "\r" each make one break, so blank lines survive: "A\n\nB" is
// stored as "A\P\PB".
String LinesAsText(const String& shown) {
    String stored;
    const char16_t* text = shown.Text();
    for (int i = 0; i < shown.Length(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // A platform edit gives its lines ended by "\n" alone; the page shows them with "\r\n".
            if (text[i] == u'\r' && i + 1 < shown.Length() && text[i + 1] == u'\n')
                ++i;
            stored += u"\\P";
        } else {
            stored += text[i];
        }
    }
    return stored;
}

// --- Texts ---

TextEditPage::TextEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kTextPageCode, title, flags) {
    AddPageLabel(*this, dialog, 2000, {3, 2, 194, 15}, 439, 0);
    // Several lines, scrolled up and down; Enter starts a new line there rather than applying.
    mTextEdit = new EditBox(dialog, 2001, 0x1 | 0x8, u"", IntRect{3, 18, 194, 191}, 0);
    AddControl(mTextEdit, false);
    AddPageLabel(*this, dialog, 2002, {3, 197, 38, 210}, 623, 0);
    mAngleEdit = AddPageNumber(*this, dialog, 2003, {40, 194, 80, 213}, 0, true);
    mFacingBox =
        new MultiValueCheckBox(dialog, 2004, 0, StringRef(4779).GetText(), IntRect{86, 197, 194, 210});
    AddControl(mFacingBox, false);
}

void TextEditPage::Reset() {
    EditPage::Reset();
    mText = u"";
    mTextDiffers = 0;
    mHasPlainText = 0;
    mHasBoxText = 0;
}

bool TextEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* text = entity->Kind() == kTextKind ? dynamic_cast<TextEntity*>(entity) : nullptr;
    if (!text)
        return Refuse();
    String own;
    // Box texts add nothing to the angle and facing fields, which Apply writes only into other
    // texts.
    if (text->attributes.subtype == kTextBox) {
        text->GetLongText(own);
        mHasBoxText = 1;
    } else {
        mFacingBox->AddValue(text->FacesViewer() ? 1 : 0);
        mAngleEdit->AddValueFloat(text->GetAngle());
        mHasPlainText = 1;
        own = text->GetText();
    }
    // This must run before AppendEntity, since an empty mEntities marks the first text. One text
    // that differs empties mText for the whole selection.
    if (mEntities.empty())
        mText = own;
    else if (!mTextDiffers && !own.Equals(mText)) {
        mTextDiffers = 1;
        mText = u"";
    }
    AppendEntity(entity);
    return mActive != 0;
}

bool TextEditPage::ShowValues() {
    const bool shown = EditPage::ShowValues();
    // Apply compares the typed text with this value. For differing texts it is empty, so anything
    // typed counts as a change.
    mText = TextAsLines(mText);
    if (mOwner)
        mOwner->SetControlText(2001, mTextDiffers ? u"" : mText.Text());
    mTextDiffers = 0;
    return shown;
}

void TextEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show || !mOwner)
        return;
    // Angle and facing are hidden after the base class has shown the page, when it holds box texts
    // alone.
    if (!mHasPlainText) {
        mOwner->ShowControl(2002, false);
        mAngleEdit->SetVisible(false);
        mFacingBox->SetVisible(false);
    }
    mTextEdit->SetTextLimit(mHasBoxText ? kBoxTextLimit : kPlainTextLimit);
}

// An empty edit counts as unchanged, so differing texts left blank on the page each keep their own
// content.
void TextEditPage::Apply() {
    String typed;
    // The edit's own line ends may differ from the "\r\n" shown: both sides are compared as stored.
    const bool textChanged = mOwner && mOwner->GetControlText(2001, typed) && !typed.IsEmpty() &&
                             !LinesAsText(typed).Equals(LinesAsText(mText));
    const String stored = LinesAsText(typed);
    float angle = 0;
    const bool angleChanged = mHasPlainText && mAngleEdit->GetValueFloat(&angle);
    int16_t facing = 0;
    const bool facingChanged = mHasPlainText && mFacingBox->GetChanged(&facing);
    if (!textChanged && !angleChanged && !facingChanged)
        return;
    // A text other than a box text holds at most 255 characters: a longer text typed for box texts
    // beside it is cut for it, never written past its buffer.
    String plain = stored;
    // The cut matters even without box texts: where the edit ends lines with "\n" alone, each
    // break grows by one character, so 254 typed characters with 3 breaks become 257.
    plain.Truncate(kPlainTextLimit);
    for (DrawingEntity* entity : mEntities) {
        // The cast relies on AddEntity, which appends only entities that passed its dynamic_cast;
        // the symbol page works the same way.
        auto* text = static_cast<TextEntity*>(entity);
        text->RecordUndo(7, 0);
        text->RecordUndo(3, 0);
        if (text->attributes.subtype == kTextBox) {
            String own;
            text->GetLongText(own);
            if (textChanged && !own.Equals(stored)) {
                text->SetLongText(stored.Text());
                MarkDependentsDirty(1, text, 1);
            }
            continue;
        }
        // Each value is compared with the text's own before writing, and the dependents are marked
        // once, however many of the three changed.
        bool written = false;
        if (textChanged && !plain.EqualsWide(text->GetText())) {
            text->SetText(plain.Text());
            written = true;
        }
        if (angleChanged && FloatsDiffer(angle, text->GetAngle())) {
            text->SetAngle(angle);
            written = true;
        }
        if (facingChanged && (facing != 0) != text->FacesViewer()) {
            text->SetFacesViewer(facing);
            written = true;
        }
        if (written)
            MarkDependentsDirty(1, text, 1);
    }
}

// --- Symbol instances ---

SymbolEditPage::SymbolEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSymbolPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 29, 61, 42}, 873);
    mScaleEdit = AddPageNumber(*this, dialog, 2950, {67, 25, 195, 48}, 0);
    AddPageLabel(*this, dialog, -1, {8, 61, 62, 74}, 623);
    mAngleEdit = AddPageNumber(*this, dialog, 2951, {68, 58, 194, 81}, 0, true);
}

bool SymbolEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* symbol = entity->Kind() == kSymbolKind ? dynamic_cast<SymbolInstanceEntity*>(entity) : nullptr;
    if (!symbol)
        return Refuse();
    // The x scale stands for all three axes. Apply writes one value to each, so a symbol scaled 2,
    // 1, 1 shows 2, and typing 3 makes it 3, 3, 3.
    mScaleEdit->AddValue(symbol->scale.x);
    mAngleEdit->AddValue(symbol->angles.z);
    AppendEntity(entity);
    return mActive != 0;
}

void SymbolEditPage::Apply() {
    double scale = 0, angle = 0;
    // A field that reports no change leaves that property alone, so symbols of different scales
    // can be given one angle and keep their scales.
    const bool scaleChanged = mScaleEdit->GetValue(&scale);
    const bool angleChanged = mAngleEdit->GetValue(&angle);
    if (!scaleChanged && !angleChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* symbol = static_cast<SymbolInstanceEntity*>(entity);
        symbol->RecordUndo(7, 0);
        if (scaleChanged)
            symbol->scale = Vec3{scale, scale, scale};
        if (angleChanged)
            symbol->angles.z = angle;
        MarkDependentsDirty(1, symbol, 1);
    }
}
