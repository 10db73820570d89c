// Saved kernel data: our own container (header with version, units, product id, length and checksum)
// around the engine's BREP text or binary form of each body, followed by the attribute records of every
// handle in the fixed order. Also the attribute registry and the field readers and writers.
#include "Kernel/Checksum.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/RestoreBatch.h"
#include "Kernel/ShapeData.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_TShape.hxx>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const char kBinaryMagic[4] = {'M', 'V', 'K', 'B'};
const char* const kTextMagic = "MVKT";
const uint32_t kFormatVersion = 1;
// Larger payloads are taken for damage rather than allocated.
const uint32_t kMaxPayload = 1u << 30;

FileInfo gWriteInfo;
FileInfo gRestoredInfo;
int gSaveMajor = 16;
int gSaveMinor = 0;
restore_progress_callback gRestoreProgress = nullptr;

// Calls the restore progress callback for the entities of one restore as its interval asks, until it
// answers -1.
class RestoreProgress {
public:
    RestoreProgress(int count, long size) : data_(count, 0, size) {}
    void At(int index) {
        if (!gRestoreProgress || done_ || (index > 0 && index - last_ < data_.interval()))
            return;
        last_ = index;
        data_.set_index(index);
        done_ = gRestoreProgress(&data_) == -1;
    }

private:
    restore_progress_data data_;
    int last_ = 0;
    bool done_ = false;
};

// ---- Field streams of the payload ----

class Sink {
public:
    explicit Sink(bool text) : text_(text) {}
    void Int(int64_t v) {
        if (text_) {
            out_ += std::to_string(v);
            out_ += ' ';
        } else {
            // Assembled apart and appended at once: the field streams of a body hold thousands of them.
            char bytes[8];
            for (int i = 0; i < 8; ++i)
                bytes[i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * (7 - i))) & 0xFF);
            out_.append(bytes, sizeof bytes);
        }
    }
    void Double(double v) {
        if (text_) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g ", v);
            out_ += buf;
        } else {
            uint64_t bits;
            std::memcpy(&bits, &v, 8);
            Int(static_cast<int64_t>(bits));
        }
    }
    // Length first, so that any bytes may follow.
    void Bytes(std::string_view s) {
        Int(static_cast<int64_t>(s.size()));
        out_ += s;
        if (text_)
            out_ += "\r\n";
    }
    // Bytes whose length is only known once they are in place: Open leaves room for the length and hands
    // over the stream's end to write them to; Close writes the length of what was added.
    std::string& Open() {
        Int(0);
        opened_ = out_.size();
        return out_;
    }
    void Close() {
        const uint64_t length = out_.size() - opened_;
        for (int i = 0; i < 8; ++i)
            out_[opened_ - 8 + size_t(i)] = static_cast<char>((length >> (8 * (7 - i))) & 0xFF);
    }
    std::string Take() { return std::move(out_); }

private:
    bool text_;
    std::string out_;
    size_t opened_ = 0;
};

class Source {
public:
    // Where a field of bytes lies in the data.
    struct Span {
        size_t at = 0, length = 0;
        bool operator==(const Span& other) const { return at == other.at && length == other.length; }
    };

    Source(const std::string& in, bool text, size_t from = 0) : in_(in), text_(text), pos_(from) {}
    const std::string& Data() const { return in_; }
    size_t Position() const { return pos_; }
    int64_t Int() {
        if (!text_) {
            Need(8);
            uint64_t v = 0;
            for (int i = 0; i < 8; ++i)
                v = v << 8 | static_cast<unsigned char>(in_[pos_++]);
            return static_cast<int64_t>(v);
        }
        const std::string_view t = Token();
        int64_t v = 0;
        const std::from_chars_result read = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || read.ec != std::errc() || read.ptr != t.data() + t.size())
            Damaged("number expected");
        return v;
    }
    int32_t Int32() {
        int64_t v = Int();
        if (v < INT32_MIN || v > INT32_MAX)
            Damaged("value out of range");
        return static_cast<int32_t>(v);
    }
    // A count of items that each take at least one byte, so that a damaged count cannot make us loop long.
    int Count() {
        int64_t v = Int();
        if (v < 0 || v > static_cast<int64_t>(in_.size()))
            Damaged("count out of range");
        return static_cast<int>(v);
    }
    double Double() {
        if (!text_) {
            uint64_t bits = static_cast<uint64_t>(Int());
            double v;
            std::memcpy(&v, &bits, 8);
            return v;
        }
        // In the program's locale, as Sink writes it.
        const std::string t(Token());
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        if (t.empty() || *end)
            Damaged("number expected");
        return v;
    }
    std::string Bytes() {
        const Span span = BytesSpan();
        return in_.substr(span.at, span.length);
    }
    // The bytes where they lie, passed over.
    Span BytesSpan() {
        const int n = Count();
        if (text_) {
            if (pos_ >= in_.size() || in_[pos_] != ' ')
                Damaged("text bytes must follow their length and one blank");
            ++pos_;
        }
        Need(n);
        const Span span{pos_, size_t(n)};
        pos_ += n;
        if (text_ && in_.compare(pos_, 2, "\r\n") == 0)
            pos_ += 2;
        return span;
    }
    bool AtEnd() {
        if (text_)
            while (pos_ < in_.size() && Blank(in_[pos_]))
                ++pos_;
        return pos_ == in_.size();
    }
    [[noreturn]] static void Damaged(const char* why) { Fail(KERN_RESTORE_DAMAGED, why); }

