// The engine's loft through sections, made safe where its smooth surface cannot be fitted.
#pragma once

#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

// The engine's loft, its result seeded with an empty compound. Where its smooth surface cannot be fitted
// through the sections (rational ones of very different weights, or sections tiny beside their path), its
// build leaves the result as it found it and then walks it, which a null shape brings down; an empty one
// is walked safely, and the build then ends not done.
class SeededThruSections : public BRepOffsetAPI_ThruSections {
public:
    using BRepOffsetAPI_ThruSections::BRepOffsetAPI_ThruSections;
    void Build(const Message_ProgressRange& range = Message_ProgressRange()) override {
        TopoDS_Compound empty;
        BRep_Builder().MakeCompound(empty);
        myShape = empty;
        BRepOffsetAPI_ThruSections::Build(range);
    }
};
