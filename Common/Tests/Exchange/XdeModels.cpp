// IGES and STEP files made and read with the geometry engine's own exchange document, and its BREP text
// read with its own reader, outside our code.
#include "Exchange/XdeModels.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <StepData_StepModel.hxx>
#include <TColStd_HSequenceOfExtendedString.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TCollection_AsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <VrmlData_IndexedFaceSet.hxx>
#include <VrmlData_Scene.hxx>
#include <VrmlData_ShapeNode.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Circ.hxx>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// Set only in an address-sanitizer build that has the header; in other builds EngineOnly is an
// empty struct and its objects do nothing.
#define XDE_LEAK_CHECKER 1
#endif

namespace xde {

namespace {

// The engine keeps settings, parser buffers and default placements for the whole run where the leak
// checker cannot find them; this program's calls are the engine's alone.
struct EngineOnly {
#ifdef XDE_LEAK_CHECKER
    // What is allocated between the two calls is left out of the leak report. The calls must pair
    // up, so the destructor makes the second one on every way out of a function, early returns
    // included.
    EngineOnly() {
        __lsan_disable();
    }
    ~EngineOnly() {
        __lsan_enable();
    }
#endif
};

// Runs its setup once per process. It has to come before any Interface_Static call, because the
// controllers' Init defines the exchange settings that those calls change.
void Start() {
    static bool started = false;
    if (started)
        return;
    started = true;
    // Takes away printers of every kind, the base class being named, so the engine's messages do
    // not mix with the program's own output.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    STEPCAFControl_Controller::Init();
    IGESControl_Controller::Init();
}

// A layer and its shapes point at each other: closing the document alone would keep both.
void CloseDocument(Handle(TDocStd_Document) & document) {
    Handle(XCAFDoc_LayerTool) layers = XCAFDoc_DocumentTool::LayerTool(document->Main());
    TDF_LabelSequence labels;
    // The labels are gathered before the first removal, so the loop does not walk a list it is
    // changing. The engine's sequences count from 1.
    layers->GetLayerLabels(labels);
    for (int i = 1; i <= labels.Length(); ++i)
        layers->RemoveLayer(labels(i));
    XCAFApp_Application::GetApplication()->Close(document);
}

// The application keeps the new document in its session, so each caller must end with
// CloseDocument; dropping the handle is not enough.
Handle(TDocStd_Document) NewDocument() {
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    return document;
}

// The meaning of a to d depends on the kind: side lengths of a box, radius and height of a
// cylinder, the offset from start to end of a line, the radius of an arc, the two legs of a
// polyline. Only the filleted block uses d, as its fillet radius. The position is a corner, a
// centre or a start point accordingly.
TopoDS_Shape ShapeOfPart(const Part& p) {
    const gp_Pnt at(p.x, p.y, p.z);
    switch (p.kind) {
    case Part::Box:
        return BRepPrimAPI_MakeBox(at, p.a, p.b, p.c).Shape();
    case Part::Cylinder:
        return BRepPrimAPI_MakeCylinder(gp_Ax2(at, gp::DZ()), p.a, p.b).Shape();
    case Part::FilletedBlock: {
        const TopoDS_Shape block = BRepPrimAPI_MakeBox(at, p.a, p.b, p.c).Shape();
        BRepFilletAPI_MakeFillet fillet(block);
        // The explorer meets each of the 12 edges once per adjoining face, so twice; the fillet
        // builder ignores an edge it already holds.
        for (TopExp_Explorer it(block, TopAbs_EDGE); it.More(); it.Next())
            fillet.Add(p.d, TopoDS::Edge(it.Current()));
        return fillet.Shape();
    }
    case Part::Line:
        return BRepBuilderAPI_MakeEdge(at, gp_Pnt(p.x + p.a, p.y + p.b, p.z + p.c)).Shape();
    case Part::Arc:
        // Half a circle, counter-clockwise from +X: with centre (0, 20, 0) and radius 2 it runs
        // from (2, 20, 0) over (0, 22, 0) to (-2, 20, 0).
        return BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(at, gp::DZ()), p.a), 0, M_PI).Shape();
    case Part::Polyline: {
        const gp_Pnt corner(p.x + p.a, p.y, p.z), end(p.x + p.a, p.y + p.b, p.z);
        BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(at, corner).Edge(),
                                     BRepBuilderAPI_MakeEdge(corner, end).Edge());
        return wire.Shape();
    }
    case Part::Point:
        return BRepBuilderAPI_MakeVertex(at).Shape();
    }
    // Reached only by a kind outside the cases above; the result is then a null shape.
    return TopoDS_Shape();
}

