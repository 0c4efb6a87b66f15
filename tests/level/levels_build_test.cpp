#include "game/level/levels_build.h"
#include "../support/log_capture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Ai_obstacle;
using skyraid::Game;
using skyraid::Level_ui_events;
using skyraid::Levels_build;

constexpr float frame = 1.0f / 60;
// Differs from the height of 20 at which the builder first puts the end marker, so the first
// placement and the later following can be told apart.
constexpr float player_height = 42.0f;
constexpr glm::vec4 night_colour{0.05f, 0.02f, 0.1f, 1.0f};

// The index a spawned copy came from: the digit that ends its template's name ("obstacle3" -> 3).
int index_of(const GameObject& copy) { return copy.name().back() - '0'; }

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal
// instead of throwing.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Records where the end marker stands once the builder, created just before it, has had its first frame.
class End_probe : public engine::Copyable<End_probe> {
public:
    Handle<GameObject> marker;
    // The start value matches no expected position, so a hook that did not run makes the check
    // fail.
    glm::vec3 after_build{-1.0f};
    void on_first_frame() override { after_build = marker->transform().position(); }
};

// Which stand-ins the level root gets; a bare level has no obstacles, so nothing but the ground takes rays.
struct Stand_in_options {
    bool obstacles = true;
};

// A level scene of stand-ins: the player, a main camera, the HUD, the end marker, and small templates with
// colliders and tags (ground tiles, obstacles carrying a target as first child, gold, rivals, sky stones).
class Level_build : public testing::Test {
protected:
    // A fixed seed makes the draws repeat from run to run. It is set once per test, so repeated
    // builds within one test go on drawing from the same sequence and differ from each other.
    void SetUp() override { engine::shared_random().seed(2024); }

    // Loads the scene and runs its first frame, in which the level is built.
    void build(int level, int map, Stand_in_options options = {}) {
        // The globals have to be set before the step below, because the builder works from them in
        // its first frame.
        Game::level = level;
        Game::map_id = map;
        // Replaces the scene of an earlier build, so raw pointers taken from that one must not be
        // used afterwards. make() points the fixture's handles at the new objects.
        scene_ =
            std::make_unique<engine::Scene>([this, options](engine::Scene& scene) { make(scene, options); });
        scene_->load();
        scene_->step(frame);
    }

    Levels_build& builder() const { return *builder_; }

    // The builder's children that are copies of templates whose names start with `prefix`.
    std::vector<GameObject*> spawned(std::string_view prefix) const {
        // Looks at direct children only, so targets and gold hanging below an obstacle are not
        // counted. The prefix "ground" matches the tiles of any map, "ground0" just those of map
        // 0.
        std::vector<GameObject*> found;
        for (engine::Transform* child : builder_->transform().children()) {
            if (starts_with(child->object().name(), prefix)) found.push_back(&child->object());
        }
        return found;
    }

    std::vector<Ai_obstacle*> rivals() const {
        std::vector<Ai_obstacle*> found;
        // Rivals are spawned without a parent, so they are searched for among the scene's roots
        // rather than under the builder.
        for (GameObject* root : scene_->roots()) {
            if (auto* rival = root->get_component<Ai_obstacle>()) found.push_back(rival);
        }
        return found;
    }

    std::unique_ptr<engine::Scene> scene_;
    Handle<Levels_build> builder_;
    Handle<GameObject> player_;
    Handle<GameObject> end_;
    Handle<GameObject> anchor_;
    Handle<engine::Camera> camera_;
    Handle<Level_ui_events> hud_;
    Handle<End_probe> probe_;
    std::shared_ptr<engine::Material> sky_;

private:
    void make(engine::Scene& scene, Stand_in_options options) {
        GameObject& player = scene.create_object("player");
        player.transform().set_position({0, player_height, 0});
        player_ = &player;
        GameObject& camera = scene.create_object("camera");
        camera_ = &camera.add_component<engine::Camera>();
        camera_->main = true;
        hud_ = &scene.create_object("hud").add_component<Level_ui_events>();
        GameObject& end = scene.create_object("end");
        end.set_tag("end");
        end_ = &end;
        sky_ = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(engine::Shader{"sky"}));

