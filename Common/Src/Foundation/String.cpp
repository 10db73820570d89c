// The String object, its buffers and their cache, and every editing, searching and comparing
// operation. Formatting and conversions live in StringFormat.cpp and StringConvert.cpp.
#include "Foundation/String.h"

#include "Foundation/Assert.h"
#include "Foundation/CodePage.h"
#include "Foundation/WideText.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

EmptyStringBuffer gEmptyStringBuffer = {{0, 0, 0, 0}, {0}};
const String gEmptyString;

namespace {

constexpr int kCacheLists = 10;
// Buffers of this many bytes and more are never cached.
constexpr int kCacheByteLimit = 640;

struct BufferList {
    StringBufferHeader* first; // linked through the buffer's first header bytes
    int count;
};

BufferList gBufferLists[kCacheLists];
bool gCacheOff = false;

int BufferBytes(int capacity) {
    return 2 * capacity + 18;
}

int ListIndex(int bytes) {
    return (bytes - 16) / 64;
}

int ListLimit(int list) {
    return (kCacheLists - list) * 5;
}

StringBufferHeader* NextInList(StringBufferHeader* header) {
    void* next;
    std::memcpy(&next, header, sizeof next);
    return static_cast<StringBufferHeader*>(next);
}

void SetNextInList(StringBufferHeader* header, StringBufferHeader* next) {
    void* link = next;
    std::memcpy(header, &link, sizeof link);
}

char16_t* TextOf(StringBufferHeader* header) {
    return reinterpret_cast<char16_t*>(header + 1);
}

void CopyUnits(char16_t* to, const char16_t* from, int n) {
    if (n > 0)
        std::memmove(to, from, static_cast<size_t>(n) * sizeof(char16_t));
}

int Max(int a, int b) {
    return a > b ? a : b;
}

const char16_t kBlankSet[] = u" \t\r\n";

bool InSet(const char16_t* set, char16_t c) {
    return FindWideChar(set, c) != nullptr;
}

} // namespace

StringBufferHeader* AllocStringBuffer(int capacity) {
    int bytes = BufferBytes(capacity);
    StringBufferHeader* header = nullptr;
    if (bytes < kCacheByteLimit) {
        BufferList& list = gBufferLists[ListIndex(bytes)];
        if (list.first) {
            header = list.first;
            list.first = NextInList(header);
            --list.count;
        }
    }
    if (!header) {
        header = static_cast<StringBufferHeader*>(std::malloc(static_cast<size_t>(bytes)));
        if (!header)
            throw std::bad_alloc();
    }
    header->refCount = 1;
    header->flags = 0;
    header->capacity = capacity;
    header->length = 0;
    TextOf(header)[0] = 0;
    return header;
}

void FreeStringBuffer(StringBufferHeader* header) {
    int bytes = BufferBytes(header->capacity);
    if (bytes < kCacheByteLimit && !gCacheOff) {
        int i = ListIndex(bytes);
        BufferList& list = gBufferLists[i];
        if (list.count < ListLimit(i)) {
            SetNextInList(header, list.first);
            list.first = header;
            ++list.count;
            return;
        }
    }
    std::free(header);
}

void FlushStringBufferList(int i) {
    if (i < 0 || i >= kCacheLists)
        return;
    BufferList& list = gBufferLists[i];
    while (list.first) {
        StringBufferHeader* header = list.first;
        list.first = NextInList(header);
        std::free(header);
    }
    list.count = 0;
}

void SetStringBufferCacheOff(int on) {
    gCacheOff = on != 0;
    if (gCacheOff) {
        for (int i = 0; i < kCacheLists; ++i)
            FlushStringBufferList(i);
    }
}

int StringBufferListCount(int i) {
    return (i >= 0 && i < kCacheLists) ? gBufferLists[i].count : 0;
}

// --- construction, release and assignment ---

String::String(const char16_t* text, int length, int minCapacity, int flag) : mText(gEmptyStringBuffer.text) {
    if (length < 0)
        length = 0;
    if (length == 0 && minCapacity <= 0)
        return;
    StringBufferHeader* header = AllocStringBuffer(Max(length, minCapacity) | 31);
    header->flags = flag ? 1u : 0u;
    header->length = length;
    mText = TextOf(header);
    CopyUnits(mText, text, length);
    mText[length] = 0;
}

String::String(const char16_t* text) : String(text, WideLength(text), 0, 0) {}

