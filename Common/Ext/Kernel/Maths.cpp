// The kernel's maths types: positions, vectors, transforms and boxes.
#include "Kernel/Maths.h"

#include <algorithm>
#include <cmath>

// Carries out the transform arithmetic behind the kernel's geometry, with row vectors multiplied
// from the left. Factories such as rotate_transf build an SPAtransf through restore_transf,
// products and inverses combine them, and the `*` operators apply them to positions, vectors,
// directions and boxes. The uniform factor is kept apart from the matrix, so code that reads
// affine() alone misses the scaling. The two resolutions are mutable globals: a change reaches
// later calls of is_zero() that take the default tolerance.
double SPAresabs = 1e-6;
double SPAresfit = 1e-3;

const SPAunit_vector x_axis(1, 0, 0);
const SPAunit_vector y_axis(0, 1, 0);
const SPAunit_vector z_axis(0, 0, 1);

double SPAvector::len() const {
    return std::sqrt(c_[0] * c_[0] + c_[1] * c_[1] + c_[2] * c_[2]);
}

SPAunit_vector::SPAunit_vector(double x, double y, double z) : SPAvector(x, y, z) {
    double l = len();
    // Dividing a zero vector by its length would fill it with NaN, so it stays zero and callers
    // can still test for it.
    if (l > 0) {
        c_[0] /= l;
        c_[1] /= l;
        c_[2] /= l;
    }
}

SPAmatrix::SPAmatrix() : m_{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

SPAmatrix::SPAmatrix(const SPAvector& r0, const SPAvector& r1, const SPAvector& r2)
    : m_{{r0.x(), r0.y(), r0.z()}, {r1.x(), r1.y(), r1.z()}, {r2.x(), r2.y(), r2.z()}} {}

double SPAmatrix::determinant() const {
    return m_[0][0] * (m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1]) -
           m_[0][1] * (m_[1][0] * m_[2][2] - m_[1][2] * m_[2][0]) +
           m_[0][2] * (m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0]);
}

namespace {

// Applies the matrix alone; the callers add scale and translation, each in its own way.
SPAvector RowTimes(const SPAvector& v, const SPAmatrix& m) {
    return SPAvector(v.x() * m.element(0, 0) + v.y() * m.element(1, 0) + v.z() * m.element(2, 0),
                     v.x() * m.element(0, 1) + v.y() * m.element(1, 1) + v.z() * m.element(2, 1),
                     v.x() * m.element(0, 2) + v.y() * m.element(1, 2) + v.z() * m.element(2, 2));
}

// Sends each row of a, the image of one axis, through b, which is why a acts first.
SPAmatrix Product(const SPAmatrix& a, const SPAmatrix& b) {
    return SPAmatrix(RowTimes(a.row(0), b), RowTimes(a.row(1), b), RowTimes(a.row(2), b));
}

SPAmatrix Inverse(const SPAmatrix& m) {
    double d = m.determinant();
    // Only a determinant of exactly 0 takes this way out; the answer is then the identity, not an
    // error.
    if (d == 0)
        return SPAmatrix();
    auto e = [&](int r, int c) { return m.element(r, c); };
    double inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Cofactors over the determinant, transposed: entry (r, c) leaves out row c and column
            // r. Taking the indices cyclically builds in the alternating sign, so no factor of -1
            // appears.
            int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = (e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1)) / d;
        }
    return SPAmatrix(SPAvector(inv[0][0], inv[0][1], inv[0][2]), SPAvector(inv[1][0], inv[1][1], inv[1][2]),
                     SPAvector(inv[2][0], inv[2][1], inv[2][2]));
}

} // namespace

// Compares exactly, without a tolerance: a rotation multiplied by its inverse may miss by a
// rounding error and count as a real transform. The three flags are not looked at.
bool SPAtransf::identity() const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (matrix_.element(r, c) != (r == c ? 1.0 : 0.0))
                return false;
    return scale_ == 1.0 && translation_.x() == 0 && translation_.y() == 0 && translation_.z() == 0;
}

SPAtransf SPAtransf::inverse() const {
    SPAtransf t;
    t.matrix_ = Inverse(matrix_);
    t.scale_ = scale_ != 0 ? 1.0 / scale_ : 1.0;
    // Solves q = s * (p * M) + t for p, so the old translation has to pass through the inverted
    // matrix and factor. With scale 2 and translation (4, 0, 0) the new translation is (-2, 0, 0).
    t.translation_ = -(t.scale_ * RowTimes(translation_, t.matrix_));
    t.rotate_ = rotate_;
    t.reflect_ = reflect_;
    t.shear_ = shear_;
    return t;
}

SPAtransf operator*(const SPAtransf& a, const SPAtransf& b) {
    SPAtransf t;
    t.matrix_ = Product(a.matrix_, b.matrix_);
    t.scale_ = a.scale_ * b.scale_;
    // The first translation is itself moved by b's matrix and scale before b's own is added.
    t.translation_ = b.scale_ * RowTimes(a.translation_, b.matrix_) + b.translation_;
    t.rotate_ = a.rotate_ || b.rotate_;
    // Two mirrors cancel, so this flag is an exclusive or, while rotation and shear persist once
    // either side has them.
    t.reflect_ = (a.reflect_ != 0) != (b.reflect_ != 0);
    t.shear_ = a.shear_ || b.shear_;
    return t;
}

// Stores the flags as given without checking them against the matrix, so the caller must pass ones
// that agree with it.
SPAtransf restore_transf(const SPAmatrix& matrix, const SPAvector& translation, double scale, logical rotate,
                         logical reflect, logical shear) {
    SPAtransf t;
    t.matrix_ = matrix;
    t.translation_ = translation;
    t.scale_ = scale;
    t.rotate_ = rotate;
    t.reflect_ = reflect;
    t.shear_ = shear;
    return t;
}