private:
    void Need(size_t n) {
        if (in_.size() - pos_ < n)
            Damaged("data ends too soon");
    }
    // White space as the C locale has it.
    static bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    std::string_view Token() {
        while (pos_ < in_.size() && Blank(in_[pos_]))
            ++pos_;
        const size_t start = pos_;
        while (pos_ < in_.size() && !Blank(in_[pos_]))
            ++pos_;
        return std::string_view(in_).substr(start, pos_ - start);
    }
    const std::string& in_;
    bool text_;
    size_t pos_;
};

// ---- Attribute fields ----

struct Field {
    char tag; // 'i', 'd' or 's'
    int64_t i = 0;
    double d = 0;
    std::string s;
};

std::vector<Field>* gWriting = nullptr;
const std::vector<Field>* gReading = nullptr;
size_t gReadPos = 0;

const Field& NextField(char tag) {
    if (!gReading || gReadPos >= gReading->size() || (*gReading)[gReadPos].tag != tag)
        Fail(KERN_RESTORE_DAMAGED, "attribute field missing");
    return (*gReading)[gReadPos++];
}

struct Registered {
    int* type_slot;
    restore_def::restore_fn restore;
};

// Ordered transparently: the save looks up every attribute's class name without making a string of it.
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry;
    return registry;
}

} // namespace

void write_int(int value) {
    if (gWriting)
        gWriting->push_back(Field{'i', value, 0, {}});
}
void write_double(double value) {
    if (gWriting)
        gWriting->push_back(Field{'d', 0, value, {}});
}
void write_string(const char* value) {
    if (gWriting)
        gWriting->push_back(Field{'s', 0, 0, value ? value : ""});
}
int read_int() {
    return static_cast<int>(NextField('i').i);
}
double read_double() {
    return NextField('d').d;
}
std::string read_string() {
    return NextField('s').s;
}

restore_def::restore_def(const char* name, int* type_slot, restore_fn restore) {
    static int next = 1000;
    if (type_slot)
        *type_slot = next++;
    Registry()[name] = Registered{type_slot, restore};
}

// ---- File information and version ----

void FileInfo::set_product_id(const char* id) {
    product_id_ = id ? id : "";
}

outcome api_set_file_info(unsigned long mask, const FileInfo& info) {
    if (mask & FileId)
        gWriteInfo.set_product_id(info.product_id());
    if (mask & FileUnits)
        gWriteInfo.set_units(info.units());
    return outcome();
}

outcome api_get_file_info(FileInfo& info) {
    info = gWriteInfo;
    return outcome();
}

const FileInfo& get_file_info() {
    return gRestoredInfo;
}

outcome api_save_version(int major_version, int minor_version) {
    return Guarded([&] {
        // The container's content is the same in every version, so every version the program asks for
        // is written: the older ones that old drawing file versions and the SAT export's list name, and
        // the one after this kernel's own, the SAT export's first choice.
        if (major_version < 1 || major_version > 17 || minor_version < 0 || minor_version > 99)
            Fail(KERN_BAD_VERSION);
        gSaveMajor = major_version;
        gSaveMinor = minor_version;
    });
}

// ---- Saving ----

namespace {

bool Saved(const ATTRIB* a) {
    return a->savable() && Registry().count(std::string_view(a->type_name())) > 0;
}

void SaveAttribs(Sink& out, const ENTITY* e) {
    // Counted first and written in a second pass: most handles hold a few attributes, and a list of them
    // for every handle of every body saved costs more than asking twice.
    int64_t count = 0;
    for (const ATTRIB* a = e->attrib(); a; a = a->next())
        count += Saved(a);
    out.Int(count);
    if (count == 0)
        return;
    // One list of fields serves every attribute saved; the writers only ever fill one at a time.
    static std::vector<Field> fields;
    for (const ATTRIB* a = e->attrib(); a; a = a->next()) {
        if (!Saved(a))
            continue;
        fields.clear();
        gWriting = &fields;
        a->save();
        gWriting = nullptr;
        out.Bytes(a->type_name());
        out.Int(static_cast<int64_t>(fields.size()));
        for (const Field& f : fields) {
            out.Int(f.tag);
            if (f.tag == 'i')
                out.Int(f.i);
            else if (f.tag == 'd')
                out.Double(f.d);
            else
                out.Bytes(f.s);
        }
    }
}

void SaveTransform(Sink& out, const ENTITY* root) {
    TRANSFORM* t = Data(root).transform.get();
    out.Int(t ? 1 : 0);
    if (!t)
        return;
    const SPAtransf& tr = t->transform();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.Double(tr.affine().element(r, c));
    out.Double(tr.translation().x());
    out.Double(tr.translation().y());
    out.Double(tr.translation().z());
    out.Double(tr.scaling());
    out.Int(tr.rotate());
    out.Int(tr.reflect());
    out.Int(tr.shear());
}

// The engine writes each shape's checked mark, a note of whether it was validated since it last changed:
// a body meshed after it was read has lost it, one made here has not. While a body is written its shapes
// read as unchecked, so that it saves the same however it came to be; the marks come back afterwards.
class UncheckedWhileWritten {
public:
    // A walk down the shape rather than a map of it, which costs as much as writing a small body: the
    // entity's own maps of its edges and vertices stand for the levels below its wires, which most of its
    // sharing lies in; the few levels above them are walked through each owner.
    UncheckedWhileWritten(const TopoDS_Shape& shape, const Topology& topology) {
        Uncheck(shape, true);
        for (HandleKind kind : {kEdge, kVertex})
            for (int i = 1; i <= topology.maps[kind].Extent(); ++i)
                Uncheck(topology.maps[kind](i), false);
    }
    ~UncheckedWhileWritten() {
        for (TopoDS_TShape* own : checked_)
            own->Checked(Standard_True);
    }
    UncheckedWhileWritten(const UncheckedWhileWritten&) = delete;
    UncheckedWhileWritten& operator=(const UncheckedWhileWritten&) = delete;

private:
    void Uncheck(const TopoDS_Shape& shape, bool down) {
        TopoDS_TShape* own = shape.TShape().get();
        if (!own)
            return;
        if (own->Checked()) {
            own->Checked(Standard_False);
            checked_.push_back(own);
        }
        const TopAbs_ShapeEnum type = shape.ShapeType();
        if (!down || type == TopAbs_WIRE || type == TopAbs_EDGE || type == TopAbs_VERTEX)
            return;
        for (TopoDS_Iterator it(shape, Standard_False, Standard_False); it.More(); it.Next())
            Uncheck(it.Value(), true);
    }