String::String(const char16_t* text, int minCapacity, int flag)
    : String(text, WideLength(text), minCapacity, flag) {}

String::String(const String& other) noexcept : mText(other.mText) {
    if (!UsesEmptyBuffer())
        ++Header()->refCount;
}

String::String(String&& other) noexcept : mText(other.mText) {
    other.mText = gEmptyStringBuffer.text;
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        Release();
        mText = other.mText;
        other.mText = gEmptyStringBuffer.text;
    }
    return *this;
}

void String::ReleaseHeader(StringBufferHeader* header) {
    if (header && header != &gEmptyStringBuffer.header && --header->refCount == 0)
        FreeStringBuffer(header);
}

void String::Release() {
    ReleaseHeader(Header());
}

void String::Assign(const String& other) {
    if (mText == other.mText)
        return;
    if (!other.UsesEmptyBuffer())
        ++other.Header()->refCount;
    Release();
    mText = other.mText;
}

StringBufferHeader* String::MakeWritable(int needed, bool keepText) {
    StringBufferHeader* old = Header();
    bool empty = UsesEmptyBuffer();
    if (!empty && old->refCount == 1 && old->capacity >= (needed | 31))
        return nullptr;
    StringBufferHeader* header = AllocStringBuffer(Max(needed, old->length) | 31);
    header->flags = old->flags & 1u;
    char16_t* text = TextOf(header);
    if (keepText) {
        header->length = old->length;
        CopyUnits(text, mText, old->length + 1);
    }
    mText = text;
    return empty ? nullptr : old;
}

void String::AssignWide(const char16_t* text) {
    int n = WideLength(text);
    if (n == 0) {
        FreeBuffer();
        return;
    }
    StringBufferHeader* old = MakeWritable(n, false);
    CopyUnits(mText, text, n); // the text may lie in the buffer just replaced, or in this one
    mText[n] = 0;
    Header()->length = n;
    ReleaseHeader(old);
}

void String::AssignNarrow(const char* text) {
    int n = text ? static_cast<int>(std::strlen(text)) : 0;
    if (n == 0) {
        FreeBuffer();
        return;
    }
    StringBufferHeader* old = MakeWritable(n, false);
    for (int i = 0; i < n; ++i)
        mText[i] = SingleByteToWide(static_cast<unsigned char>(text[i]));
    mText[n] = 0;
    Header()->length = n;
    ReleaseHeader(old);
}

void String::Clear() {
    if (UsesEmptyBuffer())
        return;
    StringBufferHeader* old = MakeWritable(Capacity(), false);
    Header()->length = 0;
    mText[0] = 0;
    ReleaseHeader(old);
}

void String::FreeBuffer() {
    Release();
    mText = gEmptyStringBuffer.text;
}

void String::Reserve(int n) {
    ReleaseHeader(MakeWritable(n, true));
}

char16_t* String::GetBuffer() {
    ReleaseHeader(MakeWritable(Capacity(), true));
    return mText;
}

int String::ReleaseBuffer(int n) {
    if (UsesEmptyBuffer())
        return 0;
    if (n < 0)
        n = WideLength(mText);
    if (n > Capacity())
        n = Capacity();
    Header()->length = n;
    mText[n] = 0;
    return n;
}

// --- appending, inserting and cutting ---

void String::AppendN(const char16_t* text, int n) {
    if (n <= 0)
        return;
    int length = Length();
    StringBufferHeader* old = MakeWritable(length + n, true);
    CopyUnits(mText + length, text, n);
    mText[length + n] = 0;
    Header()->length = length + n;
    ReleaseHeader(old);
}

void String::Append(const char16_t* text) {
    AppendN(text, WideLength(text));
}

void String::AppendText(const char16_t* text, int n) {
    AppendN(text, n == -1 ? WideLength(text) : n);
}

void String::AppendNarrow(const char* text) {
    String wide;
    wide.AssignNarrow(text);
    Append(wide);
}

void String::AppendChar(char16_t c) {
    int length = Length();
    StringBufferHeader* old = MakeWritable(length + 1, true);
    mText[length] = c;
    mText[length + 1] = 0;
    Header()->length = length + 1;
    ReleaseHeader(old);
}

void String::AppendNarrowChar(char c) {
    const char text[2] = {c, 0};
    AppendNarrow(text);
}

