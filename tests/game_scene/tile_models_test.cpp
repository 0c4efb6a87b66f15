#include "game/scene/tile_models.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;

constexpr float frame = 1.0f / 60;

// One tile of `map` copied under a level root and dressed by its builder at its first frame, at level 90,
// where every stage places pieces and scales them.
class DressedTile : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        skyraid::Game::level = 90;
        scene.load();
        scene.step(frame);
        scene.step(frame);
    }

    // The scenery the builder placed: the level root's children other than the tile.
    std::vector<GameObject*> pieces() const {
        std::vector<GameObject*> found;
        for (engine::Transform* child : root->transform().children()) {
            if (!child->object().has_tag("ground")) found.push_back(&child->object());
        }
        return found;
    }

    GameObject* root = nullptr;
    engine::Scene scene{[this](engine::Scene& s) {
        const std::vector<engine::Handle<GameObject>> tiles = skyraid::build_ground_tiles(s);
        root = &s.create_object("level");
        s.instantiate(*tiles[static_cast<std::size_t>(GetParam())], &root->transform());
    }};
};

// The builder lays the trees of maps 0 to 3 on their backs and their parts turn them upright again: a part
// turned the wrong way (or placed without the turn) shows a tree lying in the field or hanging upside down.
TEST_P(DressedTile, EveryPartOfEveryPieceStandsUpright) {
    const std::vector<GameObject*> placed = pieces();
    ASSERT_GT(placed.size(), 8u);
    for (const GameObject* piece : placed) {
        ASSERT_GT(piece->transform().child_count(), 0) << piece->name();
        for (const engine::Transform* part : piece->transform().children()) {
            EXPECT_NE(part->object().get_component<engine::MeshRenderer>(), nullptr) << part->object().name();
            const glm::vec3 up = engine::up_of(part->rotation());
            EXPECT_GT(up.y, 0.9999f) << part->object().name() << " of a piece at map " << GetParam();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, DressedTile, testing::Range(0, skyraid::map_count));

// A pine's trunk and crowns all sit on its axis, one above the other, wherever the builder puts it.
TEST(DressedMeadow, PinesStackTheirPartsStraightUp) {
    skyraid::Game::level = 90;
    GameObject* root = nullptr;
    engine::Scene scene{[&root](engine::Scene& s) {
        const std::vector<engine::Handle<GameObject>> tiles = skyraid::build_ground_tiles(s);
        root = &s.create_object("level");
        s.instantiate(*tiles.front(), &root->transform());
    }};
    scene.load();
    scene.step(frame);
    scene.step(frame);

    int pines = 0;
    for (const engine::Transform* child : root->transform().children()) {
        if (child->object().name().rfind("pine", 0) != 0) continue;
        ++pines;
        const glm::vec3 foot = child->position();
        float below = foot.y - 10.0f;
        for (const engine::Transform* part : child->children()) {
            const glm::vec3 offset = part->position() - foot;
            EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 0.0f, 1e-3f) << part->object().name();
            EXPECT_GT(part->position().y, below) << part->object().name();
            below = part->position().y;
        }
    }
    EXPECT_GT(pines, 0);
}

}  // namespace
