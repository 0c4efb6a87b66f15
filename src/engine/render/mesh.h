#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"

namespace engine {

/// One corner of a triangle: position and unit normal in the mesh's local space.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct Mesh;

/// The triangles of a mesh as Mesh holds them: corners, and three indices per triangle.
struct MeshTriangles {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Makes a mesh's triangles on first need instead of up front, for meshes that only a renderer reads: a
/// headless run never draws them, and a windowed one makes them at their first draw. Thread-safe.
class MeshMaker {
public:
    /// `make` runs at most once, on whichever thread asks first.
    explicit MeshMaker(std::function<MeshTriangles()> make);
    MeshMaker(const MeshMaker&) = delete;
    MeshMaker& operator=(const MeshMaker&) = delete;
    ~MeshMaker();

    /// The made mesh (owned by this maker): `stand_in` with the triangles made, its name, bounds, id and
    /// stand-ins the same. A caller that meets another one making it waits for it.
    const Mesh& made(const Mesh& stand_in);

private:
    std::function<MeshTriangles()> make_;
    std::once_flag once_;
    std::unique_ptr<const Mesh> made_;
};

/// A cheaper mesh of the same shape that stands in for a mesh while it looks small on screen, where the two
/// cannot be told apart.
struct CoarserMesh {
    /// The stand-in; null for none, so the mesh is always drawn itself.
    std::shared_ptr<const Mesh> mesh;
    /// The stand-in is drawn while the ball around the mesh's bounds is at most this many pixels in radius
    /// on screen.
    float up_to_radius_pixels = 0.0f;
};

/// Triangles in local space, built once and shared by every renderer that shows them. Flat-shaded low-poly
/// meshes repeat vertices per face so each face keeps its own normal.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    /// Three indices per triangle (a, b, c), clockwise seen from outside in our left-handed world, so that
    /// glm::cross(b - a, c - a) points out of the front face; the renderer culls the other side.
    std::vector<std::uint32_t> indices;
    /// Local bounds of the vertices.
    Aabb bounds{};
    /// Unique per mesh for the process: the renderer keys its GPU buffers and batches on it.
    std::uint32_t id = 0;
    /// What the renderer may draw instead when the mesh is small on screen.
    CoarserMesh coarser;
    /// What the renderer may draw instead when the mesh is too large on screen for `coarser` but still
    /// small: finer than `coarser`, coarser than the mesh itself.
    CoarserMesh middling;
    /// Set on a mesh whose triangles are made later (see made_later), which holds none of its own.
    std::shared_ptr<MeshMaker> maker;

    /// A mesh named `name` whose triangles `make` gives when they are first asked for (ready()). `bounds`
    /// are given up front, and must be those of the triangles' vertices: the renderer culls by them.
    static std::shared_ptr<const Mesh> made_later(std::string name, Aabb bounds,
                                                  std::function<MeshTriangles()> make);
    /// The mesh whose triangles are drawn: this one, or the made one of a mesh made later.
    const Mesh& ready() const { return maker ? maker->made(*this) : *this; }
};

/// Finishes a mesh built by hand: computes its bounds and gives it its id and its stand-ins for small and
/// middling sizes (none by default).
std::shared_ptr<const Mesh> make_mesh(std::string name, std::vector<Vertex> vertices,
                                      std::vector<std::uint32_t> indices, CoarserMesh coarser = {},
                                      CoarserMesh middling = {});

}  // namespace engine
