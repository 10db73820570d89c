// Kernel bodies in the native drawing file.
#include "AcisGEI/AcisBodyFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSave.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/MemoryStream.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include "Kernel/Api.h"
#include "Kernel/RestoreBatch.h"

#include <zlib.h>

#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

int16_t gAcisExportFilterMode = 1;

namespace {

// zlib cannot expand data by more than about 1032 times; a stated length beyond that is damage.
constexpr int64_t kMostExpansion = 1032;
constexpr int32_t kMostUnpacked = 1 << 30;

// The kernel save version (major; the minor is always 0) that goes with a native file version.
int KernelMajorOf(int fileVersion) {
    switch (fileVersion) {
    case 0:
        return 4;
    case 1:
    case 2:
        return 5;
    case 5:
        return 6;
    case 6:
        return 7;
    case 7:
        return 8;
    case 8:
        return 12;
    case 9:
        return 13;
    case 10:
    case 11:
        return 14;
    case 12:
        return 15;
    default:
        return 16;
    }
}

bool HoldsKernelBody(DrawingEntity* entity) {
    int kind = entity->Kind();
    return kind == kSolidKind || kind == kSurfaceKind || kind == kNurbCurveKind;
}

void DeleteRestored(ENTITY_LIST& list, int from) {
    for (int i = from; i < list.count(); ++i)
        api_del_entity(list[i]);
}

// One compressor for all the bodies a thread saves: setting one up costs more than packing a small body.
// It makes the bytes zlib's `compress` makes.
class BodyPacker {
public:
    BodyPacker() = default;
    BodyPacker(const BodyPacker&) = delete;
    BodyPacker& operator=(const BodyPacker&) = delete;
    ~BodyPacker() {
        if (ready_)
            deflateEnd(&stream_);
    }
    // The packed bytes, valid until the next call; null when zlib failed.
    const std::vector<Bytef>* Pack(const std::string& input) {
        if (!ready_) {
            stream_ = z_stream{};
            if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
                return nullptr;
            ready_ = true;
        } else if (deflateReset(&stream_) != Z_OK) {
            return nullptr;
        }
        try {
            output_.resize(deflateBound(&stream_, static_cast<uLong>(input.size())));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream_.avail_in = static_cast<uInt>(input.size());
        stream_.next_out = output_.data();
        stream_.avail_out = static_cast<uInt>(output_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END)
            return nullptr;
        output_.resize(stream_.total_out);
        return &output_;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
    std::vector<Bytef> output_;
};

// Saves the list into memory and packs it: n, m and the m zlib bytes. Nothing is written into the
// drawing unless every step succeeded.
outcome WritePacked(FILE* file, int fileType, const ENTITY_LIST& list) {
    MemoryWriter scratch;
    if (!scratch.Stream())
        return outcome(KERN_FILE_ERROR);
    outcome saved = api_save_entity_list(scratch.Stream(), 0, list);
    if (!saved.ok())
        return saved;
    std::string input;
    if (!scratch.Take(input))
        return outcome(KERN_FILE_ERROR);
    const size_t length = input.size();
    if (length == 0 || length > size_t(kMostUnpacked))
        return outcome(KERN_SAVE_FAILED);
    thread_local BodyPacker packer;
    const std::vector<Bytef>* packed = packer.Pack(input);
    if (!packed)
        return outcome(KERN_SAVE_FAILED);
    WriteLongValue(file, fileType, static_cast<int32_t>(length));
    WriteLongValue(file, fileType, static_cast<int32_t>(packed->size()));
    WriteRawBytes(file, fileType, packed->data(), static_cast<int>(packed->size()));
    return outcome();
}

// Reads a packed block's lengths and zlib bytes; false when they cannot be what was written.
bool ReadPackedBytes(FILE* file, int fileType, int32_t& length, std::string& packed) {
    length = ReadLongValue(file, fileType);
    const int32_t packedLength = ReadLongValue(file, fileType);
    // The lengths come from the file: bound them by what the stream still holds and by what zlib can
    // expand to before they size anything.
    const long left = FileBytesLeft(file);
    if (packedLength <= 0 || length <= 0 || length > kMostUnpacked || (left >= 0 && packedLength > left) ||
        static_cast<int64_t>(length) > kMostExpansion * packedLength + 64)
        return false;
    try {
        packed.resize(static_cast<size_t>(packedLength));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReadRawBytes(file, fileType, &packed[0], packedLength) == packedLength;
}

// The kernel data that the packed bytes hold; false unless they unpack to exactly its length. Any
// thread may call it.
bool Unpack(const std::string& packed, int32_t length, std::string& data) {
    try {
        data.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    uLongf unpacked = static_cast<uLongf>(length);
    return uncompress(reinterpret_cast<Bytef*>(&data[0]), &unpacked,
                      reinterpret_cast<const Bytef*>(packed.data()),
                      static_cast<uLong>(packed.size())) == Z_OK &&
           unpacked == static_cast<uLongf>(length);
}

// Reads a packed block and restores its entities into the list; false when the block is damaged.
bool ReadPacked(FILE* file, int fileType, ENTITY_LIST& list) {
    int32_t length = 0;
    std::string packed, data;
    if (!ReadPackedBytes(file, fileType, length, packed) || !Unpack(packed, length, data))
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> scratch(OpenMemoryForReading(data.data(), data.size()),
                                                  std::fclose);
    return scratch && api_restore_entity_list(scratch.get(), 0, list).ok();
}

// Binds the first kernel entity of those read to the entity, as a load does; the load's answer.
int16_t BindRestored(DrawingEntity* entity, bool read, ENTITY_LIST& list) {
    const bool holds = entity && HoldsKernelBody(entity);
    if (!read || list.count() == 0 || !holds) {
        DeleteRestored(list, 0);
        if (holds)
            AcisSetEntity(entity, nullptr);
        return read && list.count() > 0 ? 1 : 0;
    }
    ENTITY* body = list[0];
    DeleteRestored(list, 1);
    AcisSetEntity(entity, body);
    if (entity->GetFamily() != 1) {
        AcisMakeIdsUnique(body);
        AcisNumberBody(body, 0);
        AcisSyncNextId(entity);
    }
    if (entity->IsErased())
        AcisDeleteBody(entity);
    return 1;
}

AcisBodiesAhead* gBodiesAhead = nullptr;

} // namespace

void AcisSetExportFilterMode(int16_t mode) {
    gAcisExportFilterMode = mode;
}

void AcisSetFileUnits(double millimetresPerUnit) {
    FileInfo info;
    api_get_file_info(info);
    info.set_units(millimetresPerUnit);
    api_set_file_info(FileUnits, info);
}

double AcisSaveVersionForFile(int* major, int* minor) {
    const int version = KernelMajorOf(GetSaveFileVersion());
    if (major)
        *major = version;
    if (minor)
        *minor = 0;
    return version;
}

int16_t AcisSaveBodyToFile(DrawingEntity* entity, FILE* file, int fileType, int fileVersion) {
    if (!file || !entity)
        return 0;
    ENTITY_LIST list;
    if (AcisExportFilter(entity, gAcisExportFilterMode)) {
        if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
            AcisCollectBody(entity, list, 1, 1);
        else if (entity->Kind() == kNurbCurveKind)
            AcisCollectCurveWire(entity, list, 0, 1);
    }
    if (list.count() == 0)
        return 0;
    String productId;
    productId.FormatNarrow("Morvelta v%ld", kProductMajorVersion);
    AcisSetProductId(productId);
    // Below file version 8 the kernel data in an entity's own record takes the newest kernel version.
    AcisSetSaveVersion(fileVersion < 8 ? 16 : KernelMajorOf(fileVersion), 0);
    AcisSetFileUnits(25.4);

    outcome result =
        fileVersion < 9 ? api_save_entity_list(file, 0, list) : WritePacked(file, fileType, list);
    // A curve saved from a bare edge gets a wire made for the save; the curve keeps its own edge.
    ENTITY* own = AcisGetEntity(entity);
    for (int i = 0; i < list.count(); ++i)
        if (list[i] != own && is_BODY(list[i]) && entity->Kind() == kNurbCurveKind)
            api_del_entity(list[i]);
    if (!result.ok()) {
        // The entity had kernel data: losing it must not go unnoticed.
        AcisReportError(result, entity);
        return 0;
    }
    return 1;
}

struct AcisBodiesAhead::Taken {
    struct Body {
        DrawingEntity* entity = nullptr;
        int32_t length = 0;
        std::string packed;
    };
    void Take(Body body) {
        entities.insert(body.entity);
        bodies.push_back(std::move(body));
    }
    std::vector<Body> bodies;
    // The solids of `bodies`, so that the many solids that go without one are told at once.
    std::unordered_set<DrawingEntity*> entities;
};

int16_t AcisLoadBodyFromFile(DrawingEntity* entity, FILE* file, int fileType, int16_t packed) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    // Only a solid's body is taken: the others' records go on without a body that does not load, and
    // a solid's record fails with it, as the whole read does at the end.
    if (gBodiesAhead && packed && file && entity && entity->Kind() == kSolidKind) {
        if (gBodiesAhead->failed_)
            return 0;
        AcisBodiesAhead::Taken::Body taken;
        taken.entity = entity;
        if (!ReadPackedBytes(file, fileType, taken.length, taken.packed)) {
            AcisSetEntity(entity, nullptr);
            return 0;
        }
        gBodiesAhead->taken_->Take(std::move(taken));
        return 1;
    }
    // The bodies taken before come first, as they were read: their ids decide the fresh ones.
    AcisBodiesAhead::Settle();
    ENTITY_LIST list;
    bool read = false;
    if (file)
        read = packed ? ReadPacked(file, fileType, list) : api_restore_entity_list(file, 0, list).ok();
    return BindRestored(entity, read, list);
}

AcisBodiesAhead::AcisBodiesAhead() : taken_(new Taken), outer_(gBodiesAhead) {
    gBodiesAhead = this;
}

AcisBodiesAhead::~AcisBodiesAhead() {
    if (gBodiesAhead == this)
        gBodiesAhead = outer_;
}

void AcisBodiesAhead::Forget(DrawingEntity* entity) {
    Taken* taken = gBodiesAhead ? gBodiesAhead->taken_.get() : nullptr;
    if (!taken || taken->entities.erase(entity) == 0)
        return;
    // The record that failed after its body was taken is the latest one.
    for (size_t i = taken->bodies.size(); i-- > 0;)
        if (taken->bodies[i].entity == entity) {
            taken->bodies.erase(taken->bodies.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void AcisBodiesAhead::Settle() {
    if (gBodiesAhead && !gBodiesAhead->taken_->bodies.empty())
        gBodiesAhead->Bind();
}

void AcisBodiesAhead::Bind() {
    const std::vector<Taken::Body> bodies = std::move(taken_->bodies);
    taken_->bodies.clear();
    taken_->entities.clear();
    if (bodies.empty())
        return;
    // Binding asks for fresh ids and may delete a body: neither must come back here.
    AcisBodiesAhead* const current = gBodiesAhead;
    gBodiesAhead = outer_;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    {
        RestoreBatch batch;
        for (const Taken::Body& body : bodies)
            batch.add([&body](std::string& data) { return Unpack(body.packed, body.length, data); });
        for (const Taken::Body& body : bodies) {
            ENTITY_LIST list;
            const bool read = batch.restore_next(list).ok();
            if (!BindRestored(body.entity, read, list)) {
                failed_ = true;
                break;
            }
        }
    }
    gBodiesAhead = current;
}

bool AcisBodiesAhead::Finish() {
    Bind();
    if (gBodiesAhead == this)
        gBodiesAhead = outer_;
    return !failed_;
}
