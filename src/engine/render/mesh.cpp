#include "engine/render/mesh.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

Aabb bounds_of_vertices(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return Aabb{glm::vec3(0.0f), glm::vec3(0.0f)};
    Aabb bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

// Ids start at 1 so that 0 keeps meaning "never finished by make_mesh". Meshes may be built on any thread
// (the library builds its meshes on first use), hence the atomic.
std::uint32_t next_mesh_id() {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

MeshMaker::MeshMaker(std::function<MeshTriangles()> make) : make_(std::move(make)) {}

MeshMaker::~MeshMaker() = default;

const Mesh& MeshMaker::made(const Mesh& stand_in) {
    std::call_once(once_, [this, &stand_in] {
        MeshTriangles triangles = make_ ? make_() : MeshTriangles{};
        auto mesh = std::make_unique<Mesh>();
        mesh->name = stand_in.name;
        mesh->vertices = std::move(triangles.vertices);
        mesh->indices = std::move(triangles.indices);
        mesh->bounds = stand_in.bounds;
        // The same id, so the renderer's buffers and draw order are those of a mesh made at once.
        mesh->id = stand_in.id;
        mesh->coarser = stand_in.coarser;
        mesh->middling = stand_in.middling;
        made_ = std::move(mesh);
    });
    return *made_;
}

std::shared_ptr<const Mesh> Mesh::made_later(std::string name, Aabb bounds,
                                             std::function<MeshTriangles()> make) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->bounds = bounds;
    mesh->id = next_mesh_id();
    mesh->maker = std::make_shared<MeshMaker>(std::move(make));
    return mesh;
}

std::shared_ptr<const Mesh> make_mesh(std::string name, std::vector<Vertex> vertices,
                                      std::vector<std::uint32_t> indices, CoarserMesh coarser,
                                      CoarserMesh middling) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->bounds = bounds_of_vertices(vertices);
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    mesh->id = next_mesh_id();
    mesh->coarser = std::move(coarser);
    mesh->middling = std::move(middling);
    return mesh;
}

}  // namespace engine
