// The format-name table.
#include "Files/FormatNames.h"

namespace {

struct FormatName {
    int32_t id;
    const char16_t* extension;
};

// Minimal until the format-name table is built: the ids and extensions of its rows, in row order,
// without descriptions and without the rows whose extensions are still to be chosen.
const FormatName kFormatNames[] = {
    {1, u"mv2"},  {2, u"asc"},   {16, u"vlm"},   {3, u"dxf"},  {18, u"dwg"}, {68, u"dwg"}, {4, u"sat"},
    {6, u"igs"},  {34, u"stp"},  {37, u"prt*"},  {7, u"fac"},  {15, u"spl"}, {5, u"stl"},  {14, u"wrl"},
    {36, u"cgm"}, {31, u"raw"},  {32, u"ai"},    {33, u"3ds"}, {45, u"cob"}, {48, u"obj"}, {46, u"3dm"},
    {17, u"qm"},  {12, u"eps"},  {19, u"bmp"},   {20, u"tga"}, {21, u"tif"}, {22, u"jpg"}, {23, u"lwi"},
    {10, u"mov"}, {8, u"wmf"},   {9, u"aif"},    {11, u"???"}, {13, u"bin"}, {28, u"mov"}, {29, u"mov"},
    {30, u"log"}, {39, u"mov"},  {40, u"mov"},   {41, u"mov"}, {56, u"o2c"}, {47, u"w3d"}, {42, u"x_t"},
    {49, u"x_b"}, {50, u"x_t"},  {51, u"g"},     {54, u"neu"}, {53, u"vda"}, {52, u"dll"}, {57, u"vc6"},
    {58, u"mtx"}, {44, u"dat"},  {38, u"model"}, {43, u"txt"}, {63, u"fac"}, {65, u"vp"},  {66, u"mov"},
    {67, u"pov"}, {69, u"html"},
};

} // namespace

const char16_t* GetFileTypeExtension(int32_t formatId, char16_t* buffer, int size) {
    for (const FormatName& row : kFormatNames) {
        if (row.id != formatId)
            continue;
        if (buffer && size > 0) {
            int i = 0;
            for (; i < size - 1 && row.extension[i]; ++i)
                buffer[i] = row.extension[i];
            buffer[i] = 0;
        }
        return row.extension;
    }
    return nullptr;
}
