#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_library.h"

namespace {

using engine::Mesh;
using engine::Vertex;
namespace meshes = engine::meshes;

using MeshMaker = std::shared_ptr<const Mesh> (*)();

struct MeshCase {
    const char* name;
    MeshMaker make;
    // Every vertex carries its own face's normal (hard edges everywhere).
    bool flat;
    // A watertight solid rather than an open surface.
    bool closed;
    // A point behind every face: inside the solids, below the plane.
    glm::vec3 behind;
    // Smooth meshes: the least cosine between a corner's normal and its facet's. Twelve sides round, a
    // normal strays at most about 15 degrees from its facet; six sides round, some 35 at a sphere's poles.
    float least_normal_facing = 0.9f;
};

const MeshCase every_mesh[] = {
    {"box", meshes::box, true, true, glm::vec3(0.0f)},
    {"sphere", meshes::sphere, false, true, glm::vec3(0.0f)},
    {"cylinder", meshes::cylinder, false, true, glm::vec3(0.0f)},
    {"cone", meshes::cone, true, true, glm::vec3(0.0f)},
    {"plane", meshes::plane, true, false, glm::vec3(0.0f, -1.0f, 0.0f)},
    {"rock0", [] { return meshes::rock(0); }, true, true, glm::vec3(0.0f)},
    {"rock1", [] { return meshes::rock(1); }, true, true, glm::vec3(0.0f)},
    {"rock2", [] { return meshes::rock(2); }, true, true, glm::vec3(0.0f)},
    {"rock3", [] { return meshes::rock(3); }, true, true, glm::vec3(0.0f)},
    // The stand-ins the renderer draws while the round shapes look small.
    {"sphere_coarse", [] { return meshes::sphere()->coarser.mesh; }, false, true, glm::vec3(0.0f), 0.8f},
    {"cylinder_coarse", [] { return meshes::cylinder()->coarser.mesh; }, false, true, glm::vec3(0.0f), 0.8f},
    {"cone_coarse", [] { return meshes::cone()->coarser.mesh; }, true, true, glm::vec3(0.0f)},
    {"sphere_middling", [] { return meshes::sphere()->middling.mesh; }, false, true, glm::vec3(0.0f), 0.85f},
    {"cylinder_middling", [] { return meshes::cylinder()->middling.mesh; }, false, true, glm::vec3(0.0f),
     0.85f},
    {"cone_middling", [] { return meshes::cone()->middling.mesh; }, true, true, glm::vec3(0.0f)},
};

void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

std::vector<MeshCase> solids() {
    std::vector<MeshCase> closed;
    std::copy_if(std::begin(every_mesh), std::end(every_mesh), std::back_inserter(closed),
                 [](const MeshCase& c) { return c.closed; });
    return closed;
}

std::string case_name(const testing::TestParamInfo<MeshCase>& info) { return info.param.name; }

class EveryMesh : public testing::TestWithParam<MeshCase> {};
INSTANTIATE_TEST_SUITE_P(MeshLibrary, EveryMesh, testing::ValuesIn(every_mesh), case_name);

class EverySolid : public testing::TestWithParam<MeshCase> {};
INSTANTIATE_TEST_SUITE_P(MeshLibrary, EverySolid, testing::ValuesIn(solids()), case_name);

// The winding rule of Mesh::indices: glm::cross(b - a, c - a) points out of the front face. Vertex normals
// are unit length and on the front side too: equal to the face's for flat meshes, close to it for smooth
// ones.
TEST_P(EveryMesh, TrianglesFaceOutwardWithMatchingUnitNormals) {
    const Mesh& mesh = GetParam().make()->ready();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
        const std::size_t triangle = first / 3;
        for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[first + k], mesh.vertices.size());
        const Vertex& a = mesh.vertices[mesh.indices[first]];
        const Vertex& b = mesh.vertices[mesh.indices[first + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[first + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(cross), 1e-6f) << "triangle " << triangle << " is degenerate";
        const glm::vec3 face = glm::normalize(cross);
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid - GetParam().behind), 0.0f)
            << "triangle " << triangle << " faces in";
        for (const Vertex* corner : {&a, &b, &c}) {
            ASSERT_NEAR(glm::length(corner->normal), 1.0f, 1e-5f) << "triangle " << triangle;
            if (GetParam().flat) {
                ASSERT_NEAR(glm::dot(face, corner->normal), 1.0f, 1e-5f) << "triangle " << triangle;
            } else {
                ASSERT_GT(glm::dot(face, corner->normal), GetParam().least_normal_facing)
                    << "triangle " << triangle;
            }
        }
    }
}

