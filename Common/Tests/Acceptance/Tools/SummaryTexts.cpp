// A tool of the acceptance suite: reads a drawing file as the program saved it and prints one line for
// each hidden summary text (a text of subtype 5) in the order of the drawing, so that a scenario can judge
// the file summary on disk:
//   field=<number> owner=<owner state> displayed=<0|1> text=<the long text in UTF-8, newlines as \n>
// Exit code 2 when the file does not open as a drawing.
#include "ToolDrawing.h"

#include "Drafting/TextEntity.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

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
    for (EntityListNode* node = read.drawing.head; node; node = node->next) {
        auto* text = dynamic_cast<TextEntity*>(node->entity);
        if (!text || text->IsErased() || text->attributes.subtype != kTextData)
            continue;
        String longText;
        text->GetLongText(longText);
        std::string utf8;
        if (char* converted = longText.ToUtf8(nullptr, -1); converted && converted != kUtf8TooSmall) {
            for (const char* c = converted; *c; ++c)
                utf8 += *c == '\n' ? std::string("\\n") : *c == '\r' ? std::string() : std::string(1, *c);
            MemFree(converted);
        }
        std::printf("field=%d owner=%d displayed=%d text=%s\n", int(text->GetBoxAlignment()),
                    int(text->attributes.ownerState), int(text->attributes.displayed), utf8.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return ToolMain(argc, argv, Read);
}
