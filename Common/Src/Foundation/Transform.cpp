// Building, combining, inverting and applying transforms.
#include "Foundation/Transform.h"

#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"

#include <cmath>
#include <utility>

namespace {

constexpr Vec3 kZeroVec{0.0, 0.0, 0.0};

// Resets every descriptive field except kind and leaves the matrix alone, so a caller may set kind
// before or after it.
void ClearDescription(Transform& t) {
    t.scale = 1.0;
    t.angle = 0.0;
    t.xAxis = kZeroVec;
    t.yAxis = kZeroVec;
    t.origin = kZeroVec;
}

void SetIdentityMatrix(double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

// Applies the upper-left 3 x 3 block of the matrix to (x, y, z).
Vec3 RotateOnly(double x, double y, double z, const Transform& t) {
    // Each result component runs down one column of m, because the vector stands as a row on the
    // left. Row 3 is left out, so a translation has no effect here.
    return {x * t.m[0][0] + y * t.m[1][0] + z * t.m[2][0], x * t.m[0][1] + y * t.m[1][1] + z * t.m[2][1],
            x * t.m[0][2] + y * t.m[1][2] + z * t.m[2][2]};
}

// Takes loose components so that Vec3 and Vec3f callers can share it. Column 3 is ignored;
// TransformPointProjective works out w itself.
Vec3 ApplyAffine(double x, double y, double z, const Transform& t) {
    const Vec3 r = RotateOnly(x, y, z, t);
    return {r.x + t.m[3][0], r.y + t.m[3][1], r.z + t.m[3][2]};
}

// Determinant of the 3 x 3 minor of m that leaves out row `skipRow` and column `skipCol`.
double Minor(const double m[4][4], int skipRow, int skipCol) {
    // Packed copy of the nine entries that remain: i and j count kept rows and columns, while r
    // and c run over all four.
    double a[3][3];
    for (int r = 0, i = 0; r < 4; ++r) {
        if (r == skipRow)
            continue;
        for (int c = 0, j = 0; c < 4; ++c) {
            if (c == skipCol)
                continue;
            a[i][j++] = m[r][c];
        }
        ++i;
    }
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

} // namespace

Transform::Transform() {
    SetIdentity();
}

Transform& Transform::SetIdentity() {
    SetIdentityMatrix(m);
    kind = kTransformIdentity;
    ClearDescription(*this);
    return *this;
}

// Assigns the whole record, description included. Operations often get their own object as out,
// which makes this a self-assignment with no effect.
Transform& Transform::CopyFrom(const Transform& source) {
    *this = source;
    return *this;
}

Transform& Transform::ResetInto(Transform& out) {
    SetIdentityMatrix(m);
    return out.CopyFrom(*this);
}

Transform& Transform::SetFromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
    SetIdentity();
    kind = kTransformGeneral;
    // cols is indexed by column first, so the copy below swaps the indices: c1.x lands in m[0][1].
    const double cols[3][3] = {{c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c2.x, c2.y, c2.z}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m[r][c] = cols[c][r];
        m[r][3] = 0.0;
    }
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    m[3][3] = 1.0;
    return *this;
}

// Changes this transform as well as out. The inner loop starts at r + 1 so that each pair is
// swapped once; a full loop would swap everything back. A translation in row 3 ends up in column
// 3.
Transform& Transform::Transpose(Transform& out) {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
    return out.CopyFrom(*this);
}

Transform& Transform::Translate(Transform& out, double dx, double dy, double dz) {
    m[3][0] += dx;
    m[3][1] += dy;
    m[3][2] += dz;
    return out.CopyFrom(*this);
}

// Row 3 is scaled too, so the scaling acts after the translation: a shift of 10 along x scaled by
// 2 becomes 20.
Transform& Transform::Scale(Transform& out, double sx, double sy, double sz) {
    // The description holds a single factor, and it takes the x one even when the three differ.
    scale = sx;
    for (int r = 0; r < 4; ++r) {
        m[r][0] *= sx;
        m[r][1] *= sy;
        m[r][2] *= sz;
    }
    return out.CopyFrom(*this);
}

// Column 3 keeps its values; scaling m[3][3] as well would cancel the factor again in a projective
// divide.
Transform& Transform::ScaleUniform(Transform& out, double s) {
    scale = s;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] *= s;
    return out.CopyFrom(*this);
}

