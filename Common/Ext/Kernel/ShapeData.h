// The check of the engine's saved form of a shape that makes reading it in this process safe.
#pragma once

#include <string>

// Walks the engine's text or binary form of one shape (text with its CRs taken out) as the engine's reader
// will. Raises KERN_RESTORE_DAMAGED for anything that reader would follow out of its tables, its arrays
// or its enumerations, or spend long on. Gives false for text the check cannot vouch for although it finds
// no damage (a curve or surface built on one whose making may fail): that data must not be read here.
bool ShapeDataProven(const std::string& bytes, bool text);
