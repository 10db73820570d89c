// What the IGES and STEP translators share: progress and aborts, the model's unit, kernel entities from the
// shapes of an exchange document and back, streams and the log.
#include "Kernel/ExchangePrivate.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Tool.hxx>
#include <IGESControl_Controller.hxx>
#include <Interface_Check.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message_ProgressScope.hxx>
#include <NCollection_DataMap.hxx>
#include <OSD.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <Standard_ErrorHandler.hxx>
#include <TColStd_HSequenceOfExtendedString.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <unistd.h>
#endif

// GCC says it builds with the address sanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVELTA_ADDRESS_SANITIZER 1
#endif
#endif
#if (defined(__SANITIZE_ADDRESS__) || defined(MORVELTA_ADDRESS_SANITIZER)) &&                                \
    __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// Set only where the sanitizer is built in and its leak header can be found.
// EngineKeepsAllocations tests this one name and does nothing without it.
#define MORVELTA_LEAK_CHECKER 1
#endif

namespace {

// True between the start and the end of a run. RequestExchangeAbort looks at it, so a request that
// comes while nothing runs is dropped instead of stopping the next run.
bool gExchangeRunning = false;
bool gExchangeAbort = false;
// The thread that began the latest run. ExchangeProgress::Show compares with it before it calls
// into the program.
std::thread::id gExchangeThread;

// The signals whose handlers the engine sets to turn faults into its failures, and what the program had.
const int kEngineSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
// Entry i belongs to kEngineSignals[i]. The outermost run fills the table and its end puts the
// entries back.
struct sigaction gProgramActions[std::size(kEngineSignals)];
std::fenv_t gProgramFloat;
// Runs may nest. Only the step from 0 to 1 saves the program's handlers and only the step back to
// 0 restores them. An inner run that saved again would record the engine's handlers as the
// program's.
int gRunDepth = 0;
// The signal stack the program had while the engine's handlers run on one of their own.
stack_t gProgramStack{};
// Set once sigaltstack has succeeded, and so the sign that gProgramStack holds something to give
// back.
bool gOwnStack = false;

// The engine's names of length units and their size in millimetres.
struct EngineUnit {
    const char* name;
    double millimetres;
};
// ModelUnitName searches this from the front with a relative tolerance, so the order of the
// entries doesn't matter as long as no two sizes are nearly equal.
const EngineUnit kEngineUnits[] = {{"MM", 1.0},     {"INCH", 25.4},  {"FT", 304.8}, {"M", 1000.0},
                                   {"CM", 10.0},    {"UM", 0.001},   {"KM", 1e6},   {"MIL", 0.0254},
                                   {"MI", 1609344}, {"UIN", 2.54e-5}};

// A label's name, layer number and colour, each where it has one.
struct ExchangeAttribs {
    // The flags are needed because layer 0, black and an empty name are all real values; a value
    // counts only where its flag is set.
    bool hasName = false;
    std::string name;
    bool hasLayer = false;
    int layer = 0;
    bool hasColour = false;
    rgb_color colour;

