// The Viewpoint export: the meshes, solids and surfaces of the drawing as a Viewpoint scene, and the web
// page that shows it, made from the templates of the installation's Web/Viewpoint folder.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"

#include <memory>

class DrawingEntity;
class DrawingFileName;

namespace Viewpoint {
class Application;
class ComponentFactory;
class IMTS_Repository;
class IMTS_Scene;
class Renderer3d;
} // namespace Viewpoint

// One export's scene: constructing it starts the component library, destroying it shuts the library
// down again when it was started.
class ViewpointScene {
public:
    ViewpointScene();
    ~ViewpointScene();
    ViewpointScene(const ViewpointScene&) = delete;
    ViewpointScene& operator=(const ViewpointScene&) = delete;

    // Makes the components and collects the pickable meshes, solids and surfaces (those of groups too;
    // with `selectedOnly` only selected ones) with their box, scale and lift. True when the scene exists
    // and holds at least one entity.
    bool Build(bool selectedOnly);
    // Adds the entity's facets to the scene: one instance, with a second, flipped one for a surface.
    void AddEntity(DrawingEntity* entity);
    // The view mapping that every point and normal handed to the components goes through.
    static Transform ViewMapping();

    std::unique_ptr<Viewpoint::Application> application;
    Viewpoint::ComponentFactory* factory = nullptr;
    std::unique_ptr<Viewpoint::IMTS_Repository> repository;
    bool initialised = false;
    std::unique_ptr<Viewpoint::IMTS_Scene> scene;
    std::unique_ptr<Viewpoint::Renderer3d> renderer;
    DynArray entities;
    Vec3 boxMinimum, boxMaximum, centre;
    double sizeX = 0, sizeY = 0, sizeZ = 0; // sizeZ becomes the lift once the box is known
    double scale = 1;
    double margin = 0.1;
    Transform sceneTransform;
    Vec3f liftOffset;
};

// Writes the web page of a written scene file beside it (its name with the extension "html") from the
// default template, with the shared and the template's files copied there. False when a file could not
// be made; the scene file is left as it is.
bool WriteViewpointPage(const DrawingFileName& file);
