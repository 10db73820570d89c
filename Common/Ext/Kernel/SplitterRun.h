// Running the engine's splitter the way the kernel's imprints and sheet cuts need it.
#pragma once

#include "Kernel/KernelPrivate.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <TopTools_ListOfShape.hxx>

// Splits the argument by the tools, serially and with history, fuzzy by the resolution when that is coarse;
// Escape interrupts it, and a failure raises the engine's errors naming `named`.
void RunSplitter(BRepAlgoAPI_Splitter& split, const TopoDS_Shape& argument, const TopTools_ListOfShape& tools,
                 ENTITY* named);