    // What is already here wins and the other only fills gaps, item by item. The order of calls is
    // therefore the order of precedence: the nearest source goes first, the most general last.
    void FillFrom(const ExchangeAttribs& other) {
        if (!hasName && other.hasName) {
            hasName = true;
            name = other.name;
        }
        if (!hasLayer && other.hasLayer) {
            hasLayer = true;
            layer = other.layer;
        }
        if (!hasColour && other.hasColour) {
            hasColour = true;
            colour = other.colour;
        }
    }
};

using AttribsOfShape = NCollection_DataMap<TopoDS_Shape, ExchangeAttribs, TopTools_ShapeMapHasher>;

// The tools of one document and what a read takes from it.
struct DocumentRead {
    Handle(XCAFDoc_ShapeTool) shapes;
    Handle(XCAFDoc_ColorTool) colours;
    Handle(XCAFDoc_LayerTool) layers;
    ExchangeKinds kinds;
    double scale = 1;
    // The list and the tally belong to the caller and must be set before EmitPiece runs, which
    // uses both without a test.
    ENTITY_LIST* list = nullptr;
    ExchangeTally* tally = nullptr;
};

std::string Utf8Of(const TCollection_ExtendedString& text) {
    // Without a replacement character the engine converts to UTF-8.
    return TCollection_AsciiString(text).ToCString();
}

// A layer named by a whole number (as IGES levels are, and as the writers here name them) gives it.
bool LayerNumberOf(const TCollection_ExtendedString& name, int& number) {
    // Characters outside ASCII become question marks, which makes the name fail the whole number
    // test below. Blanks at both ends are dropped first, so " 12 " gives 12, while "12a" gives
    // false and leaves the number untouched.
    TCollection_AsciiString text(name, '?');
    text.LeftAdjust();
    text.RightAdjust();
    if (!text.IsIntegerValue())
        return false;
    number = text.IntegerValue();
    return true;
}

// Reads what stands on this one label, with nothing inherited; the callers merge. With attributes
// switched off the result is empty, and so everything merged from it stays empty too.
ExchangeAttribs OwnAttribs(const DocumentRead& read, const TDF_Label& label) {
    ExchangeAttribs own;
    if (!read.kinds.attributes)
        return own;
    Handle(TDataStd_Name) name;
    if (label.FindAttribute(TDataStd_Name::GetID(), name) && name->Get().Length() > 0) {
        own.hasName = true;
        own.name = Utf8Of(name->Get());
    }
    Quantity_Color colour;
    // The first colour found wins: surface, then general, then curve. SetLabelAttribs writes the
    // general one, which is found here when the label has no surface colour.
    if (read.colours->GetColor(label, XCAFDoc_ColorSurf, colour) ||
        read.colours->GetColor(label, XCAFDoc_ColorGen, colour) ||
        read.colours->GetColor(label, XCAFDoc_ColorCurv, colour)) {
        double r = 0, g = 0, b = 0;
        // Files hold display colours: the engine's sRGB values are the file's own numbers.
        colour.Values(r, g, b, Quantity_TOC_sRGB);
        own.hasColour = true;
        own.colour = rgb_color(r, g, b);
    }
    // A label may lie on several layers, but an entity carries one number. The first layer whose
    // name is a whole number is taken: with "Walls", "7" and "9" the result is 7.
    Handle(TColStd_HSequenceOfExtendedString) layers = new TColStd_HSequenceOfExtendedString;
    if (read.layers->GetLayers(label, layers))
        for (int i = 1; i <= layers->Length() && !own.hasLayer; ++i)
            own.hasLayer = LayerNumberOf(layers->Value(i), own.layer);
    return own;
}

// The name is stored as a string and the layer as an integer under fixed attribute names.
// SetLabelAttribs looks for the same names and tells the two types apart before it casts, so both
// sides must change together.
void AttachAttribs(ENTITY* entity, const ExchangeAttribs& attribs) {
    if (attribs.hasName)
        api_add_generic_named_attribute(entity, kXacisNameAttrib, attribs.name.c_str(), SplitKeep, MergeKeep,
                                        TransIgnore, CopyCopy);
    if (attribs.hasLayer)
        api_add_generic_named_attribute(entity, kXacisLayerAttrib, attribs.layer, SplitKeep, MergeKeep,
                                        TransIgnore, CopyCopy);
    if (attribs.hasColour)
        api_rh_set_entity_rgb(entity, attribs.colour);
}

TopoDS_Shape Scaled(const TopoDS_Shape& shape, double scale) {
    if (scale == 1)
        return shape;
    // The scale is about the origin, so positions grow with sizes: at 25.4 a point at x = 2 goes
    // to x = 50.8. The last argument of the transform asks for a copy, which keeps the document's
    // own geometry as it was.
    gp_Trsf trsf;
    trsf.SetScale(gp_Pnt(0, 0, 0), scale);
    return BRepBuilderAPI_Transform(shape, trsf, Standard_True).Shape();
}

// A body of a solid or a sheet without name, layer or colour takes those its faces have (IGES levels and
// colours are the faces' own).
void FillFromFaces(const TopoDS_Shape& shape, const AttribsOfShape& faces, ExchangeAttribs& attribs) {
    if (faces.IsEmpty())
        return;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
        // Once both are known no further face can change the result, so large bodies are usually
        // not walked to the end.
        if (attribs.hasLayer && attribs.hasColour)
            return;
        if (const ExchangeAttribs* face = faces.Seek(it.Current())) {
            // A face's name doesn't name the body, so it is taken out before filling. Layer and
            // colour may come from different faces: if the first has layer 3 and the second has
            // layer 5 and red, the body gets layer 3 and red.
            ExchangeAttribs fill = *face;
            fill.hasName = false;
            attribs.FillFrom(fill);
        }
    }
}

