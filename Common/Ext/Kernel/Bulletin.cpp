// The bulletin board of guarded sections: the state of each top-level entity before its first change
// inside an open section, what the sections made and what they deleted, so that a section that fails
// is undone as a whole. Attributes are not part of it: they stay as the section left them.
#include "Kernel/KernelPrivate.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace {

struct HandleState {
    ENTITY* handle;
    TopoDS_Shape shape;
    bool dead;
    int sides, cont;
    EDGE* coedge_edge;
};

struct Snapshot {
    TopoDS_Shape shape;
    bool dead = false;
    bool placed = false;
    SPAtransf placement;
    std::vector<ENTITY*> owned;
    std::vector<ENTITY*> lists[kKindCount];
    std::vector<HandleState> handles;
};

struct BulletinFrame {
    std::map<ENTITY*, Snapshot> snapshots;
    std::vector<ENTITY*> created;
    std::vector<ENTITY*> deleted;
};

std::vector<BulletinFrame> gFrames;
int gPaused = 0;
// Every entity in the created lists of the open sections: a run that makes hundreds of bodies asks about
// each of them at every change, and a look along the lists would make that quadratic.
std::unordered_set<const ENTITY*> gMadeInside;

bool Recording() {
    return !gFrames.empty() && gPaused == 0;
}

bool Contains(const std::vector<ENTITY*>& v, const ENTITY* e) {
    return std::find(v.begin(), v.end(), e) != v.end();
}

// True when the entity was made inside any open section (its state before needs no keeping).
bool MadeInside(const ENTITY* e) {
    return gMadeInside.count(e) != 0;
}

void Undo(BulletinFrame& frame) {
    RecordingPaused paused; // putting things back is no change to record
    // Every handle of every entity involved goes into one pool, and each kept entity takes back its own.
    std::map<ENTITY*, OwnedHandle> pool;
    auto gather = [&](ENTITY* root) {
        if (!Data(root).topology)
            return;
        for (auto& h : Data(root).topology->owned)
            pool[h.get()] = std::move(h);
        Data(root).topology->owned.clear();
    };
    for (auto& [root, snap] : frame.snapshots)
        gather(root);
    for (ENTITY* root : frame.created)
        gather(root);
    for (auto& [root, snap] : frame.snapshots) {
        EntityData& d = Data(root);
        d.shape = snap.shape;
        d.dead = snap.dead;
        SetPlacement(root, snap.placed ? &snap.placement : nullptr);
        if (d.topology) {
            for (ENTITY* h : snap.owned)
                if (pool.count(h)) {
                    d.topology->owned.push_back(std::move(pool[h]));
                    pool.erase(h);
                }
            for (int k = 0; k < kKindCount; ++k)
                d.topology->lists[k] = snap.lists[k];
            RebuildMaps(root);
        }
        for (const HandleState& h : snap.handles) {
            EntityData& hd = Data(h.handle);
            hd.shape = h.shape;
            hd.dead = h.dead;
            hd.sides = h.sides;
            hd.cont = h.cont;
            hd.coedge_edge = h.coedge_edge;
            hd.root = h.handle == root ? nullptr : root;
        }
    }
    pool.clear(); // handles made inside the section
    for (ENTITY* root : frame.deleted)
        if (!Contains(frame.created, root))
            Data(root).dead = false;
    for (auto it = frame.created.rbegin(); it != frame.created.rend(); ++it)
        delete *it;
}

} // namespace

void NoteChange(ENTITY* root) {
    if (!Recording() || !root || MadeInside(root))
        return;
    for (const BulletinFrame& f : gFrames)
        if (f.snapshots.count(root))
            return;
    Snapshot snap;
    EntityData& d = Data(root);
    snap.shape = d.shape;
    snap.dead = d.dead;
    if (d.transform) {
        snap.placed = true;
        snap.placement = d.transform->transform();
    }
    if (d.topology) {
        // A body of thousands of handles is snapshot whole: its lists are sized once.
        snap.owned.reserve(d.topology->owned.size());
        snap.handles.reserve(d.topology->owned.size() + 1);
        for (auto& h : d.topology->owned) {
            EntityData& hd = Data(h.get());
            snap.owned.push_back(h.get());
            snap.handles.push_back({h.get(), hd.shape, hd.dead, hd.sides, hd.cont, hd.coedge_edge});
        }
        for (int k = 0; k < kKindCount; ++k)
            snap.lists[k] = d.topology->lists[k];
    }
    snap.handles.push_back({root, d.shape, d.dead, d.sides, d.cont, d.coedge_edge});
    gFrames.back().snapshots.emplace(root, std::move(snap));
}

void NoteCreated(ENTITY* root) {
    if (Recording() && root) {
        gFrames.back().created.push_back(root);
        gMadeInside.insert(root);
    }
}

void DeleteRoot(ENTITY* root) {
    if (!Recording()) {
        delete root;
        return;
    }
    NoteChange(root);
    Data(root).dead = true;
    gFrames.back().deleted.push_back(root);
}

RecordingPaused::RecordingPaused() {
    ++gPaused;
}
RecordingPaused::~RecordingPaused() {
    --gPaused;
}

void api_bb_begin(logical) {
    gFrames.emplace_back();
}

void api_bb_end(outcome& result, logical, logical) {
    if (gFrames.empty())
        return;
    BulletinFrame frame = std::move(gFrames.back());
    gFrames.pop_back();
    // What the section made stays made inside only when an outer section takes it over.
    if (!result.ok() || gFrames.empty())
        for (ENTITY* made : frame.created)
            gMadeInside.erase(made);
    if (!result.ok()) {
        Undo(frame);
        return;
    }
    if (gFrames.empty()) {
        for (ENTITY* root : frame.deleted)
            delete root;
        return;
    }
    // A section inside another: its changes become the outer one's, to be undone with it.
    BulletinFrame& outer = gFrames.back();
    for (auto& [root, snap] : frame.snapshots)
        if (!outer.snapshots.count(root) && !Contains(outer.created, root))
            outer.snapshots.emplace(root, std::move(snap));
    outer.created.insert(outer.created.end(), frame.created.begin(), frame.created.end());
    outer.deleted.insert(outer.deleted.end(), frame.deleted.begin(), frame.deleted.end());
}
