// Kernel bodies in the native drawing file.
#include "AcisGEI/AcisBodyFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSave.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/ZlibPacker.h"
#include "Foundation/MemoryStream.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/RestoreBatch.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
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

// The kernel data of the list saved into memory through `scratch`, as a packed block holds it before
// packing.
outcome SaveUnpacked(const ENTITY_LIST& list, BlockWriter& scratch, std::string& input) {
    if (!scratch.Stream())
        return outcome(KERN_FILE_ERROR);
    // Taken whether or not the save succeeded: what a failed one wrote must not begin the next block.
    outcome saved = api_save_entity_list(scratch.Stream(), 0, list);
    const bool taken = scratch.Take(input);
    if (!saved.ok() || !taken) {
        input.clear();
        return saved.ok() ? outcome(KERN_FILE_ERROR) : saved;
    }
    if (input.empty() || input.size() > size_t(kMostUnpacked))
        return outcome(KERN_SAVE_FAILED);
    return outcome();
}

void WritePackedBytes(FILE* file, int fileType, size_t length, const std::vector<Bytef>& packed) {
    WriteLongValue(file, fileType, static_cast<int32_t>(length));
    WriteLongValue(file, fileType, static_cast<int32_t>(packed.size()));
    WriteRawBytes(file, fileType, packed.data(), static_cast<int>(packed.size()));
}

// Saves the list into memory and packs it: n, m and the m zlib bytes. Nothing is written into the
// drawing unless every step succeeded.
outcome WritePacked(FILE* file, int fileType, const ENTITY_LIST& list) {
    std::string input;
    BlockWriter scratch;
    outcome saved = SaveUnpacked(list, scratch, input);
    if (!saved.ok())
        return saved;
    const std::vector<Bytef>* packed = ZlibPacker::OfThisThread().Pack(input.data(), input.size());
    if (!packed)
        return outcome(KERN_SAVE_FAILED);
    WritePackedBytes(file, fileType, input.size(), *packed);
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
AcisBodiesPackedAhead* gPackedAhead = nullptr;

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

namespace {

// What the kernel data of an entity is saved with, in a file of the version: the product named, the
// kernel version and the units.
void SetSaveSettings(int fileVersion) {
    String productId;
    productId.FormatNarrow("Morvelta v%ld", kProductMajorVersion);
    AcisSetProductId(productId);
    // Below file version 8 the kernel data in an entity's own record takes the newest kernel version.
    AcisSetSaveVersion(fileVersion < 8 ? 16 : KernelMajorOf(fileVersion), 0);
    AcisSetFileUnits(25.4);
}

} // namespace

int16_t AcisSaveBodyToFile(DrawingEntity* entity, FILE* file, int fileType, int fileVersion) {
    if (!file || !entity)
        return 0;
    if (gPackedAhead && gPackedAhead->Write(entity, file, fileType, fileVersion))
        return 1;
    ENTITY_LIST list;
    if (AcisExportFilter(entity, gAcisExportFilterMode)) {
        if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
            AcisCollectBody(entity, list, 1, 1);
        else if (entity->Kind() == kNurbCurveKind)
            AcisCollectCurveWire(entity, list, 0, 1);
    }
    if (list.count() == 0)
        return 0;
    SetSaveSettings(fileVersion);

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

namespace {

// The threads that pack solids' bodies while drawings are saved, kept from one save to the next: starting
// them and setting up their packers for every save costs about as much as packing a few small bodies.
// Between saves they wait. One save at a time has them; a save while they serve another goes without.
class PackingThreads {
public:
    static PackingThreads& Shared() {
        static PackingThreads threads;
        return threads;
    }
    ~PackingThreads() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Has up to `wanted` threads run the job, each once, starting those that are missing; how many it
    // has. None while another job has them.
    size_t Start(const std::function<void()>* job, size_t wanted) {
        size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (job_)
                return 0;
            try {
                while (threads_.size() < wanted)
                    threads_.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
            }
            count = std::min(wanted, threads_.size());
            if (count == 0)
                return 0;
            job_ = job;
            joining_ = count;
        }
        wake_.notify_all();
        return count;
    }

    // Once the job has been told to end: no thread runs it any more when this returns.
    void Finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        joining_ = 0;
        left_.wait(lock, [&] { return running_ == 0; });
        job_ = nullptr;
    }

private:
    PackingThreads() = default;

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || joining_ > 0; });
            if (quit_)
                return;
            --joining_;
            ++running_;
            const std::function<void()>* job = job_;
            lock.unlock();
            (*job)();
            lock.lock();
            if (--running_ == 0)
                left_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, left_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    size_t joining_ = 0; // threads still to take up the job
    size_t running_ = 0; // threads running it
    bool quit_ = false;
};

} // namespace