// With c = 0 and s = 1, (0, 1, 0) becomes (0, 0, 1). The other entries keep their values, so only
// an identity matrix turns into a pure rotation.
Transform& Transform::SetRotationEntriesX(Transform& out, double c, double s) {
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
    return out.CopyFrom(*this);
}

// With c = 0 and s = 1, (1, 0, 0) becomes (0, 0, 1). MakeRotationAboutLine counts on this sign to
// swing its direction onto +Z.
Transform& Transform::SetRotationEntriesY(Transform& out, double c, double s) {
    m[0][0] = c;
    m[0][2] = s;
    m[2][0] = -s;
    m[2][2] = c;
    return out.CopyFrom(*this);
}

Transform& Transform::SetRotationEntriesZ(Transform& out, double c, double s) {
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return out.CopyFrom(*this);
}

// Negating the sine gives the transpose of the forward block. For a true cosine and sine that is
// the inverse, so this undoes SetRotationEntriesX.
Transform& Transform::SetRotationEntriesXBack(Transform& out, double c, double s) {
    return SetRotationEntriesX(out, c, -s);
}

Transform& Transform::SetRotationEntriesYBack(Transform& out, double c, double s) {
    return SetRotationEntriesY(out, c, -s);
}

// Positive angles turn the opposite way from MakeRotationAboutLine: 90 degrees about axis 3
// carries (1, 0, 0) to (0, -1, 0), not to (0, 1, 0). The angle and axis are not stored in the
// description.
Transform& Transform::SetCoordinateRotation(int axis, double angleDegrees) {
    SetIdentity();
    kind = kTransformRotation;
    const double theta = angleDegrees * kDegToRad;
    const double c = SafeCos(theta), s = SafeSin(theta);
    switch (axis) {
    case 1:
        m[1][1] = c;
        m[1][2] = -s;
        m[2][1] = s;
        m[2][2] = c;
        break;
    case 2:
        m[0][0] = c;
        m[0][2] = s;
        m[2][0] = -s;
        m[2][2] = c;
        break;
    case 3:
        m[0][0] = c;
        m[0][1] = -s;
        m[1][0] = s;
        m[1][1] = c;
        break;
    default:
        break;
    }
    return *this;
}

// The cross product of the unit vectors gives the axis and, by its length, the sine; the dot
// product gives the cosine. No angle is ever computed, and the description records neither axis
// nor angle for a rotation.
Transform& Transform::SetRotationBetween(const Vec3& u, const Vec3& v) {
    SetIdentity();
    kind = kTransformRotation;
    Vec3 uh = u, vh = v;
    uh.Normalize(uh);
    vh.Normalize(vh);
    const Vec3 a = Cross(uh, vh);
    const double s = a.Length();
    // A vanishing sine means parallel or opposite directions, where the cross product gives no
    // usable axis. The dot product tells the two apart.
    if (s < 1e-6) {
        if (Dot(uh, vh) > 0.99999)
            return *this;
        // Opposite directions: no rotation turns one onto the other about a unique axis, so mirror across
        // the plane normal to u.
        origin = kZeroVec;
        // MakeMirrorTransform takes its axis branches only for a component of magnitude exactly 1,
        // so a nearly axial normal is snapped to the axis first. Its sign may change, which makes
        // no difference to a mirror.
        Vec3 n = uh;
        if (std::fabs(uh.x) > 0.9999)
            n = {1.0, 0.0, 0.0};
        else if (std::fabs(uh.y) > 0.9999)
            n = {0.0, 1.0, 0.0};
        else if (std::fabs(uh.z) > 0.9999)
            n = {0.0, 0.0, 1.0};
        MakeMirrorTransform(n, *this);
        // Set after the call, because the oblique branch of MakeMirrorTransform copies a whole
        // kind 0 record over this object.
        kind = kTransformMirror;
        xAxis = n;
        return *this;
    }
    const double c = Dot(uh, vh), t = 1.0 - c;
    // 1 - cos is about half the angle squared, so angles below roughly 0.0014 radian keep the
    // identity matrix.
    if (t < 1e-6)
        return *this;
    const double x = a.x / s, y = a.y / s, z = a.z / s;
    // Row i is the image of world axis i. For u = X and v = Y the axis is Z with s = 1 and c = 0,
    // so row 0 becomes (0, 1, 0).
    m[0][0] = t * x * x + c;
    m[0][1] = t * x * y + s * z;
    m[0][2] = t * x * z - s * y;
    m[1][0] = t * x * y - s * z;
    m[1][1] = t * y * y + c;
    m[1][2] = t * y * z + s * x;
    m[2][0] = t * x * z + s * y;
    m[2][1] = t * y * z - s * x;
    m[2][2] = t * z * z + c;
    return *this;
}

