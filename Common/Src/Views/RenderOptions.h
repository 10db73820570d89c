// The display options of the drawing windows: the display modes of ordinary, interactive and current
// redraws, the switches of the shaded display, and the names of the display modes. Kept in "Render.ini".
#pragma once

#include <cstdint>

class String;

// The system file number of "Render.ini".
constexpr int kRenderIniFile = 6;

// Display modes 1 to 8 have names; 2 to 6 are the shaded modes.
constexpr uint8_t kModeUnknown = 0;
constexpr uint8_t kModeWireframe = 1;
constexpr uint8_t kModeFlat = 2;
constexpr uint8_t kModeGouraud = 3;
constexpr uint8_t kModeGouraudEdges = 4;
constexpr uint8_t kModePhong = 5;
constexpr uint8_t kModePhongEdges = 6;
constexpr uint8_t kModeHidden = 7;
constexpr uint8_t kModeHiddenDimmed = 8;

class RenderOptions {
public:
    // Reads "Render.ini" (the user's settings folder) over the defaults; the destructor writes it back.
    RenderOptions();
    // The defaults of a missing file, with no file read or written (for drawing off the program's own
    // settings, such as tests and previews).
    struct NoSettingsFile {};
    explicit RenderOptions(NoSettingsFile);
    ~RenderOptions();
    RenderOptions(const RenderOptions&) = delete;
    RenderOptions& operator=(const RenderOptions&) = delete;

    // Reads or writes the twelve keys of section "RenderOptions"; nothing when the path cannot be formed.
    void Load();
    void Save() const;
    // The same, on a settings file of the caller's.
    void LoadFrom(const char16_t* path);
    void SaveTo(const char16_t* path) const;
    // Sets the OpenGL layer's blending alpha from TransparencyIntensity.
    void ApplyTransparency() const;

    // The mode's user-interface text (forDisplay) or ini keyword; a code without a name gives those of
    // code 0 ("Unknown").
    static const String& GetModeName(uint8_t code, int forDisplay);
    // The code whose text or keyword equals the text, ignoring case; 0 when none does.
    static uint8_t ModeFromName(const char16_t* text, int forDisplay);

    uint8_t StaticMode = kModePhongEdges;           // the display mode of every ordinary redraw
    uint8_t DynamicMode = kModePhong;               // the mode while a view is changed interactively
    uint8_t NowMode = kModeGouraud;                 // the mode of the View menu's render-now item
    uint8_t DrawingMode = 1;                        // the mode of the redraw in progress
    uint8_t DynamicDrawing = 0;                     // 1 while the dynamic view drag redraws
    uint8_t UserShadedStaticMode = kModePhongEdges; // the last shaded mode chosen as StaticMode
    float* RowDepth = nullptr; // the scan-line renderer's row depth buffer, owned here (new[])
    uint8_t FlipNormals = 1;   // surfaces and meshes are lit on both sides
    uint8_t AntiAlias = 0;     // smooth OpenGL lines
    uint8_t ZBufCurves = 1;    // curves are hidden by faces in front of them
    uint8_t EyeClip = 0;       // the near-plane rule of the view depth range
    uint8_t FacetEdges = 0;    // facet edges drawn over shaded faces
    uint8_t UseTransparency = 1;
    float TransparencyIntensity = 20.0f; // percent; gives the blending alpha
    uint8_t UseClipPlanes = 1;
    uint8_t DepthClip = 0; // drawn polylines are clipped in depth too (not kept in the file)

private:
    bool mUsesFile = true;
};

// True for the shaded modes 2 to 6.
bool IsShadedMode(int code);

// Created by the start-up sequence; null before and after.
extern RenderOptions* gRenderOptions;
