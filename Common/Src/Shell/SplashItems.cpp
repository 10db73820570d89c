// The splash window's items and their settings.
#include "Shell/SplashItems.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextStyle.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/TextCompare.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFonts.h"
#include "Shell/Splash.h"
#include "UserIo/ToolIcons.h"

#include <string>

String gSplashCanvasPict(u"SPLASH_MVU.bmp");
int16_t gSplashWidth = 465;
int16_t gSplashHeight = 375;
uint8_t gSplashDoShadows = 0;
uint8_t gSplashDoBeta = 0;

const char16_t kSailvaneLink[] = u"https://www.sailvane.example/";

namespace {

constexpr char16_t kSettings[] = u"Settings";

// The Secret item's colours: the value read last stays in force for the run.
RgbColor gSecretForeground{255, 255, 255};
RgbColor gSecretShadow{0, 0, 0};

// Picture names are file names of the skin's "Misc" folder, in plain ASCII.
std::string NarrowName(const String& name) {
    std::string narrow;
    for (int i = 0; i < name.Length(); ++i)
        narrow += name.Text()[i] < 0x80 ? static_cast<char>(name.Text()[i]) : '_';
    return narrow;
}

bool StartsWithNoCase(const char16_t* text, const char16_t* prefix) {
    int n = 0;
    while (prefix[n])
        ++n;
    return EqualsNoCase(text, prefix, n) != 0;
}

void FrameRect(const IntRect& rect, const RgbColor& colour) {
    SYS_SetColorRGB(colour);
    SYS_FillRect(5, rect.left, rect.top, rect.right, rect.bottom, 0);
}

} // namespace

// ---- settings

SplashSettings SplashSettings::Current() {
    SplashSettings settings;
    if (String* shipped = GetSystemFilePath(2, 14))
        settings.shipped = *shipped;
    if (String* user = GetSystemFilePath(3, 14))
        settings.user = *user;
    return settings;
}

void SplashSettings::GetBool(const char16_t* section, const char16_t* key, int16_t* value) const {
    for (const String* file : {&shipped, &user})
        *value = IniGetBool(section, key, *value, file->Text()) ? 1 : 0;
}

void SplashSettings::GetShort(const char16_t* section, const char16_t* key, int16_t* value) const {
    for (const String* file : {&shipped, &user})
        *value = IniGetShort(section, key, *value, nullptr, file->Text());
}

void SplashSettings::GetColor(const char16_t* section, const char16_t* key, RgbColor* value) const {
    for (const String* file : {&shipped, &user})
        IniGetColor(section, key, &value->red, &value->green, &value->blue, file->Text());
}

bool SplashSettings::GetPair(const char16_t* section, const char16_t* key, int32_t* first,
                             int32_t* second) const {
    bool found = false;
    for (const String* file : {&shipped, &user})
        found = IniGetPair(section, key, first, second, file->Text()) || found;
    return found;
}

bool SplashSettings::GetString(const char16_t* section, const char16_t* key, String* value) const {
    bool found = false;
    for (const String* file : {&shipped, &user}) {
        String read;
        if (IniGetString(section, key, u"", &read, file->Text()) > 0) {
            *value = read;
            found = true;
        }
    }
    return found;
}

bool SplashSettings::UserHas(const char16_t* section, const char16_t* key) const {
    String read;
    int16_t usedDefault = 0;
    IniGetString(section, key, u"", &read, user.Text(), &usedDefault);
    return !usedDefault;
}

void SplashSettings::PutBool(const char16_t* section, const char16_t* key, bool value) const {
    IniPutBool(section, key, value, user.Text());
}

void SplashSettings::PutShort(const char16_t* section, const char16_t* key, int16_t value) const {
    IniPutShort(section, key, value, user.Text());
}

void SplashSettings::PutColor(const char16_t* section, const char16_t* key, const RgbColor& value) const {
    IniPutColor(section, key, value.red, value.green, value.blue, user.Text());
}

void SplashSettings::PutPair(const char16_t* section, const char16_t* key, int32_t first,
                             int32_t second) const {
    IniPutPair(section, key, first, second, user.Text());
}