        GameObject& root = scene.create_object("level");
        // Made before the build adds its copies, which makes it the root's first child.
        // FirstLevelLayout expects the builder's target_p to be this object.
        anchor_ = &scene.create_object("anchor", &root.transform());
        Levels_build& layout = root.add_component<Levels_build>();
        // The position in each list equals the digit in the template's name. index_of relies on
        // this, and as it reads one character, a list may hold ten templates at most.
        for (int map = 0; map < 5; ++map) layout.ground.push_back(make_ground(scene, map));
        if (options.obstacles) {
            for (int index = 0; index < 7; ++index) layout.obstacle.push_back(make_obstacle(scene, index));
        }
        layout.gold = &make_box(scene, "gold", "gold", glm::vec3(2));
        GameObject& pose = scene.create_template("target_pose");
        // A quarter turn rather than no turn, so the gold test can see that the pieces really take
        // over this pose.
        pose.transform().set_euler({0, 90, 0});
        layout.target = &pose;
        layout.ai = &make_rival(scene);
        layout.st01 = {&scene.create_template("stone_day0"), &scene.create_template("stone_day1")};
        layout.st02 = {&scene.create_template("stone_night0")};
        layout.end_obj = &end;
        layout.cam_back_col = night_colour;
        layout.skybox_m = sky_;
        builder_ = &layout;

        probe_ = &scene.create_object("probe").add_component<End_probe>();
        probe_->marker = &end;
    }

    static GameObject& make_box(engine::Scene& scene, const std::string& name, const char* tag,
                                glm::vec3 size) {
        GameObject& object = scene.create_template(name);
        object.set_tag(tag);
        object.add_component<engine::Collider>(engine::BoxVolume{size});
        return object;
    }

    // A tile 1 unit thick whose surface lies 0.5 above its position.
    static GameObject* make_ground(engine::Scene& scene, int map) {
        // The tile is 200 long, the same as the step between tiles, so neighbours meet edge to
        // edge: tile 5, centred at z = 1000, covers 900 to 1100.
        return &make_box(scene, "ground" + std::to_string(map), "ground", {400, 1, 200});
    }

    // Short along z, so the gold ray 10 units ahead of it reaches the ground.
    static GameObject* make_obstacle(engine::Scene& scene, int index) {
        GameObject& obstacle = make_box(scene, "obstacle" + std::to_string(index), "obstacle", {20, 20, 6});
        // Has to stay the obstacle's first child, since the map test looks for the gold under
        // child 0.
        GameObject& target = scene.create_object("target", &obstacle.transform());
        target.set_tag("target");
        target.transform().set_local_position({0, 15, 0});
        target.add_component<engine::Collider>(engine::SphereVolume{3});
        return &obstacle;
    }

    static GameObject& make_rival(engine::Scene& scene) {
        GameObject& rival = scene.create_template("rival");
        rival.add_component<Ai_obstacle>();
        scene.create_object("hit", &rival.transform());
        scene.create_object("body", &rival.transform());
        return rival;
    }
};

// One row of the level table as the build should turn it out; ranges are inclusive.
struct Table_row {
    int level;
    int tiles;
    int obstacles_lo, obstacles_hi;
    int targets_lo, targets_hi;
    int hight_lo, hight_hi;
    int rivals;
    // True where the builder draws a map of its own instead of taking the global one.
    bool random_map;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Table_row& row, std::ostream* out) { *out << "level " << row.level; }

// Takes the parameter through a separate base because Level_build itself also serves the plain
// TEST_F tests.
class Level_table : public Level_build, public testing::WithParamInterface<Table_row> {};

