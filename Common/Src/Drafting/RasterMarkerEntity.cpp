// The raster marker: its image, corners, drawing, picking, extents, transforms, undo and file record.
#include "Drafting/RasterMarkerEntity.h"

#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/MarkerRecord.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysImages.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Pixels. The icon is drawn 32 wide and high, picked within a 20 pixel square from the same
// corner, and counted in the extents as 200 by 20.
constexpr int kIconSize = 32;
constexpr int kIconPickSize = 20;
constexpr int kIconExtentWidth = 200;

// Printing takes the platform drawing calls even when directDraw is set, so Draw needs both
// branches to stay in step.
bool ThroughOpenGL() {
    return gAppState && gAppState->directDraw && !gAppState->printing;
}

// Used for the facing test in Draw; the coordinate conversions go through gCurrentView, which Draw
// checks separately.
ViewRecord* WindowView() {
    return gWindowView ? gWindowView : gCurrentView;
}

// Dereferences gCurrentView without a check, so a caller has to have tested it first, as PickTest
// and AccumulateExtents do.
Vec3 ScreenPoint(int32_t x, int32_t y) {
    Vec3 p;
    gCurrentView->ScreenToWorld(x, y, &p.x, &p.y, &p.z);
    return p;
}

// File versions up to 7 give 1, version 8 gives 2, and 9 or later gives 4. Record version 3 is not
// written, but ReadData still accepts it.
int16_t RasterRecordVersion(int fileVersion) {
    return fileVersion <= 7 ? 1 : fileVersion == 8 ? 2 : 4;
}

// How many pixels a stored plane covers: its plain length, or the sum of its run counts; -1 when the
// pairs are cut.
int64_t PlanePixels(const uint8_t* plane, int32_t length) {
    // The sign of the length selects the form: negative means plain bytes, so -5 covers 5 pixels.
    // Widening before the negation keeps the most negative 32-bit length from overflowing.
    if (length < 0)
        return -int64_t(length);
    if (length % 2 != 0)
        return -1;
    int64_t pixels = 0;
    // In the paired form the even bytes are run counts and the odd ones values: the four bytes 3,
    // 255, 2, 0 cover 3 + 2 = 5 pixels.
    for (int32_t i = 0; i < length; i += 2)
        pixels += plane[i];
    return pixels;
}

// One block shared by the captures of every marker: the next capture overwrites it, so the pointer
// CaptureMarkerData returns is good only until then.
RasterMarkerData gCapturedData;

const void* CaptureMarkerData(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kRasterMarkerKind)
        return nullptr;
    gCapturedData = static_cast<RasterMarkerEntity*>(entity)->GetData();
    return &gCapturedData;
}

// The undo side of CaptureMarkerData. The length test refuses a block that is not exactly one
// RasterMarkerData, and the copy goes through a local because the block comes as untyped bytes.
// SetData touches neither the points nor the image.
void RestoreMarkerData(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kRasterMarkerKind || !block ||
        length != int32_t(sizeof(RasterMarkerData)))
        return;
    RasterMarkerData saved;
    std::memcpy(static_cast<void*>(&saved), block, sizeof saved);
    static_cast<RasterMarkerEntity*>(entity)->SetData(saved);
}

} // namespace

// --- Construction and the image ---

RasterMarkerEntity::RasterMarkerEntity() {
    Init(kRasterBitmap, kRasterShowImage);
}

RasterMarkerEntity::RasterMarkerEntity(const char16_t* imagePath) : RasterMarkerEntity() {
    if (imagePath)
        LoadBitmapFile(imagePath);
}

RasterMarkerEntity::~RasterMarkerEntity() {
    // Only what the marker holds: resetting its fields would read the coordinate system, which may go
    // before the drawing's entities do.
    FreeImage();
}

DrawingEntity* CreateRasterMarkerEntity() {
    return new RasterMarkerEntity;
}