// Each edge of a solid is walked once each way by the two faces that meet there: no holes, no flipped face.
TEST_P(EverySolid, IsWatertight) {
    const Mesh& mesh = GetParam().make()->ready();
    // Flat meshes repeat their corners per face, so edges are matched by position.
    using Point = std::tuple<long, long, long>;
    const auto point = [&mesh](std::uint32_t index) {
        const glm::vec3 p = mesh.vertices[index].position * 1e4f;
        return Point{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    std::map<std::pair<Point, Point>, int> walks;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            ++walks[{point(mesh.indices[first + k]), point(mesh.indices[first + (k + 1) % 3])}];
        }
    }
    for (const auto& [edge, times] : walks) {
        EXPECT_EQ(times, 1);
        EXPECT_EQ(walks.count({edge.second, edge.first}), 1u);
    }
}

TEST_P(EveryMesh, IsBuiltOnceAndShared) { EXPECT_EQ(GetParam().make().get(), GetParam().make().get()); }

// The shapes are unit sized around the origin, so a transform's scale is their size.
TEST(MeshLibrary, ShapesSpanTheUnitBox) {
    const struct {
        const char* name;
        MeshMaker make;
        glm::vec3 min;
        glm::vec3 max;
    } cases[] = {
        {"box", meshes::box, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"sphere", meshes::sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"cylinder", meshes::cylinder, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"cone", meshes::cone, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"plane", meshes::plane, glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, 0.5f)},
    };
    for (const auto& c : cases) {
        const engine::Aabb bounds = c.make()->bounds;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-5f) << c.name << " axis " << axis;
            EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-5f) << c.name << " axis " << axis;
        }
    }
}

TEST(MeshLibrary, SphereAndCylinderSidesShadeSmooth) {
    for (const Vertex& vertex : meshes::sphere()->vertices) {
        const glm::vec3 radial = glm::normalize(vertex.position);
        EXPECT_NEAR(glm::dot(vertex.normal, radial), 1.0f, 1e-5f);
    }
    int side_vertices = 0;
    for (const Vertex& vertex : meshes::cylinder()->vertices) {
        // The caps face straight up or down; everything else belongs to the sides.
        if (std::abs(vertex.normal.y) > 0.5f) continue;
        ++side_vertices;
        const glm::vec3 out = glm::normalize(glm::vec3(vertex.position.x, 0.0f, vertex.position.z));
        EXPECT_NEAR(glm::dot(vertex.normal, out), 1.0f, 1e-5f);
    }
    EXPECT_GT(side_vertices, 0);
}

// Only the round shapes have stand-ins, each with fewer triangles, and none has one of its own.
TEST(MeshLibrary, RoundShapesHaveACheaperStandInForSmallSizes) {
    for (const MeshCase& c : every_mesh) {
        const Mesh& mesh = *c.make();
        const std::string name = c.name;
        const bool round = name == "sphere" || name == "cylinder" || name == "cone";
        ASSERT_EQ(mesh.coarser.mesh != nullptr, round) << name;
        if (!round) continue;
        EXPECT_LT(mesh.coarser.mesh->indices.size() * 2, mesh.indices.size()) << name;
        EXPECT_GT(mesh.coarser.up_to_radius_pixels, 0.0f) << name;
        EXPECT_EQ(mesh.coarser.mesh->coarser.mesh, nullptr) << name;
    }
}

// The middling stand-in sits between the two in triangles and in the sizes it is drawn at, has no
// stand-ins of its own, and its outline lies within half a pixel of the full shape's at the largest size
// it is drawn: seen from any direction, the farthest reach of the two (over every vertex) differs by under
// half a pixel.
TEST(MeshLibrary, MiddlingStandInLooksTheSameWhereItIsDrawn) {
    for (const auto& make : {meshes::sphere, meshes::cylinder, meshes::cone}) {
        const Mesh& full = *make();
        ASSERT_NE(full.middling.mesh, nullptr) << full.name;
        const Mesh& middling = *full.middling.mesh;
        EXPECT_LT(middling.indices.size(), full.indices.size()) << full.name;
        EXPECT_GT(middling.indices.size(), full.coarser.mesh->indices.size()) << full.name;
        EXPECT_GT(full.middling.up_to_radius_pixels, full.coarser.up_to_radius_pixels) << full.name;
        EXPECT_EQ(middling.coarser.mesh, nullptr) << full.name;
        EXPECT_EQ(middling.middling.mesh, nullptr) << full.name;

        const auto reach = [](const Mesh& mesh, const glm::vec3& direction) {
            float farthest = -1.0f;
            for (const Vertex& vertex : mesh.vertices)
                farthest = std::max(farthest, glm::dot(vertex.position, direction));
            return farthest;
        };
        // The renderer measures a mesh's size on screen by the ball around its bounds.
        const float ball_radius = glm::length(full.bounds.max - full.bounds.min) * 0.5f;
        const float pixels_per_unit = full.middling.up_to_radius_pixels / ball_radius;
        float widest_gap = 0.0f;
        constexpr int steps = 96;
        for (int polar = 0; polar <= steps / 2; ++polar) {
            for (int around = 0; around < steps; ++around) {
                const float theta = glm::pi<float>() * static_cast<float>(polar) / (steps / 2);
                const float phi = glm::two_pi<float>() * static_cast<float>(around) / steps;
                const glm::vec3 direction(std::sin(theta) * std::cos(phi), std::cos(theta),
                                          std::sin(theta) * std::sin(phi));
                widest_gap =
                    std::max(widest_gap, std::abs(reach(full, direction) - reach(middling, direction)));
            }
        }
        EXPECT_LT(widest_gap * pixels_per_unit, 0.5f) << full.name;
    }
}