TEST_P(Level_table, BuildsTheRowOfItsLevel) {
    const Table_row& row = GetParam();
    constexpr int global_map = 2;
    build(row.level, global_map);
    const Levels_build& layout = builder();

    EXPECT_EQ(layout.length + 1, row.tiles) << "the doubled length counts tile steps";
    EXPECT_EQ(static_cast<int>(spawned("ground").size()), row.tiles);
    EXPECT_GE(layout.obstacle_quatity, row.obstacles_lo);
    EXPECT_LE(layout.obstacle_quatity, row.obstacles_hi);
    EXPECT_EQ(static_cast<int>(spawned("obstacle").size()), layout.obstacle_quatity);
    EXPECT_GE(layout.target_quatity, row.targets_lo);
    EXPECT_LE(layout.target_quatity, row.targets_hi);
    EXPECT_EQ(hud_->target_quatity, layout.target_quatity);
    EXPECT_GE(layout.obs_hight, row.hight_lo);
    EXPECT_LE(layout.obs_hight, row.hight_hi);
    EXPECT_EQ(Game::ai_quantity, row.rivals);
    EXPECT_EQ(static_cast<int>(rivals().size()), row.rivals);

    // Holds for rows with a random map too: the drawn map stays in the builder and is not written
    // back to the global.
    EXPECT_EQ(Game::map_id, global_map);
    if (!row.random_map) {
        EXPECT_EQ(layout.map_id, global_map);
    }
    ASSERT_GE(layout.map_id, 0);
    ASSERT_LE(layout.map_id, 4);
    for (const GameObject* tile : spawned("ground")) EXPECT_EQ(index_of(*tile), layout.map_id);

    for (const GameObject* obstacle : spawned("obstacle")) {
        const glm::vec3 at = obstacle->transform().position();
        // The drawn height is an exclusive upper bound. The lower bound depends on the map and is
        // checked in Map_rules.
        EXPECT_LT(at.y, layout.obs_hight);
        // The bounds are slots of 50 units with a spread of -50 to +49, over slots 3 to 4 *
        // length. At level 1 the length is 16, so z runs from 3 * 50 - 50 = 100 to 64 * 50 + 49 =
        // 3249, one short of the end marker's final 3250.
        EXPECT_GE(at.z, 50 * 3 - 50);
        EXPECT_LE(at.z, 50 * 4 * layout.length + 49);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Level_table,
                         testing::Values(Table_row{1, 17, 4, 4, 10, 10, 8, 8, 5, false},
                                         Table_row{2, 17, 5, 5, 10, 10, 8, 8, 5, false},
                                         Table_row{3, 23, 6, 8, 10, 10, 20, 20, 8, false},
                                         Table_row{8, 25, 7, 9, 12, 12, 25, 25, 10, false},
                                         Table_row{10, 27, 8, 13, 13, 13, 32, 32, 12, false},
                                         Table_row{16, 29, 8, 15, 14, 14, 32, 32, 15, false},
                                         Table_row{24, 31, 9, 16, 15, 15, 32, 32, 17, false},
                                         Table_row{35, 33, 12, 17, 16, 16, 32, 32, 20, false},
                                         Table_row{50, 37, 14, 19, 18, 22, 32, 32, 20, false},
                                         Table_row{70, 37, 16, 26, 20, 24, 30, 39, 20, true},
                                         Table_row{90, 41, 20, 27, 20, 29, 30, 49, 20, true},
                                         Table_row{200, 41, 20, 27, 20, 29, 30, 49, 20, true}),
                         [](const testing::TestParamInfo<Table_row>& info) {
                             return "level_" + std::to_string(info.param.level);
                         });

TEST_F(Level_build, FirstLevelLayout) {
    build(1, 0);
    const Levels_build& layout = builder();
    EXPECT_EQ(layout.length, 16);
    EXPECT_EQ(layout.player_pos.get(), player_.get());
    EXPECT_EQ(layout.target_p.get(), anchor_.get());

    std::vector<GameObject*> tiles = spawned("ground0");
    ASSERT_EQ(tiles.size(), 17u);
    // Sorted by z so that the checks below do not depend on the order in which the tiles were
    // spawned.
    std::sort(tiles.begin(), tiles.end(), [](const GameObject* a, const GameObject* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    for (int i = 0; i < 17; ++i) {
        const glm::vec3 at = tiles[static_cast<std::size_t>(i)]->transform().position();
        // Odd tiles are raised by half a unit: tile 2 lies at (0, 0, 400) and tile 3 at (0, 0.5,
        // 600).
        EXPECT_EQ(at, glm::vec3(0, i % 2 == 1 ? 0.5f : 0.0f, 200.0f * i)) << "tile " << i;
    }

    // Both positions belong to the same frame. The build puts the marker at the far edge of the
    // last tile, 16 * 200 + 100 = 3300, where the probe sees it; by the end of the step it has
    // moved to z = 3250 at the player's height.
    EXPECT_EQ(probe_->after_build, glm::vec3(0, 20, 3300));
    EXPECT_EQ(end_->transform().position(), glm::vec3(0, player_height, 3250));

    std::set<int> ids;
    for (const Ai_obstacle* rival : rivals()) {
        const glm::vec3 at = rival->transform().position();
        ids.insert(rival->id);
        EXPECT_EQ(rival->transform().parent(), nullptr);
        EXPECT_EQ(at.x, 0.0f);
        EXPECT_GE(at.y, 30.0f);
        EXPECT_LT(at.y, 120.0f);
        // Each rival has a stretch of its own: id 3 stands from 240 up to, but not including, 290.
        // The spread of 50 is less than the step of 80, so two rivals cannot share a stretch.
        EXPECT_GE(at.z, 80.0f * rival->id);
        EXPECT_LT(at.z, 80.0f * rival->id + 50);
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));

    const std::vector<GameObject*> stones = spawned("stone_day");
    EXPECT_EQ(stones.size(), 100u);
    EXPECT_TRUE(spawned("stone_night").empty());
    for (const GameObject* stone : stones) {
        const glm::vec3 at = stone->transform().position();
        const glm::vec3 scale = stone->transform().local_scale();
        // The z limit is the tile step times the length, 200 * 16 = 3200.
        EXPECT_TRUE(at.x >= -10 && at.x < 10 && at.y >= 200 && at.y < 400 && at.z >= 0 && at.z < 3200);
        EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z && scale.x >= 1 && scale.x <= 4);
        EXPECT_EQ(scale.x, std::floor(scale.x));
    }
    EXPECT_EQ(camera_->clear_mode, engine::ClearMode::sky);
}

TEST_F(Level_build, EndMarkerFollowsTheFighterUntilTheLevelIsOver) {
    build(1, 0);
    // Moves the player along z as well, to show that the marker takes over only the height.
    player_->transform().set_position({0, 77, 500});
    scene_->step(frame);
    EXPECT_EQ(end_->transform().position(), glm::vec3(0, 77, 3250));

    Game::game_over = true;
    // With the game over, the marker has to keep the last height it followed, 77, and ignore the
    // move to 90.
    player_->transform().set_position({0, 90, 600});
    scene_->step(frame);
    EXPECT_EQ(end_->transform().position(), glm::vec3(0, 77, 3250));
}

TEST_F(Level_build, LostFighterIsFoundAgainAndTheMarkerWaitsAFrame) {
    build(1, 0);
    scene_->destroy(*player_);
    scene_->step(frame);
    // Where the marker stands after a frame without a player; the next frame must not change it.
    const glm::vec3 held = end_->transform().position();

    // The new object has nothing in common with the destroyed one but its name, so the builder
    // must find it by that.
    GameObject& again = scene_->create_object("player");
    again.transform().set_position({0, 61, 0});
    scene_->step(frame);
    // This frame is spent on finding the player. The marker takes the new height of 61 only in the
    // frame after.
    EXPECT_EQ(builder().player_pos.get(), &again);
    EXPECT_EQ(end_->transform().position(), held);

    scene_->step(frame);
    EXPECT_EQ(end_->transform().position(), glm::vec3(0, 61, 3250));
}

TEST_F(Level_build, SkyTurnsTwoDegreesASecondAndWrapsAtAFullTurn) {
    build(1, 0);
    // build() has already run one frame, so 59 more make 60 frames, or one second. The tolerance
    // below allows for the rounding of 60 added steps.
    for (int i = 0; i < 59; ++i) scene_->step(frame);
    EXPECT_NEAR(builder().sky_rota, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sky_->get_float("_Rotation"), builder().sky_rota);

    // Set by hand, since at two degrees a second a full turn would take 10800 frames.
    builder().sky_rota = 360.0f;
    scene_->step(frame);
    EXPECT_EQ(builder().sky_rota, 0.0f);
    EXPECT_NEAR(sky_->get_float("_Rotation"), 2.0f, 1e-3f) << "the wrapping frame leaves the sky alone";
    scene_->step(frame);
    // The frame after the wrap writes to the material again, starting from zero: one step of 2 /
    // 60, about 0.033 degrees.
    EXPECT_NEAR(sky_->get_float("_Rotation"), 2.0f / 60, 1e-5f);
}

TEST_F(Level_build, GoldRowFloatsItsLengthAboveTheGroundBelow) {
    build(1, 0, {.obstacles = false});
    GameObject& holder = scene_->create_object("holder");
    const glm::quat pose = engine::euler_to_quat({0, 90, 0});
    const auto row_of = [&]() {
        std::vector<GameObject*> row;
        for (engine::Transform* child : holder.transform().children()) row.push_back(&child->object());
        return row;
    };

    // Tile 5 lies at z = 1000, raised by 0.5: its surface is at 1.0.
    builder().Gold_generate(1003, holder);
    std::vector<GameObject*> row = row_of();
    ASSERT_GE(row.size(), 3u);
    ASSERT_LE(row.size(), 8u);
    // The row's own length sets its height above the ground: five pieces over the surface at 1.0
    // hang at y = 6, with z running from 1003 to 1035 in steps of 8.
    const float n = static_cast<float>(row.size());
    for (std::size_t j = 0; j < row.size(); ++j) {
        EXPECT_EQ(row[j]->transform().position(), glm::vec3(0, 1.0f + n, 1003 + 8.0f * j));
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(std::fabs(glm::dot(row[j]->transform().rotation(), pose)), 1.0f, 1e-5f);
    }

    // Past the last tile nothing is hit: the row starts at the near end of the level.
    for (GameObject* piece : row) piece->transform().set_parent(nullptr);
    builder().Gold_generate(9000, holder);
    // The earlier pieces were detached from the holder, so only the new row is read here.
    row = row_of();
    ASSERT_GE(row.size(), 3u);
    const float m = static_cast<float>(row.size());
    for (std::size_t j = 0; j < row.size(); ++j) {
        // Without a hit both the ground height and the start fall back to 0: four pieces hang at y
        // = 4, at z = 0, 8, 16 and 24.
        EXPECT_EQ(row[j]->transform().position(), glm::vec3(0, m, 8.0f * j));
    }
}

// Per map: which obstacles, how low they stand, which gold they carry, which stones and which camera.
class Map_rules : public Level_build, public testing::WithParamInterface<int> {};

TEST_P(Map_rules, ChoosesObstaclesFloorsStonesAndCamera) {
    struct Rule {
        std::set<int> indexes;
        int floor;
    };
    // The place in the array is the map number. Maps 0 to 2 share their obstacles and differ in
    // the floor; maps 3 and 4 have obstacles of their own.
    const Rule rules[] = {{{0, 1}, -15}, {{0, 1}, -8}, {{0, 1}, -5}, {{2, 3, 4}, 0}, {{5, 6}, 0}};
    const int map = GetParam();
    const Rule& rule = rules[map];
    // Starts above any height level 50 can draw, which is below 32, so the first obstacle replaces
    // it.
    float lowest = 1000.0f;
    std::set<int> used;
    // Enough builds that the lowest height is drawn at least once.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Level 50 places at least 14 obstacles, so twelve builds give 168 heights or more to find
        // the lowest in.
        build(50, map);
        for (const GameObject* obstacle : spawned("obstacle")) {
            const int index = index_of(*obstacle);
            used.insert(index);
            lowest = std::min(lowest, obstacle->transform().position().y);
            const GameObject& first_child = obstacle->transform().child(0).object();
            const int gold = first_child.transform().child_count();
            // Only these indexes carry gold: one of the two obstacles on maps 0 to 2, one of three
            // on map 3 and one of two on map 4.
            const bool carries = index == 1 || index == 4 || index == 6;
            if (!carries) {
                EXPECT_EQ(gold, 0) << "obstacle " << index;
                continue;
            }
            EXPECT_GE(gold, 3);
            EXPECT_LE(gold, 8);
            const glm::vec3 first = first_child.transform().child(0).position();
            // The row starts 10 ahead of the obstacle's z cut to a whole number: an obstacle at
            // 1234.7 would have its first piece at 1244.
            EXPECT_NEAR(first.z, std::trunc(obstacle->transform().position().z) + 10, 1e-3f);
            for (int j = 1; j < gold; ++j) {
                const glm::vec3 at = first_child.transform().child(j).position();
                EXPECT_EQ(at.y, first.y);
                EXPECT_NEAR(at.z - first.z, 8.0f * j, 1e-3f);
            }
        }
        EXPECT_EQ(spawned("stone_night").size(), map == 4 ? 100u : 0u);
        EXPECT_EQ(camera_->clear_mode, map == 4 ? engine::ClearMode::solid_color : engine::ClearMode::sky);
        if (map == 4) {
            EXPECT_EQ(camera_->background, night_colour);
        }
    }
    EXPECT_EQ(used, rule.indexes);
    // Equality checks both sides: no obstacle stood below the floor, and the floor itself was
    // drawn.
    EXPECT_EQ(lowest, static_cast<float>(rule.floor));
}

