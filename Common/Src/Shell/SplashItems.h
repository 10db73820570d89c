// The items of the splash window: pictures and lines of text over the canvas picture, each placed,
// shown, highlighted and linked by a section of the splash settings file of its own.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"
#include "Platform/SysControls.h"

#include <cstdint>
#include <vector>

// The splash settings: the shipped file is read first, then the user's copy, so that the user's keys
// win; writes go to the user's copy only (the installation may be read-only). A key missing from both
// leaves the value as it was.
struct SplashSettings {
    String shipped;
    String user;

    // The files of the splash settings (system file 14 in the installation's and the user's settings).
    static SplashSettings Current();

    void GetBool(const char16_t* section, const char16_t* key, int16_t* value) const;
    void GetShort(const char16_t* section, const char16_t* key, int16_t* value) const;
    void GetColor(const char16_t* section, const char16_t* key, RgbColor* value) const;
    // A pair "a,b": true when either file held it.
    bool GetPair(const char16_t* section, const char16_t* key, int32_t* first, int32_t* second) const;
    // True when either file held a non-empty value; the last one wins.
    bool GetString(const char16_t* section, const char16_t* key, String* value) const;
    // Whether the user's copy holds the key.
    bool UserHas(const char16_t* section, const char16_t* key) const;

    void PutBool(const char16_t* section, const char16_t* key, bool value) const;
    void PutShort(const char16_t* section, const char16_t* key, int16_t value) const;
    void PutColor(const char16_t* section, const char16_t* key, const RgbColor& value) const;
    void PutPair(const char16_t* section, const char16_t* key, int32_t first, int32_t second) const;
    void PutString(const char16_t* section, const char16_t* key, const char16_t* value) const;
};

// The base of every item; owned by the item list.
class SplashItem {
public:
    SplashItem(const char16_t* name, const IntRect& rect);
    virtual ~SplashItem() = default;

    // The item's own keys of its kind; the base has none.
    virtual void ReadSettings(const SplashSettings& settings, const char16_t* section);
    virtual void WriteSettings(const SplashSettings& settings, const char16_t* section);
    virtual void Draw();
    // Frames the rectangle (HilightMode 2: the strip along the bottom edge) in the highlight colour.
    virtual void DrawHighlight();

    // A link only for "http://" and "https://" addresses; anything else (or null) clears it.
    void SetUrl(const char16_t* url);
    bool HasLink() const { return !url.IsEmpty(); }
    bool Contains(int32_t x, int32_t y) const;
    // Reads the item's section: the type section first, then (unless Ignore) the common keys and the
    // kind's keys.
    void ReadSection(const SplashSettings& settings);
    // Writes the common keys and the kind's keys into the item's section of the user's copy.
    void WriteSection(const SplashSettings& settings);

    IntRect rect;
    const char16_t* typeSection = nullptr;
    String url;
    int16_t hilightMode = 1;
    int16_t highlighted = 0;
    RgbColor rgbHl;
    int32_t visible = 1;
    String name;
};

class PictureSplashItem : public SplashItem {
public:
    PictureSplashItem(const char16_t* name, const IntRect& rect, const char16_t* picture, int16_t alpha,
                      int16_t align);
    void ReadSettings(const SplashSettings& settings, const char16_t* section) override;
    void WriteSettings(const SplashSettings& settings, const char16_t* section) override;
    // The bitmap at its natural size with its top-left corner at the rectangle's, not clipped.
    void Draw() override;

    String pictId;
    int16_t align = 0;
    int16_t alpha = 0;
};

class TextSplashItem : public SplashItem {
public:
    TextSplashItem(const char16_t* name, const IntRect& rect, const char16_t* text, int16_t align,
                   const RgbColor& foreground, const RgbColor& shadow);
    void ReadSettings(const SplashSettings& settings, const char16_t* section) override;
    void WriteSettings(const SplashSettings& settings, const char16_t* section) override;
    void Draw() override;
    // A non-empty list replaces the font list and resolves the font again; empty or null leaves none.
    void SetFontList(const char16_t* list);

    String text;
    int16_t align = 0;
    RgbColor rgbFg;
    RgbColor rgbShadow;
    String fontList{u"Century Gothic,Helvetica,Arial"};
    int16_t font = -1;
    int16_t fontSize = 11;
};

// The program's version line, formatted at every drawing.
class VersionSplashItem : public TextSplashItem {
public:
    VersionSplashItem(const IntRect& rect, const RgbColor& foreground, const RgbColor& shadow);
    void Draw() override;
};

// The Beta mark: its picture in tiles of 20 pixels, 25 pixels apart, down the rectangle.
class BetaSplashItem : public PictureSplashItem {
public:
    explicit BetaSplashItem(const IntRect& rect);
    void Draw() override;
};

// The items in drawing order (later ones on top), with the layout aid's frames.
class SplashItemList {
public:
    // Builds the items for a canvas of width by height and reads every item's section.
    SplashItemList(int32_t width, int32_t height, bool withBeta);
    // Writes the layout back when writeItems asks for it, then deletes the items.
    ~SplashItemList();
    SplashItemList(const SplashItemList&) = delete;
    SplashItemList& operator=(const SplashItemList&) = delete;

    SplashItem* FindItem(const char16_t* name) const;
    // The topmost item whose rectangle holds the point; null for none.
    SplashItem* ItemAt(int32_t x, int32_t y) const;
    SplashItem* SetItemVisible(const char16_t* name, int32_t visible);
    void DrawAll();
    const std::vector<SplashItem*>& Items() const { return mItems; }

    int16_t doRects = 0;
    RgbColor rectColor{255, 255, 0};

private:
    std::vector<SplashItem*> mItems;
};

// The canvas and shadow settings chosen by the last ShowSplash.
extern String gSplashCanvasPict;
extern int16_t gSplashWidth;
extern int16_t gSplashHeight;
extern uint8_t gSplashDoShadows;
extern uint8_t gSplashDoBeta;

// The Sailvane item's link, and the version numbers the AppVer line shows.
extern const char16_t kSailvaneLink[];
constexpr int32_t kProductVersion = 2;
constexpr int32_t kServicePack = 0;
constexpr int32_t kBuildNumber = 1;
