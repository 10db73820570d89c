// A tool of the acceptance suite: reads a drawing file as the program saved it and prints one line for
// each dimension in the order of the drawing, so that a scenario can judge annotations on disk:
//   <subtype> flags=<DimFlags, hex> assoc=<0|1> arrow=<terminator> leader=<ArrowLeader> size=<first
//   offset, the balloons' size> next=<the next offset, a center mark's extension> value=<measured value>
//   height=<the style's text height> origin=<place of the chain origin it is linked from, -1 when none>
//   points=<x,y;x,y;...> texts=<slot 0>|<slot 1>|...
// Places count the dimensions from 0. Exit code 2 when the file does not open as a drawing.
#include "ToolDrawing.h"

#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kShownSlots = 8;

// A text of at most 255 characters in UTF-8, through the program's own conversion.
std::string Utf8(const char16_t* text) {
    char buffer[1024] = {};
    if (!text || String(text).ToUtf8(buffer, int(sizeof buffer)) == kUtf8TooSmall)
        return std::string();
    return buffer;
}

} // namespace

namespace {

int Read(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <drawing file>\n", argv[0]);
        return 2;
    }
    ToolDrawing read;
    // Texts read back measure themselves with the fonts, which need the application object.
    QGuiApplication application(argc, argv);
    if (!read.Read(argv[1])) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return 2;
    }
    std::vector<DimensionEntity*> dimensions;
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        auto* dimension = dynamic_cast<DimensionEntity*>(node->entity);
        if (dimension && !dimension->IsErased())
            dimensions.push_back(dimension);
    }
    for (DimensionEntity* d : dimensions) {
        DrawingEntity* origin = nullptr;
        int originPlace = -1;
        if (FindLinkedFrom(d->links, kChainLinkKind, 1, &origin) && origin) {
            for (size_t i = 0; i < dimensions.size(); ++i)
                if (dimensions[i] == origin)
                    originPlace = int(i);
        }
        std::printf("%d flags=%x assoc=%d arrow=%d leader=%.4f size=%.4f next=%.4f value=%.4f "
                    "height=%.4f origin=%d params=%.6f,%.6f points=",
                    int(d->attributes.subtype), unsigned(d->style.dimFlags), d->IsAssociative() ? 1 : 0,
                    int(d->GetArrowType()), d->GetArrowLeader(true), d->style.firstOffset,
                    d->style.nextOffset, d->GetMeasurement(), d->style.fontHeight, originPlace,
                    d->assocParams[0], d->assocParams[1]);
        for (int32_t i = 0; i < d->pointCount; ++i)
            std::printf("%s%.4f,%.4f", i ? ";" : "", d->points[i].x, d->points[i].y);
        std::string texts;
        for (int slot = 0; slot < kShownSlots; ++slot) {
            const TextEntity* text = d->GetSubEntity(slot);
            texts += (slot ? "|" : "") + Utf8(text ? text->GetText() : nullptr);
        }
        std::printf(" texts=%s\n", texts.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