// From here on the marker owns the image and frees it in FreeImage. The subtype alone decides the
// cast: 1 is taken as pixel data, anything else as a SysBitmap, so a wrong subtype would have the
// image freed by the wrong call.
RasterMarkerEntity* RasterMarkerEntity::Create(void* image, int32_t length, uint8_t subtype,
                                               const DrawingFileName* file, int16_t width, int16_t height,
                                               uint8_t displayMode) {
    auto* marker = new RasterMarkerEntity;
    marker->Init(subtype, displayMode);
    marker->pixelWidth = width;
    marker->pixelHeight = height;
    if (subtype == kRasterRawPixels) {
        marker->rawPixels = static_cast<uint8_t*>(image);
        marker->rawPixelBytes = length;
    } else {
        marker->bitmap = static_cast<SysBitmap*>(image);
        marker->bitmapBytes = length;
    }
    if (file)
        marker->fileName.Assign(*file);
    return marker;
}

// Overwrites the image pointers and the texture id without freeing them, so a marker that holds an
// image must go through FreeImage first; ReleaseImage keeps that order.
void RasterMarkerEntity::Init(uint8_t subtype, uint8_t mode) {
    attributes.kind = kRasterMarkerKind;
    attributes.subtype = subtype;
    displayMode = mode;
    fileName.Clear();
    pixelWidth = pixelHeight = 0;
    stretched = 1;
    rawPixels = nullptr;
    rawPixelBytes = 0;
    bitmap = nullptr;
    bitmapBytes = 0;
    xAxis = Vec3{1, 0, 0};
    yAxis = Vec3{0, 1, 0};
    // The world axes set above stay in force when there is no current coordinate system, as can
    // happen early or late in the program's life.
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
    textureWidth = textureHeight = 0;
    textureId = 0;
    textureS0 = textureT0 = 0.0f;
    textureS1 = textureT1 = 1.0f;
    displayOption = 0;
}

void RasterMarkerEntity::FreeImage() {
    SYS_DeleteBitmap(&bitmap);
    FreeBlock(rawPixels);
    rawPixels = nullptr;
    // Has to run while the marker still carries its texture fields; Init sets textureId to 0,
    // after which the texture could no longer be found.
    SYS_GLDeleteImageTexture(this);
}

void RasterMarkerEntity::ReleaseImage() {
    FreeImage();
    Init(kRasterBitmap, kRasterShowImage);
}

int16_t RasterMarkerEntity::LoadBitmapFile(const char16_t* path) {
    if (!path || !*path)
        return 0;
    // The platform's image loader reads the file (BMP and the other formats it knows).
    SysBitmap* loaded = SYS_LoadBitmapFile(path);
    int32_t width = 0, height = 0;
    // The pixel size is kept in 16-bit signed fields, hence the limit of 32767 for either side.
    if (!loaded || !SYS_GetBitmapInfo(loaded, &width, &height, nullptr) || width <= 0 || height <= 0 ||
        width > 32767 || height > 32767) {
        SYS_DeleteBitmap(&loaded);
        return 0;
    }
    // The old picture is let go only after the new file has given a usable bitmap and size, so a
    // missing or unreadable file costs nothing. Init inside this call also clears the file name
    // and sizes, which is why they are set afterwards.
    ReleaseImage();
    pixelWidth = int16_t(width);
    pixelHeight = int16_t(height);
    fileName.SetPath(path);
    // Through the colour planes, so that a loaded picture is the one the file will keep.
    uint8_t *red = nullptr, *green = nullptr, *blue = nullptr;
    int32_t lengths[3] = {}, w = 0, h = 0;
    int16_t kind = 0;
    if (EncodeBitmapPlanes(loaded, &red, &green, &blue, &lengths[0], &lengths[1], &lengths[2], &w, &h))
        DecodeBitmapPlanes(red, green, blue, lengths[0], lengths[1], lengths[2], w, h, &bitmap, &kind);
    // For a bitmap built from planes this field holds the kind that DecodeBitmapPlanes reported,
    // not a byte count; ReadData fills it the same way.
    bitmapBytes = bitmap ? kind : 0;
    FreeBlock(red);
    FreeBlock(green);
    FreeBlock(blue);
    SYS_DeleteBitmap(&loaded);
    // One drawing unit per pixel, with P0 at the upper left and P1 at the lower right: a 640 x 480
    // picture gets P0 (0, 480, 0) and P1 (640, 0, 0).
    const Vec3 corners[2] = {Vec3{0, double(height), 0}, Vec3{double(width), 0, 0}};
    SetPoints(corners, 2);
    return bitmap ? 1 : 0;
}

