// The solid entity (kind 4): a drawing entity whose geometry is a body of the modelling kernel.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

class BODY;
class FaceListClass;

// One edge of a solid's or surface's body in the kernel's edge order: the edge's id and the ids of the
// faces on either side (0 where there is none).
struct BodyEdgeItem {
    int32_t edgeId;
    int32_t faceIds[2];
};

// Minimal until solid entities are built: the kind, the body, the facet state and the id lists that the
// kernel layer reads and writes.
class SolidEntity : public DrawingEntity {
public:
    SolidEntity();
    // Frees the body through the kernel layer.
    ~SolidEntity() override;

    // Minimal until the solid's display is built (edges over faces, silhouettes, highlight, facet edges):
    // inside an OpenGL frame in a shaded mode its faces, otherwise the body's wireframe.
    void Draw(int mode) override;
    // Minimal until the solid's extents are built (body box, aux views): the box of its display facets,
    // faceting the body when it has none.
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;

    // Frees the facets and marks the solid as needing faceting; 1.
    int16_t FreeFacets();
    // Empties the face's facets in the face list (made when missing), with room for the counts; 1.
    int16_t BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity, int normalCapacity);
    // The display style without its triangle mark (100 or more asks for triangle facets).
    uint8_t GetDisplayStyle() const { return displayStyle >= 100 ? displayStyle - 100 : displayStyle; }

    // What a primitive's body is built from: its centre or end points and its sizes in model inches, read
    // from the defining points, the placement axes and the dimension values by subtype. The primitive's
    // frame is xAxis, yAxis and their cross product; sizes keep their stored sign.
    // The option word; the number of sides of a prism or pyramid.
    int16_t GetPrimitiveOption() const { return optionWords[0]; }
    // The ellipsoid's centre, (0, 0, 0) without points; the semi-axes are paramValues 0 to 2.
    Vec3& GetEllipsoidCentre(Vec3& centre) const;
    void GetSphereParameters(double& radius, Vec3& centre) const;
    // The three extents along the solid's x, y and z axes.
    void GetBlockParameters(Vec3& extents, Vec3& centre) const;
    // The base and top centres; the base's major and minor radius and the top radius.
    void GetCylinderConeParameters(Vec3 ends[2], double radii[3]) const;
    // Height, radius along x, radius along y and top radius.
    void GetPyramidParameters(Vec3& centre, double sizes[4], int16_t& sides) const;
    // Height, radius along x and radius along y.
    void GetPrismParameters(Vec3& centre, double sizes[3], int16_t& sides) const;
    // Major and minor radius as stored.
    void GetTorusParameters(Vec3& centre, double radii[2]) const;

    FaceListClass* faceList = nullptr;
    BODY* body = nullptr; // owned; bound, replaced and freed only by the kernel layer
    int32_t refId1 = -1;
    int32_t refId2 = 0;
    int16_t optionWords[4] = {0, 0, 0, 0};
    Vec3 xAxis; // placement directions, from the work plane when the solid is made
    Vec3 yAxis;
    double paramValues[7] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t facetMode = 1;
    uint8_t displayStyle = 0;
    uint8_t reversedNormals = 0; // facet normals are stored negated
    uint8_t stateFlags = 0;      // bit value 4: faceting failed
    DynArray edgeIds{4, 10};
    DynArray faceIds{4, 10};
    DynArray edgeItems{sizeof(BodyEdgeItem), 10};
};
