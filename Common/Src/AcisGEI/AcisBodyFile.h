// Kernel bodies in the native drawing file: the kernel data of a solid, surface or kernel-held curve
// stored at its place in the entity's record, inline (file versions 8 and below) or zlib-packed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class DrawingEntity;
class FaceListClass;

// The product version that saved kernel data names in its header ("Morvelta v4").
constexpr int kProductMajorVersion = 4;

// The export filter mode that decides whose kernel data is written: 3 when the drawing writer saves only
// the selection, 1 otherwise.
extern int16_t gAcisExportFilterMode;
void AcisSetExportFilterMode(int16_t mode);

// Sets the units (millimetres per drawing unit) written into saved kernel data.
void AcisSetFileUnits(double millimetresPerUnit);
// The kernel save version that goes with the native file version being written (GetSaveFileVersion):
// the major as the result and, where asked, through `major`; the minor is always 0.
double AcisSaveVersionForFile(int* major, int* minor);

// Writes the entity's kernel data at the stream's position in the form of the file version; 1 when it
// was written, 0 when nothing usable was (the record then marks its body absent). A failure to write
// kernel data the entity has is reported.
int16_t AcisSaveBodyToFile(DrawingEntity* entity, FILE* file, int fileType, int fileVersion);
// Reads kernel data written by AcisSaveBodyToFile (packed: the zlib form) and binds the first kernel
// entity restored to the drawing entity; 1 when one was bound, else 0 with the entity left without one.
int16_t AcisLoadBodyFromFile(DrawingEntity* entity, FILE* file, int fileType, int16_t packed);

// While one lives, the packed body that a solid's record holds is only taken from the file by
// AcisLoadBodyFromFile, and Finish restores all the bodies so taken, in the order read, their engine data
// read on worker threads: a drawing's solids are most of its open, and each body is independent of the
// others. Until then those solids hold no body. Anything whose result depends on the bodies read before
// it (another kernel body's load, a fresh id) settles them first. The newest scope takes the bodies.
class AcisBodiesAhead {
public:
    AcisBodiesAhead();
    ~AcisBodiesAhead();
    AcisBodiesAhead(const AcisBodiesAhead&) = delete;
    AcisBodiesAhead& operator=(const AcisBodiesAhead&) = delete;

    // Binds the bodies taken to their solids as AcisLoadBodyFromFile would have; false when one of those
    // taken during the scope was damaged (it and those after it then hold none). Bodies are no longer
    // taken after it.
    bool Finish();
    // Binds the bodies the newest scope took so far, if any.
    static void Settle();
    // The entity goes, or loses its body: the body taken for it, if any, is dropped.
    static void Forget(DrawingEntity* entity);

private:
    friend int16_t AcisLoadBodyFromFile(DrawingEntity*, FILE*, int, int16_t);
    void Bind();
    struct Taken;
    std::unique_ptr<Taken> taken_;
    AcisBodiesAhead* outer_;
    bool failed_ = false;
};

// While one lives, the zlib-packed kernel data of the solids given is made ahead: each body is saved into
// memory here, in the order given, and packed on worker threads while the records before it are written;
// AcisSaveBodyToFile then writes a solid's packed block as it would have made it. Packing is most of a
// save of solids, and each body's is independent of the others'. A body that did not save or pack here is
// saved by AcisSaveBodyToFile itself, which reports why it failed. Nothing is made ahead for a file version
// without packed blocks, for a few solids, or without threads to be had. Given the type of the file
// written, the packed face lists of the solids' records are made ahead in the same way, for WriteFaceList.
class AcisBodiesPackedAhead {
public:
    AcisBodiesPackedAhead(const std::vector<DrawingEntity*>& solids, int fileVersion, int fileType = -1);
    ~AcisBodiesPackedAhead();
    AcisBodiesPackedAhead(const AcisBodiesPackedAhead&) = delete;
    AcisBodiesPackedAhead& operator=(const AcisBodiesPackedAhead&) = delete;

    // Writes the packed block of the face list made ahead, as WriteFaceListCompressed would have made it;
    // false when none was made for the list and the type (the caller then packs it).
    static bool WriteFaceList(const FaceListClass* faceList, FILE* file, int fileType);

private:
    friend int16_t AcisSaveBodyToFile(DrawingEntity*, FILE*, int, int);
    // Writes the entity's block made ahead; false when there is none (the caller saves it).
    bool Write(DrawingEntity* entity, FILE* file, int fileType, int fileVersion);
    struct Work;
    std::unique_ptr<Work> work_;
    AcisBodiesPackedAhead* outer_;
};