// The end of Range is exclusive, so this runs maps 0 to 4, one for each rule in the table.
INSTANTIATE_TEST_SUITE_P(Maps, Map_rules, testing::Range(0, 5));

// From level 70 the map is drawn per build; a drawn map 4 brings its stones, obstacles and camera.
TEST_F(Level_build, RandomMapOfLateLevelsLeavesTheGlobalMapAlone) {
    std::set<int> drawn;
    for (int attempt = 0; attempt < 20; ++attempt) {
        build(70, 1);
        const int map = builder().map_id;
        drawn.insert(map);
        EXPECT_EQ(Game::map_id, 1);
        EXPECT_EQ(spawned("stone_night").size(), map == 4 ? 100u : 0u);
        for (const GameObject* tile : spawned("ground")) EXPECT_EQ(index_of(*tile), map);
        if (map != 4) continue;
        EXPECT_EQ(camera_->clear_mode, engine::ClearMode::solid_color);
        // Obstacles 5 and 6 belong to map 4, so a lower index would mean the choice was made from
        // the global map 1.
        for (const GameObject* obstacle : spawned("obstacle")) EXPECT_GE(index_of(*obstacle), 5);
    }
    EXPECT_GT(drawn.size(), 1u);
    // Makes sure that map 4 came up, as the camera and obstacle checks above are skipped for other
    // maps.
    EXPECT_TRUE(drawn.count(4));
}