void String::Insert(const char16_t* text, int index, int count) {
    int n = WideLength(text);
    if (count != -1 && count < n)
        n = count;
    if (n <= 0)
        return;
    int length = Length();
    if (index < 0 || index > length)
        ThrowError(2);
    // Moving the tail would shift a source that lies in this very buffer: copy it first.
    String own;
    if (text >= mText && text <= mText + Capacity()) {
        own = String(text, n, 0, 0);
        text = own.mText;
    }
    StringBufferHeader* old = MakeWritable(length + n, true);
    CopyUnits(mText + index + n, mText + index, length - index + 1);
    CopyUnits(mText + index, text, n);
    Header()->length = length + n;
    ReleaseHeader(old);
}

void String::SetAt(int index, char16_t c) {
    MORVELTA_ASSERT(index >= 0 && index < Length(), "String::SetAt outside the text");
    ReleaseHeader(MakeWritable(Length(), true));
    mText[index] = c;
}

char16_t String::LastChar() const {
    int length = Length();
    return length > 0 ? mText[length - 1] : 0;
}

void String::Truncate(int n) {
    if (n < 0)
        n = 0;
    if (n >= Length())
        return;
    ReleaseHeader(MakeWritable(Length(), true));
    Header()->length = n;
    mText[n] = 0;
}

void String::RemoveLeft(int n) {
    int length = Length();
    if (n >= length) {
        Clear();
        return;
    }
    if (n <= 0)
        return;
    ReleaseHeader(MakeWritable(length, true));
    CopyUnits(mText, mText + n, length - n + 1);
    Header()->length = length - n;
}

void String::RemoveRight(int n) {
    if (n >= Length())
        Clear();
    else if (n > 0)
        Truncate(Length() - n);
}

void String::Delete(int index, int count) {
    int length = Length();
    if (index < 0 || index >= length || count <= 0)
        return;
    if (count >= length - index) {
        Truncate(index);
        return;
    }
    ReleaseHeader(MakeWritable(length, true));
    CopyUnits(mText + index, mText + index + count, length - index - count + 1);
    Header()->length = length - count;
}

String String::Mid(int start, int count) const {
    int length = Length();
    if (start < 0)
        start = 0;
    if (count <= 0 || start >= length)
        return String();
    if (count > length - start)
        count = length - start;
    return String(mText + start, count, 0, 0);
}

String String::Right(int n) const {
    int length = Length();
    if (n >= length)
        return *this;
    if (n <= 0)
        return String();
    return Mid(length - n, n);
}

void String::TrimLeftChars(const char16_t* set) {
    if (!set)
        set = kBlankSet;
    int n = 0;
    while (n < Length() && InSet(set, mText[n]))
        ++n;
    RemoveLeft(n);
}

void String::TrimRightChars(const char16_t* set) {
    if (!set)
        set = kBlankSet;
    int n = Length();
    while (n > 0 && InSet(set, mText[n - 1]))
        --n;
    Truncate(n);
}

String& String::TrimLeft() {
    TrimLeftChars(nullptr);
    return *this;
}

String& String::TrimRight() {
    TrimRightChars(nullptr);
    return *this;
}

String& String::Trim() {
    TrimRightChars(nullptr);
    TrimLeftChars(nullptr);
    return *this;
}

void String::SetCase(int upper) {
    int length = Length();
    if (length == 0)
        return;
    char16_t stackScratch[64];
    std::unique_ptr<char16_t[]> heapScratch;
    char16_t* scratch = stackScratch;
    if (length >= 64) {
        heapScratch.reset(new char16_t[static_cast<size_t>(length) + 1]);
        scratch = heapScratch.get();
    }
    CopyUnits(scratch, mText, length + 1);
    if (upper)
        UpperCaseWideN(scratch, length);
    else
        LowerCaseWideN(scratch, length);
    if (std::memcmp(scratch, mText, static_cast<size_t>(length) * sizeof(char16_t)) != 0)
        AssignWide(scratch);
}

// --- searching, comparing and replacing ---

int String::Find(char16_t c, int start) const {
    int length = Length();
    if (start > length)
        ThrowError(2);
    for (int i = start < 0 ? 0 : start; i < length; ++i) {
        if (mText[i] == c)
            return i;
    }
    return -1;
}

int String::ReverseFind(char16_t c, int start) const {
    int length = Length();
    if (start == -1)
        start = length - 1;
    else if (start >= length)
        ThrowError(2);
    for (int i = start; i >= 0; --i) {
        if (mText[i] == c)
            return i;
    }
    return -1;
}

