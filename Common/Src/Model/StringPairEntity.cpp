// The string-pair entity: its record, undo image and point mark.
#include "Model/StringPairEntity.h"

#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Model/RecordBounds.h"
#include "UserIo/UndoList.h"

#include <cstring>

namespace {

// Stores, restores and draws an entity that owns two heap texts, where null means absent and is
// distinct from an empty text. Both file directions go through WriteText and ReadText, and
// ReadData swaps new texts in only after both were read. For undo, CaptureStringPair puts private
// copies in the shared gCapturedPair, RecordUndo offers them to the undo list, and
// RestoreStringPair moves them back into the entity. Each copy has one owner at a time, so code
// that hands a pointer on must not free it as well.
char* CopyText(const char* text) {
    if (!text)
        return nullptr;
    // The terminator is counted in, so "AB" takes 3 bytes.
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

void FreeImage(const StringPairImage& image) {
    delete[] image.firstText;
    delete[] image.secondText;
}

// Hands the entity's texts over to the image given, freeing what the entity held.
void RestoreStringPair(DrawingEntity* entity, const void* data, int32_t length) {
    if (!entity || entity->Kind() != kStringPairKind || !data || length != int32_t(sizeof(StringPairImage)))
        return;
    auto* pair = static_cast<StringPairEntity*>(entity);
    StringPairImage image;
    std::memcpy(&image, data, sizeof image);
    delete[] pair->firstText;
    delete[] pair->secondText;
    // The pointers move over without a copy, so the same image must not be restored again or freed
    // through undo kind 8 afterwards.
    pair->firstText = image.firstText;
    pair->secondText = image.secondText;
}

// Shared by all captures: the next one overwrites both pointers without freeing them, so they must
// be taken over or freed before that.
StringPairImage gCapturedPair;

const void* CaptureStringPair(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kStringPairKind)
        return nullptr;
    auto* pair = static_cast<StringPairEntity*>(entity);
    gCapturedPair = {CopyText(pair->firstText), CopyText(pair->secondText)};
    return &gCapturedPair;
}

void WriteText(FILE* file, int16_t encoding, const char* text) {
    // "AB" is stored with length 3, an empty text with 1 and a null one with 0, which keeps empty
    // and absent apart.
    const int32_t n = text ? static_cast<int32_t>(std::strlen(text)) + 1 : 0;
    WriteLongValue(file, encoding, n);
    if (n > 0)
        WriteCharArray(file, encoding, text, n);
}

// One text as stored: a length and that many characters, the last of which ends it. A length that is
// negative or larger than the rest of the record, characters running past the record, or a text without
// its terminator make the record damaged (false); the text is then not kept.
bool ReadText(FILE* file, int16_t encoding, const RecordBounds& bounds, char** out) {
    *out = nullptr;
    // A failed read shows as a rise in this running count, not in the value returned, so the count
    // is noted before the first read.
    const uint32_t failures = ValueReadFailureCount();
    const int32_t n = ReadLongValue(file, encoding);
    if (ValueReadFailureCount() != failures || n < 0 || n > bounds.Remaining(file))
        return false;
    if (n == 0)
        return true;
    char* text = new char[static_cast<size_t>(n) + 1]();
    const int got = ReadCharArray(file, encoding, text, n);
    // In text encoding fewer than n characters must come back, and the zeroed buffer ends the
    // text; otherwise all n must arrive with a zero among them. For n = 3 that means 0 to 2
    // characters in text encoding and exactly 3 in the other case.
    const bool terminated = EncodingOfFileType(encoding) == ValueEncoding::Text
                                ? got >= 0 && got < n
                                : got == n && std::memchr(text, 0, static_cast<size_t>(n)) != nullptr;
    if (!terminated || !bounds.Holds(file) || ValueReadFailureCount() != failures) {
        delete[] text;
        return false;
    }
    *out = text;
    return true;
}

} // namespace

StringPairEntity::StringPairEntity() {
    attributes.kind = kStringPairKind;
    attributes.subtype = 0;
}

StringPairEntity::~StringPairEntity() {
    delete[] firstText;
    delete[] secondText;
}

DrawingEntity* CreateStringPairEntity() {
    return new StringPairEntity;
}

void StringPairEntity::SetTexts(const char* first, const char* second) {
    // Both copies are made before the old texts go, so the arguments may be the entity's own
    // texts: passing secondText, firstText swaps them.
    char* a = CopyText(first);
    char* b = CopyText(second);
    delete[] firstText;
    delete[] secondText;
    firstText = a;
    secondText = b;
}

int16_t StringPairEntity::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, 1);
    WriteText(file, encoding, firstText);
    WriteText(file, encoding, secondText);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t StringPairEntity::ReadData(FILE* file, int16_t encoding) {
    if (encoding == kFileRawBytes)
        return kRecordNotThis;
    RecordBounds bounds;
    if (!bounds.Begin(file, encoding))
        return DamagedRecord(u"string pair", u"its length does not fit the file");
    // Every later version is read with the first layout.
    if (ReadShortValue(file, encoding) <= 0)
        return kRecordNotThis;
    char* first = nullptr;
    char* second = nullptr;
    if (!ReadText(file, encoding, bounds, &first) || !ReadText(file, encoding, bounds, &second)) {
        // Only first can hold memory here, because ReadText leaves its output null when it fails.
        delete[] first;
        return DamagedRecord(u"string pair", u"a text length does not fit the record");
    }
    delete[] firstText;
    delete[] secondText;
    firstText = first;
    secondText = second;
    return kRecordDone;
}

void StringPairEntity::RecordUndo(int itemKind, intptr_t mode) {
    // This kind works without gUndoList; mode is the address of the image, and 0 frees nothing.
    if (itemKind == 8) {
        if (mode) {
            StringPairImage image;
            std::memcpy(&image, reinterpret_cast<const void*>(mode), sizeof image);
            FreeImage(image);
        }
        return;
    }
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    const void* image = CaptureStringPair(this);
    if (!gUndoList->RecordData(this, image, int32_t(sizeof(StringPairImage)), RestoreStringPair,
                               CaptureStringPair))
        FreeImage(gCapturedPair); // no item took the copies
    // The points are recorded even when the text image was refused.
    gUndoList->RecordPoints(this);
}

void StringPairEntity::Draw(int) {
    if (points && pointCount > 0)
        DrawPointCross(points[0]);
}
