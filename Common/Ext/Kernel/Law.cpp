// Laws parsed from text, and faces fitted through the points a vector law gives over a parameter box.
#include "Kernel/Law.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

// Turns a law text into a tree of nodes by recursive descent and evaluates that tree anew at each
// point a law is asked for. Nodes are built from the leaves up and shared as const, so a finished
// tree stays fixed and a law holds it by its root alone. A second kind of law has no tree and
// reads a reference-counted copy of a curve instead. The face maker at the end works through the
// virtual calls, so it takes either kind: it samples a three-valued law on a grid, interpolates a
// spline surface through the samples and makes a face on it.
struct LawNode {
    enum Kind { Number, Var, Unary, Binary, Call, Vec } kind = Number;
    double value = 0;
    int var = 0; // 0 u (x, t), 1 v (y), 2 z
    char op = 0; // unary '-', binary + - * / ^
    std::string function;
    // One operand for Unary and Call, two for Binary, three for Vec, none for Number and Var. Eval
    // indexes them unchecked, so whoever builds a node must match this to its kind.
    std::vector<std::shared_ptr<const LawNode>> args;

    // The highest variable the law reads, -1 for none.
    int HighestVar() const {
        int highest = kind == Var ? var : -1;
        for (const auto& a : args)
            highest = std::max(highest, a->HighestVar());
        return highest;
    }

    // x must reach as far as HighestVar(). Division by zero or ln(-1) raises nothing: it comes out
    // as an infinity or NaN, which callers have to test for.
    double Eval(const double* x) const {
        switch (kind) {
        case Number:
            return value;
        case Var:
            return x[var];
        case Unary:
            return -args[0]->Eval(x);
        case Binary: {
            double a = args[0]->Eval(x), b = args[1]->Eval(x);
            switch (op) {
            case '+':
                return a + b;
            case '-':
                return a - b;
            case '*':
                return a * b;
            case '/':
                return a / b;
            // Only '^' is left here. A negative base with a fractional exponent, such as
            // (-8)^(1/3), gives NaN.
            default:
                return std::pow(a, b);
            }
        }
        case Call:
            return Apply(function, args[0]->Eval(x));
        // A Vec has no single value; law::evaluate reads the three arguments of a root Vec itself.
        default:
            return 0;
        }
    }

    // Angles are in radians; ln is the natural logarithm and log the decimal one, so log(100) is
    // 2.
    static double Apply(const std::string& f, double a) {
        if (f == "sin")
            return std::sin(a);
        if (f == "cos")
            return std::cos(a);
        if (f == "tan")
            return std::tan(a);
        if (f == "asin")
            return std::asin(a);
        if (f == "acos")
            return std::acos(a);
        if (f == "atan")
            return std::atan(a);
        if (f == "sinh")
            return std::sinh(a);
        if (f == "cosh")
            return std::cosh(a);
        if (f == "tanh")
            return std::tanh(a);
        if (f == "exp")
            return std::exp(a);
        if (f == "ln")
            return std::log(a);
        if (f == "log")
            return std::log10(a);
        if (f == "sqrt")
            return std::sqrt(a);
        return std::fabs(a); // abs: the parser lets no other name through
    }
};