// Turns one shape that is not a compound into at most one entity on the list. Each call either
// adds an entity and counts it under its kind, or adds nothing and counts one piece left out.
void EmitPiece(DocumentRead& read, const TopoDS_Shape& piece, const TopLoc_Location& location,
               const ExchangeAttribs& attribs, const AttribsOfShape& subShapes) {
    // The location is applied before the scale, so the distance an instance is moved by is
    // converted along with its geometry.
    const TopoDS_Shape placed = Scaled(piece.Moved(location), read.scale);
    ExchangeTally& tally = *read.tally;
    ENTITY* made = nullptr;
    ExchangeAttribs own = attribs;
    switch (piece.ShapeType()) {
    case TopAbs_SOLID:
        // An unwanted kind leaves the entity null, and the piece is then counted as left out
        // below.
        if (!read.kinds.solids)
            break;
        // The lookup uses the piece as the document holds it, not the placed copy. The keys of the
        // map include the location, and a moved or scaled shape would no longer match them.
        FillFromFaces(piece, subShapes, own);
        made = NewBody(placed);
        ++tally.solids;
        break;
    case TopAbs_SHELL:
    case TopAbs_FACE:
        if (!read.kinds.sheets)
            break;
        FillFromFaces(piece, subShapes, own);
        made = NewBody(piece.ShapeType() == TopAbs_FACE ? TopoDS_Shape(OneFaceSheet(placed)) : placed);
        ++tally.sheets;
        break;
    case TopAbs_WIRE: {
        if (!read.kinds.curves)
            break;
        // Degenerated edges have no curve in space and are not counted. A wire with one real edge
        // becomes a bare edge and is tallied with the curves, not with the wires.
        std::vector<TopoDS_Shape> edges;
        for (TopoDS_Iterator it(placed); it.More(); it.Next())
            if (it.Value().ShapeType() == TopAbs_EDGE && !BRep_Tool::Degenerated(TopoDS::Edge(it.Value())))
                edges.push_back(it.Value());
        if (edges.size() == 1) {
            made = NewBareEdge(edges.front());
            ++tally.edges;
        } else if (!edges.empty()) {
            // A wire of several curves stays a wire, as the file has it.
            BODY* body = NewBody(placed);
            // The wire goes on the list and its body stays behind as its root, which is why
            // DeleteReadEntities deletes by root. If the body came out without a wire, nothing
            // would refer to it any more, so it is deleted here and the piece counts as left out.
            made = Data(body).topology->lists[kWire].empty() ? nullptr : Data(body).topology->lists[kWire][0];
            if (!made)
                DeleteRoot(body);
            else
                ++tally.wires;
        }
        break;
    }
    case TopAbs_EDGE: {
        if (!read.kinds.curves)
            break;
        // An edge may exist only as a curve on a surface. Without a curve in space it can't stand
        // alone, so it is left out.
        double first = 0, last = 0;
        if (BRep_Tool::Degenerated(TopoDS::Edge(piece)) ||
            BRep_Tool::Curve(TopoDS::Edge(piece), first, last).IsNull())
            break;
        made = NewBareEdge(placed);
        ++tally.edges;
        break;
    }
    case TopAbs_VERTEX:
        if (!read.kinds.points)
            break;
        made = new APOINT(Pos(BRep_Tool::Pnt(TopoDS::Vertex(placed))));
        ++tally.points;
        break;
    default:
        break;
    }
    if (!made) {
        // Covers unwanted kinds, edges and wires with nothing usable in them, and shape types the
        // switch doesn't name.
        ++tally.leftOut;
        return;
    }
    AttachAttribs(made, own);
    read.list->add(made);
}

// Compounds are opened down to their members, each of which becomes an entity of its own. An
// attribute on a member wins over that of its compound, which wins over what the label brought. An
// empty compound gives no entity and isn't counted as left out.
void TakeApart(DocumentRead& read, const TopoDS_Shape& shape, const TopLoc_Location& location,
               const ExchangeAttribs& above, const AttribsOfShape& subShapes) {
    ExchangeAttribs attribs;
    if (const ExchangeAttribs* own = subShapes.Seek(shape))
        attribs = *own;
    attribs.FillFrom(above);
    if (shape.ShapeType() == TopAbs_COMPOUND || shape.ShapeType() == TopAbs_COMPSOLID) {
        // The iterator already combines the compound's own location with that of each member, so
        // the outer location is handed on unchanged. Multiplying it here would place the members
        // twice.
        for (TopoDS_Iterator it(shape); it.More(); it.Next())
            TakeApart(read, it.Value(), location, attribs, subShapes);
        return;
    }
    EmitPiece(read, shape, location, attribs, subShapes);
}

