#pragma once

#include <glm/glm.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Camera;

/// How a canvas reaches the screen.
enum class CanvasMode {
    /// Drawn over everything, straight onto the screen.
    screen_overlay,
    /// Stands in the world, filling its camera's view at plane_distance in front of it.
    camera
};

/// The root of a UI tree: it sets the canvas units its rectangles are laid out in and how they scale to the
/// screen. Lives on the tree's top object; the UI system draws and clicks every listed, active canvas.
class Canvas final : public Copyable<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;
    ~Canvas() override;

    /// Overlay or in front of a camera; a camera canvas whose camera is gone draws as an overlay.
    CanvasMode mode = CanvasMode::screen_overlay;
    /// The camera a CanvasMode::camera canvas stands in front of; not owned.
    Handle<Camera> camera;
    /// World units from that camera to the canvas plane, along its view axis (> 0).
    float plane_distance = 100.0f;
    /// Canvas units (width, height) the layout is designed for; each at least 1.
    glm::vec2 reference_resolution{1080.0f, 1920.0f};
    /// Which screen side the scale follows: 0 the width, 1 the height, between a geometric blend; clamped
    /// 0..1.
    float match_width_or_height = 0.5f;
    /// Canvases draw in increasing sort order, equal orders in the order they were attached.
    int sort_order = 0;

    /// Screen pixels per canvas unit for the scene's screen size (> 0).
    float scale_factor() const;
    /// The canvas in canvas units: the screen size divided by scale_factor().
    glm::vec2 size() const;
    /// The camera whose view the canvas fills, while it lives and the mode is CanvasMode::camera; nullptr
    /// when the canvas draws as a screen overlay.
    Camera* world_camera() const;

    void remap_references(const CopyMap& map) override;

protected:
    void on_attached() override;

private:
    // What the scale is worked out from: the screen in pixels (each at least 1), the reference resolution
    // and the match setting as they stand. No padding, so the bytes compared are the values.
    struct ScaleInputs {
        glm::vec2 screen_pixels;
        glm::vec2 reference_resolution;
        float match_width_or_height;
    };
    static_assert(sizeof(ScaleInputs) == 5 * sizeof(float));
    static float scale_for(const ScaleInputs& inputs);
    // The UI asks for the scale several times a frame and it changes only with the screen or the settings,
    // so it is worked out (two logarithms and a power) only when one of them changes.
    mutable Kept<const ScaleInputs&, float, &Canvas::scale_for> scale_;
};

}  // namespace engine