TEST(Random_number, DrawsDistinctNumbersOfTheRangeInDrawOrder) {
    engine::shared_random().seed(99);
    bool unsorted_seen = false;
    for (int call = 0; call < 200; ++call) {
        // The arguments are the count, the highest and the lowest number, both ends included.
        const std::vector<int> slots = Levels_build::Random_number(4, 64, 3);
        ASSERT_EQ(slots.size(), 4u);
        EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 4u);
        for (const int slot : slots) {
            EXPECT_GE(slot, 3);
            EXPECT_LE(slot, 64);
        }
        // A single draw may come out sorted by chance, so one unsorted result among the 200 is
        // enough.
        unsorted_seen = unsorted_seen || !std::is_sorted(slots.begin(), slots.end());
    }
    EXPECT_TRUE(unsorted_seen);

    // 62 is the size of the whole range, 64 - 3 + 1, so each number has to come up exactly once.
    std::vector<int> whole = Levels_build::Random_number(62, 64, 3);
    std::sort(whole.begin(), whole.end());
    std::vector<int> expected(62);
    for (int i = 0; i < 62; ++i) expected[static_cast<std::size_t>(i)] = 3 + i;
    EXPECT_EQ(whole, expected);
    EXPECT_TRUE(Levels_build::Random_number(0, 64, 3).empty());
}

TEST(Random_number, MoreThanTheRangeHoldsReturnsTheWholeRangeWithOneWarning) {
    test_support::LogCapture log;
    // Ten numbers are asked of a range of five. The call has to end with the five there are
    // instead of drawing on for distinct ones that do not exist.
    std::vector<int> all = Levels_build::Random_number(10, 5, 1);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::warning);

    // A highest number below the lowest makes the range empty. This comes after the log checks, so
    // whatever it logs does not affect the count of one.
    EXPECT_TRUE(Levels_build::Random_number(3, 0, 1).empty()) << "an empty range holds nothing";
}

}  // namespace