    // Held by the shape being written, which outlives this: no reference of their own is needed.
    std::vector<TopoDS_TShape*> checked_;
};

// A put area at the end of a string, grown in place: the engine's binary writer fills the payload itself,
// instead of a string stream whose bytes are then copied into it.
class StringEndBuf : public std::streambuf {
public:
    explicit StringEndBuf(std::string& out) : out_(out) { PutAt(out_.size()); }
    // Cuts the string back to the bytes written.
    void Finish() {
        out_.resize(Written());
        setp(nullptr, nullptr);
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const size_t at = Written();
        Room(at, 1);
        out_[at] = traits_type::to_char_type(c);
        PutAt(at + 1);
        return c;
    }
    std::streamsize xsputn(const char* bytes, std::streamsize n) override {
        if (n <= 0)
            return 0;
        const size_t at = Written();
        Room(at, size_t(n));
        std::memcpy(&out_[at], bytes, size_t(n));
        PutAt(at + size_t(n));
        return n;
    }

private:
    size_t Written() const { return size_t(pptr() - out_.data()); }
    void Room(size_t at, size_t more) {
        if (out_.size() - at < more)
            out_.resize(std::max(2 * out_.size(), at + more + 4096));
    }
    void PutAt(size_t at) { setp(&out_[0] + at, &out_[0] + out_.size()); }

    std::string& out_;
};

// The shape's binary form, written as a field of bytes at the payload's end.
void SaveBinaryShape(Sink& out, const TopoDS_Shape& shape, const Topology& topology) {
    const UncheckedWhileWritten unchecked(shape, topology);
    StringEndBuf end(out.Open());
    std::ostream os(&end);
    BinTools::Write(shape, os, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT);
    end.Finish();
    if (!os)
        Fail(KERN_SAVE_FAILED, "shape could not be written");
    out.Close();
}

std::string ShapeText(const TopoDS_Shape& shape, const Topology& topology) {
    std::ostringstream os(std::ios::binary);
    const UncheckedWhileWritten unchecked(shape, topology);
    BRepTools::Write(shape, os, Standard_False, Standard_False, TopTools_FormatVersion_CURRENT);
    if (!os)
        Fail(KERN_SAVE_FAILED, "shape could not be written");
    // Text files of this program end their lines with CR LF.
    std::string lf = os.str(), crlf;
    crlf.reserve(lf.size() + lf.size() / 16);
    for (char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string Payload(const ENTITY_LIST& list, bool text) {
    Sink out(text);
    out.Double(gWriteInfo.units());
    out.Int(gSaveMajor);
    out.Int(gSaveMinor);
    out.Bytes(gWriteInfo.product_id());
    out.Int(list.count());
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        if (e->identity(1) == APOINT_TYPE) {
            const SPAposition& p = static_cast<const APOINT*>(e)->coords();
            out.Int(4);
            out.Double(p.x());
            out.Double(p.y());
            out.Double(p.z());
            SaveAttribs(out, e);
            continue;
        }
        out.Int(is_BODY(e) ? 1 : is_EDGE(e) ? 2 : 3);
        SaveTransform(out, e);
        Topology& topo = *Data(e).topology;
        if (text)
            out.Bytes(ShapeText(Data(e).shape, topo));
        else
            SaveBinaryShape(out, Data(e).shape, topo);
        SaveAttribs(out, e);
        for (int k = 0; k < kCoedge; ++k) {
            out.Int(static_cast<int64_t>(topo.lists[k].size()));
            for (ENTITY* h : topo.lists[k]) {
                if (h == e) { // a bare edge or face lists itself
                    out.Int(-1);
                    continue;
                }
                out.Int(Data(h).sides | Data(h).cont << 1);
                SaveAttribs(out, h);
            }
        }
    }
    return out.Take();
}

} // namespace

outcome api_save_entity_list(FILE* file, logical text_mode, const ENTITY_LIST& list) {
    return Guarded([&] {
        if (!file)
            Fail(KERN_FILE_ERROR, "no file");
        for (int i = 0; i < list.count(); ++i) {
            ENTITY* e = list[i];
            CheckEntity(e);
            if (e->identity(1) == APOINT_TYPE)
                continue;
            if (Data(e).root || !Data(e).topology)
                Fail(KERN_WRONG_TYPE, "only bodies, bare edges, bare faces and points are saved", e);
        }
        std::string payload = Payload(list, text_mode != 0);
        if (payload.size() > kMaxPayload)
            Fail(KERN_SAVE_FAILED, "data too large");
        std::string header;
        uint32_t crc = Crc32(payload);
        if (text_mode) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s %" PRIu32 " %zu %08" PRIX32 "\r\n", kTextMagic, kFormatVersion,
                          payload.size(), crc);
            header = buf;
        } else {
            header.assign(kBinaryMagic, 4);
            for (uint32_t v : {kFormatVersion, static_cast<uint32_t>(payload.size()), crc})
                for (int i = 3; i >= 0; --i)
                    header += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        if (std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
            std::fwrite(payload.data(), 1, payload.size(), file) != payload.size())
            Fail(KERN_FILE_ERROR, "write failed");
    });
}

