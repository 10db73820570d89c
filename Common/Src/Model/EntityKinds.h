// The kind codes of the drawing entities that code outside the entities' own files asks for: the first
// value of every entity record, so that these numbers are part of the drawing file.
#pragma once

// What FamilyOfKind answers for every curve kind; any other kind is a family of its own.
constexpr int kCurveFamily = 1;

constexpr int kInfinitePlaneKind = 2;
constexpr int kMeshKind = 3;
constexpr int kSolidKind = 4;
constexpr int kTextKind = 5;
constexpr int kPolygonKind = 7;
constexpr int kPointKind = 8;
constexpr int kLineKind = 9;    // lines and polylines
constexpr int kCircleKind = 10; // circles and arcs
constexpr int kEllipseKind = 13;
constexpr int kSurfaceKind = 15;
constexpr int kNurbCurveKind = 16; // a NURB curve held by the modelling kernel
constexpr int kBSplineKind = 17;
constexpr int kSymbolKind = 21;
constexpr int kGroupKind = 22;
constexpr int kAuxViewKind = 31;
constexpr int kDimensionKind = 33;
