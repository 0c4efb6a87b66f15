#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/player_ctrl.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/effect_models.h"
#include "game/scene/fighter_models.h"
#include "game/scene/hud_layout.h"
#include "game/scene/missile_models.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"

namespace combat_test {

/// Device services that count vibrations; everything else does nothing.
class Counting_services final : public engine::PlatformServices {
public:
    int vibrations = 0;

    bool supports_image_effects() const override { return false; }
    void vibrate() override { ++vibrations; }
    std::string system_language() const override { return "English"; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    engine::Storage& storage() override { return none_.storage(); }
    std::optional<std::string> load_text(std::string_view) const override { return std::nullopt; }

private:
    engine::NullPlatformServices none_;
};

/// A level in flight reduced to the combat: a main camera behind the start, the HUD, the sound service, the
/// scene's real effects, missiles and fighter models, and the fighter "player" at (0, 30, 0) heading +z
/// with its fire point 4.5 ahead. load() runs the first frame, where the HUD resets the level, and then
/// starts the level; the hint has been seen; vibration is on.
class Combat_scene : public testing::Test {
protected:
    static constexpr float frame_seconds = 1.0f / 60;
    static constexpr glm::vec3 player_start{0.0f, 30.0f, 0.0f};

    void SetUp() override {
        skyraid::Game::help = true;
        skyraid::Game::vibration = true;
    }

    /// Builds the scene and runs frame 1; `extra` adds the objects a test needs, `script` scripts the finger
    /// from frame 2 on.
    void load(const std::function<void(engine::Scene&)>& extra = {}, const std::string& script = "") {
        std::string error;
        std::optional<engine::InputScript> parsed = engine::InputScript::parse(script, error);
        ASSERT_TRUE(parsed) << error;
        input_.emplace(std::move(*parsed));
        scene_ = std::make_unique<engine::Scene>([this, extra](engine::Scene& scene) {
            engine::GameObject& camera = scene.create_object("camera");
            camera.add_component<engine::Camera>().main = true;
            camera.transform().set_position(player_start + glm::vec3(3, 6, -15));
            scene.create_object("Au_ctrl").add_component<skyraid::Au_ctrl>();
            const skyraid::Effects effects = skyraid::build_effects(scene);
            effects_ = effects;
            missiles_ = skyraid::build_missile_models(scene, effects);

            engine::GameObject& player = scene.create_object("player");
            player.transform().set_position(player_start);
            player.add_component<engine::Body>();
            player.add_component<engine::Collider>(engine::BoxVolume{{5.0f, 2.0f, 6.0f}});
            scene.create_object("fire_pos", &player.transform()).transform().set_local_position({0, 0, 4.5f});
            auto& ctrl = player.add_component<skyraid::Player_ctrl>();
            ctrl.zhanji = skyraid::build_fighter_models(scene);
            ctrl.missiles = missiles_;
            ctrl.bao_EF = effects.fighter_blast;
            ctrl.gold_EF_p = effects.gold_bursts;
            engine::GameObject& help = scene.create_object("help_ui");
            help.set_active(false);
            ctrl.help_ui = &help;
            engine::GameObject& revival = scene.create_object("revial_BG");
            revival.set_active(false);
            ctrl.revial_BG = &revival;
            ctrl_ = &ctrl;

            skyraid::Hud_refs refs;
            refs.player = &player;
            const skyraid::Hud hud = skyraid::build_hud(scene, refs);
            ctrl.zhunXing = &hud.crosshair;
            ctrl.zhun_ani = &hud.crosshair_animator;
            ctrl.canvasRectTransform = &hud.canvas_rect;
            if (extra) extra(scene);
        });
        scene_->set_platform(&services_);
        scene_->set_input_source(&*input_);
        scene_->load();
        step();
        skyraid::Game::game_start = true;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_->step(frame_seconds);
    }

    /// Active objects with this name.
    int count_named(std::string_view name) const {
        int count = 0;
        for (engine::GameObject* root : scene_->roots()) {
            if (root->name() == name && root->active_in_hierarchy()) ++count;
        }
        return count;
    }

    skyraid::Player_ctrl& ctrl() const { return *ctrl_; }
    skyraid::Level_ui_events& hud() const { return *skyraid::Level_ui_events::level_Ui_Events; }

    Counting_services services_;
    std::optional<engine::ScriptedInput> input_;
    std::unique_ptr<engine::Scene> scene_;
    skyraid::Effects effects_;
    std::vector<engine::Handle<engine::GameObject>> missiles_;
    engine::Handle<skyraid::Player_ctrl> ctrl_;
};

/// A plain volume tagged `tag` at `position`, world units: a box of `size`.
inline engine::GameObject& make_volume(engine::Scene& scene, const std::string& tag,
                                       const glm::vec3& position, glm::vec3 size = glm::vec3(6.0f),
                                       engine::Transform* parent = nullptr) {
    engine::GameObject& object = scene.create_object(tag + "_volume", parent);
    object.set_tag(tag);
    object.transform().set_position(position);
    object.add_component<engine::Collider>(engine::BoxVolume{size});
    return object;
}

}  // namespace combat_test