struct AcisBodiesPackedAhead::Work {
    // A block saved into memory and packed.
    struct Block {
        std::string input;         // the bytes saved, until they are packed
        size_t length = 0;         // their length
        std::vector<Bytef> packed; // what they packed to, once the body is `done`
        bool saved = false;        // false when saving or packing failed (the record does it again)
    };
    struct Body {
        Block kernel;       // the kernel data (a failure is reported when the record saves it)
        Block faces;        // the record's face list, when made ahead
        bool taken = false; // a worker or the record's writer is packing it, or has
        bool done = false;
    };

    ~Work() {
        if (workers == 0)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        ready.notify_all();
        PackingThreads::Shared().Finish();
    }

    // Packs the bodies saved, in their order, until every one is packed or the scope ends; those that the
    // records' writer took itself are passed over.
    void Serve() {
        for (;;) {
            Body* body;
            {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return stop || next < saved; });
                if (stop)
                    return;
                body = &bodies[next++];
                if (body->taken)
                    continue;
                body->taken = true;
            }
            Pack(*body);
            {
                std::lock_guard<std::mutex> lock(mutex);
                body->done = true;
            }
            done.notify_all();
        }
    }

    // The face list's chunk as its record writes it, into the block. A list holding a real that the
    // drawing's reader would refuse is left to its record, which counts that value against itself.
    static void SaveFaces(const FaceListClass* faceList, int fileType, Block& block) {
        const uint32_t unreadable = UnreadableWriteCount();
        block.saved = FaceListChunk(faceList, static_cast<int16_t>(fileType), block.input);
        if (UnreadableWriteCount() != unreadable) {
            file_values::gUnreadableWrites = unreadable;
            block.saved = false;
            std::string().swap(block.input);
        }
        block.length = block.input.size();
    }

    // Packs one body's blocks saved, on the calling thread's packer.
    static void Pack(Body& body) {
        for (Block* block : {&body.kernel, &body.faces}) {
            if (!block->saved)
                continue;
            const std::vector<Bytef>* packed =
                ZlibPacker::OfThisThread().Pack(block->input.data(), block->input.size());
            if (packed)
                block->packed = *packed;
            else
                block->saved = false;
            std::string().swap(block->input);
        }
    }

    // The body of the index's entry once it is packed, here when no worker has begun it yet: the
    // records have caught up with the packing, mostly with the last few bodies, which would otherwise
    // keep them waiting.
    Body& Packed(size_t at) {
        Body& body = bodies[at];
        bool packHere = false;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!body.taken)
                body.taken = packHere = true;
            else
                done.wait(lock, [&] { return body.done; });
        }
        if (packHere) {
            Pack(body);
            // The record asks for the body's other block later: it must find the body done, not wait for it.
            std::lock_guard<std::mutex> lock(mutex);
            body.done = true;
        }
        return body;
    }

    // Writes the block of the body that `from` gives for the key, once packed; false when there is none.
    // Each is written once: a second save of the same entity or list saves it afresh, and the list may
    // have changed by then.
    template <class Key>
    bool WriteBlock(std::unordered_map<Key, size_t>& from, Key key, Block Body::*part, FILE* file,
                    int fileType) {
        const auto found = from.find(key);
        if (found == from.end())
            return false;
        const size_t at = found->second;
        from.erase(found);
        Block& block = Packed(at).*part;
        if (!block.saved)
            return false;
        WritePackedBytes(file, fileType, block.length, block.packed);
        std::vector<Bytef>().swap(block.packed);
        return true;
    }

    int fileVersion = 0;
    int faceListType = -1; // the file type whose face lists are made ahead, or none
    std::vector<Body> bodies;
    std::unordered_map<DrawingEntity*, size_t> index;
    std::unordered_map<const FaceListClass*, size_t> faceIndex;
    std::function<void()> serve{[this] { Serve(); }};
    size_t workers = 0; // the threads packing
    std::mutex mutex;
    std::condition_variable ready, done;
    size_t saved = 0; // the bodies saved so far, which the workers may pack
    size_t next = 0;  // the next body to pack
    bool stop = false;
};

