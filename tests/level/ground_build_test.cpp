#include "game/level/ground_build.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using skyraid::Game;
using skyraid::Ground_build;

// Every template carries this scale, so a piece that keeps the template's scale is easy to tell apart.
constexpr float template_scale = 0.5f;
// Forward position of the tile under the level root.
constexpr float tile_z = 300.0f;
// Enough tiles for every count, side and template of a stage to come up at least once.
constexpr int tiles_per_case = 200;

struct Piece {
    std::string name;
    glm::vec3 position;
    glm::vec3 local_scale;
    glm::vec3 world_scale;
    glm::quat rotation;
};

// What one builder left under the level root, sorted by stage: the scatter stage stands at height 23, the
// flight line at x = 0, the side rows everywhere else.
struct Dressing {
    std::vector<Piece> scatter;
    std::vector<Piece> sides;
    std::vector<Piece> line;
    bool builder_enabled = true;
    float z0 = 0.0f;
};

std::vector<engine::Handle<GameObject>> make_templates(engine::Scene& scene, const std::string& prefix,
                                                       int count) {
    std::vector<engine::Handle<GameObject>> list;
    for (int i = 0; i < count; ++i) {
        GameObject& piece = scene.create_template(prefix + std::to_string(i));
        piece.transform().set_local_scale(glm::vec3(template_scale));
        list.emplace_back(&piece);
    }
    return list;
}

// Builds a level root with one dressed tile (one template more in each list than the builder must use, so
// an index drawn too widely shows) and returns what the first frame placed.
Dressing dress(int variant, int level, std::uint64_t seed, float root_scale = 1.0f) {
    Game::reset_to_defaults();
    Game::level = level;
    engine::shared_random().seed(seed);
    engine::Handle<Ground_build> builder;
    engine::Handle<GameObject> root;
    engine::Scene scene([&](engine::Scene& s) {
        GameObject& level_root = s.create_object("level");
        level_root.transform().set_local_scale(glm::vec3(root_scale));
        GameObject& tile = s.create_object("ground", &level_root.transform());
        tile.transform().set_local_position({0.0f, 0.0f, tile_z});
        Ground_build& build = tile.add_component<Ground_build>();
        build.id = variant;
        build.trees = make_templates(s, "tree", 6);
        build.trees_B = make_templates(s, "treeB", 4);
        build.ground_B = make_templates(s, "groundB", 3);
        builder = &build;
        root = &level_root;
    });
    scene.load();
    scene.step(1.0f / 60);

    Dressing dressing;
    dressing.builder_enabled = builder->enabled();
    dressing.z0 = builder->transform().position().z;
    for (engine::Transform* child : root->transform().children()) {
        if (&child->object() == &builder->object()) continue;
        const Piece piece{child->object().name(), child->position(), child->local_scale(),
                          child->lossy_scale(), child->rotation()};
        if (std::fabs(piece.position.y - 23.0f) < 1e-3f) {
            dressing.scatter.push_back(piece);
        } else if (std::fabs(piece.position.x) < 1e-3f) {
            dressing.line.push_back(piece);
        } else {
            dressing.sides.push_back(piece);
        }
    }
    return dressing;
}

bool is_whole(float value) { return value == std::round(value); }

// A stage's scale rule: the template's own, whole numbers per axis, real numbers per axis, or one real
// number on all three axes. Bounds are inclusive.
struct ScaleRule {
    enum Kind { kept, whole, real, uniform } kind = kept;
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
};

ScaleRule kept() { return {}; }
ScaleRule whole(glm::vec3 low, glm::vec3 high) { return {ScaleRule::whole, low, high}; }
ScaleRule real(glm::vec3 low, glm::vec3 high) { return {ScaleRule::real, low, high}; }
ScaleRule uniform(float low, float high) { return {ScaleRule::uniform, glm::vec3(low), glm::vec3(high)}; }

void expect_scale(const ScaleRule& rule, const glm::vec3& scale, const std::string& what) {
    SCOPED_TRACE(what);
    if (rule.kind == ScaleRule::kept) {
        EXPECT_EQ(scale, glm::vec3(template_scale));
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(scale[axis], rule.low[axis]) << "axis " << axis;
        EXPECT_LE(scale[axis], rule.high[axis]) << "axis " << axis;
        if (rule.kind == ScaleRule::whole) {
            EXPECT_TRUE(is_whole(scale[axis])) << "axis " << axis;
        }
    }
    if (rule.kind == ScaleRule::uniform) {
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.y, scale.z);
    }
}