// The attributes passed in must already include the label's own, since they are not read here;
// EntitiesFromDocument and the recursion below both see to that. Assemblies lead to their parts,
// and a part used three times gives three separate entities.
void ReadLabel(DocumentRead& read, const TDF_Label& label, const TopLoc_Location& location,
               const ExchangeAttribs& attribs) {
    if (XCAFDoc_ShapeTool::IsAssembly(label)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(label, components);
        for (int i = 1; i <= components.Length(); ++i) {
            TDF_Label part;
            if (!XCAFDoc_ShapeTool::GetReferredShape(components(i), part))
                continue;
            // A part's own name names it; an instance's colour and layer win over the part's.
            const ExchangeAttribs instance = OwnAttribs(read, components(i));
            // With a part "Bolt", grey, on layer 2, and an instance "Bolt:1" in red, the entity is
            // "Bolt", red, on layer 2. The instance's name serves only where the part has none,
            // and the assembly's attributes fill what is still missing.
            ExchangeAttribs merged = OwnAttribs(read, part);
            if (instance.hasColour) {
                merged.hasColour = true;
                merged.colour = instance.colour;
            }
            if (instance.hasLayer) {
                merged.hasLayer = true;
                merged.layer = instance.layer;
            }
            merged.FillFrom(instance);
            merged.FillFrom(attribs);
            // The instance's location stands on the right because it applies first, inside the
            // assembly; the assembly's own placement then moves the result. Swapping them goes
            // wrong as soon as a rotation is involved.
            ReadLabel(read, part, location * XCAFDoc_ShapeTool::GetLocation(components(i)), merged);
        }
        return;
    }
    TopoDS_Shape shape;
    if (!XCAFDoc_ShapeTool::GetShape(label, shape) || shape.IsNull())
        return;
    // Attributes of single faces or members sit on labels below the shape's. They are gathered
    // once per shape and looked up while it is taken apart; with attributes off the map stays
    // empty and each lookup misses.
    AttribsOfShape subShapes;
    TDF_LabelSequence subs;
    if (read.kinds.attributes && XCAFDoc_ShapeTool::GetSubShapes(label, subs))
        for (int i = 1; i <= subs.Length(); ++i) {
            TopoDS_Shape sub;
            if (XCAFDoc_ShapeTool::GetShape(subs(i), sub) && !sub.IsNull())
                subShapes.Bind(sub, OwnAttribs(read, subs(i)));
        }
    TakeApart(read, shape, location, attribs, subShapes);
}

// The edges of a shape placed in the model, each once.
void AddEdgesOf(const TopoDS_Shape& shape, std::vector<TopoDS_Shape>& out) {
    TopTools_IndexedMapOfShape edges;
    for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next())
        if (edges.Add(it.Current()) && !BRep_Tool::Degenerated(TopoDS::Edge(it.Current())))
            out.push_back(it.Current());
}

// A part of a body placed as the body stands.
TopoDS_Shape PlacedPart(const ENTITY* part) {
    const ENTITY* root = RootOf(part);
    if (root == part)
        return PlacedShape(root);
    const SPAtransf t = BodyTransf(root);
    if (t.identity())
        return ShapeOf(part);
    return BRepBuilderAPI_Transform(ShapeOf(part), ToTrsf(t), Standard_True).Shape();
}

// The kinds a caller can switch on or off, as KindWanted maps them to ExchangeKinds. They are
// decided per written shape, not per entity.
enum class WrittenKind { Solid, Sheet, Curve, Point };

bool KindWanted(const ExchangeKinds& kinds, WrittenKind kind) {
    switch (kind) {
    case WrittenKind::Solid:
        return kinds.solids;
    case WrittenKind::Sheet:
        return kinds.sheets;
    case WrittenKind::Curve:
        return kinds.curves;
    case WrittenKind::Point:
        return kinds.points;
    }
    return false;
}

// The shapes one kernel entity is written as, with their kinds.
void ShapesToWrite(ENTITY* e, std::vector<std::pair<TopoDS_Shape, WrittenKind>>& out) {
    std::vector<TopoDS_Shape> edges;
    switch (e->identity(1)) {
    case BODY_TYPE: {
        const TopoDS_Shape placed = PlacedPart(e);
        // One face is enough to send the whole body out as a single shape, and one solid in it
        // makes that a solid even if loose sheets come along. Edges and points of such a body are
        // not listed separately.
        if (TopExp_Explorer(placed, TopAbs_FACE).More()) {
            const bool solid = TopExp_Explorer(placed, TopAbs_SOLID).More();
            out.emplace_back(placed, solid ? WrittenKind::Solid : WrittenKind::Sheet);
            return;
        }
        // A wire body goes out curve by curve: a reader takes single curves everywhere, and a wire of
        // several as a wire only where it has one.
        AddEdgesOf(placed, edges);
        for (const TopoDS_Shape& edge : edges)
            out.emplace_back(edge, WrittenKind::Curve);
        // Vertices are written only when no edge was, as a wire body of lone points would
        // otherwise vanish. With edges present, they already carry their end points.
        if (edges.empty())
            for (TopExp_Explorer it(placed, TopAbs_VERTEX); it.More(); it.Next())
                out.emplace_back(it.Current(), WrittenKind::Point);
        return;
    }
    case EDGE_TYPE:
        if (!BRep_Tool::Degenerated(TopoDS::Edge(ShapeOf(e))))
            out.emplace_back(PlacedPart(e), WrittenKind::Curve);
        return;
    case WIRE_TYPE:
        AddEdgesOf(PlacedPart(e), edges);
        for (const TopoDS_Shape& edge : edges)
            out.emplace_back(edge, WrittenKind::Curve);
        return;
    case FACE_TYPE:
        out.emplace_back(OneFaceSheet(PlacedPart(e)), WrittenKind::Sheet);
        return;
    case VERTEX_TYPE:
        out.emplace_back(PlacedPart(e), WrittenKind::Point);
        return;
    case APOINT_TYPE:
        out.emplace_back(BRepBuilderAPI_MakeVertex(Pnt(static_cast<APOINT*>(e)->coords())).Shape(),
                         WrittenKind::Point);
        return;
    default:
        return;
    }
}

