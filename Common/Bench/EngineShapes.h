// The engine's own saved form of a shape, for the benchmarks that compare with its readers and writers.
#pragma once

#include <BRepTools.hxx>
#include <BinTools.hxx>
#include <TopoDS_Shape.hxx>

#include <sstream>
#include <string>

namespace bench {

// The shape in the engine's BREP text or binary form.
inline std::string EngineBytes(const TopoDS_Shape& shape, bool text) {
    std::ostringstream os(std::ios::binary);
    if (text)
        BRepTools::Write(shape, os, Standard_False, Standard_False, TopTools_FormatVersion_CURRENT);
    else
        BinTools::Write(shape, os, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT);
    return os.str();
}

} // namespace bench
