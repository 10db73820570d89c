// The construction methods of the curve tool families, one per palette cell: each runs until a command is
// chosen or its own pass ends.
#pragma once

// The point tools.
void PointMethod();
void PointAlongCurveMethod();
void PointOnSurfaceMethod();
void LayerButtonMethod();

// The line tools.
void LineRubberBandMethod();
void PolylineMethod();
void LineCentreMethod();

// The parallel and double lines.
void ParallelLineMethod();
void DoubleLineMethod();

// The arc tools.
void ArcStartEndMethod();
void ArcCentreMethod();
void ArcThreePointsMethod();
void ArcTangentMethod();

// The circle tools.
void CircleThreePointsMethod();
void CircleDiameterMethod();
void CircleCentrePointMethod();
void CircleTangentCurvesMethod();
void CircleRadiusTangentMethod();

// The conic tools.
void ConicTwoPointMethod();
void ConicThreePointMethod();
void ConicFourPointMethod();

// The ellipse tools.
void EllipseCenterMethod();
void EllipseDiagonalMethod();
void EllipseOppositeMethod();
void EllipseThreePointMethod();
void EllipseMajorAxisMethod();

// The spline tools.
void SplineThroughPointsMethod();
void SplineVectorPointsMethod();
void SplineBezierMethod();
void SplineSketchMethod();
void SplineSketchOnSurfaceMethod();
void SplineHelixCommand();
void SplineAddPointMethod();
void SplineRemovePointMethod();
void SplineModSlopeCommand();
void ElevateCurveMethod();
void SplineFairMethod();

// The trim tools.
void TrimCorner();
void TrimSegmentCommand();
void ConnectCurvesCommand();
void JoinCurvesCommand();
void TrimOffsetCommand();
void TrimRegionCommand();
// Trims curves at the boundaries the user picks; `mode` 0 is the palette's simple trim.
void TrimSimple(int mode);
