// What the platform layer's native objects hold; for the platform layer's sources and tests only.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>

struct SysBitmap {
    QImage image;
};

struct SysCursor {
    QCursor cursor;
    // The composed picture of a made cursor (32 x 32, ARGB); null for a standard shape.
    QImage image;
};

struct SysFont {
    QFont font;
};
