// Comparing, replacing and copying texts.
#include "Foundation/TextCompare.h"

#include "Foundation/String.h"
#include "Foundation/WideText.h"

#include <cstring>

namespace {

template <typename Map>
int EqualsN(const char16_t* a, const char16_t* b, int n, Map map) {
    if (!a || !b || n == 0)
        return 0;
    for (int i = 0; n < 0 || i < n; ++i) {
        if (map(a[i]) != map(b[i]))
            return 0;
        if (!a[i])
            return 1;
    }
    return 1;
}

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

int WideEqualsN(const char16_t* a, const char16_t* b, int n) {
    return EqualsN(a, b, n, [](char16_t c) { return c; });
}

int EqualsNoCase(const char16_t* a, const char16_t* b, int n) {
    return EqualsN(a, b, n, WideCharUpper);
}

uint16_t FindSubstringIndex(const char* text, const char* pattern) {
    if (!text || !pattern || !text[0])
        return 0xFFFF;
    const char* found = std::strstr(text, pattern);
    if (!found || found - text >= 0xFFFF)
        return 0xFFFF;
    return static_cast<uint16_t>(found - text);
}

int CopyReplace(const char16_t* text, String* out, const char16_t* find, const char16_t* replacement,
                int all) {
    if (!out)
        return 0;
    *out = text;
    if (!find || !find[0])
        return 0;
    if (!replacement)
        replacement = u"";
    const int findLength = WideLength(find), replacementLength = WideLength(replacement);
    int replaced = 0;
    for (int at = out->FindText(find, 0); at >= 0; at = out->FindText(find, at + replacementLength)) {
        out->ReplaceAt(at, findLength, replacement);
        ++replaced;
        if (!all || at + replacementLength > out->Length())
            break;
    }
    return replaced > 0;
}

int ReplaceChar(String* text, char16_t c, char16_t newC, int all) {
    if (!text)
        return 0;
    int found = 0;
    for (int i = 0; i < text->Length(); ++i) {
        if ((*text)[i] == c) {
            text->SetAt(i, newC);
            found = 1;
            if (!all)
                break;
        }
    }
    return found;
}

char16_t* ChangeCaseWide(char16_t* source, char16_t* destination, int mode) {
    if (!source)
        return destination;
    char16_t* out = destination ? destination : source;
    bool wordStart = true;
    char16_t previous = 0;
    int i = 0;
    for (; source[i]; ++i) {
        const char16_t c = source[i];
        char16_t changed;
        if (previous == u'\\' && (c == u'P' || c == u'p'))
            changed = c;
        else if (mode == 2)
            changed = WideCharLower(c);
        else if (mode == 3)
            changed = wordStart ? WideCharUpper(c) : WideCharLower(c);
        else
            changed = WideCharUpper(c);
        wordStart = IsWhiteSpace(c);
        previous = c;
        out[i] = changed;
    }
    out[i] = 0;
    return out;
}

int CopyWideN(char16_t* destination, const char16_t* source, int n) {
    if (!destination || !source || n <= 0)
        return 0;
    int i = 0;
    for (; i < n - 1 && source[i]; ++i)
        destination[i] = source[i];
    destination[i] = 0;
    return 1;
}

int AppendWideN(char16_t* destination, const char16_t* source, int n) {
    if (!destination || !source || n <= 0)
        return 0;
    int length = 0;
    while (length < n && destination[length])
        ++length;
    if (length >= n - 1)
        return 0;
    return CopyWideN(destination + length, source, n - length);
}

int SafeWideCopy(char16_t* destination, const char16_t* source, int size) {
    return CopyWideN(destination, source, size);
}

int SafeWideCat(char16_t* destination, const char16_t* source, int size) {
    return AppendWideN(destination, source, size);
}

int WideCompareOrdinal(const char16_t* a, const char16_t* b) {
    return WideCompare(a, b);
}
