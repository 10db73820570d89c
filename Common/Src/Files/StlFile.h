// The STL reader's core, apart from the drawing: what the import, its fuzz target and its benchmark share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes as blocks of triangles (nine floats each, as the file holds them): one block a solid
// of the text form, one for the binary form. 1 binary, 2 text; 0 when the file is refused, with the
// number of the text that says why in `problem`. `countDiffers`: the binary count field is not the
// number of records the size holds (the records are read).
int16_t ReadStlBlocks(const std::string& bytes, std::vector<std::vector<float>>& blocks, uint32_t* problem,
                      bool* countDiffers);