// ---- Restoring ----

namespace {

void RestoreAttribs(Source& in, ENTITY* e) {
    int n = in.Count();
    for (int a = 0; a < n; ++a) {
        std::string name = in.Bytes();
        int count = in.Count();
        std::vector<Field> fields(count);
        for (Field& f : fields) {
            f.tag = static_cast<char>(in.Int());
            if (f.tag == 'i')
                f.i = in.Int();
            else if (f.tag == 'd')
                f.d = in.Double();
            else if (f.tag == 's')
                f.s = in.Bytes();
            else
                Source::Damaged("unknown field kind");
        }
        auto it = Registry().find(name);
        if (it == Registry().end() || !it->second.restore || !e)
            continue; // an attribute class this program does not know is dropped
        gReading = &fields;
        gReadPos = 0;
        ATTRIB* attrib = nullptr;
        try {
            attrib = it->second.restore();
        } catch (...) {
            gReading = nullptr;
            throw;
        }
        gReading = nullptr;
        if (attrib)
            attrib->move(e);
    }
}

bool Finite(const gp_Pnt& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z());
}

// What the engine read must hold what every later operation takes for granted: a stream that ran dry
// or an index out of its table leaves a face without a surface or an edge without a curve, which the
// mesher and the Boolean operations would follow into nothing. Each face, edge and vertex of the shape is
// looked at once, from the maps of them.
template <class Map>
void CheckReadShape(const Map& faces, const Map& edges, const Map& vertices) {
    std::vector<TopoDS_Iterator> walk;
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& face = TopoDS::Face(faces(i));
        TopLoc_Location at;
        if (BRep_Tool::Surface(face, at).IsNull())
            Source::Damaged("a face without a surface");
        if (!std::isfinite(BRep_Tool::Tolerance(face)))
            Source::Damaged("a face tolerance that is not a number");
        ForEachInside(face, TopAbs_EDGE, walk, [&](const TopoDS_Shape& shape) {
            const TopoDS_Edge& edge = TopoDS::Edge(shape);
            Standard_Real first = 0, last = 0;
            // The edge's own curve is found at once; a curve on the face is looked for only without it
            // (the engine works one out for a plane when there is none).
            if (!BRep_Tool::Degenerated(edge) && BRep_Tool::Curve(edge, first, last).IsNull() &&
                BRep_Tool::CurveOnSurface(edge, face, first, last).IsNull())
                Source::Damaged("an edge of a face without a curve");
        });
    }
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        Standard_Real first = 0, last = 0;
        const bool curved = !BRep_Tool::Curve(edge, first, last).IsNull();
        if (curved && !(std::isfinite(first) && std::isfinite(last) && first <= last))
            Source::Damaged("an edge with a range that is not one");
        if (!std::isfinite(BRep_Tool::Tolerance(edge)))
            Source::Damaged("an edge tolerance that is not a number");
    }
    for (int i = 1; i <= vertices.Extent(); ++i) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(vertices(i));
        if (!Finite(BRep_Tool::Pnt(vertex)) || !std::isfinite(BRep_Tool::Tolerance(vertex)))
            Source::Damaged("a vertex that is not a point");
    }
}

// Gives the root the shape read, then checks the shape through the root's own maps of its faces, edges
// and vertices; a damaged shape raises the error before the root is handed out, and its maker deletes it.
void CommitRead(ENTITY* root, const TopoDS_Shape& shape) {
    Commit(root, shape, nullptr);
    const Topology& topo = *Data(root).topology;
    CheckReadShape(topo.maps[kFace], topo.maps[kEdge], topo.maps[kVertex]);
}

