// Saved kernel data, text and binary: restoring either fails with the kernel's error or gives bodies
// that save again. The first byte chooses the form (bit 0 text) and whether the header's length and
// checksum are made to fit what follows it (bit 1), so that the fuzzer reaches the data behind them.
#include "FuzzSupport.h"

#include "Kernel/Api.h"

#include <zlib.h>

#include <cstdio>
#include <string>

namespace {

std::string SaveList(const ENTITY_LIST& list, bool text) {
    std::FILE* file = std::tmpfile();
    if (!file)
        return std::string();
    api_save_entity_list(file, text, list);
    std::string bytes;
    std::rewind(file);
    for (int c; (c = std::getc(file)) != EOF;)
        bytes.push_back(static_cast<char>(c));
    std::fclose(file);
    return bytes;
}

// The input with its header's length and checksum those of the data behind the header.
std::string WithFittingHeader(std::string bytes, bool text) {
    if (text) {
        const size_t end = bytes.find('\n');
        const std::string payload = end == std::string::npos ? std::string() : bytes.substr(end + 1);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size()));
        char header[64];
        std::snprintf(header, sizeof header, "MVKT 1 %zu %08lX\r\n", payload.size(), crc);
        return header + payload;
    }
    if (bytes.size() < 16)
        return bytes;
    const std::string payload = bytes.substr(16);
    const uint32_t fields[2] = {
        uint32_t(payload.size()),
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size())))};
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i)
            bytes[size_t(8 + 4 * f + i)] = char(fields[f] >> (8 * (3 - i)));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool text = (data[0] & 1) != 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2)
        bytes = WithFittingHeader(bytes, text);
    std::FILE* file = std::tmpfile();
    if (!file)
        return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    ENTITY_LIST list;
    const outcome result = api_restore_entity_list(file, text, list);
    std::fclose(file);
    if (result.ok()) {
        FUZZ_CHECK(!SaveList(list, text).empty(), "restored bodies do not save again");
    } else {
        FUZZ_CHECK(list.count() == 0, "a failed restore handed back bodies");
    }
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
    return 0;
}

// A box and a cone (circles, curves on surfaces, a cone's surface) saved by the kernel layer in each
// form, once as it is and once with its header fitted; and both in one list, whose bodies are read on
// several threads.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    BODY *box = nullptr, *cone = nullptr;
    if (!api_make_cuboid(1, 2, 3, box).ok() ||
        !api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 2), 1, 1, 0.5, nullptr, cone).ok())
        return;
    for (bool text : {true, false}) {
        const std::string form = text ? ".text" : ".binary";
        for (BODY* body : {box, cone}) {
            ENTITY_LIST list;
            list.add(body);
            const std::string saved = SaveList(list, text);
            const std::string name = (body == box ? "box" : "cone") + form;
            seeds.Add(name, std::string(1, text ? '\1' : '\0') + saved);
            seeds.Add(name + ".fitted", std::string(1, text ? '\3' : '\2') + saved);
        }
        ENTITY_LIST both;
        both.add(box);
        both.add(cone);
        seeds.Add("box-and-cone" + form, std::string(1, text ? '\1' : '\0') + SaveList(both, text));
    }
    api_del_entity(box);
    api_del_entity(cone);
}
