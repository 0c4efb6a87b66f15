#pragma once

namespace engine {

class Scene;

/// Draws a scene as it stands after a frame: the platform calls it once per frame after Scene::step().
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the main camera's view of the scene, then its image effects, then the UI.
    virtual void render(Scene& scene) = 0;
};

}  // namespace engine
