// Text styles and the pixel size of a model height.
#include "Drafting/TextStyle.h"

#include "Model/AppState.h"
#include "Views/ViewRecord.h"

#include <cmath>

// Keeps a text's height, angle and cached pixel size consistent. The height and point setters all
// end in the float SetHeight, which stores the unscaled height and refreshes the cache through
// TextHeightToPixels. That result depends on the current view and the print state, so the cache
// needs UpdatePixelSize after either changes, and also after Set.
TextStyle::TextStyle() {
    if (gAppState)
        *this = gAppState->currentTextStyle;
}

void TextStyle::Set(uint16_t font, uint8_t styleBits, float newHeight, float newAngle) {
    fontId = font;
    style = styleBits;
    height = newHeight;
    angle = newAngle;
    pixelSize = 0;
}

int32_t TextStyle::UpdatePixelSize() {
    pixelSize = TextHeightToPixels(height);
    return pixelSize;
}

// The scale must not be zero. For 18 points at scale 0.5, SetPointSize passes 0.25 inch and 0.5 is
// stored; GetPointSize with the same scale gives 18 again.
int32_t TextStyle::SetHeight(float h, float scale) {
    height = std::fabs(h) / scale;
    return UpdatePixelSize();
}

int32_t TextStyle::SetHeight(double h, double scale) {
    return SetHeight(static_cast<float>(h), static_cast<float>(scale));
}

double TextStyle::GetHeight(float* out, double scale) const {
    double h = height * scale;
    if (out)
        *out = static_cast<float>(h);
    return h;
}

int32_t TextStyle::SetPointSize(double points, double scale) {
    return SetHeight(std::fabs(points) / 72.0, scale);
}

double TextStyle::GetPointSize(float* out, double scale) const {
    double p = height * scale * 72.0;
    if (out)
        *out = static_cast<float>(p);
    return p;
}

void TextStyle::SetAngle(float a) {
    // Large values would take millions of turns of the loop: reduce them first.
    // A whole number of positive turns ends at 360, as the loop below would leave it.
    if (std::fabs(a) > 3600.0f) {
        bool positive = a > 0.0f;
        // Adding zero turns a negative zero into plain 0. For example, -3700 leaves -100 here, and
        // the loop makes it 260.
        a = std::fmod(a, 360.0f) + 0.0f;
        if (positive && a == 0.0f)
            a = 360.0f;
    }
    while (a < 0.0f)
        a += 360.0f;
    while (a > 360.0f)
        a -= 360.0f;
    angle = a;
}

float TextStyle::GetAngle(float* out) const {
    if (out)
        *out = angle;
    return angle;
}

int32_t TextHeightToPixels(double height) {
    const ViewRecord* view = gCurrentView;
    if (!view)
        return 12;
    if (gAppState && gAppState->printing && gAppState->printScale != 0.0f)
        height /= gAppState->printScale;
    double viewHeight = view->viewMax.y - view->viewMin.y;
    double screenHeight = double(view->SMaxY) - double(view->SMinY);
    // A height of 0.5 in a view 10 high on 1000 pixels gives 50. A view with almost no height
    // would blow up the division, so one hundredth of the screen height is used.
    double ratio = viewHeight > 1e-6 ? height / viewHeight : 0.01;
    double p = std::trunc(ratio * screenHeight);
    if (!(p <= 800.0)) // also a NaN
        return 800;
    return p > 1.0 ? static_cast<int32_t>(p) : 2;
}
