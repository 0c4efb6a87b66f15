/*
 * Checks the level at three depths. LevelTemplates builds only the templates and reads the lists
 * of Levels_build, the component that the level's root carries, without stepping a frame. The
 * level 1 test loads the whole game scene and takes one step, after which tiles, rivals and end
 * marker must stand. Level90InGame builds the same seeded level twice, once with the fighter moved
 * past its end, and compares the scenery as sorted text. The whole-game tests depend on static
 * game state, the shared random generator and a save folder, so they set these up before each
 * load.
 */
#include "game/scene/level_data.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/shapes.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/scene.h"
#include "game/combat/target.h"
#include "game/level/ground_build.h"
#include "game/level/levels_build.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/ai_obstacle.h"
#include "game/scene/fighter_models.h"
#include "game/scene/game_scene.h"
#include "game/scene/obstacle_models.h"
#include "game/scene/tile_models.h"
#include "game/state/game.h"
#include "game/state/names.h"
#include "platform/headless/headless_services.h"

namespace {

using engine::GameObject;

// Every object of a subtree, the root first.
void visit(GameObject& object, const std::function<void(GameObject&)>& each) {
    // Visits the object before its children, and hidden objects too, since nothing here asks
    // whether they are active. The callbacks passed in this code only read the tree, so the child
    // lists don't change during the walk.
    each(object);
    for (engine::Transform* child : object.transform().children()) visit(child->object(), each);
}

// The root counts as well if it has the tag, and the pointers are good only as long as the scene
// keeps the objects.
std::vector<GameObject*> tagged(GameObject& root, const std::string& tag) {
    std::vector<GameObject*> found;
    visit(root, [&](GameObject& object) {
        if (object.has_tag(tag)) found.push_back(&object);
    });
    return found;
}

// The level's templates on their own, as the game scene builds them.
class LevelTemplates : public testing::Test {
protected:
    void SetUp() override {
        scene.load();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // builder without a null check.
        ASSERT_TRUE(level.root);
        builder = level.root->get_component<skyraid::Levels_build>();
        ASSERT_NE(builder, nullptr);
    }

