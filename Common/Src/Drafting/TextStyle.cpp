// Text styles.
#include "Drafting/TextStyle.h"

// Minimal until text styles are built: it will store the font and refresh the style's metrics.
void TextStyle::SetFont(int16_t id) {
    font = id;
}

// Minimal until text styles are built: it will store the height divided by the drawing scale.
void TextStyle::SetHeight(double value, double scale) {
    height = static_cast<float>(value * scale);
}

// Minimal until text styles are built: it will answer the height at the drawing scale.
double TextStyle::GetHeight(double scale) const {
    return height * scale;
}

// Minimal until text styles are built: it will convert points to drawing units.
void TextStyle::SetPointSize(double points, double scale) {
    height = static_cast<float>(points / 72.0 * scale);
}