TEST(MeshLibrary, RocksAreAboutOneAcrossAndEachVariantDiffers) {
    std::vector<std::vector<glm::vec3>> shapes;
    for (int variant = 0; variant < 4; ++variant) {
        const Mesh& rock = meshes::rock(variant)->ready();
        const glm::vec3 size = rock.bounds.max - rock.bounds.min;
        const glm::vec3 middle = (rock.bounds.max + rock.bounds.min) * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(size[axis], 0.7f) << "rock " << variant << " axis " << axis;
            EXPECT_LE(size[axis], 1.0f) << "rock " << variant << " axis " << axis;
            EXPECT_LT(std::abs(middle[axis]), 0.15f) << "rock " << variant << " axis " << axis;
        }
        std::vector<glm::vec3> corners;
        for (const Vertex& vertex : rock.vertices) corners.push_back(vertex.position);
        shapes.push_back(std::move(corners));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_NE(shapes[i], shapes[j]) << i << " vs " << j;
    }
}

// A rock's faces are made at its first draw: until then it holds none, but its bounds (which the renderer
// culls by) are already exactly its vertices', and what is made keeps its name and id, once for all asks.
TEST(MeshLibrary, RocksMadeAtTheirFirstDrawKeepTheirNameIdAndBounds) {
    for (int variant = 0; variant < 4; ++variant) {
        const Mesh& stand_in = *meshes::rock(variant);
        EXPECT_TRUE(stand_in.vertices.empty()) << "rock " << variant;
        const Mesh& made = stand_in.ready();
        EXPECT_EQ(&made, &stand_in.ready()) << "rock " << variant;
        ASSERT_FALSE(made.vertices.empty()) << "rock " << variant;
        EXPECT_EQ(made.name, stand_in.name);
        EXPECT_EQ(made.id, stand_in.id);
        glm::vec3 least = made.vertices.front().position;
        glm::vec3 most = least;
        for (const Vertex& vertex : made.vertices) {
            least = glm::min(least, vertex.position);
            most = glm::max(most, vertex.position);
        }
        EXPECT_EQ(stand_in.bounds.min, least) << "rock " << variant;
        EXPECT_EQ(stand_in.bounds.max, most) << "rock " << variant;
    }
}

TEST(MeshLibrary, RockVariantsOutOfRangeClampToTheNearestOne) {
    EXPECT_EQ(meshes::rock(-1).get(), meshes::rock(0).get());
    EXPECT_EQ(meshes::rock(4).get(), meshes::rock(3).get());
    EXPECT_EQ(meshes::rock(1000).get(), meshes::rock(3).get());
}

TEST(MeshLibrary, EveryMeshHasItsOwnId) {
    std::set<std::uint32_t> ids;
    for (const MeshCase& c : every_mesh) ids.insert(c.make()->id);
    EXPECT_EQ(ids.size(), std::size(every_mesh));
    EXPECT_EQ(ids.count(0u), 0u);
}

TEST(MakeMesh, BoundsCoverTheVerticesAndEachMeshGetsAFreshId) {
    const std::vector<Vertex> triangle = {
        {{-1.0f, 2.0f, 0.5f}, {0.0f, 0.0f, -1.0f}},
        {{3.0f, -2.0f, 0.5f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, -1.0f}},
    };
    const auto first = engine::make_mesh("shard", triangle, {0, 1, 2});
    const auto second = engine::make_mesh("shard", triangle, {0, 1, 2});
    EXPECT_EQ(first->bounds.min, glm::vec3(-1.0f, -2.0f, 0.5f));
    EXPECT_EQ(first->bounds.max, glm::vec3(3.0f, 2.0f, 4.0f));
    EXPECT_EQ(first->name, "shard");
    EXPECT_EQ(first->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_NE(first->id, second->id);
    EXPECT_NE(first->id, 0u);

    const auto empty = engine::make_mesh("empty", {}, {});
    EXPECT_EQ(empty->bounds.min, glm::vec3(0.0f));
    EXPECT_EQ(empty->bounds.max, glm::vec3(0.0f));
}

}  // namespace