    // Declared before the scene, whose callback assigns it; the callback builds the fighter models
    // first because the level takes them as an argument.
    skyraid::Level_data level;
    skyraid::Levels_build* builder = nullptr;
    engine::Scene scene{
        [this](engine::Scene& s) { level = skyraid::build_level(s, skyraid::build_fighter_models(s)); }};
};

TEST_F(LevelTemplates, GroundTilesAreTaggedWithTheirTopAtGroundHeightAndOneDressingPerMap) {
    ASSERT_EQ(builder->ground.size(), static_cast<std::size_t>(skyraid::map_count));
    for (int map = 0; map < skyraid::map_count; ++map) {
        GameObject* tile = builder->ground[static_cast<std::size_t>(map)].get();
        ASSERT_NE(tile, nullptr) << map;
        EXPECT_TRUE(tile->has_tag("ground")) << map;
        const auto* volume = tile->get_component<engine::Collider>();
        ASSERT_NE(volume, nullptr) << map;
        const auto& box = std::get<engine::BoxVolume>(volume->volume());
        // The top is the centre plus half the height: a box 10 high centred at y 25 ends at 30.
        // The box is read in the collider's own numbers, with no transform applied.
        EXPECT_FLOAT_EQ(box.center.y + 0.5f * box.size.y, skyraid::ground_top) << map;
        EXPECT_GT(box.size.z, 200.0f) << "neighbouring tiles must overlap, map " << map;

        const auto* dressing = tile->get_component<skyraid::Ground_build>();
        ASSERT_NE(dressing, nullptr) << map;
        EXPECT_EQ(dressing->id, map);
        EXPECT_GE(dressing->trees.size(), 5u) << map;
        EXPECT_GE(dressing->trees_B.size(), 3u) << map;
        EXPECT_GE(dressing->ground_B.size(), 2u) << map;
        for (const auto* pieces : {&dressing->trees, &dressing->trees_B, &dressing->ground_B}) {
            for (const auto& piece : *pieces) {
                ASSERT_TRUE(piece) << map;
                // Scenery is for looking at: a volume on it would crash the fighter or stop the gold probe.
                EXPECT_EQ(piece->get_component_in_children<engine::Collider>(), nullptr) << piece->name();
            }
        }
    }
}

TEST_F(LevelTemplates, ObstaclesCarryOneMarkedTargetAndOnlyObstacleVolumes) {
    ASSERT_EQ(builder->obstacle.size(), static_cast<std::size_t>(skyraid::obstacle_count));
    for (int index = 0; index < skyraid::obstacle_count; ++index) {
        GameObject* obstacle = builder->obstacle[static_cast<std::size_t>(index)].get();
        ASSERT_NE(obstacle, nullptr) << index;
        EXPECT_TRUE(obstacle->has_tag("obstacle")) << index;
        EXPECT_NE(obstacle->get_component<engine::Collider>(), nullptr) << index;

        const std::vector<GameObject*> targets = tagged(*obstacle, "target");
        // Exactly one is required, since the checks below take the first as the obstacle's only
        // target.
        ASSERT_EQ(targets.size(), 1u) << index;
        GameObject& target = *targets.front();
        EXPECT_NE(target.get_component<engine::Collider>(), nullptr) << index;
        const auto* behaviour = target.get_component<skyraid::Target>();
        ASSERT_NE(behaviour, nullptr) << index;
        ASSERT_TRUE(behaviour->target_biao) << index;
        EXPECT_FALSE(behaviour->target_biao->active_self()) << "the marker waits hidden, obstacle " << index;
        EXPECT_EQ(behaviour->target_biao->transform().parent(), &target.transform()) << index;
        // The level scaling resizes the target's parent, which must be the target's own mount.
        EXPECT_NE(target.transform().parent(), &obstacle->transform()) << index;

        visit(*obstacle, [&](GameObject& part) {
            // Parts without a volume may have any tag or none, and the target has a tag of its
            // own. Whatever else has a volume, the root included, must be tagged as an obstacle.
            if (!part.get_component<engine::Collider>() || &part == &target) return;
            EXPECT_TRUE(part.has_tag("obstacle") || part.has_tag("obstacle2")) << part.name() << " " << index;
        });
    }
    // The gates' second pillar and lintel stand apart from the root's volume, so a revival clears them too.
    EXPECT_FALSE(tagged(*builder->obstacle[0], "obstacle2").empty());
}

TEST_F(LevelTemplates, GoldCarryingObstaclesHangGoldUnderAnEmptyChildAtTheirOrigin) {
    for (int index : {1, 4, 6}) {
        // Ties the written-out numbers to the function: if an obstacle in this list stops carrying
        // gold, the test ends here rather than at a child that means something else.
        ASSERT_TRUE(skyraid::obstacle_carries_gold(index));
        GameObject& anchor =
            builder->obstacle[static_cast<std::size_t>(index)]->transform().child(0).object();
        EXPECT_EQ(anchor.transform().child_count(), 0) << index;
        EXPECT_EQ(anchor.get_component<engine::Collider>(), nullptr) << index;
        // With no offset and a scale of one, the anchor neither shifts nor resizes what is hung
        // under it.
        EXPECT_EQ(anchor.transform().local_position(), glm::vec3(0.0f)) << index;
        EXPECT_EQ(anchor.transform().local_scale(), glm::vec3(1.0f)) << index;
    }
    ASSERT_TRUE(builder->gold);
    EXPECT_TRUE(builder->gold->has_tag("gold"));
    EXPECT_NE(builder->gold->get_component<engine::Collider>(), nullptr);
    EXPECT_TRUE(builder->target);
}

TEST_F(LevelTemplates, RivalHasItsChildrenInOrderAndFiresClearOfItself) {
    ASSERT_TRUE(builder->ai);
    GameObject& rival = *builder->ai;
    EXPECT_NE(rival.get_component<engine::Body>(), nullptr);
    const auto* ai = rival.get_component<skyraid::Ai_obstacle>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->zhanji.size(), static_cast<std::size_t>(skyraid::fighter_model_count));

    ASSERT_GE(rival.transform().child_count(), 3);
    // Children are found by place: 0 is the muzzle and 1 the body, whose own child 1 is the damage
    // effect. Inserting a child before them would shift these numbers.
    GameObject& body = rival.transform().child(1).object();
    ASSERT_GE(body.transform().child_count(), 2);
    EXPECT_FALSE(body.transform().child(1).object().active_self()) << "the damage effect waits hidden";
    const std::vector<GameObject*> hit = tagged(rival, "enemy");
    ASSERT_EQ(hit.size(), 1u);
    // The tagged object holds the volume, but the behaviour sits on the rival's root, so one step
    // up the tree must lead there.
    EXPECT_EQ(hit.front()->transform().parent(), &rival.transform()) << "the rival is found as its parent";
    const auto* volume = hit.front()->get_component<engine::Collider>();
    ASSERT_NE(volume, nullptr);