int String::ReverseFindNoCase(char16_t c, int start) const {
    String lower(*this);
    lower.SetCase(0);
    return lower.ReverseFind(WideCharLower(c), start);
}

int String::FindOneOf(const char16_t* set, int start) const {
    if (WideLength(set) == 0)
        ThrowError(3);
    int length = Length();
    if (start > 0 && start >= length)
        ThrowError(2);
    for (int i = start < 0 ? 0 : start; i < length; ++i) {
        if (InSet(set, mText[i]))
            return i;
    }
    return -1;
}

int String::FindText(const char16_t* text, int start) const {
    int n = WideLength(text);
    int length = Length();
    if (start < 0)
        start = 0;
    if (n == 0 || start > length - n)
        return -1;
    for (int i = start; i <= length - n; ++i) {
        if (mText[i] == text[0] &&
            std::memcmp(mText + i, text, static_cast<size_t>(n) * sizeof(char16_t)) == 0)
            return i;
    }
    return -1;
}

int String::FindTextNoCase(const char16_t* text, int start) const {
    String lowerSelf(*this), lowerText(text);
    lowerSelf.SetCase(0);
    lowerText.SetCase(0);
    return lowerSelf.FindText(lowerText.mText, start);
}

bool String::Equals(const String& other) const {
    if (mText == other.mText)
        return true;
    int length = Length();
    return length == other.Length() &&
           std::memcmp(mText, other.mText, static_cast<size_t>(length) * sizeof(char16_t)) == 0;
}

bool String::EqualsWide(const char16_t* text) const {
    int length = Length();
    return length == WideLength(text) &&
           (length == 0 || std::memcmp(mText, text, static_cast<size_t>(length) * sizeof(char16_t)) == 0);
}

void String::ReplaceAt(int index, int count, const char16_t* text) {
    int length = Length();
    if (count <= 0 || index < 0 || index + count > length)
        ThrowError(2);
    String own;
    if (text >= mText && text <= mText + Capacity()) {
        own = String(text);
        text = own.mText;
    }
    int n = WideLength(text);
    if (n == count) {
        ReleaseHeader(MakeWritable(length, true));
        CopyUnits(mText + index, text, n);
        return;
    }
    Delete(index, count);
    Insert(text, index, n);
}

int String::ReplaceAll(const char16_t* find, const char16_t* replacement, int ignoreCase) {
    int n = WideLength(find);
    if (n == 0)
        ThrowError(3);
    // Own copies, so that texts taken from this string stay valid while it changes.
    const String findText(find), replacementText(replacement);
    int replacementLength = replacementText.Length();
    int count = 0;
    int position = 0;
    while (position <= Length() - n) {
        int at = ignoreCase ? FindTextNoCase(findText.mText, position) : FindText(findText.mText, position);
        if (at < 0)
            break;
        ReplaceAt(at, n, replacementText.mText);
        position = at + replacementLength;
        ++count;
    }
    return count;
}

bool String::NextToken(String& result, const char16_t* delimiters, int& position) const {
    int length = Length();
    if (position < 0) {
        result.FreeBuffer();
        return false;
    }
    if (!delimiters)
        delimiters = u"";
    int start = position;
    while (start < length && InSet(delimiters, mText[start]))
        ++start;
    if (start >= length) {
        position = -1;
        result.FreeBuffer();
        return false;
    }
    int end = start;
    while (end < length && !InSet(delimiters, mText[end]))
        ++end;
    result = Mid(start, end - start);
    position = end < length ? end : -1;
    return true;
}

void String::ThrowError(int32_t code) const {
    throw StrException(*this, code);
}

String ConcatStrings(const String& a, const String& b) {
    return ConcatStringWide(a, b.Text());
}

String ConcatStringWide(const String& a, const char16_t* b) {
    int n = WideLength(b);
    if (a.Length() + n == 0)
        return String();
    String result;
    result.Reserve(a.Length() + n);
    result.Append(a);
    result.AppendN(b, n);
    return result;
}

String ConcatWideString(const char16_t* a, const String& b) {
    int n = WideLength(a);
    if (n + b.Length() == 0)
        return String();
    String result;
    result.Reserve(n + b.Length());
    result.AppendN(a, n);
    result.Append(b);
    return result;
}