namespace {

// Must list the same names as Apply: one added only here would parse and then evaluate as abs.
const char* const kFunctions[] = {"sin",  "cos",  "tan", "asin", "acos", "atan", "sinh",
                                  "cosh", "tanh", "exp", "ln",   "log",  "sqrt", "abs"};

using Node = std::shared_ptr<const LawNode>;

// Recursive descent over the law text; a syntax error raises KERN_BAD_SIZE.
class Parser {
public:
    // The text is not copied, so it must outlive the parser.
    explicit Parser(const char* text) : s_(text) {}
    Node Parse() {
        Node n = Expr();
        Skip();
        // Expr stops at the first character it cannot use, so "2u)" is caught here by its leftover
        // bracket.
        if (*s_)
            Fail(KERN_BAD_SIZE, "unexpected text in the law");
        return n;
    }

private:
    void Skip() {
        // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can
        // be.
        while (std::isspace(static_cast<unsigned char>(*s_)))
            ++s_;
    }
    bool Eat(char c) {
        Skip();
        if (*s_ != c)
            return false;
        ++s_;
        return true;
    }
    static Node Make(LawNode n) { return std::make_shared<const LawNode>(std::move(n)); }
    static Node Bin(char op, Node a, Node b) {
        LawNode n;
        n.kind = LawNode::Binary;
        n.op = op;
        n.args = {std::move(a), std::move(b)};
        return Make(std::move(n));
    }
    // Every recursion passes here, so that a hostile text cannot exhaust the stack.
    void Deeper() {
        // Expr and Factor take one level each, so a bracket costs two: 99 nested brackets reach
        // 200 and one more fails.
        if (++depth_ > 200)
            Fail(KERN_BAD_SIZE, "law nested too deeply");
    }
    // The loop makes sums group from the left: 5-2-1 is (5-2)-1 = 2.
    Node Expr() {
        Deeper();
        Node n = Term();
        for (;;) {
            if (Eat('+'))
                n = Bin('+', n, Term());
            else if (Eat('-'))
                n = Bin('-', n, Term());
            else
                break;
        }
        --depth_;
        return n;
    }
    // A product without a sign ranks with * and /, so "1/2u" is (1/2)*u. Only a letter or bracket
    // starts one: "u2" ends the term after u and fails in Parse.
    Node Term() {
        Node n = Factor();
        for (;;) {
            Skip();
            if (Eat('*'))
                n = Bin('*', n, Factor());
            else if (Eat('/'))
                n = Bin('/', n, Factor());
            else if (std::isalpha(static_cast<unsigned char>(*s_)) || *s_ == '(')
                n = Bin('*', n, Factor()); // "2sin(v)" is 2 * sin(v)
            else
                break;
        }
        return n;
    }
    // The minus takes a whole Factor, so -2^2 is -(2^2) = -4. The exponent is a Factor too, which
    // allows 2^-1 and groups from the right: 2^3^2 is 2^9 = 512.
    Node Factor() {
        Deeper();
        Node result;
        if (Eat('-')) {
            LawNode n;
            n.kind = LawNode::Unary;
            n.args = {Factor()};
            result = Make(std::move(n));
        } else {
            Eat('+');
            Node base = Primary();
            result = Eat('^') ? Bin('^', base, Factor()) : base;
        }
        --depth_;
        return result;
    }
    Node Primary() {
        Skip();
        if (Eat('(')) {
            Node n = Expr();
            if (!Eat(')'))
                Fail(KERN_BAD_SIZE, "missing bracket in the law");
            return n;
        }
        if (std::isdigit(static_cast<unsigned char>(*s_)) || *s_ == '.') {
            char* end = nullptr;
            LawNode n;
            // strtod takes an exponent along, so "2e3" is 2000, while in "2e" it stops after the 2
            // and Term multiplies by e.
            n.value = std::strtod(s_, &end);
            if (end == s_)
                Fail(KERN_BAD_SIZE, "bad number in the law");
            s_ = end;
            return Make(std::move(n));
        }
        // A name is the whole run of letters: "uv" is one unknown name, "u v" a product. At a
        // stray sign or the end of the text the name stays empty and fails below as unknown.
        std::string name;
        while (std::isalpha(static_cast<unsigned char>(*s_)))
            name += *s_++;
        LawNode n;
        if (name == "u" || name == "x" || name == "t" || name == "v" || name == "y" || name == "z") {
            n.kind = LawNode::Var;
            n.var = name == "z" ? 2 : name == "v" || name == "y";
            return Make(std::move(n));
        }
        if (name == "pi" || name == "e") {
            n.value = name == "pi" ? M_PI : M_E;
            return Make(std::move(n));
        }
        bool known = name == "vec";
        for (const char* f : kFunctions)
            known = known || name == f;
        // The bracket is looked for only after a known name, so "sin u" fails here as well.
        if (!known || !Eat('('))
            Fail(KERN_BAD_SIZE, "unknown name in the law");
        n.kind = name == "vec" ? LawNode::Vec : LawNode::Call;
        n.function = name;
        do
            n.args.push_back(Expr());
        while (Eat(','));
        // The count is checked after all arguments are read: sin(1,2) parses both and fails here.
        if (!Eat(')') || n.args.size() != (name == "vec" ? 3u : 1u))
            Fail(KERN_BAD_SIZE, "wrong arguments in the law");
        return Make(std::move(n));
    }

    const char* s_;
    int depth_ = 0;
};

} // namespace

law::law(std::shared_ptr<const LawNode> root) : root_(std::move(root)) {}
law::~law() = default;

// Only a Vec at the root makes a vector law.
int law::return_size() const {
    return root_->kind == LawNode::Vec ? 3 : 1;
}

int law::takes_size() const {
    return root_->HighestVar() >= 2 ? 3 : 2;
}