// The engine's form of one shape as its reader takes it: binary where it is stored, text without the CRs
// of our line ends, in `bare`.
std::string_view EngineForm(std::string_view stored, bool text, std::string& bare) {
    static const std::string_view kTextForm = "CASCADE Topology V";
    static const std::string_view kBinaryForm = "Open CASCADE Topology V";
    const std::string_view form = text ? kTextForm : kBinaryForm;
    // The binary form starts on a fresh line.
    const size_t lead = stored.find_first_not_of("\r\n");
    if (lead > 2 || stored.compare(lead, form.size(), form) != 0)
        Source::Damaged("not the engine's shape data");
    if (!text)
        return stored;
    bare.reserve(stored.size());
    for (size_t at = 0; at < stored.size();) {
        const size_t cr = std::min(stored.find('\r', at), stored.size());
        bare.append(stored.data() + at, cr - at);
        at = cr + 1;
    }
    return bare;
}

// The shape of one body's stored engine data. The data is checked first (CheckShapeData), so that the
// engine's reader reads only what it can, in time bounded by the size; the engine's failures are caught
// and an empty result refused. The caller checks the rest of what was read when it gives the shape to
// its entity (CommitRead), before anything else uses it. Touches no kernel entity, so any thread may call
// it.
TopoDS_Shape ShapeFrom(std::string_view stored, bool text) {
    std::string bare;
    const std::string_view bytes = EngineForm(stored, text, bare);
    CheckShapeData(bytes, text);
    SpanBuffer buffer(bytes.data(), bytes.data() + bytes.size());
    std::istream is(&buffer);
    TopoDS_Shape shape;
    try {
        QuietConsole quiet;
        if (text)
            BRepTools::Read(shape, is, BRep_Builder());
        else
            BinTools::Read(shape, is);
    } catch (const Standard_Failure& failure) {
        Fail(KERN_RESTORE_DAMAGED, failure.GetMessageString());
    }
    if (shape.IsNull())
        Source::Damaged("no shape in the data");
    return shape;
}

// One shape read ahead, or the failure to read it.
struct ShapeRead {
    TopoDS_Shape shape;
    std::exception_ptr failure;
    bool done = false;
};

// Reads the shape of the engine data at `span` into `read`, or the failure to read it; any thread may call
// it. Leaves `done` to the caller.
void ReadShape(std::string_view payload, bool text, const Source::Span& span, ShapeRead& read) {
    try {
        read.shape = ShapeFrom(payload.substr(span.at, span.length), text);
    } catch (...) {
        read.failure = std::current_exception();
    }
}

// Reads the shape of every span that holds one; any thread may call it.
void ReadShapes(std::string_view payload, bool text, const std::vector<Source::Span>& spans,
                std::vector<ShapeRead>& read) {
    read.resize(spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].length == 0)
            continue;
        ReadShape(payload, text, spans[i], read[i]);
        read[i].done = true;
    }
}

// How many worker threads read the engine data of `shapes` shapes beside the restoring thread, which
// reads those no worker has begun. The engine's reader takes one lock of the whole process for each curve
// and surface it reads: beyond a few workers they wait on each other more than they read, and one or two
// lose more to the lock than they gain.
size_t ReadWorkers(size_t shapes) {
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t workers = std::min<size_t>({cores > 1 ? cores - 1 : 0, 4, shapes > 0 ? shapes - 1 : 0});
    return workers >= 3 ? workers : 0;
}

// The shapes of a restore's bodies, read ahead on worker threads: reading the engine's data is most of
// a restore's work, and each body's is independent of the others'. The workers touch no kernel entity;
// the restoring thread takes each shape, or the failure to read it, in the order of the bodies, where it
// would have read it itself, so that everything else (and every error) comes as from a reading in order.
class ShapesAhead {
public:
    // `spans` holds where each entity's engine data lies (an empty span for a point), as far as a first
    // pass over the data found it.
    ShapesAhead(const std::string& payload, bool text, std::vector<Source::Span> spans)
        : payload_(payload), text_(text), spans_(std::move(spans)), read_(spans_.size()) {
        size_t shapes = 0;
        for (const Source::Span& span : spans_)
            shapes += span.length > 0 ? 1 : 0;
        if (shapes < 2)
            return;
        // The restoring thread gives the shapes to their entities meanwhile.
        const size_t workers = ReadWorkers(shapes);
        // Without threads to be had, the restoring thread reads the rest itself.
        try {
            for (size_t w = 0; w < workers; ++w)
                workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }
    // The shapes were all read before the restore began (`read` holds them, span for span).
    ShapesAhead(const std::string& payload, std::vector<Source::Span> spans, std::vector<ShapeRead> read)
        : payload_(payload), text_(false), spans_(std::move(spans)), read_(std::move(read)), ready_(true) {}
    ~ShapesAhead() {
        stop_ = true;
        for (std::thread& worker : workers_)
            worker.join();
    }
    ShapesAhead(const ShapesAhead&) = delete;
    ShapesAhead& operator=(const ShapesAhead&) = delete;

    // The shape of entity `index`, whose engine data lies at `span`: false when it is not read ahead
    // (the caller reads it); raises what its reading raised.
    bool Take(size_t index, const Source::Span& span, TopoDS_Shape& shape) {
        if (span.length == 0 || index >= spans_.size() || index >= read_.size() || !(spans_[index] == span))
            return false;
        if (ready_) {
            ShapeRead& read = read_[index];
            if (!read.done)
                return false;
            if (read.failure)
                std::rethrow_exception(read.failure);
            shape = std::move(read.shape);
            return true;
        }
        if (workers_.empty())
            return false;
        // A shape no worker has begun yet (the workers are slow to get a processor) is read by the caller
        // rather than waited for.
        size_t unclaimed = index;
        if (next_.compare_exchange_strong(unclaimed, index + 1))
            return false;
        ShapeRead& read = read_[index];
        {
            std::unique_lock<std::mutex> lock(mutex_);
            done_.wait(lock, [&] { return read.done; });
        }
        if (read.failure)
            std::rethrow_exception(read.failure);
        shape = std::move(read.shape);
        return true;
    }

private:
    void Work() {
        for (size_t index = next_++; index < spans_.size() && !stop_; index = next_++) {
            const Source::Span span = spans_[index];
            if (span.length == 0)
                continue;
            ShapeRead& read = read_[index];
            ReadShape(payload_, text_, span, read);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                read.done = true;
            }
            done_.notify_all();
        }
    }

