// The DXF group-pair reader: any text is split into pairs or refused; the pairs it gives hold codes in
// range, lie within the input, and read back the same when written out again.
#include "FuzzSupport.h"

#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdDbDatabase.h"
#include "DwgKit/OdStreamBuf.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<DxfGroup> groups;
    std::string error;
    if (!ReadDxfGroups(text, groups, &error)) {
        FUZZ_CHECK(!error.empty(), "a refusal without a message");
        return 0;
    }
    size_t bytes = 0;
    std::string again;
    for (const DxfGroup& group : groups) {
        FUZZ_CHECK(group.code >= -5 && group.code <= 1071, "a group code out of range");
        bytes += group.value.size();
        if (group.value.find_first_of("\r\n") == std::string::npos)
            again += std::to_string(group.code) + "\n" + group.value + "\n";
        else
            return 0;
    }
    FUZZ_CHECK(bytes <= size, "values longer than the input");
    std::vector<DxfGroup> reread;
    FUZZ_CHECK(ReadDxfGroups(again, reread, nullptr) && reread.size() == groups.size(),
               "the pairs written out again do not read back");
    for (size_t i = 0; i < groups.size(); ++i)
        FUZZ_CHECK(reread[i].code == groups[i].code && reread[i].value == groups[i].value,
                   "a pair read back differently");
    return 0;
}

// A small drawing as the kit writes it, in the R12 and the R2000 layouts.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    for (int version : {kDwgVersionR12, kDwgVersionR2000}) {
        OdDbDatabase database;
        OdDbLayerTableRecord layer;
        layer.name = "Walls";
        const OdDbObjectId walls = database.addLayer(layer);
        auto line = std::make_unique<OdDbLine>();
        line->end = {3, 4, 0};
        line->setLayer(walls);
        database.appendToModelSpace(std::move(line));
        auto circle = std::make_unique<OdDbCircle>();
        circle->center = {1, 1, 0};
        circle->radius = 2.5;
        database.appendToModelSpace(std::move(circle));
        OdTextStream stream;
        database.writeDxf(stream, version, 16);
        seeds.Add(version == kDwgVersionR12 ? "drawing-r12" : "drawing-r2000", stream.text);
    }
}
