// BMP images: the program's own reader of images inside open files, and the platform's reader of
// bitmap files; either refuses a damaged image or gives one of a bounded size.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Platform/SysImages.h"

#include <cstdio>
#include <cstring>

namespace {

void CheckBitmap(SysBitmap* bitmap) {
    int32_t width = 0, height = 0, bits = 0;
    FUZZ_CHECK(SYS_GetBitmapInfo(bitmap, &width, &height, &bits), "a bitmap without sizes");
    FUZZ_CHECK(width > 0 && height > 0 && width <= 32767 && height <= 32767, "a bitmap of no sane size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("image.bmp", data, size);
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        SysBitmap* bitmap = nullptr;
        if (SYS_ReadBitmapFile(file, &bitmap)) {
            CheckBitmap(bitmap);
            SYS_DeleteBitmap(&bitmap);
        } else {
            FUZZ_CHECK(bitmap == nullptr && std::ftell(file) == 0, "a refused image moved the file");
        }
        std::fclose(file);
    }
    if (SysBitmap* loaded = SYS_LoadBitmapFile(fuzz::ScratchString("image.bmp").Text())) {
        CheckBitmap(loaded);
        SYS_DeleteObject(loaded);
    }
    return 0;
}

// Images the program writes, from two of its shipped bitmaps: each as the platform reads it, written
// by the program's own BMP writer.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    for (const char* name : {"TOOLTEAR", "TEAR_ARROW"}) {
        const std::string shipped = std::string(MORVELTA_RESOURCES "/Skins/sys/Misc/") + name + ".bmp";
        String wide;
        wide.AssignNarrow(shipped.c_str());
        SysBitmap* bitmap = SYS_LoadBitmapFile(wide.Text());
        if (!bitmap)
            continue;
        std::FILE* file = std::fopen(fuzz::ScratchPath("seed.bmp").c_str(), "wb");
        SYS_WriteBitmapFile(file, bitmap);
        std::fclose(file);
        SYS_DeleteObject(bitmap);
        seeds.Add(std::string(name) + ".bmp", fuzz::ReadScratch("seed.bmp"));
    }
}