void SetLabelAttribs(const Handle(TDocStd_Document) & document, const TDF_Label& label, ENTITY* e) {
    ATTRIB_GEN_NAME* name = nullptr;
    // The integer test guards the cast: a number stored under this name is ignored. The last
    // argument has the bytes read as UTF-8, matching what Utf8Of stores on reading.
    if (api_find_named_attribute(e, kXacisNameAttrib, name).ok() && name && !name->is_integer())
        TDataStd_Name::Set(
            label, TCollection_ExtendedString(static_cast<ATTRIB_GEN_STRING*>(name)->value(), Standard_True));
    ATTRIB_GEN_NAME* layer = nullptr;
    if (api_find_named_attribute(e, kXacisLayerAttrib, layer).ok() && layer && layer->is_integer())
        XCAFDoc_DocumentTool::LayerTool(document->Main())
            ->SetLayer(label, TCollection_ExtendedString(static_cast<ATTRIB_GEN_INTEGER*>(layer)->value()));
    rgb_color colour;
    logical found = 0;
    if (api_rh_get_entity_rgb(e, colour, 1, found).ok() && found)
        XCAFDoc_DocumentTool::ColorTool(document->Main())
            ->SetColor(label, Quantity_Color(colour.red(), colour.green(), colour.blue(), Quantity_TOC_sRGB),
                       XCAFDoc_ColorGen);
}

} // namespace

// ---- Runs, progress and aborts ----

ExchangeRun::ExchangeRun() {
    // These three are set for nested runs too, so starting an inner run also clears an abort
    // already requested.
    gExchangeRunning = true;
    gExchangeAbort = false;
    gExchangeThread = std::this_thread::get_id();
    if (gRunDepth++ > 0)
        return;
    // A null new action only asks for the present one. This and the floating point state must be
    // saved before OSD::SetSignal replaces them, or the program could not get its own back.
    for (size_t i = 0; i < std::size(kEngineSignals); ++i)
        sigaction(kEngineSignals[i], nullptr, &gProgramActions[i]);
    std::fegetenv(&gProgramFloat);
    OSD::SetSignal(OSD_SignalMode_Set, Standard_False);
    // A damaged file can lead the engine's reader into recursion without end; the fault that ends it has
    // no stack left to run the engine's handler on, and the program would die. The handler runs on a
    // stack of its own, so that the fault becomes a failure of the read like any other.
    static std::vector<char> faultStack(std::max<size_t>(SIGSTKSZ, 256 * 1024));
    stack_t own{};
    own.ss_sp = faultStack.data();
    own.ss_size = faultStack.size();
    if (sigaltstack(&own, &gProgramStack) == 0) {
        struct sigaction engine {};
        // The engine's action is read back and set again with one flag added, which keeps its
        // handler and other flags. This must follow OSD::SetSignal, which would overwrite it. Only
        // SIGSEGV is treated so, being the signal an exhausted stack raises.
        if (sigaction(SIGSEGV, nullptr, &engine) == 0) {
            engine.sa_flags |= SA_ONSTACK;
            sigaction(SIGSEGV, &engine, nullptr);
        }
        gOwnStack = true;
    }
}

ExchangeRun::~ExchangeRun() {
    gExchangeRunning = false;
    if (--gRunDepth > 0)
        return;
    // The program's handlers return before the signal stack is taken away, so the engine's handler
    // is no longer installed when its stack goes.
    for (size_t i = 0; i < std::size(kEngineSignals); ++i)
        sigaction(kEngineSignals[i], &gProgramActions[i], nullptr);
    if (gOwnStack) {
        sigaltstack(&gProgramStack, nullptr);
        gOwnStack = false;
    }
    std::fesetenv(&gProgramFloat);
}

// Has to be called within an ExchangeRun, which installs the handlers that jump here. The jump
// skips the destructors of whatever the call had on the stack, so owners that must be released
// belong outside the call, as in ReadTransferred.
void CatchEngineFaults(const std::function<void()>& call) {
    // What the engine's own guard does where it is built to turn signals into failures: the handler's jump
    // lands here, and the failure it carries is thrown on as a C++ exception.
    Standard_ErrorHandler handler;
    // Returns 0 the first time and goes on to the call; a fault comes back here with another
    // value. It must stay in this function, because the jump needs a frame that is still live.
    if (setjmp(handler.Label())) {
        handler.Catches(STANDARD_TYPE(Standard_Failure));
        handler.Error()->Reraise();
    }
    call();
}

void RequestExchangeAbort() {
    if (gExchangeRunning)
        gExchangeAbort = true;
}

// The end of a run doesn't clear the flag, so the answer holds until the next run begins.
bool ExchangeAbortRequested() {
    return gExchangeAbort;
}