void SplashSettings::PutString(const char16_t* section, const char16_t* key, const char16_t* value) const {
    IniPutString(section, key, value, user.Text());
}

// ---- the base item

SplashItem::SplashItem(const char16_t* itemName, const IntRect& itemRect)
    : rect(itemRect), name(itemName ? itemName : u"") {}

void SplashItem::ReadSettings(const SplashSettings&, const char16_t*) {}

void SplashItem::WriteSettings(const SplashSettings&, const char16_t*) {}

void SplashItem::Draw() {}

void SplashItem::DrawHighlight() {
    if (hilightMode == 0)
        return;
    IntRect frame = rect;
    if (hilightMode == 2)
        frame.top = rect.bottom - 1;
    if (frame.right < frame.left || frame.bottom < frame.top)
        return;
    FrameRect(frame, rgbHl);
}

void SplashItem::SetUrl(const char16_t* link) {
    // A link reaches the desktop's opener: only web addresses, never a file or another scheme.
    if (link && (StartsWithNoCase(link, u"http://") || StartsWithNoCase(link, u"https://")))
        url = link;
    else
        url.Clear();
}

bool SplashItem::Contains(int32_t x, int32_t y) const {
    return rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom;
}

void SplashItem::ReadSection(const SplashSettings& settings) {
    if (typeSection)
        ReadSettings(settings, typeSection);
    const char16_t* section = name.Text();
    // Each file's section is skipped on its own Ignore, so that a section the user's copy holds for
    // later editing does not hide the shipped layout.
    for (const String* file : {&settings.shipped, &settings.user}) {
        SplashSettings one;
        one.shipped = *file;
        if (IniGetBool(section, u"Ignore", 0, file->Text()))
            continue;
        one.GetShort(section, u"HilightMode", &hilightMode);
        one.GetColor(section, u"rgbHl", &rgbHl);
        int32_t left = rect.left, top = rect.top;
        if (one.GetPair(section, u"LeftTop", &left, &top)) {
            rect.left = left;
            rect.top = top;
        }
        int32_t width = 0, height = 0;
        if (one.GetPair(section, u"WdHt", &width, &height)) {
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
        }
        int16_t shown = visible ? 1 : 0;
        one.GetBool(section, u"Visible", &shown);
        visible = shown;
        String link;
        if (one.GetString(section, u"URL", &link))
            SetUrl(link.Text()[0] == u'@' ? nullptr : link.Text());
        ReadSettings(one, section);
    }
}

void SplashItem::WriteSection(const SplashSettings& settings) {
    const char16_t* section = name.Text();
    // A freshly written section takes no effect until the user sets Ignore to FALSE by hand.
    bool ignore = true;
    if (settings.UserHas(section, u"Ignore"))
        ignore = IniGetBool(section, u"Ignore", 1, settings.user.Text());
    settings.PutBool(section, u"Ignore", ignore);
    settings.PutShort(section, u"HilightMode", hilightMode);
    settings.PutColor(section, u"rgbHl", rgbHl);
    settings.PutPair(section, u"LeftTop", rect.left, rect.top);
    settings.PutPair(section, u"WdHt", rect.right - rect.left, rect.bottom - rect.top);
    settings.PutBool(section, u"Visible", visible != 0);
    settings.PutString(section, u"URL", url.IsEmpty() ? u"@" : url.Text());
    WriteSettings(settings, section);
}

// ---- pictures

PictureSplashItem::PictureSplashItem(const char16_t* itemName, const IntRect& itemRect,
                                     const char16_t* picture, int16_t alphaFlag, int16_t alignment)
    : SplashItem(itemName, itemRect), pictId(picture ? picture : u""), align(alignment), alpha(alphaFlag) {}

void PictureSplashItem::ReadSettings(const SplashSettings& settings, const char16_t* section) {
    settings.GetShort(section, u"Align", &align);
    settings.GetString(section, u"PictId", &pictId);
}