AcisBodiesPackedAhead::AcisBodiesPackedAhead(const std::vector<DrawingEntity*>& solids, int fileVersion,
                                             int fileType)
    : outer_(gPackedAhead) {
    // Packed blocks came with file version 9; a few bodies gain nothing from the threads.
    constexpr size_t kLeastBodies = 8;
    // Asked once: the answer is read from the system's files each time.
    static const unsigned cores = std::thread::hardware_concurrency();
    const size_t workers = std::min<size_t>({cores > 1 ? cores - 1 : 0, 4, solids.size()});
    if (fileVersion < 9 || solids.size() < kLeastBodies || workers == 0)
        return;
    work_.reset(new Work);
    Work& work = *work_;
    work.fileVersion = fileVersion;
    work.faceListType = fileType;
    work.bodies.resize(solids.size());
    work.workers = PackingThreads::Shared().Start(&work.serve, workers);
    if (work.workers == 0) {
        work_.reset();
        return;
    }
    SetSaveSettings(fileVersion);
    const size_t wakeEvery = 2 * work.workers;
    // One stream takes every body's kernel data in turn.
    BlockWriter scratch;
    for (size_t i = 0; i < solids.size(); ++i) {
        DrawingEntity* entity = solids[i];
        Work::Body& body = work.bodies[i];
        ENTITY_LIST list;
        const bool solid = entity && entity->Kind() == kSolidKind;
        if (solid && AcisExportFilter(entity, gAcisExportFilterMode))
            AcisCollectBody(entity, list, 1, 1);
        body.kernel.saved = list.count() > 0 && SaveUnpacked(list, scratch, body.kernel.input).ok();
        body.kernel.length = body.kernel.input.size();
        if (body.kernel.saved)
            work.index.emplace(entity, i);
        if (fileType >= 0 && solid) {
            auto* owner = static_cast<SolidEntity*>(entity);
            if (owner->PacksFaceList(fileVersion))
                Work::SaveFaces(owner->faceList, fileType, body.faces);
            if (body.faces.saved)
                work.faceIndex.emplace(owner->faceList, i);
        }
        // The workers are woken for a few bodies each at a time: waking one costs about as much as
        // packing one, and bodies held back for a larger batch keep the records waiting for them after
        // the last one is saved.
        const bool last = i + 1 == solids.size();
        if ((i + 1) % wakeEvery != 0 && !last)
            continue;
        {
            std::lock_guard<std::mutex> lock(work.mutex);
            work.saved = i + 1;
        }
        // One more worker a batch: those awake go on to the next bodies while any are left, so that
        // only as many run as keep up with the saving, and the saving does not pay for waking all of
        // them every time. The last batch has every worker help with what is left.
        if (last)
            work.ready.notify_all();
        else
            work.ready.notify_one();
    }
    // Only now: a scope whose making failed half way must not be left behind as the current one.
    gPackedAhead = this;
}

AcisBodiesPackedAhead::~AcisBodiesPackedAhead() {
    if (gPackedAhead == this)
        gPackedAhead = outer_;
}

bool AcisBodiesPackedAhead::Write(DrawingEntity* entity, FILE* file, int fileType, int fileVersion) {
    if (!work_ || fileVersion != work_->fileVersion)
        return false;
    return work_->WriteBlock(work_->index, entity, &Work::Body::kernel, file, fileType);
}

bool AcisBodiesPackedAhead::WriteFaceList(const FaceListClass* faceList, FILE* file, int fileType) {
    if (!gPackedAhead || !gPackedAhead->work_ || !faceList || fileType != gPackedAhead->work_->faceListType)
        return false;
    Work& work = *gPackedAhead->work_;
    return work.WriteBlock(work.faceIndex, faceList, &Work::Body::faces, file, fileType);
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
