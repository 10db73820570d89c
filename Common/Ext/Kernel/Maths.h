// The kernel's maths types: positions, vectors, transforms and boxes. Transforms act on row vectors:
// p * T, and A * B applies A first, then B.
#pragma once

#include <cstddef>

typedef int logical;

// Absolute and fitting resolutions of the kernel; operations may loosen them for one call.
extern double SPAresabs;
extern double SPAresfit;

class SPAtransf;

class SPAvector {
public:
    SPAvector() = default;
    SPAvector(double x, double y, double z) : c_{x, y, z} {}
    double x() const { return c_[0]; }
    double y() const { return c_[1]; }
    double z() const { return c_[2]; }
    double component(int i) const { return c_[i]; }
    void set_x(double v) { c_[0] = v; }
    void set_y(double v) { c_[1] = v; }
    void set_z(double v) { c_[2] = v; }
    double len() const;
    bool is_zero(double tol = SPAresabs) const { return len() < tol; }

protected:
    double c_[3] = {0, 0, 0};
};

// A vector of length 1; a zero vector stays zero.
class SPAunit_vector : public SPAvector {
public:
    SPAunit_vector() = default;
    SPAunit_vector(double x, double y, double z);
    explicit SPAunit_vector(const SPAvector& v) : SPAunit_vector(v.x(), v.y(), v.z()) {}
};

class SPAposition {
public:
    SPAposition() = default;
    SPAposition(double x, double y, double z) : c_{x, y, z} {}
    double x() const { return c_[0]; }
    double y() const { return c_[1]; }
    double z() const { return c_[2]; }
    double coordinate(int i) const { return c_[i]; }
    void set_x(double v) { c_[0] = v; }
    void set_y(double v) { c_[1] = v; }
    void set_z(double v) { c_[2] = v; }

private:
    double c_[3] = {0, 0, 0};
};

// The kernel's null reference of an optional argument.
constexpr std::nullptr_t NULL_REF = nullptr;

// A step in surface parameters.
class SPApar_vec {
public:
    SPApar_vec() = default;
    SPApar_vec(double du, double dv) : du(du), dv(dv) {}
    double du = 0, dv = 0;
};

// Surface parameters.
class SPApar_pos {
public:
    SPApar_pos() = default;
    SPApar_pos(double u, double v) : u(u), v(v) {}
    double u = 0, v = 0;
};

inline SPApar_vec operator-(const SPApar_pos& a, const SPApar_pos& b) {
    return SPApar_vec(a.u - b.u, a.v - b.v);
}

// A 3 x 3 matrix given by its rows; a row vector times the matrix maps axis i onto row i.
class SPAmatrix {
public:
    SPAmatrix();
    SPAmatrix(const SPAvector& row0, const SPAvector& row1, const SPAvector& row2);
    double element(int row, int col) const { return m_[row][col]; }
    SPAvector row(int i) const { return SPAvector(m_[i][0], m_[i][1], m_[i][2]); }
    SPAvector column(int i) const { return SPAvector(m_[0][i], m_[1][i], m_[2][i]); }
    double determinant() const;

private:
    double m_[3][3];
};

// An affine transform: p * T = scale * (p * matrix) + translation.
class SPAtransf {
public:
    SPAtransf() = default;
    const SPAmatrix& affine() const { return matrix_; }
    const SPAvector& translation() const { return translation_; }
    double scaling() const { return scale_; }
    logical rotate() const { return rotate_; }
    logical reflect() const { return reflect_; }
    logical shear() const { return shear_; }
    bool identity() const;
    SPAtransf inverse() const;
    // A first, then B.
    friend SPAtransf operator*(const SPAtransf& a, const SPAtransf& b);
    friend SPAtransf restore_transf(const SPAmatrix& matrix, const SPAvector& translation, double scale,
                                    logical rotate, logical reflect, logical shear);

private:
    SPAmatrix matrix_;
    SPAvector translation_;
    double scale_ = 1.0;
    logical rotate_ = 0, reflect_ = 0, shear_ = 0;
};

SPAtransf translate_transf(const SPAvector& v);
// Rotation by `angle` radians about `axis` through the origin (right hand).
SPAtransf rotate_transf(double angle, const SPAvector& axis);
SPAtransf scale_transf(double scale);
// Mirror in the plane through the origin with the given normal.
SPAtransf reflect_transf(const SPAvector& normal);
// Maps the local frame (origin, x axis, y axis, x × y) onto model space.
SPAtransf coordinate_transf(const SPAposition& origin, const SPAunit_vector& x_axis,
                            const SPAunit_vector& y_axis);
SPAtransf restore_transf(const SPAmatrix& matrix, const SPAvector& translation, double scale, logical rotate,
                         logical reflect, logical shear);

SPAposition operator*(const SPAposition& p, const SPAtransf& t);
SPAvector operator*(const SPAvector& v, const SPAtransf& t);
SPAunit_vector operator*(const SPAunit_vector& v, const SPAtransf& t);
SPAposition operator+(const SPAposition& p, const SPAvector& v);
SPAposition operator-(const SPAposition& p, const SPAvector& v);
SPAvector operator-(const SPAposition& a, const SPAposition& b);
SPAvector operator+(const SPAvector& a, const SPAvector& b);
SPAvector operator-(const SPAvector& a, const SPAvector& b);
SPAvector operator-(const SPAvector& a);
SPAvector operator*(double s, const SPAvector& v);
SPAvector operator*(const SPAvector& a, const SPAvector& b); // cross product
double operator%(const SPAvector& a, const SPAvector& b);    // dot product
SPAunit_vector normalise(const SPAvector& v);
// The point at `t` on the way from a to b.
SPAposition interpolate(double t, const SPAposition& a, const SPAposition& b);

extern const SPAunit_vector x_axis;
extern const SPAunit_vector y_axis;
extern const SPAunit_vector z_axis;

// An axis-aligned box; an empty box has low above high.
class SPAbox {
public:
    SPAbox();
    SPAbox(const SPAposition& low, const SPAposition& high) : low_(low), high_(high) {}
    const SPAposition& low() const { return low_; }
    const SPAposition& high() const { return high_; }
    bool empty() const { return low_.x() > high_.x(); }
    SPAposition mid() const { return interpolate(0.5, low_, high_); }
    // Widens the box by a point.
    SPAbox& operator|=(const SPAposition& p);

private:
    SPAposition low_, high_;
};

// The box round the eight transformed corners.
SPAbox operator*(const SPAbox& b, const SPAtransf& t);

// A parameter interval; an empty one has its low end above its high end.
class SPAinterval {
public:
    SPAinterval() = default;
    SPAinterval(double low, double high) : low_(low), high_(high) {}
    double start_pt() const { return low_; }
    double end_pt() const { return high_; }
    bool empty() const { return low_ > high_; }

private:
    double low_ = 1, high_ = 0;
};

// A symmetric 3 x 3 inertia tensor.
class tensor {
public:
    tensor();
    double element(int i, int j) const { return e_[i][j]; }
    void set_element(int i, int j, double v) { e_[i][j] = v; }

private:
    double e_[3][3];
};

// A render colour, each component 0 to 1.
class rgb_color {
public:
    rgb_color() = default;
    rgb_color(double r, double g, double b) : r_(r), g_(g), b_(b) {}
    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }

private:
    double r_ = 0, g_ = 0, b_ = 0;
};
