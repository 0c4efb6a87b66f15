#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "../support/recorded_analytics.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/hud_layout.h"
#include "game/state/game.h"

namespace hud_test {

/// Device services whose only text resource is a settable "Pname" and whose game-analytics SDK records;
/// everything else does nothing.
class Pname_services final : public engine::PlatformServices {
public:
    /// The contents of "Pname"; nullopt: the resource is missing.
    std::optional<std::string> pname = std::string("Ava Ro\nBex Tal\nCyd Moon");
    /// The progression events the HUD sends.
    test_support::Recorded_progressions progressions;

    bool supports_image_effects() const override { return false; }
    void vibrate() override {}
    std::string system_language() const override { return "English"; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    engine::Storage& storage() override { return none_.storage(); }
    std::optional<std::string> load_text(std::string_view name) const override {
        return name == "Pname" ? pname : std::nullopt;
    }
    engine::GameAnalyticsSdk* game_analytics_sdk() override { return &progressions; }

private:
    engine::NullPlatformServices none_;
};

/// A level scene reduced to what the HUD reads: a main camera at the origin looking along +z, the player at
/// the start and the end marker 1000 units ahead, and the HUD built by build_hud.
class Hud_scene : public testing::Test {
protected:
    static constexpr float frame_seconds = 1.0f / 60;
    static constexpr float end_z = 1000.0f;

    void SetUp() override { engine::shared_random().seed(2024); }

    void load(glm::ivec2 screen = {1080, 1920}) {
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            scene.create_object("main_camera").add_component<engine::Camera>().main = true;
            engine::GameObject& player = scene.create_object("player");
            engine::GameObject& end = scene.create_object("end");
            end.transform().set_position({0.0f, 0.0f, end_z});
            skyraid::Hud_refs refs;
            refs.player = &player;
            refs.end_marker = &end;
            hud_.emplace(skyraid::build_hud(scene, refs));
            player_ = &player;
            end_ = &end;
        });
        scene_->set_platform(&services_);
        scene_->set_screen_size(screen);
        scene_->load();
    }

    void step(int frames = 1, float seconds = frame_seconds) {
        for (int i = 0; i < frames; ++i) scene_->step(seconds);
    }

    skyraid::Level_ui_events& events() const { return hud_->events; }

    /// Row k as "rank name|kills".
    std::string row(int k) const {
        const engine::UiText& label = *events().paixin_text[static_cast<std::size_t>(k)];
        const auto* count = label.transform().child(0).object().get_component<engine::UiText>();
        return label.text + "|" + count->text;
    }
    /// The highlight image on the parent of row k is switched on.
    bool highlighted(int k) const {
        const engine::Transform* parent =
            events().paixin_text[static_cast<std::size_t>(k)]->transform().parent();
        return parent->object().get_component<engine::UiImage>()->enabled();
    }
    bool fourth_row_shown() const {
        return events().paixin_text[3]->transform().parent()->object().active_self();
    }

    Pname_services services_;
    std::unique_ptr<engine::Scene> scene_;
    std::optional<skyraid::Hud> hud_;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::GameObject> end_;
};

}  // namespace hud_test