// The engine polls this during its work, and so does the loop in EntitiesFromDocument through its
// progress scope. An abort thus takes effect at the next poll, not at once.
Standard_Boolean ExchangeProgress::UserBreak() {
    return gExchangeAbort;
}

void ExchangeProgress::Show(const Message_ProgressScope&, const Standard_Boolean force) {
    // The report lets the program's windows run: never from another thread the engine may work on.
    if (!report_ || !SPAXProgressReport_fct || std::this_thread::get_id() != gExchangeThread)
        return;
    const double position = GetPosition();
    // Reports go out in steps of at least one percent: after 0.50, a position of 0.505 is passed
    // over and 0.512 is shown. A forced report goes out whatever the step.
    if (!force && position - reported_ < 0.01)
        return;
    reported_ = position;
    int abort = 0;
    SPAXProgressReport_fct(position < 0 ? 0 : position > 1 ? 1 : position, abort);
    if (abort)
        RequestExchangeAbort();
}

// ---- The engine ----

EngineKeepsAllocations::EngineKeepsAllocations() {
#ifdef MORVELTA_LEAK_CHECKER
    // The checker keeps a count for the calling thread, so these objects may nest, but each has to
    // be destroyed in the thread that made it.
    __lsan_disable();
#endif
}

EngineKeepsAllocations::~EngineKeepsAllocations() {
#ifdef MORVELTA_LEAK_CHECKER
    __lsan_enable();
#endif
}

void InitExchangeEngine() {
    static bool done = false;
    if (done)
        return;
    // Set before the work, so an initialisation that throws is not tried again by a later call.
    done = true;
    EngineKeepsAllocations kept;
    STEPCAFControl_Controller::Init();
    IGESControl_Controller::Init();
    XCAFApp_Application::GetApplication();
}

// Gives the unit name for the engine and the factor from that unit to the model's. An inch model
// gives "INCH" and 1. A model unit of 2 mm has no name, so the answer is "MM" and 0.5: 10 mm are 5
// model units.
const char* ModelUnitName(double& scale) {
    scale = 1;
    FileInfo info;
    api_get_file_info(info);
    // Units of zero, below zero, infinite or not a number count as millimetres. This also keeps
    // the division below from a zero divisor.
    const double millimetres = info.units() > 0 && std::isfinite(info.units()) ? info.units() : 1.0;
    for (const EngineUnit& unit : kEngineUnits)
        if (std::fabs(unit.millimetres - millimetres) <= 1e-9 * millimetres)
            return unit.name;
    scale = 1.0 / millimetres;
    return "MM";
}

Handle(TDocStd_Document) NewExchangeDocument() {
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    return document;
}

void CloseExchangeDocument(Handle(TDocStd_Document) & document) {
    if (document.IsNull())
        return;
    // A layer and its shapes point at each other: closing the document alone would keep both.
    Handle(XCAFDoc_LayerTool) layers = XCAFDoc_DocumentTool::LayerTool(document->Main());
    // The labels are collected first and the layers removed afterwards, so the removal doesn't
    // disturb the walk.
    TDF_LabelSequence labels;
    layers->GetLayerLabels(labels);
    for (int i = 1; i <= labels.Length(); ++i)
        layers->RemoveLayer(labels(i));
    XCAFApp_Application::GetApplication()->Close(document);
    // With the handle empty, a second call returns at the top.
    document.Nullify();
}

// ---- Documents and kernel entities ----

void EntitiesFromDocument(const Handle(TDocStd_Document) & document, const ExchangeKinds& kinds, double scale,
                          ENTITY_LIST& list, ExchangeTally& tally, const Message_ProgressRange& progress) {
    DocumentRead read;
    read.shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    read.colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    read.layers = XCAFDoc_DocumentTool::LayerTool(document->Main());
    read.kinds = kinds;
    read.scale = scale;
    read.list = &list;
    read.tally = &tally;
    TDF_LabelSequence free;
    // Free shapes are those no assembly uses. Starting from them reaches the parts through their
    // assemblies, placed, and doesn't emit them once more on their own.
    read.shapes->GetFreeShapes(free);
    // An empty document still gets one step, so the scope never has a length of zero.
    Message_ProgressScope scope(progress, "entities", free.Length() > 0 ? free.Length() : 1);
    // An abort ends the loop between two free shapes and leaves the list partly filled. Clearing
    // it is up to the caller, as ReadTransferred does.
    for (int i = 1; i <= free.Length() && scope.More(); ++i, scope.Next())
        ReadLabel(read, free(i), TopLoc_Location(), OwnAttribs(read, free(i)));
}

void DeleteReadEntities(ENTITY_LIST& list) {
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        // The list may hold a wire whose body isn't on it, so the root is what gets deleted.
        // Entities that already went with a shared root are dead by then and are passed over.
        if (e && !e->is_dead())
            DeleteRoot(RootOf(e));
    }
    list.clear();
}

