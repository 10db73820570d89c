// The dimension tools' start-up and tear-down.
#pragma once

// Creates the dimension style table and builds and registers the dimension palette (8).
void InitDimensionTools();
// Deletes the dimension style table.
void DeleteDimensionStyleTable();