// Clearing leaves the old interval in domain_; has_domain_ alone decides what domain() returns.
void law::set_domain(const SPAinterval* new_domain, logical) {
    has_domain_ = new_domain && !new_domain->empty();
    if (has_domain_)
        domain_ = *new_domain;
}

void law::evaluate(const double* x, double* answer) const {
    if (root_->kind == LawNode::Vec)
        for (int i = 0; i < 3; ++i)
            answer[i] = root_->args[i]->Eval(x);
    else
        answer[0] = root_->Eval(x);
}

curve_law_data::curve_law_data(const curve& crv, double start, double end)
    : curve_(crv.trans_curve()), start_(start), end_(end) {}

curve_law_data::~curve_law_data() {
    delete curve_;
}

// The object may be gone on return. With one law the count runs 1, 2, then 1 when the maker lets
// go and 0 when the law dies, in either order.
void curve_law_data::remove() {
    if (--references_ <= 0)
        delete this;
}

curve_law::curve_law(curve_law_data* data) : data_(data) {
    if (data_)
        data_->add();
}

curve_law::~curve_law() {
    if (data_)
        data_->remove();
}

// The base class has a null root_ here and its versions would dereference it, so this class must
// override all three virtual calls.
void curve_law::evaluate(const double* x, double* answer) const {
    const SPAposition p = data_ && data_->crv() ? data_->crv()->eval_position(x[0]) : SPAposition();
    answer[0] = p.x();
    answer[1] = p.y();
    answer[2] = p.z();
}

outcome api_str_to_law(const char* text, law** answer, law_data**, int) {
    return Guarded([&] {
        if (!text || !answer)
            Fail(KERN_NULL_ENTITY, "no law text");
        *answer = nullptr;
        Node root = Parser(text).Parse();
        *answer = new law(root);
    });
}

outcome api_face_law(law* in_law, double minu, double maxu, double minv, double maxv, FACE*& face, int,
                     law**) {
    return Guarded([&] {
        if (!in_law)
            Fail(KERN_NULL_ENTITY, "no law");
        if (in_law->return_size() != 3)
            Fail(KERN_WRONG_TYPE, "a surface needs a vector law");
        if (in_law->takes_size() > 2)
            Fail(KERN_WRONG_TYPE, "a surface law is of u and v only");
        // Written as "not greater" so that a NaN bound fails too. A range may run downwards.
        if (!(std::fabs(maxu - minu) > SPAresabs) || !(std::fabs(maxv - minv) > SPAresabs))
            Fail(KERN_BAD_SIZE, "empty parameter range");
        const int nu = 48, nv = 24;
        // 49 by 25 points, u by rows: point (i, j) sits at i * 25 + j.
        std::vector<gp_Pnt> pts((nu + 1) * (nv + 1));
        for (int i = 0; i <= nu; ++i)
            for (int j = 0; j <= nv; ++j) {
                double x[2] = {minu + (maxu - minu) * i / nu, minv + (maxv - minv) * j / nv}, p[3];
                in_law->evaluate(x, p);
                if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
                    Fail(KERN_BAD_SIZE, "the law has no value at some parameters");
                pts[i * (nv + 1) + j] = gp_Pnt(p[0], p[1], p[2]);
            }
        // When the u ends meet, the last row repeats the first and the surface is made closed.
        bool closed = true;
        for (int j = 0; j <= nv && closed; ++j)
            closed = pts[j].Distance(pts[nu * (nv + 1) + j]) < 1e-9;
        // A closed surface is interpolated as periodic in u, which wants each point once: 48 rows
        // instead of 49.
        int rows = closed ? nu : nu + 1;
        TColgp_Array2OfPnt grid(1, rows, 1, nv + 1);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j <= nv; ++j)
                grid(i + 1, j + 1) = pts[i * (nv + 1) + j];
        GeomAPI_PointsToBSplineSurface fit;
        fit.Interpolate(grid, closed ? Standard_True : Standard_False);
        if (!fit.IsDone())
            Fail(KERN_FAILED, "no surface fits the law");
        BRepBuilderAPI_MakeFace make(fit.Surface(), Precision::Confusion());
        if (!make.IsDone())
            Fail(KERN_FAILED, "no face on the law surface");
        FACE* made = new FACE;
        Data(made).topology = NewTopology();
        NoteCreated(made);
        Commit(made, make.Face(), nullptr);
        // Set last, so a failure in any step above leaves the caller's pointer as it was.
        face = made;
    });
}