void PictureSplashItem::WriteSettings(const SplashSettings& settings, const char16_t* section) {
    settings.PutShort(section, u"Align", align);
    settings.PutString(section, u"PictId", pictId.Text());
}

void PictureSplashItem::Draw() {
    if (pictId.IsEmpty())
        return;
    const std::string file = NarrowName(pictId);
    if (alpha)
        gToolIcons.DrawIconAlpha(file.c_str(), 0, rect.left, rect.top);
    else
        gToolIcons.DrawIcon(file.c_str(), 0, rect.left, rect.top, 0, 0);
}

BetaSplashItem::BetaSplashItem(const IntRect& itemRect)
    : PictureSplashItem(u"Beta", itemRect, u"SPLASHITEM_BETA.bmp", 1, 0) {}

void BetaSplashItem::Draw() {
    for (int32_t top = rect.top; top >= rect.top && top + 20 <= rect.bottom; top += 25) {
        if (alpha)
            gToolIcons.DrawIconAlpha("SPLASHITEM_BETA.bmp", 0, rect.left, top);
        else
            gToolIcons.DrawIcon("SPLASHITEM_BETA.bmp", 0, rect.left, top, 0, 0);
    }
}

// ---- text

TextSplashItem::TextSplashItem(const char16_t* itemName, const IntRect& itemRect, const char16_t* itemText,
                               int16_t alignment, const RgbColor& foreground, const RgbColor& shadow)
    : SplashItem(itemName, itemRect), text(itemText ? itemText : u""), align(alignment), rgbFg(foreground),
      rgbShadow(shadow) {
    typeSection = u"TextSplashItem";
}

void TextSplashItem::ReadSettings(const SplashSettings& settings, const char16_t* section) {
    settings.GetShort(section, u"Align", &align);
    settings.GetColor(section, u"rgbFg", &rgbFg);
    settings.GetColor(section, u"rgbShadow", &rgbShadow);
    settings.GetShort(section, u"FontSize", &fontSize);
    String list;
    if (settings.GetString(section, u"FontList", &list))
        SetFontList(list.Text());
}

void TextSplashItem::WriteSettings(const SplashSettings& settings, const char16_t* section) {
    settings.PutShort(section, u"Align", align);
    settings.PutColor(section, u"rgbFg", rgbFg);
    settings.PutColor(section, u"rgbShadow", rgbShadow);
    settings.PutString(section, u"FontList", fontList.Text());
    settings.PutShort(section, u"FontSize", fontSize);
}

void TextSplashItem::SetFontList(const char16_t* list) {
    fontList = list ? list : u"";
    font = -1;
}

void TextSplashItem::Draw() {
    if (text.IsEmpty())
        return;
    if (font == -1) {
        FontListEntry* entry =
            gFontList && !fontList.IsEmpty() ? gFontList->FindFirstOf(fontList.Text(), 0) : nullptr;
        if (entry) {
            font = static_cast<int16_t>(entry - gFontList->Entries());
        } else {
            const int32_t arial = SYS_FindFontIndex(u"Arial");
            font = static_cast<int16_t>(arial > 0 ? arial : 0);
        }
    }
    TextStyle style;
    style.fontId = static_cast<uint16_t>(font);
    // Sizes are points; the window draws at 96 pixels an inch.
    style.pixelSize = fontSize * 4 / 3;
    style.style = 1;
    if (gSplashDoShadows && GetSplashWindow()) {
        SYS_SetColorRGB(rgbShadow);
        SYS_DrawTextInRect(-1, style, align, rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1,
                           text.Text());
    }
    SYS_SetColorRGB(rgbFg);
    SYS_DrawTextInRect(-1, style, align, rect.left, rect.top, rect.right, rect.bottom, text.Text());
}

VersionSplashItem::VersionSplashItem(const IntRect& itemRect, const RgbColor& foreground,
                                     const RgbColor& shadow)
    : TextSplashItem(u"AppVer", itemRect, nullptr, 2, foreground, shadow) {}

void VersionSplashItem::Draw() {
    text.Format(u"v%ld Sp%ld  Build(%ld)", kProductVersion, kServicePack, kBuildNumber);
    TextSplashItem::Draw();
}