    const std::string& payload_;
    const bool text_;
    const std::vector<Source::Span> spans_;
    std::vector<ShapeRead> read_;
    const bool ready_ = false;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
};

void RestoreTransform(Source& in, ENTITY* root) {
    if (!in.Int())
        return;
    double m[9];
    for (double& v : m)
        v = in.Double();
    double tx = in.Double(), ty = in.Double(), tz = in.Double(), scale = in.Double();
    int rotate = static_cast<int>(in.Int()), reflect = static_cast<int>(in.Int()),
        shear = static_cast<int>(in.Int());
    SPAmatrix matrix(SPAvector(m[0], m[1], m[2]), SPAvector(m[3], m[4], m[5]), SPAvector(m[6], m[7], m[8]));
    SPAtransf t = restore_transf(matrix, SPAvector(tx, ty, tz), scale, rotate, reflect, shear);
    if (!EngineCanPlace(t))
        Source::Damaged("a placement that cannot be applied");
    SetPlacement(root, &t);
}

ENTITY* RestoreOne(Source& in, bool text, ShapesAhead& ahead, size_t index) {
    int kind = static_cast<int>(in.Int());
    if (kind < 1 || kind > 4)
        Source::Damaged("unknown entity kind");
    if (kind == 4) {
        const double x = in.Double(), y = in.Double(), z = in.Double();
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            Source::Damaged("a point that is not one");
        std::unique_ptr<ENTITY> point(new APOINT(SPAposition(x, y, z)));
        RestoreAttribs(in, point.get());
        return point.release();
    }
    std::unique_ptr<ENTITY> root;
    if (kind == 1)
        root.reset(new BODY);
    else if (kind == 2)
        root.reset(new EDGE);
    else
        root.reset(new FACE);
    Data(root.get()).topology = NewTopology();
    RestoreTransform(in, root.get());
    const Source::Span span = in.BytesSpan();
    TopoDS_Shape shape;
    if (!ahead.Take(index, span, shape))
        shape = ShapeFrom(std::string_view(in.Data()).substr(span.at, span.length), text);
    if ((kind == 2 && shape.ShapeType() != TopAbs_EDGE) || (kind == 3 && shape.ShapeType() != TopAbs_FACE))
        Source::Damaged("a bare edge or face of another kind");
    CommitRead(root.get(), shape);
    RestoreAttribs(in, root.get());
    Topology& topo = *Data(root.get()).topology;
    for (int k = 0; k < kCoedge; ++k) {
        int n = in.Count();
        if (n != static_cast<int>(topo.lists[k].size()))
            Source::Damaged("the topology does not match its records");
        for (ENTITY* h : topo.lists[k]) {
            int64_t flags = in.Int();
            if (h == root.get())
                continue;
            Data(h).sides = flags & 1;
            Data(h).cont = (flags >> 1) & 1;
            RestoreAttribs(in, h);
        }
    }
    return root.release();
}

constexpr size_t kBinaryHeaderSize = 16;

// The payload's length and checksum from the `got` bytes of a binary header.
void ReadBinaryHeader(const unsigned char* h, size_t got, uint32_t& length, uint32_t& crc) {
    if (got != kBinaryHeaderSize || std::memcmp(h, kBinaryMagic, 4) != 0)
        Source::Damaged("not kernel binary data");
    auto u32 = [&](int at) {
        return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3];
    };
    if (u32(4) > kFormatVersion)
        Fail(KERN_RESTORE_NEWER);
    length = u32(8);
    crc = u32(12);
    if (length > kMaxPayload)
        Source::Damaged("length out of range");
}

// False for text without our header line (the stream then stands after that line).
bool ReadHeader(FILE* file, bool text, uint32_t& length, uint32_t& crc) {
    if (text) {
        char line[80];
        int n = 0, c;
        while (n < 79 && (c = std::fgetc(file)) != EOF && c != '\n')
            line[n++] = static_cast<char>(c);
        line[n] = 0;
        char magic[8] = {};
        unsigned version = 0;
        unsigned long len = 0;
        unsigned checksum = 0;
        if (std::sscanf(line, "%7s", magic) != 1 || std::strcmp(magic, kTextMagic) != 0)
            return false;
        if (std::sscanf(line, "%7s %u %lu %x", magic, &version, &len, &checksum) != 4)
            Source::Damaged("not kernel text data");
        if (version > kFormatVersion)
            Fail(KERN_RESTORE_NEWER);
        if (len > kMaxPayload)
            Source::Damaged("length out of range");
        length = static_cast<uint32_t>(len);
        crc = checksum;
        return true;
    }
    unsigned char h[kBinaryHeaderSize];
    const size_t got = std::fread(h, 1, kBinaryHeaderSize, file);
    ReadBinaryHeader(h, got, length, crc);
    return true;
}