// Returns the number of shapes added, not of entities: a wire body of three curves counts 3, and
// each of the three labels gets the body's name, layer and colour.
int DocumentFromEntities(const ENTITY_LIST& list, const ExchangeKinds& kinds, double scale,
                         const Handle(TDocStd_Document) & document) {
    Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    int written = 0;
    std::vector<std::pair<TopoDS_Shape, WrittenKind>> pieces;
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        if (!e || e->is_dead())
            continue;
        pieces.clear();
        ShapesToWrite(e, pieces);
        for (const auto& piece : pieces) {
            if (!KindWanted(kinds, piece.second))
                continue;
            // The last argument keeps a compound as one shape; otherwise the tool would split it
            // into an assembly with a part for each member.
            const TDF_Label label = shapes->AddShape(Scaled(piece.first, scale), Standard_False);
            if (label.IsNull())
                continue;
            if (kinds.attributes)
                SetLabelAttribs(document, label, e);
            ++written;
        }
    }
    return written;
}

// Reads all or nothing: an abort in either stage deletes what is on the list and fails. The list
// must therefore come in without entities the caller wants to keep, since they would be deleted
// too.
void ReadTransferred(const EngineReadTransfer& transfer, const ExchangeKinds& kinds, double scale,
                     bool report, ENTITY_LIST& list, ExchangeTally& tally, std::FILE* log) {
    Handle(ExchangeProgress) progress = new ExchangeProgress(report);
    // Of ten steps the engine's transfer gets eight and the making of the entities two.
    Message_ProgressScope steps(progress->Start(), "read", 10);
    // An entity the engine gives up on, on a fault or a failure, keeps what the engine had made of it and
    // the document it went into: its guards jump past the owners.
    std::optional<ExchangeDocument> made;
    {
        EngineKeepsAllocations kept;
        made.emplace();
        const Message_ProgressRange range = steps.Next(8);
        CatchEngineFaults([&] { transfer(made->document, range); });
    }
    ExchangeDocument& document = *made;
    if (!ExchangeAbortRequested())
        EntitiesFromDocument(document.document, kinds, scale, list, tally, steps.Next(2));
    // Asked again because the user may also stop the second stage, which leaves its part of the
    // entities on the list.
    if (ExchangeAbortRequested()) {
        DeleteReadEntities(list);
        ExchangeLog(log, "stopped by the user: nothing was read");
        Fail(KERN_XLATE_ABORTED);
    }
    LogExchangeTally(log, tally);
}

// A failure of the read itself comes first and is passed on unchanged. Otherwise damage decides by
// what was still obtained: 3 damaged entities with 12 read give KERN_XLATE_DAMAGED, and with none
// read KERN_XLATE_NOT_READ.
outcome ReadOutcome(const outcome& result, int damaged, const ENTITY_LIST& list) {
    if (!result.ok() || damaged == 0)
        return result;
    const err_mess_type number = list.count() > 0 ? KERN_XLATE_DAMAGED : KERN_XLATE_NOT_READ;
    const std::string detail = std::to_string(damaged) + " damaged entities";
    return outcome(number, std::make_shared<error_info>(number, detail.c_str()));
}

int WriteTransferred(const ENTITY_LIST& list, const ExchangeKinds& kinds, double scale,
                     const EngineWriteTransfer& transfer, std::FILE* log) {
    ExchangeDocument document;
    const int shapes = DocumentFromEntities(list, kinds, scale, document.document);
    // Also reached when the list has entities but none of a wanted kind. The engine isn't started
    // in that case.
    if (shapes == 0)
        Fail(KERN_XLATE_NOTHING, "nothing to write");
    Handle(ExchangeProgress) progress = new ExchangeProgress(true);
    const bool transferred = transfer(document.document, progress->Start());
    // The abort is tested before the result, since a transfer the user stopped may also report
    // failure and would then be logged as the engine's.
    if (ExchangeAbortRequested()) {
        ExchangeLog(log, "stopped by the user: nothing was written");
        Fail(KERN_XLATE_ABORTED);
    }
    if (!transferred)
        Fail(KERN_XLATE_NOT_WRITTEN, "the engine made no model of the shapes");
    return shapes;
}

// ---- Streams and the log ----

bool ReadWholeStream(std::FILE* file, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    // fread gives 0 at the end of the file as well as on an error; only this tells them apart.
    return !std::ferror(file);
}