Vec3& Transform::ApplyToPoint(Vec3& out, const Vec3& p) const {
    return TransformPoint(out, p, *this);
}

Vec3f& Transform::ApplyToFloatPoint(Vec3f& out, const Vec3f& p) const {
    return TransformFloatPoint(out, p, *this);
}

// Moves the line onto the Z axis, turns there, then undoes the moves in reverse order. out is
// written last, so point and direction may refer to fields of out.
Transform& MakeRotationAboutLine(const Vec3& point, const Vec3& direction, double angle, Transform& out) {
    Vec3 d = direction;
    d.Normalize(d);
    Transform t1;
    t1.Translate(t1, -point.x, -point.y, -point.z);
    // Length of the direction's projection on the YZ plane. rx turns the direction into the XZ
    // plane and ry then onto +Z: (0, 0.6, 0.8) gives l = 1, and rx alone already carries it to (0,
    // 0, 1).
    const double l = SafeSqrt(d.y * d.y + d.z * d.z);
    Transform rx, ry, rz, ryBack, rxBack, t2;
    // Close to the X axis the direction already lies in the XZ plane and l is too small to divide
    // by, so rx and rxBack both stay the identity.
    if (l > 0.0001) {
        rx.SetRotationEntriesX(rx, d.z / l, d.y / l);
        rxBack.SetRotationEntriesXBack(rxBack, d.z / l, d.y / l);
    }
    ry.SetRotationEntriesY(ry, l, d.x);
    ryBack.SetRotationEntriesYBack(ryBack, l, d.x);
    // A quarter turn is exact, so that repeated 90-degree turns stay on the grid.
    if (angle == 90.0) {
        rz.SetRotationEntriesZ(rz, 0.0, 1.0);
    } else {
        const double theta = angle * kDegToRad;
        rz.SetRotationEntriesZ(rz, SafeCos(theta), SafeSin(theta));
    }
    t2.Translate(t2, point.x, point.y, point.z);

    Transform r = t1;
    for (const Transform* next : {&rx, &ry, &rz, &ryBack, &rxBack, &t2})
        MultiplyTransforms(r, r, *next);
    // The factors are all still kind 32, since Translate and the entry setters do not touch kind,
    // so the description has to be filled in by hand after the products.
    r.kind = kTransformRotation;
    r.origin = point;
    r.xAxis = d;
    r.angle = angle;
    r.scale = 1.0;
    r.yAxis = kZeroVec;
    return out.CopyFrom(r);
}

// Shifts fromOrigin to the origin, turns Z onto Z, then turns about the shared Z to bring X onto
// X. The frames must hold perpendicular unit axes, as the dot thresholds and half turns depend on
// it. The Y axes are never read, so they coincide only when both frames have the same handedness.
int MakeAlignTransform(const Vec3& fromOrigin, const Vec3* fromFrame, const Vec3& toOrigin,
                       const Vec3* toFrame, Transform& out) {
    const Vec3& fromX = fromFrame[0];
    const Vec3& fromZ = fromFrame[2];
    const Vec3& toX = toFrame[0];
    const Vec3& toZ = toFrame[2];

    Transform t;
    t.Translate(t, -fromOrigin.x, -fromOrigin.y, -fromOrigin.z);

    // Half turns go about the other axis of the frame: a mirror would flip the frame's handedness.
    Transform r1;
    if (Dot(fromZ, toZ) < -0.9999)
        MakeRotationAboutLine(kZeroVec, fromX, 180.0, r1);
    else
        r1.SetRotationBetween(fromZ, toZ);

    Vec3 x1;
    TransformPoint(x1, fromX, r1);
    Transform r2;
    // x1 and toX both lie across toZ by now, so the turn between them is about Z and keeps the
    // first alignment. For a half turn the axis z1 has to be given explicitly.
    if (Dot(x1, toX) < -0.9999) {
        Vec3 z1;
        TransformPoint(z1, fromZ, r1);
        MakeRotationAboutLine(kZeroVec, z1, 180.0, r2);
    } else {
        r2.SetRotationBetween(x1, toX);
    }

    Transform r;
    MultiplyTransforms(r, t, r1);
    MultiplyTransforms(r, r, r2);
    r.Translate(r, toOrigin.x, toOrigin.y, toOrigin.z);
    r.kind = kTransformAlign;
    out.CopyFrom(r);
    return 1;
}

