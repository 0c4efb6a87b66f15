#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"
#include "game/scene/map_look.h"

namespace {

struct LookCase {
    engine::ClearMode clear_mode;
    bool fog_takes_background;
};

class MapLook : public testing::TestWithParam<LookCase> {};

// A camera that clears to a solid colour pulls the fog to that colour; one that draws the sky leaves it be.
TEST_P(MapLook, FogMatchesASolidBackgroundOnly) {
    engine::Scene scene;
    auto& camera = scene.create_object("Main Camera").add_component<engine::Camera>();
    camera.main = true;
    camera.clear_mode = GetParam().clear_mode;
    camera.background = {0.07f, 0.05f, 0.13f, 1.0f};
    const glm::vec3 haze = scene.render_settings().fog.color;
    scene.create_object("Levels_build").add_component<skyraid::Map_look>();
    scene.step(1.0f / 60);
    const glm::vec3 expected = GetParam().fog_takes_background ? glm::vec3(camera.background) : haze;
    EXPECT_EQ(scene.render_settings().fog.color, expected);
}

INSTANTIATE_TEST_SUITE_P(ClearModes, MapLook,
                         testing::Values(LookCase{engine::ClearMode::solid_color, true},
                                         LookCase{engine::ClearMode::sky, false}));

}  // namespace