    ASSERT_TRUE(ai->enemy_missile);
    GameObject& missile = *ai->enemy_missile;
    EXPECT_NE(missile.get_component<engine::Body>(), nullptr);
    const auto* missile_volume = missile.get_component<engine::Collider>();
    ASSERT_NE(missile_volume, nullptr);
    const auto* flight = missile.get_component<skyraid::AI_missile>();
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->bao_EF.size(), 2u);
    for (const auto& effect : flight->bao_EF) {
        ASSERT_TRUE(effect);
        const auto* burst = effect->get_component<engine::ParticleBurst>();
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->destroy_when_done);
    }

    // A missile starts at child 0; touching its own rival there would blow it up at once.
    const float radius = std::get<engine::SphereVolume>(missile_volume->volume()).radius;
    const glm::vec3 muzzle = rival.transform().child(0).position();
    // Both shapes are taken where the template stands, so only the distance between muzzle and
    // hull counts. A larger missile radius or a muzzle moved closer to the hull can make this
    // fail.
    EXPECT_FALSE(engine::overlaps(volume->world_shape(), engine::Sphere{muzzle, radius}));
}

TEST_F(LevelTemplates, SkyStonesEndMarkerAndSkyAreAssigned) {
    EXPECT_FALSE(builder->st01.empty());
    EXPECT_FALSE(builder->st02.empty());
    for (const auto* stones : {&builder->st01, &builder->st02}) {
        for (const auto& stone : *stones) EXPECT_TRUE(stone);
    }
    ASSERT_TRUE(builder->end_obj);
    EXPECT_EQ(builder->end_obj.get(), level.end_marker.get());
    EXPECT_TRUE(builder->end_obj->has_tag("end"));
    EXPECT_NE(builder->end_obj->get_component<engine::Collider>(), nullptr);
    ASSERT_NE(builder->skybox_m, nullptr);
    EXPECT_TRUE(builder->skybox_m->has_float("_Rotation"));
    // Compares the pointers, as an equal but separate material would turn without any change in
    // the sky on screen.
    EXPECT_EQ(builder->skybox_m, scene.render_settings().sky) << "the builder turns the sky that is drawn";
    EXPECT_EQ(level.root->transform().child_count(), 1) << "only target_p before the build";
}

// Level 1 of the whole game scene on the headless platform.
TEST(LevelDataInGame, LevelOneBuildsSeventeenTilesFiveRivalsAndTheEndMarker) {
    namespace fs = std::filesystem;
    // Seeded before the load, so that the random draws are the same on each run.
    engine::shared_random().seed(5);
    // The process number keeps test programs that run at the same time out of each other's folder;
    // clearing it first removes what an earlier process with the same number may have left.
    const fs::path folder = fs::temp_directory_path() / ("skyraid-level-data-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    headless::HeadlessServices services;
    services.set_persistent_data_path(folder.string());
    engine::Scene scene{skyraid::game_scene()};
    scene.set_platform(&services);
    scene.load();
    // The first frame lays out the level, so the counts below would find no tiles before it.
    scene.step(1.0f / 60);

    const GameObject* root = scene.find("Levels_build");
    ASSERT_NE(root, nullptr);
    int tiles = 0;
    for (const engine::Transform* child : root->transform().children()) {
        if (child->object().has_tag("ground")) ++tiles;
    }
    EXPECT_EQ(tiles, 17);

    std::set<int> ids;
    // Looks only at root objects: a rival placed below another object would not be found. The set
    // makes the order in which they were created irrelevant.
    for (const GameObject* object : scene.roots()) {
        if (const auto* rival = object->get_component<skyraid::Ai_obstacle>()) ids.insert(rival->id);
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));

    const GameObject* end = scene.find("end");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->has_tag("end"));
    EXPECT_FLOAT_EQ(end->transform().position().z, 3250.0f);

    scene.set_platform(nullptr);
    fs::remove_all(folder);
}