// Where the engine data of each of `count` entities lies, from `from` in the payload: found by passing
// over their records as RestoreOne reads them, up to the first damage (the reading in order finds it).
std::vector<Source::Span> ShapeSpans(const std::string& payload, bool text, size_t from, int count) {
    std::vector<Source::Span> spans;
    Source in(payload, text, from);
    try {
        for (int i = 0; i < count; ++i) {
            const int64_t kind = in.Int();
            if (kind < 1 || kind > 4)
                break;
            if (kind == 4) {
                for (int k = 0; k < 3; ++k)
                    in.Double();
                RestoreAttribs(in, nullptr);
                spans.emplace_back();
                continue;
            }
            if (in.Int()) { // a placement: its matrix, translation and scale, and three flags
                for (int k = 0; k < 13; ++k)
                    in.Double();
                for (int k = 0; k < 3; ++k)
                    in.Int();
            }
            const Source::Span span = in.BytesSpan();
            RestoreAttribs(in, nullptr);
            for (int k = 0; k < kCoedge; ++k)
                for (int n = in.Count(); n > 0; --n)
                    if (in.Int() != -1) // the entity itself, listed among its own, has no attributes
                        RestoreAttribs(in, nullptr);
            spans.push_back(span);
        }
    } catch (const acis_exception&) {
    }
    return spans;
}

// The head of a payload: its units and product id; `count` takes how many entities follow.
FileInfo ReadPayloadHead(Source& in, int& count) {
    FileInfo info;
    info.set_units(in.Double());
    in.Int(); // save version: every version this kernel writes reads alike
    in.Int();
    info.set_product_id(in.Bytes().c_str());
    count = in.Count();
    return info;
}

// Restores the payload's entities; `read` holds their shapes when they were read before (else they are
// read here, those after the first on worker threads).
FileInfo RestorePayload(const std::string& payload, bool text, long size,
                        std::vector<std::unique_ptr<ENTITY>>& made, ShapesAhead* read = nullptr) {
    RecordingPaused paused; // the entities are noted as made once all of them restored
    Source in(payload, text);
    int count = 0;
    const FileInfo info = ReadPayloadHead(in, count);
    RestoreProgress progress(count, size);
    // A single entity (a solid's own record in a drawing) has nothing to read ahead of it.
    std::optional<ShapesAhead> own;
    if (!read)
        read = &own.emplace(payload, text,
                            count > 1 ? ShapeSpans(payload, text, in.Position(), count)
                                      : std::vector<Source::Span>());
    for (int i = 0; i < count; ++i) {
        progress.At(i);
        made.emplace_back(RestoreOne(in, text, *read, size_t(i)));
    }
    if (!in.AtEnd())
        Source::Damaged("data after the last entity");
    return info;
}

// Text without our header is taken for the engine's own BREP text of one shape, up to the end of the
// stream: one body, its units not recorded.
FileInfo RestoreBareShape(FILE* file, long start, std::vector<std::unique_ptr<ENTITY>>& made) {
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0)
        Source::Damaged("not kernel text data");
    std::string bytes;
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, file)) > 0) {
        bytes.append(buf, got);
        if (bytes.size() > kMaxPayload)
            Source::Damaged("length out of range");
    }
    // The engine's command tool saves a shape under a line that names its kind of drawable.
    static const char kDrawable[] = "DBRep_DrawableShape";
    if (bytes.compare(0, std::strlen(kDrawable), kDrawable) == 0)
        bytes.erase(0, bytes.find_first_not_of("\r\n", std::strlen(kDrawable)));
    // The engine's text does not say how many entities it holds.
    RestoreProgress(0, static_cast<long>(bytes.size())).At(0);
    std::unique_ptr<ENTITY> body(new BODY);
    Data(body.get()).topology = NewTopology();
    {
        RecordingPaused paused;
        CommitRead(body.get(), ShapeFrom(bytes, true));
    }
    made.push_back(std::move(body));
    return FileInfo();
}

// Notes the entities restored as made and lists them.
void HandOver(std::vector<std::unique_ptr<ENTITY>>& made, ENTITY_LIST& list) {
    for (auto& e : made) {
        NoteCreated(e.get());
        list.add(e.release());
    }
}

} // namespace

void set_restore_progress_callback(restore_progress_callback callback) {
    gRestoreProgress = callback;
}

