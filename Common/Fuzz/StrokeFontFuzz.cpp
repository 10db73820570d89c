// The stroke font read at start-up: any file builds a glyph table whose glyphs keep within their slots
// (at most 10 strokes of at most 20 finite points), with the space always present.
#include "FuzzSupport.h"

#include "Drafting/StrokeFont.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/SysFonts.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("plotter.txt", data, size);
    // The start-up check names a line of the file, or none.
    const int damaged = StrokeFontFileDamage(fuzz::ScratchString("plotter.txt").Text());
    FUZZ_CHECK(damaged >= 0 && size_t(damaged) <= size + 1, "a damaged line past the file's end");
    LoadStrokeFontFrom(fuzz::ScratchString("plotter.txt").Text());
    FUZZ_CHECK(gStrokeFontGlyphs[32] != nullptr, "the space glyph is missing");
    for (const StrokeGlyph* glyph : gStrokeFontGlyphs) {
        if (!glyph)
            continue;
        FUZZ_CHECK(glyph->strokeCount <= kStrokeMaxStrokes, "a glyph with more than 10 strokes");
        for (int s = 0; s < glyph->strokeCount; ++s) {
            const GlyphContour& stroke = glyph->strokes[s];
            FUZZ_CHECK(stroke.pointCount <= kStrokeMaxPoints, "a stroke longer than its slot");
            for (int p = 0; p < stroke.pointCount; ++p)
                FUZZ_CHECK(std::isfinite(stroke.points[p].x) && std::isfinite(stroke.points[p].y),
                           "a point that is not finite");
        }
    }
    FreeStrokeFont();
    return 0;
}

// The stroke font the program ships.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("shipped", fuzz::ReadResource("Environ/plotter.txt"));
}