// Flat pieces are tipped by -90 in pitch, so their forward axis points up; upright ones keep their up axis
// up.
void expect_orientation(bool flat, const glm::quat& rotation) {
    const glm::vec3 axis = flat ? engine::forward_of(rotation) : engine::up_of(rotation);
    EXPECT_NEAR(axis.y, 1.0f, 1e-4f);
}

struct Range {
    int low;
    int high;
};

// x of the left (side 1) and right (side 0) rows; every value in between comes up.
struct Sides {
    Range left;
    Range right;
};

struct StageCase {
    int variant;
    int level;
    // Scatter stage count (0..0 for variant 0).
    Range scatter;
    Range sides;
    Sides side_x;
    std::set<std::string> side_templates;
    ScaleRule side_scale;
    Range line;
    std::set<std::string> line_templates;
    ScaleRule line_scale;
};

const std::set<std::string> trees_0_to_4{"tree0", "tree1", "tree2", "tree3", "tree4"};
const std::set<std::string> all_trees{"tree0", "tree1", "tree2", "tree3", "tree4", "tree5"};
const std::set<std::string> all_trees_B{"treeB0", "treeB1", "treeB2", "treeB3"};
const std::set<std::string> trees_B_0_to_2{"treeB0", "treeB1", "treeB2"};
const std::set<std::string> trees_B_0_to_1{"treeB0", "treeB1"};
const std::set<std::string> trees_0_to_1{"tree0", "tree1"};

StageCase stage(int variant, int level, Range scatter, Range sides, Sides side_x,
                std::set<std::string> side_templates, ScaleRule side_scale, Range line,
                std::set<std::string> line_templates, ScaleRule line_scale) {
    return {variant,    level,  scatter,
            sides,      side_x, std::move(side_templates),
            side_scale, line,   std::move(line_templates),
            line_scale};
}

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << "variant " << c.variant << ", level " << c.level;
}

class GroundBuildStages : public testing::TestWithParam<StageCase> {};

// Over many tiles every count of a stage comes up, and nothing outside the rules: positions, sides,
// templates, orientations and scales.
TEST_P(GroundBuildStages, PlacesEachStageByVariantAndLevel) {
    const StageCase& c = GetParam();
    std::set<int> scatter_counts, side_counts, line_counts;
    std::set<std::string> side_names, line_names, scatter_names;
    std::set<int> left_xs, right_xs;
    for (int tile = 0; tile < tiles_per_case; ++tile) {
        const Dressing d = dress(c.variant, c.level, static_cast<std::uint64_t>(tile) + 1);
        EXPECT_FALSE(d.builder_enabled);
        scatter_counts.insert(static_cast<int>(d.scatter.size()));
        side_counts.insert(static_cast<int>(d.sides.size()));
        line_counts.insert(static_cast<int>(d.line.size()));
        for (const Piece& p : d.scatter) {
            scatter_names.insert(p.name);
            EXPECT_TRUE(is_whole(p.position.x) && p.position.x >= -32 && p.position.x <= 31) << p.position.x;
            EXPECT_TRUE(p.position.z >= d.z0 + 80 && p.position.z <= d.z0 + 119) << p.position.z;
            expect_orientation(c.variant != 4, p.rotation);
            expect_scale(
                c.variant == 4 ? real(glm::vec3(1), glm::vec3(2)) : real(glm::vec3(1), glm::vec3(3, 3, 3.5f)),
                p.world_scale, "scatter " + p.name);
        }
        for (const Piece& p : d.sides) {
            side_names.insert(p.name);
            EXPECT_TRUE(is_whole(p.position.x)) << p.position.x;
            (p.position.x < 0 ? left_xs : right_xs).insert(static_cast<int>(p.position.x));
            EXPECT_EQ(p.position.y, 20.0f);
            EXPECT_TRUE(p.position.z >= d.z0 && p.position.z <= d.z0 + 194) << p.position.z;
            expect_orientation(c.variant != 4, p.rotation);
            expect_scale(c.side_scale, p.local_scale, "side " + p.name);
        }
        for (const Piece& p : d.line) {
            line_names.insert(p.name);
            EXPECT_EQ(p.position.y, 20.0f);
            EXPECT_TRUE(p.position.z >= d.z0 && p.position.z <= d.z0 + 194) << p.position.z;
            EXPECT_NEAR(std::fabs(p.rotation.w), 1.0f, 1e-6f);
            expect_scale(c.line_scale, p.local_scale, "line " + p.name);
        }
    }
    EXPECT_EQ(*scatter_counts.begin(), c.scatter.low);
    EXPECT_EQ(*scatter_counts.rbegin(), c.scatter.high);
    EXPECT_EQ(*side_counts.begin(), c.sides.low);
    EXPECT_EQ(*side_counts.rbegin(), c.sides.high);
    EXPECT_EQ(*line_counts.begin(), c.line.low);
    EXPECT_EQ(*line_counts.rbegin(), c.line.high);
    ASSERT_FALSE(left_xs.empty() || right_xs.empty());
    EXPECT_EQ(*left_xs.begin(), c.side_x.left.low);
    EXPECT_EQ(*left_xs.rbegin(), c.side_x.left.high);
    EXPECT_EQ(*right_xs.begin(), c.side_x.right.low);
    EXPECT_EQ(*right_xs.rbegin(), c.side_x.right.high);
    EXPECT_EQ(side_names, c.side_templates);
    if (c.line.high > 0) {
        EXPECT_EQ(line_names, c.line_templates);
    }
    if (c.scatter.high > 0) {
        EXPECT_EQ(scatter_names, (std::set<std::string>{"groundB0", "groundB1"}));
    }
}

