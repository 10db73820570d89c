// Plain UTF-16 text functions and the locale-independent case mapping.
#include "Foundation/WideText.h"

char16_t WideCharUpper(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (c < 0x100) {
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            return static_cast<char16_t>(c - 32);
        return c == 0xFF ? char16_t(0x178) : c;
    }
    if (c < 0x180) {
        if (c == 0x131)
            return u'I';
        bool evenUpper =
            (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && (c & 1)) || (oddUpper && !(c & 1)))
            return static_cast<char16_t>(c - 1);
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? char16_t(0x3A3) : static_cast<char16_t>(c - 32);
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return static_cast<char16_t>(c - 37);
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return static_cast<char16_t>(c - 63);
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 80);
    return c;
}

char16_t WideCharLower(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c < 0x100)
        return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char16_t>(c + 32) : c;
    if (c < 0x180) {
        if (c == 0x130)
            return u'i';
        if (c == 0x178)
            return 0xFF;
        bool evenUpper =
            (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && !(c & 1)) || (oddUpper && (c & 1)))
            return static_cast<char16_t>(c + 1);
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return static_cast<char16_t>(c + 32);
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return static_cast<char16_t>(c + 37);
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return static_cast<char16_t>(c + 63);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    return c;
}

int WideLength(const char16_t* text) {
    int n = 0;
    if (text) {
        while (text[n])
            ++n;
    }
    return n;
}

namespace {

template <typename Map>
int CompareMapped(const char16_t* a, const char16_t* b, Map map) {
    for (;; ++a, ++b) {
        char16_t ca = map(*a), cb = map(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

char16_t Same(char16_t c) {
    return c;
}

bool InCharSet(const char16_t* set, char16_t c) {
    for (; *set; ++set) {
        if (*set == c)
            return true;
    }
    return false;
}

} // namespace

int WideCompare(const char16_t* a, const char16_t* b) {
    return CompareMapped(a, b, Same);
}

int WideCompareNoCase(const char16_t* a, const char16_t* b) {
    return CompareMapped(a, b, WideCharUpper);
}

int CompareStrings(const char16_t* a, const char16_t* b) {
    return WideCompare(a, b);
}

int CompareStringsNoCase(const char16_t* a, const char16_t* b) {
    return WideCompareNoCase(a, b);
}

void UpperCaseWideN(char16_t* text, int n) {
    for (int i = 0; i < n && text[i]; ++i)
        text[i] = WideCharUpper(text[i]);
}

void LowerCaseWideN(char16_t* text, int n) {
    for (int i = 0; i < n && text[i]; ++i)
        text[i] = WideCharLower(text[i]);
}

const char16_t* FindWideChar(const char16_t* text, char16_t c) {
    for (; *text; ++text) {
        if (*text == c)
            return text;
    }
    return nullptr;
}

const char16_t* FindLastWideChar(const char16_t* text, char16_t c) {
    const char16_t* found = nullptr;
    for (; *text; ++text) {
        if (*text == c)
            found = text;
    }
    return found;
}

const char16_t* FindWideCharN(const char16_t* text, char16_t c, int n) {
    for (int i = 0; i < n && text[i]; ++i) {
        if (text[i] == c)
            return text + i;
    }
    return nullptr;
}

const char* FindNarrowChar(const char* text, char16_t c) {
    if (c >= 256)
        return nullptr;
    for (;; ++text) {
        if (static_cast<unsigned char>(*text) == c)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

int WideSpan(const char16_t* text, const char16_t* set) {
    int n = 0;
    while (text[n] && InCharSet(set, text[n]))
        ++n;
    return n;
}

int WideFindOneOf(const char16_t* text, const char16_t* set) {
    for (int i = 0; text[i]; ++i) {
        if (InCharSet(set, text[i]))
            return i;
    }
    return -1;
}
