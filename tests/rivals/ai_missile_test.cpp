#include "game/rivals/ai_missile.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/hud_layout.h"
#include "hud_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::AI_missile;

constexpr float frame_seconds = 1.0f / 60;
constexpr glm::vec3 launch_point{0.0f, 50.0f, 0.0f};
// The missile is launched facing +x; only turning to its target sends it along +z.
constexpr glm::vec3 launch_euler{0.0f, 90.0f, 0.0f};
constexpr glm::vec3 blast_euler{-90.0f, 0.0f, 0.0f};

// The HUD with its ranking, and one rival missile launched from launch_point at an object 100 units ahead
// along z, tagged `ahead_tag` (no object when empty). The missile's target is that object.
class RivalMissile : public testing::Test {
protected:
    void SetUp() override { engine::shared_random().seed(11); }

    void load(int id, const std::string& ahead_tag) {
        scene_ = std::make_unique<engine::Scene>([=, this](engine::Scene& scene) {
            ahead_.reset();
            hud_.emplace(skyraid::build_hud(scene, skyraid::Hud_refs{}));
            if (!ahead_tag.empty()) {
                GameObject& object = scene.create_object(ahead_tag);
                object.set_tag(ahead_tag);
                object.transform().set_position(launch_point + glm::vec3(0.0f, 0.0f, 100.0f));
                object.add_component<engine::Collider>(engine::BoxVolume{{10.0f, 10.0f, 10.0f}});
                ahead_ = &object;
            }
            GameObject& copy = scene.instantiate(make_missile_template(scene), launch_point,
                                                 engine::euler_to_quat(launch_euler));
            missile_ = copy.get_component<AI_missile>();
            missile_->id = id;
            missile_->target = ahead_;
        });
        scene_->set_platform(&services_);
        scene_->load();
    }

    void step_seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frame_seconds + 0.5f); ++i)
            scene_->step(frame_seconds);
    }

    GameObject& make_missile_template(engine::Scene& scene) {
        GameObject& missile = scene.create_template("rival_missile");
        missile.add_component<engine::Body>();
        missile.add_component<engine::Collider>(engine::SphereVolume{0.5f});
        auto& flight = missile.add_component<AI_missile>();
        GameObject& on_target = scene.create_template("blast_target");
        on_target.transform().set_local_euler(blast_euler);
        flight.bao_EF = {&on_target, &scene.create_template("blast_other")};
        return missile;
    }

    int total_kills() const {
        int total = 0;
        for (const auto& entry : events().zj_02) total += entry->quantity;
        return total;
    }
    skyraid::Level_ui_events& events() const { return hud_->events; }
    // Ranking row k as "rank name|kills".
    std::string row(int k) const {
        const engine::UiText& label = *events().paixin_text[static_cast<std::size_t>(k)];
        return label.text + "|" + label.transform().child(0).object().get_component<engine::UiText>()->text;
    }
    void expect_blast(const char* name) const {
        const GameObject* blast = scene_->find(name);
        ASSERT_NE(blast, nullptr) << name;
        EXPECT_LT(glm::distance(blast->transform().position(), launch_point + glm::vec3(0, 0, 95)), 3.0f);
        EXPECT_LT(glm::length(engine::quat_to_euler(blast->transform().rotation()) - blast_euler), 0.01f);
    }

    hud_test::Pname_services services_;
    std::unique_ptr<engine::Scene> scene_;
    std::optional<skyraid::Hud> hud_;
    Handle<AI_missile> missile_;
    Handle<GameObject> ahead_;
};

// On a target the missile turns to it, credits its rival 2 to 4 kills, refreshes the ranking, destroys the
// target and explodes with the target blast.
TEST_F(RivalMissile, TargetHitCreditsTheRivalAndRefreshesTheRanking) {
    load(3, "target");
    step_seconds(1.0f);
    EXPECT_FALSE(missile_);
    EXPECT_FALSE(ahead_);
    expect_blast("blast_target");
    const skyraid::person& rival = *events().zj_02[3];
    EXPECT_GE(rival.quantity, 2);
    EXPECT_LE(rival.quantity, 4);
    EXPECT_EQ(total_kills(), rival.quantity);
    EXPECT_EQ(row(0), "1 " + rival.name + "|" + std::to_string(rival.quantity));
}

// Rival 20 (from level 35 on) has no ranking row: its missile still destroys the target and explodes, and
// the ranking stays as it was.
TEST_F(RivalMissile, RivalWithoutARowLeavesTheRankingUntouched) {
    load(20, "target");
    step_seconds(1.0f);
    const std::string top = row(0);
    EXPECT_FALSE(missile_);
    EXPECT_FALSE(ahead_);
    expect_blast("blast_target");
    EXPECT_EQ(total_kills(), 0);
    EXPECT_EQ(row(0), top);
    EXPECT_EQ(row(3), "20 you|0");
}

// Anything else only makes the missile explode, with the other blast in the target blast's pose.
TEST_F(RivalMissile, OtherObjectOnlyExplodes) {
    load(3, "obstacle");
    step_seconds(1.0f);
    EXPECT_FALSE(missile_);
    EXPECT_TRUE(ahead_);
    expect_blast("blast_other");
    EXPECT_EQ(scene_->find("blast_target"), nullptr);
    EXPECT_EQ(total_kills(), 0);
}

// With nothing ahead (its target gone before it turned) it keeps its launch heading at 200 units per second
// and is gone 6 s after its first frame.
TEST_F(RivalMissile, MissileThatHitsNothingIsGoneAfterSixSeconds) {
    load(3, "");
    step_seconds(1.0f);
    ASSERT_TRUE(missile_);
    // The first frame only turns the missile; it flies from the next one.
    EXPECT_LT(glm::distance(missile_->transform().position(), launch_point + glm::vec3(200.0f, 0.0f, 0.0f)),
              4.0f);
    step_seconds(4.9f);
    EXPECT_TRUE(missile_);
    step_seconds(0.2f);
    EXPECT_FALSE(missile_);
}

// The missile starts inside the volumes of the rival that fired it: it passes through them, but explodes
// on another rival.
TEST_F(RivalMissile, PassesThroughItsOwnRivalOnly) {
    for (const int rival_id : {3, 4}) {
        SCOPED_TRACE(rival_id);
        load(3, "");
        GameObject& rival = scene_->create_object("rival");
        rival.transform().set_position(launch_point);
        rival.add_component<engine::Body>();
        rival.add_component<engine::Collider>(engine::BoxVolume{{20.0f, 4.0f, 6.0f}});
        rival.add_component<skyraid::Ai_obstacle>().id = rival_id;
        step_seconds(0.1f);
        EXPECT_EQ(static_cast<bool>(missile_), rival_id == 3);
        EXPECT_EQ(scene_->find("blast_other") != nullptr, rival_id != 3);
    }
}

}  // namespace