constexpr Range none{0, 0};
// Close rows for variants 0 and 1, a wider lane for 2 to 4.
constexpr Sides near_sides{{-31, -17}, {16, 31}};
constexpr Sides far_sides{{-38, -21}, {20, 37}};

INSTANTIATE_TEST_SUITE_P(
    Table, GroundBuildStages,
    testing::Values(
        // Variant 0: no scatter, close side rows of trees 0..4, trees_B 0..2 on the flight line.
        stage(0, 1, none, {8, 15}, near_sides, trees_0_to_4, whole({3, 3, 4}, {5, 5, 5}), {1, 3},
              trees_B_0_to_2, kept()),
        stage(0, 3, none, {8, 15}, near_sides, trees_0_to_4, whole({4, 4, 4}, {7, 7, 7}), {0, 1},
              trees_B_0_to_2, uniform(2, 3.5f)),
        stage(0, 7, none, {8, 15}, near_sides, trees_0_to_4, whole({6, 6, 6}, {11, 11, 11}), {0, 1},
              trees_B_0_to_2, uniform(2, 3.5f)),
        stage(0, 10, none, {8, 15}, near_sides, trees_0_to_4, kept(), {0, 1}, trees_B_0_to_2,
              uniform(2, 3.5f)),
        stage(0, 14, none, {8, 15}, near_sides, trees_0_to_4, kept(), {1, 1}, trees_B_0_to_2,
              uniform(2, 3.5f)),
        stage(0, 20, none, {8, 15}, near_sides, trees_0_to_4, whole({7, 7, 10}, {11, 11, 14}), {1, 3},
              trees_B_0_to_2, uniform(2, 5)),
        // Variant 1: any trees_B at the sides, trees 0..1 on the flight line.
        stage(1, 2, {0, 3}, {8, 19}, near_sides, all_trees_B, kept(), {1, 3}, trees_0_to_1, kept()),
        stage(1, 5, {0, 3}, {8, 19}, near_sides, all_trees_B, real({1, 1, 1.5f}, {2, 2, 2.3f}), {0, 1},
              trees_0_to_1, real({2, 2, 1}, {3.5f, 4, 2})),
        stage(1, 11, {0, 3}, {8, 19}, near_sides, all_trees_B, real({1.5f, 1.5f, 1.8f}, {3, 3, 3.2f}), {1, 1},
              trees_0_to_1, real({2, 2, 1}, {3.5f, 4, 2})),
        stage(1, 15, {0, 3}, {8, 19}, near_sides, all_trees_B, real({2, 2, 2.3f}, {3, 3, 3.5f}), {1, 1},
              trees_0_to_1, real({2, 2, 1}, {3.5f, 4, 2})),
        stage(1, 16, {0, 3}, {8, 19}, near_sides, all_trees_B, kept(), {1, 1}, trees_0_to_1,
              real({2, 2, 1}, {3.5f, 4, 2})),
        stage(1, 20, {0, 3}, {8, 19}, near_sides, all_trees_B, real({1.5f, 1.5f, 3}, {3.5f, 3.5f, 5}), {1, 3},
              trees_0_to_1, real({2, 2, 1.5f}, {3.5f, 5, 3})),
        // Variant 2: wider side rows of trees 0..4, trees_B 0..1 on the flight line.
        stage(2, 1, {0, 3}, {8, 19}, far_sides, trees_0_to_4, kept(), {2, 3}, trees_B_0_to_1, kept()),
        stage(2, 19, {0, 3}, {8, 19}, far_sides, trees_0_to_4, whole({4, 4, 7}, {9, 9, 15}), {1, 1},
              trees_B_0_to_1, uniform(1, 3)),
        stage(2, 23, {0, 3}, {8, 19}, far_sides, trees_0_to_4, whole({6, 6, 10}, {10, 10, 17}), {1, 2},
              trees_B_0_to_1, uniform(1, 3)),
        stage(2, 25, {0, 3}, {8, 19}, far_sides, trees_0_to_4, whole({6, 6, 10}, {10, 10, 17}), {2, 3},
              trees_B_0_to_1, uniform(1, 3)),
        stage(2, 42, {0, 3}, {8, 19}, far_sides, trees_0_to_4, whole({6, 6, 10}, {10, 10, 17}), {2, 3},
              trees_B_0_to_1, uniform(2, 3.5f)),
        // Variant 3: any trees_B at the sides, any tree on the flight line.
        stage(3, 1, {0, 3}, {12, 19}, far_sides, all_trees_B, kept(), {2, 3}, all_trees, kept()),
        stage(3, 29, {0, 3}, {12, 19}, far_sides, all_trees_B, real({1, 1, 2}, {2, 2, 3}), {1, 1}, all_trees,
              real({2, 2, 1}, {3.5f, 4, 2})),
        stage(3, 46, {0, 3}, {12, 19}, far_sides, all_trees_B, real({1.5f, 1.5f, 3}, {3.5f, 3.5f, 5}), {1, 2},
              all_trees, real({2, 2, 1.5f}, {3.5f, 5, 3})),
        stage(3, 47, {0, 3}, {12, 19}, far_sides, all_trees_B, real({1.5f, 1.5f, 3}, {3.5f, 3.5f, 5}), {2, 3},
              all_trees, real({2, 2, 1.5f}, {3.5f, 5, 3})),
        // Variant 4: upright pieces, trees 0..4 at the sides, trees_B 0..1 on the flight line.
        stage(4, 2, {0, 3}, {12, 19}, far_sides, trees_0_to_4, kept(), {2, 3}, trees_B_0_to_1, kept()),
        stage(4, 41, {0, 3}, {12, 19}, far_sides, trees_0_to_4, real({1, 2.5f, 1}, {2, 6, 2}), {1, 2},
              trees_B_0_to_1, real({2, 2, 1.5f}, {3.5f, 5, 3})),
        stage(4, 42, {0, 3}, {12, 19}, far_sides, trees_0_to_4, real({1.5f, 2.5f, 1}, {3, 8, 2}), {1, 2},
              trees_B_0_to_1, real({2, 2, 1.5f}, {3.5f, 5, 3}))));

