#include "game/combat/missile.h"

#include <cmath>
#include <cstddef>

#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/combat/gold_burst.h"
#include "game/combat/player_ctrl.h"
#include "game/combat/target.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

constexpr float flight_speed = 200.0f;
// Rolls per frame, degrees about the missile's own forward axis.
constexpr float spin_roll_degrees = 20.0f;
constexpr float weave_roll_degrees = 4.0f;
// The weave's phase speed, radians per second, and how far the two halves swing out, local units.
constexpr float weave_rate = 4.0f;
constexpr float weave_width = 2.0f;
constexpr int spinning = 1;
constexpr int weaving = 2;
// A kill pays this share of its distance in gold, on top of its base.
constexpr float gold_per_unit = 0.2f;
constexpr int target_gold = 10;
constexpr int rival_gold = 100;
constexpr std::size_t kill_burst = 0;
constexpr std::size_t impact_burst = 1;
constexpr std::size_t debris_burst_map_4 = 2;
constexpr std::size_t debris_burst = 3;
constexpr int debris_map = 4;
constexpr int player_entry = 0;

// The fighter that launched it, and missiles of either side, are nothing the missile hits.
bool passes_through(const engine::Collider& other) {
    const engine::GameObject& touched = other.object();
    if (touched.has_tag(tags::missile) || touched.has_tag(tags::enemy_missile)) return true;
    const engine::Body* body = other.attached_body();
    return body && body->object().get_component<Player_ctrl>();
}

}  // namespace

void Missile::roll(float degrees) {
    transform().set_rotation(transform().rotation() * roll_.of({0.0f, 0.0f, degrees}));
}

void Missile::on_first_frame() {
    // A search by name walks the whole scene; with a stream of missiles in the air it would cost more than
    // their flight, so the scene hands its missile templates these objects and the copies keep them.
    if (!gold_EF_p) gold_EF_p = scene().find(names::gold_EF_pp);
    if (!good_text_ef_p) good_text_ef_p = scene().find(names::good_EF);
    start_pos = transform().position();
}

void Missile::on_frame() {
    transform().set_position(transform().position() +
                             forward_.of(transform().rotation()) * (flight_speed * time().delta()));
    Missile_move();
}

// Kept this small so that it folds into the flight's frame step: a plain missile, the standard one, then
// costs a comparison here instead of a call.
void Missile::Missile_move() {
    if (id == weaving) {
        weave();
    } else if (id == spinning) {
        roll(spin_roll_degrees);
    }
}

void Missile::weave() {
    roll(weave_roll_degrees);
    m_move += weave_rate * time().delta();
    const float swing = weave_width * std::sin(m_move);
    if (transform().child_count() > 1) {
        transform().child(0).set_local_position({swing, 0.0f, 0.0f});
        transform().child(1).set_local_position({-swing, 0.0f, 0.0f});
    }
}

void Missile::on_contact_begin(engine::Collider& other) {
    if (passes_through(other)) return;
    Au_ctrl::vibrate_live();
    engine::GameObject& touched = other.object();
    // A rival is paid for here, then ends the missile like any other thing it hits.
    if (touched.has_tag(tags::enemy)) kill_rival(touched);

    if (touched.has_tag(tags::gold)) {
        take_gold(touched);
    } else if (touched.has_tag(tags::target)) {
        kill_target(touched);
    } else if (touched.has_tag(tags::obstacle2)) {
        spawn(Game::map_id == debris_map ? debris_burst_map_4 : debris_burst);
        scene().destroy(touched);
        end();
    } else if (touched.has_tag(tags::end)) {
        end();
    } else {
        spawn(impact_burst);
        end();
    }
}

void Missile::kill_rival(engine::GameObject& hit_volume) {
    praise();
    juli = glm::distance(start_pos, hit_volume.transform().position());
    const int share = distance_share();
    pay_kill(share + rival_gold, share + target_gold);
    Ai_obstacle::shoot_down(hit_volume);
    spawn(kill_burst);
}

void Missile::kill_target(engine::GameObject& target) {
    juli = glm::distance(start_pos, target.transform().position());
    const int share = distance_share();
    pay_kill(share + target_gold, share + target_gold);
    if (Target* behaviour = target.get_component<Target>()) behaviour->Kill();
    scene().destroy(target);
    spawn(kill_burst);
    end();
}

void Missile::take_gold(engine::GameObject& gold) {
    replay_gold_burst(gold_EF_p.get(), gold.transform().position());
    Game::missile_quantity += 1;
    scene().destroy(gold);
}

void Missile::praise() const {
    if (!good_text_ef_p) return;
    const engine::Transform& effects = good_text_ef_p->transform();
    if (effects.child_count() == 0) return;
    engine::GameObject& effect =
        effects.child(engine::shared_random().range(0, effects.child_count())).object();
    effect.set_active(false);
    effect.set_active(true);
}

int Missile::distance_share() const { return static_cast<int>(juli * gold_per_unit); }

void Missile::pay_kill(int base_gold, int icons) const {
    Game::target_score += 1;
    Game::gold_add += base_gold;
    if (Level_ui_events* hud = Level_ui_events::level_Ui_Events.get()) {
        hud->credit_kill(player_entry, 1);
        hud->Gold_icon_move(icons, transform().position());
    }
    Game::icon_move = true;
}

void Missile::spawn(std::size_t effect) const {
    if (const engine::GameObject* original = bao_EF[effect].get())
        scene().instantiate(*original, transform().position(), original->transform().rotation());
}

void Missile::end() { scene().destroy(object()); }

}  // namespace skyraid