int MakeFrameToWorldTransform(const Vec3& direction, Vec3& axis1, Vec3& axis2, Transform* out,
                              int transpose) {
    // The axes are filled even when out is null. direction enters the frame as its Z axis
    // unchanged, so it must already have unit length.
    MakePerpendicularAxes(direction, axis1, axis2);
    if (out) {
        const Vec3 from[3] = {axis1, axis2, direction};
        const Vec3 world[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
        MakeAlignTransform(kZeroVec, from, kZeroVec, world, *out);
        // Both origins are zero, so the matrix is a pure rotation and its transpose is its
        // inverse, carrying the world axes onto the frame.
        if (transpose)
            out->Transpose(*out);
    }
    return 0;
}

Transform& MakeMirrorTransform(const Vec3& n, Transform& out) {
    if (std::fabs(n.x) == 1.0) {
        // Flips one sign in place, which is why out must start as the identity. Kind and axis are
        // left to the caller.
        out.m[0][0] = -out.m[0][0];
    } else if (std::fabs(n.y) == 1.0) {
        out.m[1][1] = -out.m[1][1];
    } else if (std::fabs(n.z) == 1.0) {
        out.m[2][2] = -out.m[2][2];
    } else if (Dot(n, n) > 0.0001) {
        // Each world axis reflected: e - 2 (e . n) n. The matrix is symmetric, so rows equal columns.
        const Vec3 e[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
        // For n = (0.6, 0.8, 0), r[0] is (1, 0, 0) - 1.2 * n = (0.28, -0.96, 0).
        Vec3 r[3];
        for (int i = 0; i < 3; ++i)
            r[i] = e[i] - (2.0 * Dot(e[i], n)) * n;
        Transform mirror;
        mirror.SetFromColumns(r[0], r[1], r[2]);
        mirror.Transpose(out);
    }
    // A normal too short to define a plane leaves out as it was: no caller passes one.
    return out;
}

Transform& MultiplyTransforms(Transform& out, const Transform& a, const Transform& b) {
    // Collected apart from out, because a and b are still being read and either may be the same
    // object as out.
    Transform product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            product.m[i][j] = sum;
        }
    // The description follows b, unless b is a mere identity or translation applied after a transform
    // that says more about itself.
    const bool bPlain = b.kind == kTransformIdentity || b.kind == kTransformTranslation;
    // A rotation followed by a translation therefore stays a rotation. Kinds 16 and 64 are not
    // listed, so after them the translation's description wins.
    const bool aDescribed = a.kind == kTransformGeneral || a.kind == kTransformRotation ||
                            a.kind == kTransformScaling || a.kind == kTransformMirror;
    const Transform& described = bPlain && aDescribed ? a : b;
    product.kind = described.kind;
    product.scale = described.scale;
    product.angle = described.angle;
    product.xAxis = described.xAxis;
    product.yAxis = described.yAxis;
    product.origin = described.origin;
    return out.CopyFrom(product);
}

// Reduces the copy w while applying the same row steps to r, which starts as the identity and ends
// as the inverse. out is written only on success, and in may be the same object.
int InvertTransform(const Transform& in, Transform& out) {
    Transform w = in;
    Transform r;
    for (int k = 0; k < 3; ++k) {
        // Taking the largest entry on or below the diagonal keeps each factor f at magnitude 1 or
        // less, which limits rounding error.
        int pivot = k;
        for (int j = k + 1; j < 4; ++j)
            if (std::fabs(w.m[j][k]) > std::fabs(w.m[pivot][k]))
                pivot = j;
        if (pivot != k) {
            std::swap(w.m[k], w.m[pivot]);
            std::swap(r.m[k], r.m[pivot]);
        }
        // A zero pivot means the whole column is zero below: nothing to eliminate, and the back
        // substitution below reports the singular matrix.
        if (w.m[k][k] == 0.0)
            continue;
        for (int j = k + 1; j < 4; ++j) {
            const double f = w.m[j][k] / w.m[k][k];
            for (int c = 0; c < 4; ++c) {
                w.m[j][c] -= f * w.m[k][c];
                r.m[j][c] -= f * r.m[k][c];
            }
        }
    }
    // Back substitution needs only R: the entries of W it would change are never read again.
    for (int n = 3; n >= 0; --n) {
        if (w.m[n][n] == 0.0)
            return 0;
        for (int row = 0; row < n; ++row) {
            const double f = w.m[row][n] / w.m[n][n];
            for (int c = 0; c < 4; ++c)
                r.m[row][c] -= f * r.m[n][c];
        }
    }
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 4; ++c)
            r.m[j][c] /= w.m[j][j];
    r.kind = in.kind;
    ClearDescription(r);
    // Has to follow ClearDescription, which zeroes the origin.
    r.origin = {-in.origin.x, -in.origin.y, -in.origin.z};
    out.CopyFrom(r);
    return 1;
}