// A whole game at level 90 on the headless platform, built with seed 90 and stepped through its first two
// frames, in which the level is laid out and its tiles dressed.
class Level90InGame : public testing::Test {
protected:
    void SetUp() override { services.set_persistent_data_path(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Builds the level; with `fighter_far_ahead`, the fighter is moved past the level's end before the
    // tiles' first frame, so every tile lies behind it.
    std::unique_ptr<engine::Scene> build(bool fighter_far_ahead) {
        // A new player each time: a save left by the last build would change what the load draws.
        std::filesystem::remove_all(folder);
        // The game state is static and outlives a scene, so the values of the last build must go.
        // The level is set after the reset, which would otherwise overwrite it, and the seed comes
        // last so that both builds start the load from the same random state.
        skyraid::Game::reset_to_defaults();
        skyraid::Game::level = 90;
        engine::shared_random().seed(90);
        auto scene = std::make_unique<engine::Scene>(skyraid::game_scene());
        scene->set_platform(&services);
        scene->load();
        // The first step lays out the tiles and the second dresses them. The fighter must be moved
        // between the two: earlier there are no tiles to pass, later the near ones would already
        // have been dressed from its old place.
        scene->step(1.0f / 60);
        if (fighter_far_ahead) move_fighter_far_ahead(*scene);
        scene->step(1.0f / 60);
        return scene;
    }

    // Changes only z, to a million units, and keeps x and y. It returns nothing because gtest's
    // ASSERT macros need a void function; a failure there leaves this helper but not its caller.
    static void move_fighter_far_ahead(engine::Scene& scene) {
        GameObject* fighter = skyraid::find_player(scene);
        ASSERT_NE(fighter, nullptr);
        const glm::vec3 at = fighter->transform().position();
        fighter->transform().set_position({at.x, at.y, 1.0e6f});
    }

    // A part of the level for show, as its name and world pose.
    static std::string pose_line(const engine::Transform& part) {
        const glm::vec3 p = part.position();
        const glm::quat r = part.rotation();
        const glm::vec3 s = part.lossy_scale();
        char line[256];
        // Hexadecimal floats show the exact value, so two lines are equal only if the poses agree
        // to the last bit; rounded decimals could hide a small drift. The ten numbers take up to
        // about 170 characters, which leaves some 85 for the name, and snprintf cuts a longer line
        // instead of overrunning the buffer.
        std::snprintf(line, sizeof line, "%s %a %a %a %a %a %a %a %a %a %a", part.object().name().c_str(),
                      p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z);
        return line;
    }

    // Every part of the level for show, sorted: the tiles' fields (their children) and the scenery pieces
    // (the copies of the tiles' templates under the level root).
    static std::vector<std::string> scenery(const engine::Scene& scene) {
        const GameObject* root = scene.find("Levels_build");
        // Copies are recognised by name alone, so the names are gathered from the templates first.
        // A new piece with a name of its own is picked up without a change here.
        std::set<std::string> names;
        for (const auto& tile : root->get_component<skyraid::Levels_build>()->ground) {
            const auto* dressing = tile->get_component<skyraid::Ground_build>();
            for (const auto* pieces : {&dressing->trees, &dressing->trees_B, &dressing->ground_B}) {
                for (const auto& piece : *pieces) names.insert(piece->name());
            }
        }
        std::vector<std::string> found;
        for (const engine::Transform* child : root->transform().children()) {
            if (names.contains(child->object().name())) found.push_back(pose_line(*child));
            if (!child->object().has_tag("ground")) continue;
            // The children of a tile are its field and are taken whatever their names, while
            // pieces directly under the root must match a template.
            for (const engine::Transform* part : child->children()) found.push_back(pose_line(*part));
        }
        // Sorting removes the order of creation, which differs between a level dressed at once and
        // one dressed bit by bit, and std::includes needs both lists sorted. Identical lines stay
        // in, so a piece placed twice is noticed.
        std::sort(found.begin(), found.end());
        return found;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skyraid-level-90-" + std::to_string(::getpid()));
    headless::HeadlessServices services;
};

// Tiles far ahead of the fighter keep their field and scenery back until it nears; what goes in then is
// exactly what a dressing at once would have placed.
TEST_F(Level90InGame, FarTilesAreDressedAsTheFighterNearsWithTheSamePieces) {
    // The scene lives only until the end of this statement, so it is gone before the second build
    // resets the game state and the folder. The lines are plain strings and outlive it.
    const std::vector<std::string> at_once = scenery(*build(true));
    // Guards the comparisons below, which would mean little if the search by name had found next
    // to nothing.
    ASSERT_GT(at_once.size(), 300u);

    std::unique_ptr<engine::Scene> scene = build(false);
    const std::vector<std::string> built = scenery(*scene);
    EXPECT_GT(built.size(), 100u) << "the tiles in view are dressed with the build";
    EXPECT_LT(built.size(), at_once.size()) << "the tiles far ahead wait";
    // Counts repeats: a line that stands twice in the near tiles must stand at least twice in the
    // full list.
    EXPECT_TRUE(std::includes(at_once.begin(), at_once.end(), built.begin(), built.end()))
        << "the near tiles' pieces are the same either way";
    for (const engine::Transform* child : scene->find("Levels_build")->transform().children()) {
        // Only tiles nearer than z 2500 are held to this: one at 2400 must have its field already,
        // one at 2600 may still be waiting.
        if (child->object().has_tag("ground") && child->position().z < 2500.0f) {
            EXPECT_EQ(child->child_count(), 24) << "a tile in view has its field from the start";
        }
    }

    // Now every tile lies behind the fighter, so a single frame must put in all that was held
    // back. The result has to match the first build line for line, which fails if the late pieces
    // drew different random numbers.
    move_fighter_far_ahead(*scene);
    scene->step(1.0f / 60);
    EXPECT_EQ(scenery(*scene), at_once);
    scene->set_platform(nullptr);
}

}  // namespace