outcome api_restore_entity_list(FILE* file, logical text_mode, ENTITY_LIST& list) {
    std::vector<std::unique_ptr<ENTITY>> made;
    const long start = file ? std::ftell(file) : -1;
    outcome result = Guarded([&] {
        if (!file)
            Fail(KERN_FILE_ERROR, "no file");
        uint32_t length = 0, crc = 0;
        if (!ReadHeader(file, text_mode != 0, length, crc)) {
            gRestoredInfo = RestoreBareShape(file, start, made);
            return;
        }
        std::string payload;
        // Read in pieces straight into the payload, so that a damaged length does not allocate before the
        // data proves it exists.
        constexpr size_t kPiece = 65536;
        while (payload.size() < length) {
            const size_t have = payload.size();
            const size_t want = std::min<size_t>(kPiece, length - have);
            payload.resize(have + want);
            const size_t got = std::fread(&payload[have], 1, want, file);
            payload.resize(have + got);
            if (got == 0)
                Source::Damaged("data ends too soon");
        }
        if (Crc32(payload) != crc)
            Source::Damaged("checksum mismatch");
        const long size = std::ftell(file) - start;
        gRestoredInfo = RestorePayload(payload, text_mode != 0, size, made);
    });
    if (result.ok())
        HandOver(made, list);
    return result;
}

struct RestoreBatch::Work {
    struct Block {
        BlockSource source;
        // What a worker (or the restoring thread) read of it: the payload, the size of the saved data,
        // the spans and shapes of its entities; or the failure that ends its restore.
        std::string payload;
        long size = 0;
        std::vector<Source::Span> spans;
        std::vector<ShapeRead> shapes;
        std::exception_ptr failure;
        bool done = false;
    };

    ~Work() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        room.notify_all();
        for (std::thread& worker : workers)
            worker.join();
    }

    // Everything of the block that can be read without touching a kernel entity, in the order in which
    // api_restore_entity_list reads it, so that its failures are the same.
    static void Read(Block& block) {
        try {
            std::string bytes;
            if (!block.source(bytes))
                Fail(KERN_FILE_ERROR, "no data");
            uint32_t length = 0, crc = 0;
            ReadBinaryHeader(reinterpret_cast<const unsigned char*>(bytes.data()),
                             std::min(bytes.size(), kBinaryHeaderSize), length, crc);
            if (bytes.size() - kBinaryHeaderSize < length)
                Source::Damaged("data ends too soon");
            block.size = static_cast<long>(kBinaryHeaderSize + length);
            bytes.erase(0, kBinaryHeaderSize);
            bytes.resize(length);
            block.payload = std::move(bytes);
            if (Crc32(block.payload) != crc)
                Source::Damaged("checksum mismatch");
            Source in(block.payload, false);
            int count = 0;
            ReadPayloadHead(in, count);
            block.spans = ShapeSpans(block.payload, false, in.Position(), count);
            ReadShapes(block.payload, false, block.spans, block.shapes);
        } catch (...) {
            block.failure = std::current_exception();
        }
        block.source = nullptr;
    }

    void Start() {
        const size_t count =
            threads < 0 ? ReadWorkers(blocks.size()) : std::min<size_t>(size_t(threads), blocks.size() - 1);
        ahead = 4 * (count + 1);
        try {
            for (size_t w = 0; w < count; ++w)
                workers.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
        }
    }

    void Serve() {
        for (;;) {
            size_t index;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // Read only so far ahead that the blocks read and not yet restored stay few.
                room.wait(lock, [&] { return stop || next >= blocks.size() || next < restored + ahead; });
                if (stop || next >= blocks.size())
                    return;
                index = next++;
            }
            Read(blocks[index]);
            {
                std::lock_guard<std::mutex> lock(mutex);
                blocks[index].done = true;
            }
            done.notify_all();
        }
    }

    // The next block to restore, read: by a worker, or by this thread when none has begun it.
    Block& Take() {
        Block& block = blocks[restored];
        std::unique_lock<std::mutex> lock(mutex);
        if (next == restored) {
            ++next;
            lock.unlock();
            Read(block);
            return block;
        }
        done.wait(lock, [&] { return block.done; });
        return block;
    }

    // The block taken is restored: its room goes, and the workers may read one more.
    void Restored() {
        Block& block = blocks[restored];
        block = Block();
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++restored;
        }
        room.notify_all();
    }

    int threads = -1;
    std::vector<Block> blocks;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable room, done;
    size_t next = 0;     // the next block to read
    size_t restored = 0; // the next block to restore
    size_t ahead = 0;    // how many blocks past it may be read
    bool stop = false;
};

RestoreBatch::RestoreBatch(int threads) : work_(new Work) {
    work_->threads = threads;
}

RestoreBatch::~RestoreBatch() = default;

void RestoreBatch::add(BlockSource source) {
    Work::Block block;
    block.source = std::move(source);
    work_->blocks.push_back(std::move(block));
}

outcome RestoreBatch::restore_next(ENTITY_LIST& list) {
    Work& work = *work_;
    if (work.restored >= work.blocks.size())
        return outcome(KERN_FILE_ERROR);
    if (work.restored == 0 && work.workers.empty())
        work.Start();
    std::vector<std::unique_ptr<ENTITY>> made;
    outcome result = Guarded([&] {
        Work::Block& block = work.Take();
        if (block.failure)
            std::rethrow_exception(block.failure);
        ShapesAhead read(block.payload, std::move(block.spans), std::move(block.shapes));
        gRestoredInfo = RestorePayload(block.payload, false, block.size, made, &read);
    });
    work.Restored();
    if (result.ok())
        HandOver(made, list);
    return result;
}