// A single face and a shell of several both count as a sheet. Compounds do not arrive here from
// Collect, which takes them apart first.
const char* TypeOf(const TopoDS_Shape& s) {
    switch (s.ShapeType()) {
    case TopAbs_SOLID:
        return "solid";
    case TopAbs_SHELL:
    case TopAbs_FACE:
        return "sheet";
    case TopAbs_WIRE:
        return "wire";
    case TopAbs_EDGE:
        return "curve";
    case TopAbs_VERTEX:
        return "point";
    default:
        return "other";
    }
}

// With no replacement character given, this constructor turns the 16-bit text into UTF-8, so names
// beyond ASCII survive.
std::string Utf8(const TCollection_ExtendedString& text) {
    return TCollection_AsciiString(text).ToCString();
}

// Adds to what is already in `out` and leaves out repeats, since ReadDocument calls it for a shape
// and again for each of its sub-shapes, which often lie on the same layer.
void AddLayers(const Handle(XCAFDoc_LayerTool) & layers, const TDF_Label& label,
               std::vector<std::string>& out) {
    Handle(TColStd_HSequenceOfExtendedString) names = new TColStd_HSequenceOfExtendedString;
    if (!layers->GetLayers(label, names))
        return;
    for (int i = 1; i <= names->Length(); ++i) {
        const std::string name = Utf8(names->Value(i));
        if (std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
}

void Describe(const TopoDS_Shape& shape, Item& item) {
    item.type = TypeOf(shape);
    if (shape.ShapeType() == TopAbs_SOLID) {
        GProp_GProps props;
        BRepGProp::VolumeProperties(shape, props);
        // The properties are taken with density 1, so the mass is the volume. Other types keep the
        // volume the item came with.
        item.volume = props.Mass();
    }
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    // A shape without extent gives a void box, whose limits cannot be asked for; the centre then
    // stays as it was.
    if (!box.IsVoid()) {
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        // Any gap of the box widens both ends equally and drops out of the middle. The sample
        // cylinder, at x = 10 with radius 1.5 and height 5, gives the centre (10, 0, 2.5).
        item.centre[0] = (x0 + x1) / 2;
        item.centre[1] = (y0 + y1) / 2;
        item.centre[2] = (z0 + z1) / 2;
    }
}

// Splits compounds, however deeply nested, into their members and adds one item for each. Each
// item starts as a copy of `parent`, so all members of a compound share its name, colour and
// layers. The iterator applies the compound's placement to its members, so the centres are those
// in the whole model.
void Collect(const TopoDS_Shape& shape, const Item& parent, std::vector<Item>& out) {
    if (shape.ShapeType() == TopAbs_COMPOUND || shape.ShapeType() == TopAbs_COMPSOLID) {
        for (TopoDS_Iterator it(shape); it.More(); it.Next())
            Collect(it.Value(), parent, out);
        return;
    }
    Item item = parent;
    Describe(shape, item);
    out.push_back(item);
}

void ReadDocument(const Handle(TDocStd_Document) & document, Summary* out) {
    Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    Handle(XCAFDoc_LayerTool) layers = XCAFDoc_DocumentTool::LayerTool(document->Main());
    TDF_LabelSequence free;
    // Free shapes are the ones no assembly refers to, so a component is not listed a second time
    // on its own.
    shapes->GetFreeShapes(free);
    for (int i = 1; i <= free.Length(); ++i) {
        const TDF_Label& label = free(i);
        Item item;
        Handle(TDataStd_Name) name;
        if (label.FindAttribute(TDataStd_Name::GetID(), name))
            item.name = Utf8(name->Get());
        Quantity_Color colour;
        // The first kind of colour found wins, in the order surface, general, curve; `||` stops
        // there, so a later kind cannot overwrite it.
        bool coloured = colours->GetColor(label, XCAFDoc_ColorSurf, colour) ||
                        colours->GetColor(label, XCAFDoc_ColorGen, colour) ||
                        colours->GetColor(label, XCAFDoc_ColorCurv, colour);
        AddLayers(layers, label, item.layers);
        TDF_LabelSequence subs;
        XCAFDoc_ShapeTool::GetSubShapes(label, subs);
        // A file may hang layers and colours on faces or edges instead of the whole shape. Layers
        // are gathered from all sub-shapes, whereas a colour is taken from the first that has one,
        // and only when the shape itself has none.
        for (int k = 1; k <= subs.Length(); ++k) {
            AddLayers(layers, subs(k), item.layers);
            if (!coloured)
                coloured = colours->GetColor(subs(k), XCAFDoc_ColorSurf, colour) ||
                           colours->GetColor(subs(k), XCAFDoc_ColorGen, colour);
        }
        if (coloured) {
            item.hasColour = true;
            // The engine holds colours as linear values. Asking for sRGB gives back the scale
            // WriteParts uses, so 0.2, 0.6, 0.4 can be compared directly, within rounding.
            colour.Values(item.red, item.green, item.blue, Quantity_TOC_sRGB);
        }
        Collect(XCAFDoc_ShapeTool::GetShape(label), item, out->items);
    }
}

// A header field that is absent comes as a null handle and is reported as empty text.
std::string Text(const Handle(TCollection_HAsciiString) & text) {
    return text.IsNull() ? std::string() : std::string(text->ToCString());
}

} // namespace

std::vector<Part> SampleParts() {
    std::vector<Part> parts(5);
    parts[0].kind = Part::FilletedBlock;
    // The radius must stay below half the shortest side, here 2 / 2 = 1, so that the fillets of
    // opposite edges do not meet.
    parts[0].a = 4, parts[0].b = 3, parts[0].c = 2, parts[0].d = 0.25;
    parts[1].kind = Part::Cylinder;
    parts[1].x = 10, parts[1].a = 1.5, parts[1].b = 5;
    parts[1].name = "Roller";
    // The three values differ from each other, so swapped colour channels would show in a
    // comparison.
    parts[1].coloured = true, parts[1].red = 0.2, parts[1].green = 0.6, parts[1].blue = 0.4;
    parts[2].kind = Part::Line;
    parts[2].y = 10, parts[2].a = 3, parts[2].b = 1, parts[2].c = 0;
    parts[3].kind = Part::Arc;
    parts[3].y = 20, parts[3].a = 2;
    parts[4].kind = Part::Point;
    parts[4].x = 5, parts[4].y = 6, parts[4].z = 7;
    return parts;
}

bool WriteParts(const std::string& path, Format format, const std::vector<Part>& parts,
                const char* fileUnit) {
    EngineOnly engine;
    Start();
    // The numbers of the parts count as inches in memory, and the writer converts them to
    // `fileUnit`: a side of 4 is stored as 101.6 in a millimetre file. The setting holds for the
    // whole process, so ReadSummary sets it again itself.
    Interface_Static::SetCVal("xstep.cascade.unit", "INCH");
    Handle(TDocStd_Document) document = NewDocument();
    Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    Handle(XCAFDoc_LayerTool) layers = XCAFDoc_DocumentTool::LayerTool(document->Main());
    for (const Part& part : parts) {
        // False keeps a compound as one shape instead of making an assembly of its members.
        const TDF_Label label = shapes->AddShape(ShapeOfPart(part), Standard_False);
        if (!part.name.empty())
            TDataStd_Name::Set(label, TCollection_ExtendedString(part.name.c_str(), Standard_True));
        if (part.coloured)
            colours->SetColor(label, Quantity_Color(part.red, part.green, part.blue, Quantity_TOC_sRGB),
                              XCAFDoc_ColorGen);
        if (!part.layer.empty())
            layers->SetLayer(label, TCollection_ExtendedString(part.layer.c_str(), Standard_True));
    }
    bool written = false;
    if (format == Format::Step) {
        // The unit has to be in place before the transfer, where the lengths are converted.
        Interface_Static::SetCVal("write.step.unit", fileUnit);
        STEPCAFControl_Writer writer;
        written =
            writer.Transfer(document, STEPControl_AsIs) && writer.Write(path.c_str()) == IFSelect_RetDone;
    } else {
        // The IGES writer reads both settings when it is constructed, so changing them after the
        // next lines would have no effect on this file.
        Interface_Static::SetCVal("write.iges.unit", fileUnit);
        // Mode 1 writes solids and shells as boundary representation entities; mode 0 would give
        // loose trimmed surfaces.
        Interface_Static::SetIVal("write.iges.brep.mode", 1);
        IGESCAFControl_Writer writer;
        // This Write returns a plain bool, unlike the STEP one, which returns a status. In both
        // branches a failed transfer skips the writing.
        written = writer.Transfer(document) && writer.Write(path.c_str());
    }
    CloseDocument(document);
    return written;
}

// Fills the header fields of the format at hand and then the items. When the file cannot be read
// or transferred, it returns false and `out` holds just a fresh Summary, with nothing left from an
// earlier call.
bool ReadSummary(const std::string& path, Format format, Summary* out) {
    EngineOnly engine;
    Start();
    *out = Summary();
    // Lengths are converted to inches while reading, whatever the file's unit: 25.4 in a
    // millimetre file arrives as 1.
    Interface_Static::SetCVal("xstep.cascade.unit", "INCH");
    Handle(TDocStd_Document) document = NewDocument();
    bool read = false;
    if (format == Format::Step) {
        STEPCAFControl_Reader reader;
        // The modes must be on before the transfer, or names, colours and layers would not reach
        // the document.
        reader.SetColorMode(true);
        reader.SetNameMode(true);
        reader.SetLayerMode(true);
        if (reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.Transfer(document)) {
            read = true;
            Handle(StepData_StepModel) model = Handle(StepData_StepModel)::DownCast(reader.Reader().Model());
            APIHeaderSection_MakeHeader header(model);
            out->fileName = Text(header.Name());
            // Author, organization and description are lists counted from 1 and may be empty,
            // hence the count is asked first. Only the first entry is kept.
            out->author = header.NbAuthor() > 0 ? Text(header.AuthorValue(1)) : std::string();
            out->organization =
                header.NbOrganization() > 0 ? Text(header.OrganizationValue(1)) : std::string();
            out->preprocessor = Text(header.PreprocessorVersion());
            out->originatingSystem = Text(header.OriginatingSystem());
            out->authorisation = Text(header.Authorisation());
            out->description = header.NbDescription() > 0 ? Text(header.DescriptionValue(1)) : std::string();
            out->implementationLevel = Text(header.ImplementationLevel());
            TColStd_SequenceOfAsciiString lengths, angles, solidAngles;
            // Gives the unit names written in the file itself, not the inches the shapes were
            // converted to.
            reader.ChangeReader().FileUnits(lengths, angles, solidAngles);
            if (!lengths.IsEmpty())
                out->lengthUnit = lengths.First().ToCString();
        }
    } else {
        IGESCAFControl_Reader reader;
        reader.SetColorMode(true);
        reader.SetNameMode(true);
        reader.SetLayerMode(true);
        if (reader.ReadFile(path.c_str()) == IFSelect_RetDone && reader.Transfer(document)) {
            read = true;
            const IGESData_GlobalSection global = reader.IGESModel()->GlobalSection();
            out->igesUnit = Text(global.UnitName());
            out->igesReceiver = Text(global.ReceiveName());
        }
    }
    if (read)
        ReadDocument(document, out);
    // Reached on success and failure alike, as no branch above returns early; otherwise the
    // document would stay in the application's session.
    CloseDocument(document);
    return read;
}

// Reads shapes alone, with the plain reader and no document, so there is nothing to close. A file
// that opens but yields no shape counts as a failure, with `out` empty.
bool ReadIgesFaces(const std::string& path, std::vector<FaceSummary>* out) {
    EngineOnly engine;
    Start();
    out->clear();
    IGESControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
        return false;
    for (TopExp_Explorer it(reader.OneShape(), TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        FaceSummary summary;
        GProp_GProps props;
        BRepGProp::SurfaceProperties(face, props);
        summary.area = props.Mass();
        // Only the outer boundary is walked, so edges of holes are not counted. Edges count by
        // occurrence: the side face of a full cylinder gives 4, its two circles and the seam
        // twice.
        for (TopExp_Explorer edge(BRepTools::OuterWire(face), TopAbs_EDGE); edge.More(); edge.Next())
            ++summary.outerEdges;
        out->push_back(summary);
    }
    return true;
}

bool ReadBrepText(const std::string& text, std::vector<Item>* out) {
    EngineOnly engine;
    Start();
    out->clear();
    std::istringstream in(text);
    TopoDS_Shape shape;
    // Malformed text can make the engine throw, or can simply leave the shape null; both end as
    // false, with `out` already cleared.
    try {
        BRepTools::Read(shape, in, BRep_Builder());
    } catch (const Standard_Failure&) {
        return false;
    }
    if (shape.IsNull())
        return false;
    // The text carries no document data, so the parent is a fresh item and only type, volume and
    // centre get filled in.
    Collect(shape, Item(), *out);
    return true;
}

// Returns -1 when the file cannot be opened or parsed, so that 0 is left to mean a readable scene
// without polygons.
int VrmlTriangleCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    VrmlData_Scene scene;
    scene << in;
    if (scene.Status() != VrmlData_StatusOK)
        return -1;
    int triangles = 0;
    for (VrmlData_Scene::Iterator it = scene.GetIterator(); it.More(); it.Next()) {
        Handle(VrmlData_ShapeNode) shape = Handle(VrmlData_ShapeNode)::DownCast(it.Value());
        // DownCast gives null for a node of another type, so lights, groups and the like are
        // passed over, as are shapes whose geometry is not a face set.
        if (shape.IsNull())
            continue;
        Handle(VrmlData_IndexedFaceSet) faces = Handle(VrmlData_IndexedFaceSet)::DownCast(shape->Geometry());
        if (faces.IsNull())
            continue;
        const Standard_Integer** polygons = nullptr;
        const size_t count = faces->Polygons(polygons);
        for (size_t k = 0; k < count; ++k)
            triangles += polygons[k][0] - 2;
    }
    return triangles;
}

} // namespace xde
