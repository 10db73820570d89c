// Laws: functions of (u, v) written as text ("vec(2sin(v),cos(u)*cos(v),3sin(u)*cos(v))"), and faces made
// from them.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

#include <memory>

struct LawNode;
class law_data;

// A parsed law: `return_size` values of the variables u and v (also written x and y), and z.
class law {
public:
    explicit law(std::shared_ptr<const LawNode> root);
    virtual ~law();
    virtual int return_size() const;
    // How many variables evaluate reads: 2 (u and v), or 3 when the law also reads z.
    virtual int takes_size() const;
    // Fills return_size() values for the point (x[0], x[1]), and x[2] when takes_size() is 3.
    virtual void evaluate(const double* x, double* answer) const;
    // Frees the law.
    void remove() { delete this; }
    // Sets the interval over which the law's first variable runs (a law of t around a loft's section: t
    // from the section's start to its end); `set` is accepted. A null or empty interval clears it.
    void set_domain(const SPAinterval* new_domain, logical set = 0);
    // The interval set, or null when none was.
    const SPAinterval* domain() const { return has_domain_ ? &domain_ : nullptr; }

protected:
    law() = default;

private:
    std::shared_ptr<const LawNode> root_;
    SPAinterval domain_;
    bool has_domain_ = false;
};

// A copy of a curve over a parameter range, shared by the laws made over it: it starts with its maker's
// reference, each law adds one, and remove() gives one back; the last one frees it.
class curve_law_data {
public:
    curve_law_data(const curve& crv, double start, double end);
    curve_law_data(const curve_law_data&) = delete;
    curve_law_data& operator=(const curve_law_data&) = delete;
    void add() { ++references_; }
    void remove();
    // Null when the curve had no geometry to copy.
    const curve* crv() const { return curve_; }
    double start() const { return start_; }
    double end() const { return end_; }

private:
    ~curve_law_data();
    curve* curve_;
    double start_, end_;
    int references_ = 1;
};

// The law of a curve: the point at parameter x[0] (three values).
class curve_law : public law {
public:
    // Holds a reference to the data.
    explicit curve_law(curve_law_data* data);
    ~curve_law() override;
    int return_size() const override { return 3; }
    int takes_size() const override { return 2; }
    void evaluate(const double* x, double* answer) const override;
    const curve_law_data& data() const { return *data_; }

private:
    curve_law_data* data_;
};

// Parses a law text: numbers, u, v, x, y, z, t (the first variable, as u and x), pi, e, + - * / ^, a number
// written straight before a name or a bracket multiplies it, the functions sin cos tan asin acos atan sinh
// cosh tanh exp ln log sqrt abs, and vec(a,b,c) of three values. A text that does not parse fails with
// KERN_BAD_SIZE and no law.
outcome api_str_to_law(const char* text, law** answer, law_data** data = nullptr, int size = 0);
// A bare face whose surface follows a vector law over the parameter box (u from minu to maxu, v from minv
// to maxv); a direction whose ends meet becomes a closed surface.
outcome api_face_law(law* in_law, double minu, double maxu, double minv, double maxv, FACE*& face,
                     int in_size = 0, law** in_laws = nullptr);