// The block shared by undo and Duplicate. It leaves out the points, file name, image and texture,
// so whoever uses it has to handle those separately.
RasterMarkerData RasterMarkerEntity::GetData() const {
    RasterMarkerData data;
    data.pixelWidth = pixelWidth;
    data.pixelHeight = pixelHeight;
    data.stretched = stretched;
    data.displayMode = displayMode;
    data.xAxis = xAxis;
    data.yAxis = yAxis;
    return data;
}

// Nothing is regenerated here; a caller that changes a displayed marker has to see to that itself.
void RasterMarkerEntity::SetData(const RasterMarkerData& data) {
    pixelWidth = data.pixelWidth;
    pixelHeight = data.pixelHeight;
    stretched = data.stretched;
    displayMode = data.displayMode;
    xAxis = data.xAxis;
    yAxis = data.yAxis;
}

// --- Geometry ---

bool RasterMarkerEntity::GetCorners(Vec3 corners[4]) const {
    if (!corners || pointCount < 2 || !points)
        return false;
    const Vec3& p0 = points[0];
    const Vec3& p1 = points[1];
    // Defaults for a zero x axis, which gives no line to project on: the outline then folds into
    // the diagonal from P0 to P1.
    Vec3 c1 = p1, c3 = p0;
    if (xAxis.Length() > 0.0) {
        // With P0 (0, 480, 0), P1 (640, 0, 0) and the x axis (1, 0, 0), this gives (640, 480, 0)
        // and the next call (0, 0, 0), so the four corners run round the rectangle.
        ProjectPointToLine(p1, p0, p0 + xAxis, c1);
        ProjectPointToLine(p0, p1, p1 + xAxis, c3);
    }
    corners[0] = p0;
    corners[1] = c1;
    corners[2] = p1;
    corners[3] = c3;
    return true;
}

// Draw calls this, so merely drawing a collapsed marker can change its second point and regenerate
// it.
void RasterMarkerEntity::RepairExtent() {
    if (pointCount != 2 || !points)
        return;
    Vec3 c[4];
    GetCorners(c);
    // The diagonal alone is not enough: P0 and P1 may be far apart yet lie along one axis, leaving
    // a picture with no height or no width. A side under 0.01 therefore counts as collapsed too.
    if (PointDistance(points[0], points[1]) >= 0.01 && PointDistance(c[0], c[1]) >= 0.01 &&
        PointDistance(c[1], c[2]) >= 0.01 && PointDistance(c[2], c[3]) >= 0.01)
        return;
    // The pixel size is used as it is: dividing it by a collapsed distance would throw P1 far away.
    Vec3 across, down;
    ScaleToLength(across, xAxis, double(pixelWidth));
    ScaleToLength(down, yAxis, double(pixelHeight));
    // Down is subtracted because P1 lies below P0: with P0 at (10, 10, 0), default axes and 640 x
    // 480 pixels, P1 becomes (650, -470, 0). This matches the layout LoadBitmapFile sets up.
    points[1] = points[0] + across - down;
    Regenerate();
}

// --- Drawing ---

void RasterMarkerEntity::DrawCornerOutline() {
    // The fifth point repeats the first to close the outline.
    Vec3 outline[5];
    if (!GetCorners(outline))
        return;
    outline[4] = outline[0];
    DrawPolyline(5, outline, nullptr, 2);
}

void RasterMarkerEntity::DrawBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (bitmap)
        DrawBitmapInRect(bitmap, IntRect{left, top, right, bottom}, kBitmapFit);
}