SPAtransf translate_transf(const SPAvector& v) {
    return restore_transf(SPAmatrix(), v, 1.0, 0, 0, 0);
}

// A quarter turn about z has c = 0, s = 1, k = 1, so the first row is (0, 1, 0): x goes to y.
SPAtransf rotate_transf(double angle, const SPAvector& axis) {
    SPAunit_vector a(axis);
    double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    double x = a.x(), y = a.y(), z = a.z();
    // Rows are the images of the axes (row-vector convention).
    SPAmatrix m(SPAvector(c + x * x * k, x * y * k + z * s, x * z * k - y * s),
                SPAvector(x * y * k - z * s, c + y * y * k, y * z * k + x * s),
                SPAvector(x * z * k + y * s, y * z * k - x * s, c + z * z * k));
    return restore_transf(m, SPAvector(), 1.0, 1, 0, 0);
}

SPAtransf scale_transf(double scale) {
    return restore_transf(SPAmatrix(), SPAvector(), scale, 0, 0, 0);
}

// Each row is an axis less twice its part along the normal, which holds only for a unit normal.
// For (0, 0, 1) the last row becomes (0, 0, -1).
SPAtransf reflect_transf(const SPAvector& normal) {
    SPAunit_vector n(normal);
    auto row = [&](double ni, int i) {
        return SPAvector((i == 0) - 2 * ni * n.x(), (i == 1) - 2 * ni * n.y(), (i == 2) - 2 * ni * n.z());
    };
    return restore_transf(SPAmatrix(row(n.x(), 0), row(n.y(), 1), row(n.z(), 2)), SPAvector(), 1.0, 0, 1, 0);
}

SPAtransf coordinate_transf(const SPAposition& origin, const SPAunit_vector& x, const SPAunit_vector& y) {
    // y need only lie off the x axis: it fixes the plane and is then rebuilt square to x. With x =
    // (1, 0, 0) and y = (1, 1, 0), z is (0, 0, 1) and y2 is (0, 1, 0).
    SPAunit_vector z = normalise(x * y);
    SPAunit_vector y2 = normalise(z * x);
    return restore_transf(SPAmatrix(x, y2, z), origin - SPAposition(), 1.0, 1, 0, 0);
}

// A vector is a difference of positions, so the translation drops out but the scale stays.
SPAvector operator*(const SPAvector& v, const SPAtransf& t) {
    return t.scaling() * RowTimes(v, t.affine());
}

// Directions leave out the scale and are brought back to length 1, as the matrix may stretch them.
SPAunit_vector operator*(const SPAunit_vector& v, const SPAtransf& t) {
    return SPAunit_vector(RowTimes(v, t.affine()));
}

SPAposition operator*(const SPAposition& p, const SPAtransf& t) {
    return SPAposition() + (t.scaling() * RowTimes(p - SPAposition(), t.affine()) + t.translation());
}

SPAposition operator+(const SPAposition& p, const SPAvector& v) {
    return SPAposition(p.x() + v.x(), p.y() + v.y(), p.z() + v.z());
}
SPAposition operator-(const SPAposition& p, const SPAvector& v) {
    return SPAposition(p.x() - v.x(), p.y() - v.y(), p.z() - v.z());
}
SPAvector operator-(const SPAposition& a, const SPAposition& b) {
    return SPAvector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
SPAvector operator+(const SPAvector& a, const SPAvector& b) {
    return SPAvector(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}
SPAvector operator-(const SPAvector& a, const SPAvector& b) {
    return SPAvector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
SPAvector operator-(const SPAvector& a) {
    return SPAvector(-a.x(), -a.y(), -a.z());
}
SPAvector operator*(double s, const SPAvector& v) {
    return SPAvector(s * v.x(), s * v.y(), s * v.z());
}
// Order matters: x * y gives z, y * x gives -z.
SPAvector operator*(const SPAvector& a, const SPAvector& b) {
    return SPAvector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                     a.x() * b.y() - a.y() * b.x());
}
double operator%(const SPAvector& a, const SPAvector& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}
SPAunit_vector normalise(const SPAvector& v) {
    return SPAunit_vector(v);
}

// t is not clamped, so values outside 0 to 1 run on past the ends.
SPAposition interpolate(double t, const SPAposition& a, const SPAposition& b) {
    return a + t * (b - a);
}

SPAbox::SPAbox() : low_(1, 1, 1), high_(-1, -1, -1) {}

SPAbox& SPAbox::operator|=(const SPAposition& p) {
    // The first point replaces the inverted corners; taking minimum and maximum with them would
    // leave traces of 1 and -1 in the box.
    if (empty()) {
        low_ = high_ = p;
        return *this;
    }
    low_ = SPAposition(std::min(low_.x(), p.x()), std::min(low_.y(), p.y()), std::min(low_.z(), p.z()));
    high_ = SPAposition(std::max(high_.x(), p.x()), std::max(high_.y(), p.y()), std::max(high_.z(), p.z()));
    return *this;
}

SPAbox operator*(const SPAbox& b, const SPAtransf& t) {
    // The corners of an empty box are placeholders, and transforming them would produce a box that
    // is not empty.
    if (b.empty())
        return b;
    SPAbox out;
    // The bits of i pick low or high per axis: i = 5 takes high x, low y, high z. After a rotation
    // the result may be larger than the contents need.
    for (int i = 0; i < 8; ++i)
        out |= SPAposition(i & 1 ? b.high().x() : b.low().x(), i & 2 ? b.high().y() : b.low().y(),
                           i & 4 ? b.high().z() : b.low().z()) *
               t;
    return out;
}

tensor::tensor() : e_{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}} {}