// ---- the list

SplashItemList::SplashItemList(int32_t width, int32_t height, bool withBeta) {
    const SplashSettings settings = SplashSettings::Current();
    RgbColor infoForeground{255, 255, 255}, infoShadow{255, 255, 255};
    int16_t margin = 10, xOffset = 0, yOffset = 0;
    settings.GetColor(kSettings, u"InfoTxtFgColor", &infoForeground);
    settings.GetColor(kSettings, u"InfoTxtShColor", &infoShadow);
    settings.GetShort(kSettings, u"InfoHMargin", &margin);
    settings.GetColor(kSettings, u"PBTxtFgColor", &gSecretForeground);
    settings.GetColor(kSettings, u"PBTxtShColor", &gSecretShadow);
    settings.GetBool(kSettings, u"DoRects", &doRects);
    settings.GetColor(kSettings, u"RectColor", &rectColor);
    settings.GetShort(kSettings, u"InfoXOffset", &xOffset);
    settings.GetShort(kSettings, u"InfoYOffset", &yOffset);

    mItems.push_back(new PictureSplashItem(u"Canvas", IntRect{0, 0, width - 1, height - 1},
                                           gSplashCanvasPict.Text(), 0, 0));
    auto* secret =
        new TextSplashItem(u"Secret", IntRect{0, 0, width - 1, 19}, u"Drawn with care by the Morvelta team",
                           1, gSecretForeground, gSecretShadow);
    secret->visible = 0;
    mItems.push_back(secret);
    mItems.push_back(
        new VersionSplashItem(IntRect{xOffset, 224 + yOffset, width - margin + xOffset, 238 + yOffset},
                              infoForeground, infoShadow));
    if (withBeta)
        mItems.push_back(new BetaSplashItem(IntRect{10, 70, 65, height - 60}));
    mItems.push_back(new PictureSplashItem(u"OS", IntRect{345, 35, 450, 55}, u"SPLASHITEM_OSWIN.bmp", 1, 2));
    auto* sailvane =
        new PictureSplashItem(u"Sailvane", IntRect{326, 320, 454, 340}, u"SPLASHITEM_SAIL.bmp", 1, 0);
    sailvane->SetUrl(kSailvaneLink);
    sailvane->rgbHl = RgbColor{0, 0, 255};
    mItems.push_back(sailvane);

    for (SplashItem* item : mItems)
        if (!item->name.IsEmpty())
            item->ReadSection(settings);
}

SplashItemList::~SplashItemList() {
    const SplashSettings settings = SplashSettings::Current();
    int16_t writeItems = 0;
    settings.GetBool(kSettings, u"writeItems", &writeItems);
    for (SplashItem* item : mItems) {
        if (writeItems && !item->name.IsEmpty() && !settings.user.IsEmpty())
            item->WriteSection(settings);
        delete item;
    }
    int16_t oneShot = 1;
    settings.GetBool(kSettings, u"writeItemsOneShot", &oneShot);
    if (writeItems && oneShot)
        settings.PutBool(kSettings, u"writeItems", false);
}

SplashItem* SplashItemList::FindItem(const char16_t* itemName) const {
    for (SplashItem* item : mItems)
        if (itemName && EqualsNoCase(item->name.Text(), itemName, -1))
            return item;
    return nullptr;
}

SplashItem* SplashItemList::ItemAt(int32_t x, int32_t y) const {
    for (auto it = mItems.rbegin(); it != mItems.rend(); ++it)
        if ((*it)->Contains(x, y))
            return *it;
    return nullptr;
}

SplashItem* SplashItemList::SetItemVisible(const char16_t* itemName, int32_t shown) {
    SplashItem* item = FindItem(itemName);
    if (item)
        item->visible = shown;
    return item;
}

void SplashItemList::DrawAll() {
    for (SplashItem* item : mItems) {
        if (doRects)
            FrameRect(item->rect, rectColor);
        if (item->visible) {
            item->Draw();
            if (item->highlighted)
                item->DrawHighlight();
        }
    }
}
