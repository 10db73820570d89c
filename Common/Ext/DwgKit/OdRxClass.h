// The kit's class system: a descriptor for each entity class with its parent, and protocol extensions
// that a host attaches to a class under an extension class of its own; an extension is found through
// the class's ancestors.
#pragma once

#include <map>
#include <string>

class OdRxObject {
public:
    virtual ~OdRxObject() = default;
};

class OdRxClass {
public:
    // The kit's descriptor of that name; null for a name the kit does not know.
    static OdRxClass* named(const std::string& name);
    // A new descriptor under the parent; error 143 (eAlreadyInDb) when the name exists.
    static OdRxClass* createClass(const std::string& name, OdRxClass* parent);
    // Removes a descriptor that createClass made; error 116 (eNotInitializedYet) for none.
    static void deleteClass(OdRxClass* descriptor);

    const std::string& name() const { return mName; }
    OdRxClass* parent() const { return mParent; }
    bool isDerivedFrom(const OdRxClass* other) const;

    // Attaches the extension object for the extension class; answers the one it replaced (or null).
    OdRxObject* addX(OdRxClass* extensionClass, OdRxObject* extension);
    OdRxObject* delX(OdRxClass* extensionClass);
    // The extension of this class or its nearest ancestor that has one; null when none has.
    OdRxObject* getX(OdRxClass* extensionClass) const;

    OdRxClass(std::string name, OdRxClass* parent) : mName(std::move(name)), mParent(parent) {}

private:
    std::string mName;
    OdRxClass* mParent;
    std::map<const OdRxClass*, OdRxObject*> mExtensions;
};
