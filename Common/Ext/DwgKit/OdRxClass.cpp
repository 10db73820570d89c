// The kit's class descriptors and their protocol extensions.
#include "DwgKit/OdRxClass.h"

#include "DwgKit/OdError.h"

#include <memory>

namespace {

// Builds one process-wide registry of class descriptors, filled from a fixed table on first use
// and then open to classes added or removed at run time. The registry owns the descriptors, and
// callers hold plain pointers to them. Descriptors link upward through their parents, and both the
// ancestry test and the extension lookup walk that chain. Extensions are stored per descriptor as
// unowned pointers, so attaching, replacing or removing one never deletes it.
struct ClassEntry {
    const char* name;
    const char* parent;
};

// The kit's entity classes, each after its parent.
const ClassEntry kKitClasses[] = {
    {"OdRxObject", nullptr},
    {"OdDbEntity", "OdRxObject"},
    {"OdDbPoint", "OdDbEntity"},
    {"OdDbLine", "OdDbEntity"},
    {"OdDbRay", "OdDbEntity"},
    {"OdDbXline", "OdDbEntity"},
    {"OdDbCircle", "OdDbEntity"},
    {"OdDbArc", "OdDbEntity"},
    {"OdDbEllipse", "OdDbEntity"},
    {"OdDbSpline", "OdDbEntity"},
    {"OdDbPolyline", "OdDbEntity"},
    {"OdDb2dPolyline", "OdDbEntity"},
    {"OdDb3dPolyline", "OdDbEntity"},
    {"OdDbPolyFaceMesh", "OdDbEntity"},
    {"OdDbPolygonMesh", "OdDbEntity"},
    {"OdDbHatch", "OdDbEntity"},
    {"OdDbSolid", "OdDbEntity"},
    {"OdDbTrace", "OdDbEntity"},
    {"OdDbFace", "OdDbEntity"},
    {"OdDb3dSolid", "OdDbEntity"},
    {"OdDbRegion", "OdDbEntity"},
    {"OdDbBody", "OdDbEntity"},
    {"OdDbText", "OdDbEntity"},
    {"OdDbAttribute", "OdDbText"},
    {"OdDbAttributeDefinition", "OdDbText"},
    {"OdDbMText", "OdDbEntity"},
    {"OdDbArcAlignedText", "OdDbEntity"},
    {"OdDbBlockReference", "OdDbEntity"},
    {"OdDbMInsertBlock", "OdDbBlockReference"},
    {"OdDbTable", "OdDbBlockReference"},
    {"OdDbMline", "OdDbEntity"},
    {"OdDbRasterImage", "OdDbEntity"},
    {"OdDbWipeout", "OdDbRasterImage"},
    {"OdDbOle2Frame", "OdDbEntity"},
    {"OdDbProxyEntity", "OdDbEntity"},
    {"OdDbViewport", "OdDbEntity"},
    {"OdDbLeader", "OdDbEntity"},
    {"OdDbMLeader", "OdDbEntity"},
    {"OdDbFcf", "OdDbEntity"},
    {"OdDbShape", "OdDbEntity"},
    {"OdDbDimension", "OdDbEntity"},
    {"OdDbRotatedDimension", "OdDbDimension"},
    {"OdDbAlignedDimension", "OdDbDimension"},
    {"OdDb2LineAngularDimension", "OdDbDimension"},
    {"OdDb3PointAngularDimension", "OdDbDimension"},
    {"OdDbRadialDimension", "OdDbDimension"},
    {"OdDbDiametricDimension", "OdDbDimension"},
    {"OdDbOrdinateDimension", "OdDbDimension"},
    {"OdDbArcDimension", "OdDbDimension"},
    {"OdDbRadialDimensionLarge", "OdDbDimension"},
};

struct ClassSystem {
    std::map<std::string, std::unique_ptr<OdRxClass>> classes;
    ClassSystem() {
        // Table order matters: at() throws when a parent has not been entered yet, so OdDbText
        // must precede OdDbAttribute.
        for (const ClassEntry& entry : kKitClasses)
            classes[entry.name] = std::make_unique<OdRxClass>(
                entry.name, entry.parent ? classes.at(entry.parent).get() : nullptr);
    }
};

// The function-local static is built on the first call, so the table is loaded before any lookup
// can see the map.
ClassSystem& Classes() {
    static ClassSystem system;
    return system;
}

} // namespace

OdRxClass* OdRxClass::named(const std::string& name) {
    auto& classes = Classes().classes;
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

OdRxClass* OdRxClass::createClass(const std::string& name, OdRxClass* parent) {
    auto& classes = Classes().classes;
    if (classes.count(name))
        throw OdError(eAlreadyInDb);
    auto descriptor = std::make_unique<OdRxClass>(name, parent);
    // Taken before the move, which leaves the unique_ptr empty.
    OdRxClass* made = descriptor.get();
    classes[name] = std::move(descriptor);
    return made;
}

void OdRxClass::deleteClass(OdRxClass* descriptor) {
    auto& classes = Classes().classes;
    // Classes from the table are refused by name. A null descriptor passes this loop and is caught
    // by the next check.
    for (const ClassEntry& entry : kKitClasses)
        if (descriptor && descriptor->name() == entry.name)
            throw OdError(eInvalidInput);
    if (!descriptor || !classes.count(descriptor->name()))
        throw OdError(eNotInitializedYet);
    // No class keeps an extension of a class that is gone.
    for (auto& entry : classes)
        entry.second->mExtensions.erase(descriptor);
    // Destroys the descriptor, so pointers to it must not be used afterwards. Extension objects
    // attached to it are left alive.
    classes.erase(descriptor->name());
}

// A class counts as derived from itself. A null argument gives false, because the walk stops
// before comparing null.
bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
    for (const OdRxClass* c = this; c; c = c->mParent)
        if (c == other)
            return true;
    return false;
}

OdRxObject* OdRxClass::addX(OdRxClass* extensionClass, OdRxObject* extension) {
    // Indexing creates a null slot for a new key, which is why a first attachment returns null.
    OdRxObject*& slot = mExtensions[extensionClass];
    OdRxObject* replaced = slot;
    slot = extension;
    return replaced;
}

// Looks at this class alone; after a removal, getX may still find an ancestor's extension.
OdRxObject* OdRxClass::delX(OdRxClass* extensionClass) {
    const auto found = mExtensions.find(extensionClass);
    if (found == mExtensions.end())
        return nullptr;
    OdRxObject* removed = found->second;
    mExtensions.erase(found);
    return removed;
}

OdRxObject* OdRxClass::getX(OdRxClass* extensionClass) const {
    for (const OdRxClass* c = this; c; c = c->mParent) {
        const auto found = c->mExtensions.find(extensionClass);
        // A slot holding null counts as absent and the walk goes on. For OdDbAttribute the order
        // is itself, OdDbText, OdDbEntity, OdRxObject, so an extension on OdDbText hides one on
        // OdDbEntity.
        if (found != c->mExtensions.end() && found->second)
            return found->second;
    }
    return nullptr;
}