bool WriteWholeStream(std::FILE* file, const std::string& bytes) {
    // The flush is part of the test because fwrite may only have filled the buffer, and a full
    // disk can show up first when it is emptied.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

// An empty string means there is no path to offer: another platform, no stream, or a descriptor
// that can't be read through /proc. Opening the path of a regular file starts at its beginning,
// wherever the stream itself stands.
std::string StreamPath(std::FILE* file) {
#ifdef __linux__
    // The stream's own open file, whatever it is called now: no second name to look up or to plant.
    const int descriptor = file ? fileno(file) : -1;
    if (descriptor >= 0) {
        const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
#else
    (void)file;
#endif
    return std::string();
}

// A null log is accepted, so callers can write lines without testing for one.
void ExchangeLog(std::FILE* log, const std::string& line) {
    if (!log)
        return;
    std::fputs(line.c_str(), log);
    std::fputc('\n', log);
}

// With 1 to 2, 2 to 3 and 3 to 1, the walk meets 1 while it is still on the path and returns true.
// Where 2 and 3 both refer to 4, the second meeting finds 4 done, which is no loop. An entity that
// refers to itself is a loop.
bool ReferencesLoop(const std::unordered_map<uint64_t, std::vector<uint64_t>>& refers) {
    // A walk of the references that keeps its own stack: 1 on the walk's path, 2 done.
    std::unordered_map<uint64_t, char> state;
    // Each pair is an entity and the index of its next reference to follow. Kept on the heap, it
    // grows with the length of a chain where recursion would use up the call stack.
    std::vector<std::pair<uint64_t, size_t>> path;
    for (const auto& entity : refers) {
        if (state[entity.first])
            continue;
        state[entity.first] = 1;
        path.emplace_back(entity.first, 0);
        while (!path.empty()) {
            const auto found = refers.find(path.back().first);
            // A number that is referred to but has no entry of its own counts as an entity without
            // references and is done at once.
            const std::vector<uint64_t>* next = found == refers.end() ? nullptr : &found->second;
            if (!next || path.back().second >= next->size()) {
                state[path.back().first] = 2;
                path.pop_back();
                continue;
            }
            // The index moves on before anything is pushed, so the walk continues with the next
            // reference when it returns here. Pushing may move the path's elements in memory,
            // which is why no reference into it is held across that.
            const uint64_t to = (*next)[path.back().second++];
            char& seen = state[to];
            if (seen == 1)
                return true;
            if (seen == 0) {
                seen = 1;
                path.emplace_back(to, 0);
            }
        }
    }
    return false;
}

bool ModelReferencesLoop(const Handle(Interface_InterfaceModel) & model) {
    if (model.IsNull())
        return false;
    const Interface_Graph graph(model, Standard_False);
    std::unordered_map<uint64_t, std::vector<uint64_t>> refers;
    for (int entity = 1; entity <= model->NbEntities(); ++entity) {
        // The entry is made even for an entity without references, so the map has all entities of
        // the model as keys.
        std::vector<uint64_t>& to = refers[uint64_t(entity)];
        for (Interface_EntityIterator next = graph.Shareds(graph.Entity(entity)); next.More(); next.Next())
            if (const int number = graph.EntityNumber(next.Value()); number > 0)
                to.push_back(uint64_t(number));
    }
    return ReferencesLoop(refers);
}

// Returns how many checks have failures, not how many messages there are: one entity with three
// failures adds 1 and logs three lines. Warnings are logged but not counted. The count is the same
// without a log.
int LogExchangeChecks(std::FILE* log, const Interface_CheckIterator& checks) {
    int damaged = 0;
    for (checks.Start(); checks.More(); checks.Next()) {
        const Handle(Interface_Check)& check = checks.Value();
        if (check.IsNull())
            continue;
        // A check that belongs to no single entity has number 0 and is reported for the file as a
        // whole.
        const std::string where = checks.Number() > 0 ? "entity " + std::to_string(checks.Number()) : "file";
        if (check->NbFails() > 0)
            ++damaged;
        for (int i = 1; i <= check->NbFails(); ++i)
            ExchangeLog(log, where + ": damaged: " + check->CFail(i));
        for (int i = 1; i <= check->NbWarnings(); ++i)
            ExchangeLog(log, where + ": warning: " + check->CWarning(i));
    }
    return damaged;
}

// The curves are the tally's edges, which include the wires EmitPiece reduced to a single edge.
void LogExchangeTally(std::FILE* log, const ExchangeTally& tally) {
    ExchangeLog(log, "read: " + std::to_string(tally.solids) + " solids, " + std::to_string(tally.sheets) +
                         " sheets, " + std::to_string(tally.edges) + " curves, " +
                         std::to_string(tally.wires) + " wires, " + std::to_string(tally.points) +
                         " points; " + std::to_string(tally.leftOut) + " left out");
}

// C linkage gives the function a plain name that can be looked up at run time. The table is
// static, so the pointer stays valid as long as this code is loaded.
extern "C" const ExchangeEntries* MorveltaExchangeEntries() {
    // The list macro expands to one function address per name, and the members are filled by
    // position, so the order of the list must be that of the members of ExchangeEntries.
    static const ExchangeEntries entries{
#define MORVELTA_EXCHANGE_ENTRY(name) &::name,
        MORVELTA_EXCHANGE_ENTRIES(MORVELTA_EXCHANGE_ENTRY)
#undef MORVELTA_EXCHANGE_ENTRY
    };
    return &entries;
}
