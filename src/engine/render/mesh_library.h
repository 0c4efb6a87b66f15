#pragma once

#include <memory>

#include "engine/render/mesh.h"

// The procedural meshes every scene draws with, each built on first use and shared afterwards. All are unit
// sized around the origin so a transform's scale gives their size; +z is forward, +y up.

namespace engine::meshes {

/// A cube of side 1, flat faces.
std::shared_ptr<const Mesh> box();
/// A ball of diameter 1, smooth normals, low-poly (about 12 × 8 segments).
std::shared_ptr<const Mesh> sphere();
/// A cylinder of diameter 1 and height 1 along y, capped, about 12 sides.
std::shared_ptr<const Mesh> cylinder();
/// A cone of base diameter 1 and height 1 along y, tip up, capped base, about 12 sides.
std::shared_ptr<const Mesh> cone();
/// A square of side 1 in the x-z plane facing +y.
std::shared_ptr<const Mesh> plane();
/// A lumpy low-poly rock about 1 across, flat faces; `variant` 0..3 gives differently shaped rocks.
std::shared_ptr<const Mesh> rock(int variant = 0);

}  // namespace engine::meshes