// Only variants 0 to 4 exist; any other id dresses nothing, and the builder still switches off.
TEST(GroundBuild, UnknownVariantPlacesNothing) {
    for (int variant : {5, -1}) {
        const Dressing d = dress(variant, 1, 7);
        EXPECT_TRUE(d.scatter.empty() && d.sides.empty() && d.line.empty()) << variant;
        EXPECT_FALSE(d.builder_enabled) << variant;
    }
}

// Under a scaled level root the scatter pieces keep their drawn scale in the world, while the side rows are
// scaled within the root after the move (and keep the template's world scale where the level leaves it).
TEST(GroundBuild, ScatterScaleIsWorldAndSideScaleIsLocal) {
    constexpr float root_scale = 2.0f;
    for (int seed = 1; seed <= 20; ++seed) {
        const Dressing kept_sides = dress(1, 2, static_cast<std::uint64_t>(seed), root_scale);
        for (const Piece& p : kept_sides.scatter) {
            expect_scale(real(glm::vec3(1), glm::vec3(3, 3, 3.5f)), p.world_scale, "scatter " + p.name);
        }
        for (const Piece& p : kept_sides.sides) {
            EXPECT_EQ(p.world_scale, glm::vec3(template_scale));
        }
        const Dressing scaled_sides = dress(1, 5, static_cast<std::uint64_t>(seed), root_scale);
        for (const Piece& p : scaled_sides.sides) {
            expect_scale(real({1, 1, 1.5f}, {2, 2, 2.3f}), p.local_scale, "side " + p.name);
        }
    }
}

}  // namespace