void RasterMarkerEntity::Draw(int mode) {
    const bool gl = ThroughOpenGL();
    if (!gl) {
        // Seen edge-on the screen-aligned picture would stand across the plane it belongs to.
        const ViewRecord* view = WindowView();
        Vec3 n = Cross(xAxis, yAxis);
        Vec3 unit{0, 0, 0};
        if (n.Length() > 0.0)
            n.Normalize(unit);
        // The limit 0.995 allows a tilt of about 5.7 degrees. The absolute value lets the picture
        // be seen from behind as well, and axes that span no plane leave unit at zero, so nothing
        // is drawn.
        if (!view || std::fabs(Dot(unit, view->viewNormal)) < 0.995)
            return;
    }
    if (!gCurrentView || pointCount < 1 || !points)
        return;
    // Must come before the points are projected below, since it may move P1.
    RepairExtent();
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    const bool rubberBand = mode == 2 || mode == -2;
    bool outline = mode == kDrawHighlight || rubberBand;
    // When highlighting is not done by colour, the grips at the end of this method show the
    // selection instead of an outline.
    if (mode == kDrawHighlight && !HighlightByColor())
        outline = false;
    const Vec3& p0 = points[0];
    const Vec3& p1 = pointCount > 1 ? points[1] : points[0];
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    gCurrentView->WorldToScreen(p0.x, p0.y, p0.z, &x0, &y0);
    gCurrentView->WorldToScreen(p1.x, p1.y, p1.z, &x1, &y1);
    int32_t w = 0, h = 0;
    const bool icon = displayMode != kRasterShowImage;
    if (icon) {
        w = h = kIconSize;
        x1 = x0 + kIconSize;
        y1 = y0 + kIconSize;
    } else if (stretched) {
        // May be negative when P1 projects to the left of or above P0; the rectangle is then
        // passed on with its edges in that order.
        w = x1 - x0;
        h = y1 - y0;
    } else {
        w = pixelWidth;
        h = pixelHeight;
        // An unstretched picture is sized in device pixels, so on paper it has to be enlarged by
        // the print scale; a stretched one already follows its projected points.
        if (gAppState && gAppState->printing) {
            w = int16_t(double(w) * gAppState->printScale);
            h = int16_t(double(h) * gAppState->printScale);
        }
    }
    // A transparent picture is held back here and drawn after its outline, at the end of this
    // block.
    const bool transparent = displayOption != 0 && gRenderOptions && gRenderOptions->UseTransparency;
    if (rubberBand) {
        if (gl)
            DrawCornerOutline();
        else
            SYS_DrawRectOutline(x0, y0, x1, y1);
    } else {
        if (mode == kDrawErase) {
            if (!gl)
                SYS_FillRect(1, x0, y0, x0 + w, y0 + h, 0);
        } else if (!icon) {
            if (gl) {
                if (!transparent) {
                    // The setting is shared with the rest of the drawing code, so it is put to 0
                    // for this one image and restored straight afterwards.
                    const int16_t cull = gAppState ? gAppState->backFaceCull : 0;
                    if (gAppState)
                        gAppState->backFaceCull = 0;
                    SYS_GLDrawImage(this);
                    if (gAppState)
                        gAppState->backFaceCull = cull;
                }
            } else {
                DrawBitmap(x0, y0, x0 + w, y0 + h);
            }
        } else {
            w = h = kIconSize;
            // Without the placeholder icon nothing is drawn here, but the outline and the handles
            // still follow.
            if (SysBitmap* placeholder = gToolIcons.GetIcon("PLACEHOLDER.bmp", 0))
                DrawBitmapInRect(placeholder, IntRect{x0, y0, x0 + kIconSize, y0 + kIconSize}, kBitmapCentre);
        }
        if (outline) {
            // Read once so that both ApplyDepthOffset calls, which bracket the outline, get the
            // same mode.
            const int16_t shadeMode = gRenderOptions ? gRenderOptions->DrawingMode : 1;
            ApplyDepthOffset(0, shadeMode);
            if (gl) {
                if (transparent)
                    SYS_GLSetTransparency(1);
                DrawCornerOutline();
                if (transparent)
                    SYS_GLSetTransparency(0);
            } else {
                SYS_DrawRectOutline(x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1);
            }
            ApplyDepthOffset(1, shadeMode);
        }
        if (transparent)
            SYS_GLDrawImage(this);
    }
    if (attributes.displayFlags & 1) {
        // P1 does not size an unstretched picture, so its handle is hidden by shortening the count
        // for this call. The count must be put back, as the point is still there; PickTest does
        // the same for vertex picks.
        const int32_t saved = pointCount;
        if (!stretched)
            pointCount = 1;
        DrawVertexHandles(2, mode);
        pointCount = saved;
    }
    if (gAppState)
        gAppState->somethingDrawn = 1;
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

// --- Picking and extents ---

int16_t RasterMarkerEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record || pointCount < 1 || !points || !gCurrentView)
        return 0;
    if (request->vertexPass) {
        const int32_t saved = pointCount;
        if (!stretched)
            pointCount = 1;
        // A miss is not the end: the test goes on to the outline or the icon below.
        const int16_t hit = PickVertices(this, request, box, record);
        pointCount = saved;
        if (hit)
            return 1;
    }
    if (displayMode == kRasterShowImage) {
        Vec3 outline[5];
        if (!GetCorners(outline))
            return 0;
        outline[4] = outline[0];
        // The outline stands in for the points during the segment test.
        Vec3* savedPoints = points;
        const int32_t savedCount = pointCount;
        // The array is a local one, so no return may come between here and the restoring lines, or
        // the marker would be left pointing into a dead stack frame.
        points = outline;
        pointCount = 5;
        const int16_t hit = PickSegments(this, request, box, record);
        points = savedPoints;
        pointCount = savedCount;
        return hit;
    }
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    // The icon has a fixed size on the screen, so its pick area is measured in pixels from P0 and
    // converted back to the world for the box test.
    const Vec3 corners[2] = {points[0], ScreenPoint(x + kIconPickSize, y + kIconPickSize)};
    Vec3 lo, hi;
    ExtendBoundingBox(corners, 2, 1, kBoxInViewCoordinates, lo, hi);
    // Boxes that merely touch count as a hit.
    if (box->x0 > hi.x || box->x1 < lo.x || box->y0 > hi.y || box->y1 < lo.y)
        return 0;
    Vec3 normal{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(normal);
    Vec3 onPlane;
    // The pick position is taken on the plane through P0 square to the current z axis, or to the
    // world z axis when there is no coordinate system.
    PickBoxCentreToPlane(*box, points[0], normal, onPlane);
    AddPickCandidate(record, this, 0, onPlane, nullptr, kPickWhole);
    return 1;
}

void RasterMarkerEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    if (pointCount < 1 || !points || !gCurrentView)
        return;
    Vec3 grown[4];
    int n = 0;
    int32_t x0 = 0, y0 = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x0, &y0);
    if (displayMode == kRasterShowImage && pointCount == 2 && stretched) {
        GetCorners(grown);
        n = 4;
    } else if (displayMode == kRasterShowImage && pointCount == 2) {
        grown[0] = points[0];
        // A size in pixels has no fixed size in the drawing, so these extents depend on the
        // current view and change with its zoom. Only the stretched picture takes its extents from
        // its real corners.
        grown[1] = ScreenPoint(x0 + pixelWidth, y0 + pixelHeight);
        n = 2;
    } else {
        grown[0] = points[0];
        grown[1] = ScreenPoint(x0 + kIconExtentWidth, y0 + kIconPickSize);
        n = 2;
    }
    // Mode 2 leaves out the view-coordinates flag; other modes pass it.
    ExtendBoundingBox(grown, n, 0, mode == 2 ? 0 : kBoxInViewCoordinates, minimum, maximum);
}

// --- Transforms and copies ---

void RasterMarkerEntity::Transform(int mode, const ::Transform& transform, void* unused) {
    // The base moves the points (only the marked ones in mode 1), regenerates and marks dependents; the
    // picture's plane turns with it.
    const int effective = (vertexMarkCount == 0 || pointCount == 0) ? 2 : mode;
    if (effective == 2 || effective == 3) {
        Vec3 axes[2] = {xAxis, yAxis};
        RotateDirections(2, axes, transform);
        xAxis = axes[0];
        yAxis = axes[1];
    }
    // Gets the mode as it was passed in, not the effective one, which only decides about the axes.
    DrawingEntity::Transform(mode, transform, unused);
}

DrawingEntity* RasterMarkerEntity::Duplicate(const ::Transform* transform) {
    ::Transform identity;
    const ::Transform& m = transform ? *transform : identity;
    Vec3 corners[2];
    const int32_t n = pointCount < 2 ? pointCount : 2;
    for (int32_t i = 0; i < n; ++i)
        corners[i] = points[i];
    TransformPoints(n, corners, m);
    auto* copy = new RasterMarkerEntity;
    copy->SetPoints(corners, n);
    // Covers both a source without points and points that could not be stored; the caller has to
    // expect null.
    if (copy->pointCount == 0) {
        delete copy;
        return nullptr;
    }
    copy->attributes.CopyWithNewId(&attributes);
    copy->attributes.kind = kRasterMarkerKind;
    copy->displayOption = displayOption;
    copy->fileName.Assign(fileName);
    // Brings the source's axes as they are, so the rotation by the transform has to come after it.
    // The texture fields are not copied: sharing the id would let one marker delete the other's
    // texture.
    copy->SetData(GetData());
    copy->bitmapBytes = bitmapBytes;
    if (bitmap)
        copy->bitmap = SYS_CopyBitmap(bitmap, pixelWidth, pixelHeight);
    Vec3 axes[2] = {copy->xAxis, copy->yAxis};
    RotateDirections(2, axes, m);
    copy->xAxis = axes[0];
    copy->yAxis = axes[1];
    copy->Regenerate();
    return copy;
}

void RasterMarkerEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The undo list deals with the kinds common to entities itself and answers true; what is left
    // here is kind 7, the marker's own data together with its points.
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    if (itemKind == 7) {
        gUndoList->RecordData(this, CaptureMarkerData(this), int32_t(sizeof(RasterMarkerData)),
                              RestoreMarkerData, CaptureMarkerData);
        gUndoList->RecordPoints(this);
    }
}

// --- File record ---

int16_t RasterMarkerEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    const int16_t version = RasterRecordVersion(fileVersion);
    WriteShortValue(file, encoding, version);
    WriteMarkerFileReference(file, encoding, version >= 3, fileName);
    WriteShortValue(file, encoding, pixelWidth);
    WriteShortValue(file, encoding, pixelHeight);
    WriteByteValue(file, encoding, stretched);
    WriteByteValue(file, encoding, displayMode);
    // The four longs from here are read back in this order: ignored, raw byte count, ignored,
    // embedded image flag. The flag is written as 0, so the reader rebuilds the picture from the
    // colour planes.
    WriteLongValue(file, encoding, 0);
    WriteLongValue(file, encoding, rawPixels ? rawPixelBytes : 0);
    WriteLongValue(file, encoding, 0);
    WriteLongValue(file, encoding, 0);
    uint8_t* planes[3] = {};
    int32_t lengths[3] = {};
    int32_t width = 0, height = 0;
    // With this preference the three lengths stay 0 and the record keeps the file reference and
    // sizes without the bitmap's planes.
    const bool nativeOnly = gPrefsManager && gPrefsManager->fileGroup && gPrefsManager->fileGroup->NativeOnly;
    int32_t bitmapWidth = 0, bitmapHeight = 0;
    if (!nativeOnly && bitmap && SYS_GetBitmapInfo(bitmap, &bitmapWidth, &bitmapHeight, nullptr) &&
        bitmapWidth > 0 && bitmapHeight > 0)
        EncodeBitmapPlanes(bitmap, &planes[0], &planes[1], &planes[2], &lengths[0], &lengths[1], &lengths[2],
                           &width, &height);
    for (int32_t length : lengths)
        WriteLongValue(file, encoding, length);
    // Version 1 has no room for the axes; a marker saved that way comes back with the world x and
    // y axes.
    if (version != 1) {
        xAxis.Write(file, encoding);
        yAxis.Write(file, encoding);
    }
    if (rawPixels && rawPixelBytes > 0)
        WriteRawBytes(file, encoding, rawPixels, rawPixelBytes);
    for (int i = 0; i < 3; ++i) {
        // A negative length marks a plain plane, so its size is the absolute value while the sign
        // itself goes into the file for the reader.
        if (lengths[i] != 0)
            WriteRawBytes(file, encoding, planes[i], std::abs(lengths[i]));
        FreeBlock(planes[i]);
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t RasterMarkerEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The counter runs on across reads, so failures are found by comparing with this starting
    // value rather than with 0.
    const uint32_t failures = ValueReadFailureCount();
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const long end = start + long(size);
    const int16_t version = ReadShortValue(file, encoding);
    if (version < 1 || version > 4)
        return kRecordNotThis;
    // Asks for the file position at each call, so the answer shrinks as the record is read.
    auto left = [&]() -> int64_t { return int64_t(end) - int64_t(std::ftell(file)); };

    DrawingFileName reference;
    ReadMarkerFileReference(file, encoding, version >= 3, reference);
    const int16_t width = ReadShortValue(file, encoding);
    const int16_t height = ReadShortValue(file, encoding);
    const uint8_t stretch = ReadByteValue(file, encoding);
    const uint8_t mode = ReadByteValue(file, encoding);
    ReadLongValue(file, encoding);
    const int32_t rawBytes = ReadLongValue(file, encoding);
    ReadLongValue(file, encoding);
    const int32_t embedded = ReadLongValue(file, encoding);
    int32_t lengths[3];
    for (int32_t& length : lengths)
        length = ReadLongValue(file, encoding);
    // The fields are gathered in locals and reach the marker only after the last check, so a
    // refused record leaves the marker as it was. Version 3 carries no axes and keeps the marker's
    // present ones.
    Vec3 x = xAxis, y = yAxis;
    if (version == 1) {
        x = Vec3{1, 0, 0};
        y = Vec3{0, 1, 0};
    } else if (version != 3) {
        x.Read(file, encoding);
        y.Read(file, encoding);
    }
    if (ValueReadFailureCount() != failures)
        return kRecordNotThis;

    // Every length comes from the file: each must fit the rest of the record before anything is sized
    // by it, and the planes the picture's own size.
    const int64_t pixels = int64_t(width) * int64_t(height);
    if (rawBytes < 0 || rawBytes > left())
        return kRecordNotThis;
    uint8_t* raw = nullptr;
    if (rawBytes > 0) {
        raw = static_cast<uint8_t*>(AllocBlock(size_t(rawBytes)));
        if (!raw || ReadRawBytes(file, encoding, raw, rawBytes) != rawBytes ||
            ValueReadFailureCount() != failures) {
            FreeBlock(raw);
            return kRecordNotThis;
        }
    }
    SysBitmap* image = nullptr;
    if (embedded != 0 && ReadEmbeddedBmp(file, encoding, end, &image) == EmbeddedBmpResult::Damaged) {
        FreeBlock(raw);
        return kRecordNotThis;
    }
    uint8_t* planes[3] = {};
    bool planesGood = true;
    for (int i = 0; i < 3 && planesGood; ++i) {
        if (lengths[i] == 0)
            continue;
        // Widened first, since the most negative 32-bit length has no positive counterpart in 32
        // bits.
        const int64_t bytes = std::llabs(int64_t(lengths[i]));
        // At worst each pixel needs its own pair of count and value, hence two bytes per pixel: a
        // 4 x 4 picture allows at most 32 bytes per plane.
        planesGood = pixels > 0 && bytes <= left() && bytes <= 2 * pixels;
        if (!planesGood)
            break;
        planes[i] = static_cast<uint8_t*>(AllocBlock(size_t(bytes)));
        // The run counts must add up to exactly width times height, so the decoder gets neither
        // too few pixels nor too many.
        planesGood = planes[i] && ReadRawBytes(file, encoding, planes[i], int(bytes)) == int(bytes) &&
                     ValueReadFailureCount() == failures && PlanePixels(planes[i], lengths[i]) == pixels;
    }
    SysBitmap* built = nullptr;
    int16_t kind = 0;
    // A plane of length 0 stays null and is no error: the record is accepted, just without a
    // bitmap built from planes.
    if (planesGood && planes[0] && planes[1] && planes[2] && embedded == 0)
        DecodeBitmapPlanes(planes[0], planes[1], planes[2], lengths[0], lengths[1], lengths[2], width, height,
                           &built, &kind);
    for (uint8_t* plane : planes)
        FreeBlock(plane);
    if (!planesGood) {
        FreeBlock(raw);
        SYS_DeleteBitmap(&image);
        SYS_DeleteBitmap(&built);
        return kRecordNotThis;
    }

    // The common record before this one gave the subtype and the transparency byte: keep them.
    const uint8_t subtype = attributes.subtype;
    const uint8_t transparency = displayOption;
    // The point of no return: the checks are done, and the old image goes before the new pointers
    // are stored.
    ReleaseImage();
    attributes.subtype = subtype;
    displayOption = transparency;
    fileName.Assign(reference);
    fileName.reserved = reference.reserved; // Assign leaves this one out
    pixelWidth = width;
    pixelHeight = height;
    stretched = stretch;
    displayMode = mode;
    xAxis = x;
    yAxis = y;
    // The marker takes over the block here and frees it later in FreeImage.
    rawPixels = raw;
    rawPixelBytes = raw ? rawBytes : 0;
    // The two never exist together, as planes are decoded only when the embedded flag is 0, so
    // choosing one leaks nothing.
    bitmap = built ? built : image;
    bitmapBytes = built ? kind : 0;
    return kRecordDone;
}