// Expands along row 0 with alternating signs. For a scaling by 2, 3 and 4 only the first term
// counts: 2 * 12 = 24.
double MatrixDeterminant(const Transform& in) {
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        const double term = in.m[0][c] * Minor(in.m, 0, c);
        det += (c % 2 == 0) ? term : -term;
    }
    return det;
}

int InvertMatrixByCofactors(const Transform& in, Transform& out) {
    const double det = MatrixDeterminant(in);
    if (det == 0.0)
        return 0;
    // A separate result lets in and out be the same object, since Minor reads in.m for every
    // entry.
    double inverse[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The adjugate is the transposed cofactor matrix.
            const double cofactor = ((r + c) % 2 == 0 ? 1.0 : -1.0) * Minor(in.m, c, r);
            inverse[r][c] = cofactor / det;
        }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = inverse[r][c];
    return 1;
}

// ApplyAffine returns by value before out is assigned, so out may be p; TransformPoints relies on
// that.
Vec3& TransformPoint(Vec3& out, const Vec3& p, const Transform& m) {
    out = ApplyAffine(p.x, p.y, p.z, m);
    return out;
}

void TransformPoints(int n, Vec3* points, const Transform& m) {
    if (!points)
        return;
    for (int i = 0; i < n; ++i)
        TransformPoint(points[i], points[i], m);
}

Vec3& TransformPointProjective(Vec3& out, const Vec3& p, const Transform& m) {
    const Vec3 q = ApplyAffine(p.x, p.y, p.z, m);
    // An affine matrix has (0, 0, 0, 1) in column 3, so w is 1 and the point passes undivided. A w
    // of 2 halves the coordinates.
    const double w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
    out = (w != 1.0 && std::fabs(w) >= 1e-7) ? Vec3{q.x / w, q.y / w, q.z / w} : q;
    return out;
}

void TransformPointsProjective(int n, Vec3* points, const Transform& m) {
    if (!points)
        return;
    for (int i = 0; i < n; ++i)
        TransformPointProjective(points[i], points[i], m);
}

void RotateDirections(int n, Vec3* vectors, const Transform& m) {
    if (!vectors || n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        vectors[i] = RotateOnly(vectors[i].x, vectors[i].y, vectors[i].z, m);
        // Normalising removes any scaling the matrix contains, so only the direction is kept.
        vectors[i].Normalize(vectors[i]);
    }
}

void RotateFloatDirections(int n, Vec3f* vectors, const Transform& m) {
    if (!vectors || n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        vectors[i].FromVec3(RotateOnly(vectors[i].x, vectors[i].y, vectors[i].z, m));
        vectors[i].Normalize(vectors[i]);
    }
}

Vec3f& TransformFloatPoint(Vec3f& out, const Vec3f& p, const Transform& m) {
    return out.FromVec3(ApplyAffine(p.x, p.y, p.z, m));
}

void TransformFloatPoints(int n, Vec3f* points, const Transform& m) {
    if (!points)
        return;
    for (int i = 0; i < n; ++i)
        TransformFloatPoint(points[i], points[i], m);
}
