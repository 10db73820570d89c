// Single faces offset by the engine's simple offset, which moves a face's surface and edges without
// intersecting anything, on a sheet of the one face.
#include "Kernel/OffsetFaces.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

outcome api_offset_face(FACE* given_face, double offset_distance, FACE*& offset_face, void*) {
    return Guarded([&] {
        CheckEntity(given_face);
        if (!is_FACE(given_face))
            Fail(KERN_WRONG_TYPE, "a face was expected", given_face);
        if (!std::isfinite(offset_distance))
            Fail(KERN_BAD_SIZE, "the offset distance is not a number", given_face);
        if (std::fabs(offset_distance) <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the offset distance is zero", given_face);
        if (FaceSurface(given_face).IsNull())
            Fail(KERN_NO_GEOMETRY, "the face has no surface", given_face);
        // The face where it stands in model space, alone on a sheet of its own, so that the offset neither
        // sees nor touches its neighbours.
        TopoDS_Shape face = ShapeOf(given_face);
        const SPAtransf place = BodyTransf(RootOf(given_face));
        if (!place.identity())
            face = BRepBuilderAPI_Transform(face, ToTrsf(place), Standard_True).Shape();
        const TopoDS_Shell sheet = OneFaceSheet(face);
        BRepOffsetAPI_MakeOffsetShape engine;
        engine.PerformBySimple(sheet, offset_distance);
        if (!engine.IsDone())
            Fail(KERN_FAILED, "the face could not be offset", given_face);
        TopExp_Explorer faces(engine.Shape(), TopAbs_FACE);
        if (!faces.More())
            Fail(KERN_FAILED, "the offset made no face", given_face);
        const TopoDS_Face made = TopoDS::Face(faces.Current());
        // The simple offset widens its edges' tolerances to cover the gaps it leaves; gaps wider than the
        // fit tolerance are a face that does not fit.
        if (BRep_Tool::MaxTolerance(made, TopAbs_EDGE) > SPAresfit)
            Fail(KERN_FAILED, "the offset face does not fit its edges within the fit tolerance", given_face);
        FACE* result = new FACE;
        Data(result).topology = NewTopology();
        NoteCreated(result);
        Commit(result, made, nullptr);
        offset_face = result;
    });
}
