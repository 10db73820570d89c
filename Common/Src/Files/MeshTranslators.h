// The mesh, image and graphics translators: imports into and exports from the current drawing.
#pragma once

#include <cstdint>

class DrawingEntity;
class DrawingFileName;
class FormatDescriptor;

// Imports: each reads the file into the current drawing; 0 when nothing was read (the failure is
// reported to the user).
int16_t Import3dsFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportIllustratorFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportRhinoFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportStlFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportFacetFile(const DrawingFileName& file);
int16_t ImportTextFile(const DrawingFileName& file);
int16_t ImportCobFile(const DrawingFileName& file);
int16_t ImportObjFile(const DrawingFileName& file);
int16_t ImportVpFile(const DrawingFileName& file, int16_t flags);
int16_t ReadFactFile(const DrawingFileName& file);

// Exports: each writes the selected entities (mode 3) or the drawing; 0 on failure (reported).
int16_t ExportStlAscii(const DrawingFileName& file, int16_t mode);
int16_t ExportStlBinary(const DrawingFileName& file, int16_t mode);
int16_t ExportFacetFile(const DrawingFileName& file, int16_t mode);
int16_t ExportEpsFile(const DrawingFileName& file);
int16_t ExportIllustratorFile(const DrawingFileName& file, int16_t mode);
// Whether the CGM and Illustrator exports write the entity (mode 3: only selected ones; meshes only for
// the Illustrator export, which shades them).
bool IsGraphicsExportable(DrawingEntity* entity, int16_t mode, bool meshes);
// Whether the Illustrator export writes the entity (mode 3: only selected ones).
bool IsIllustratorExportable(DrawingEntity* entity, int16_t mode);
int16_t ExportCgmFile(const DrawingFileName& file, int16_t mode);
int16_t ExportTextFile(const DrawingFileName& file, int16_t mode);
int16_t ExportVpFile(const DrawingFileName& file, int16_t mode);
int16_t WriteFactFile(const DrawingFileName& file, int16_t mode);
int16_t ExportVrmlFile(const DrawingFileName& file, int16_t mode, FormatDescriptor* descriptor);
// Writes the meshes, solids and surfaces of the drawing (with `selectedOnly` the selected ones) as a
// Viewpoint scene; quality 0 to 1, the author (null: the user name of the preferences). Without a file
// the user is asked for one. With `writePage` the web page is made beside it, and with `openPage` then
// opened in the browser. 1 when the scene file was written (ViewpointExport.cpp).
int16_t ExportViewpointFile(double quality, const char16_t* author, int16_t selectedOnly,
                            const DrawingFileName* file, int16_t writePage, int16_t openPage);
