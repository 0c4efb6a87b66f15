#include "app/dump.h"

#include <fstream>

#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/combat/player_ctrl.h"
#include "game/level/ground_build.h"
#include "game/level/levels_build.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace app {
namespace {

using nlohmann::ordered_json;
using skyraid::Game;

// Every field of the state record by its own name, in the record's order.
ordered_json game_fields() {
    ordered_json fields = ordered_json::object();
    Game::for_each_field(
        [&fields](const char* name, const auto& value, const auto&) { fields[name] = value; });
    return fields;
}

ordered_json vec3(const glm::vec3& v) { return ordered_json::array({v.x, v.y, v.z}); }

void add_ranking(ordered_json& out) {
    const skyraid::Level_ui_events* hud = skyraid::Level_ui_events::level_Ui_Events.get();
    if (!hud) return;
    ordered_json ranking = ordered_json::array();
    for (const auto& entry : hud->zj_02) {
        ranking.push_back({{"name", entry->name}, {"quantity", entry->quantity}});
    }
    out["ranking"] = std::move(ranking);
}

void add_player(engine::Scene& scene, ordered_json& out) {
    engine::GameObject* player = skyraid::find_player(scene);
    if (!player) return;
    const auto* controller = player->get_component<skyraid::Player_ctrl>();
    ordered_json entry{{"position", vec3(player->transform().position())},
                       {"euler", vec3(player->transform().euler())}};
    if (controller) {
        entry["speed"] = controller->speed;
        entry["energy"] = controller->energy;
    }
    out["player"] = std::move(entry);
}

// How many tiles, obstacles and rivals the level has now (active ones), in one walk of the hierarchy. An
// obstacle is an object tagged as one whose parent is not: parts of an obstacle count with it.
struct LevelCounts {
    int tiles = 0;
    int obstacles = 0;
    int rivals = 0;
};

void count_level(const engine::GameObject& object, bool parent_is_obstacle, LevelCounts& counts) {
    if (!object.active_in_hierarchy()) return;
    if (object.get_component<skyraid::Ground_build>()) ++counts.tiles;
    if (object.get_component<skyraid::Ai_obstacle>()) ++counts.rivals;
    const bool obstacle = skyraid::tags::is_obstacle(object.tag());
    if (obstacle && !parent_is_obstacle) ++counts.obstacles;
    for (const engine::Transform* child : object.transform().children()) {
        count_level(child->object(), obstacle, counts);
    }
}

void add_level(const engine::Scene& scene, ordered_json& out) {
    const skyraid::Levels_build* builder = nullptr;
    LevelCounts counts;
    for (const engine::GameObject* root : scene.roots()) {
        if (!builder) builder = root->get_component<skyraid::Levels_build>();
        count_level(*root, false, counts);
    }
    if (!builder) return;
    ordered_json level{{"length", builder->length},
                       {"obstacle_quatity", builder->obstacle_quatity},
                       {"target_quatity", builder->target_quatity},
                       {"obs_hight", builder->obs_hight},
                       {"map_id", builder->map_id}};
    if (const engine::GameObject* end = builder->end_obj.get())
        level["end"] = vec3(end->transform().position());
    level["tiles"] = counts.tiles;
    level["obstacles"] = counts.obstacles;
    level["rivals"] = counts.rivals;
    out["level"] = std::move(level);
}

// The tags whose objects a script follows: for these the dump lists where each one is, besides the count.
bool placed_tag(std::string_view tag) {
    using namespace skyraid::tags;
    return tag == target || tag == gold || tag == obstacle || tag == enemy || tag == missile ||
           tag == enemy_missile;
}

// Counts active objects per tag, walking the hierarchy so inactive subtrees are skipped whole; a followed tag
// becomes {"count": n, "positions": [[x, y, z], ...]}.
void count_tags(const engine::GameObject& object, ordered_json& counts) {
    if (!object.active_in_hierarchy()) return;
    if (!object.tag().empty()) {
        ordered_json& entry = counts[object.tag()];
        if (!placed_tag(object.tag())) {
            entry = entry.is_null() ? 1 : entry.get<int>() + 1;
        } else {
            if (entry.is_null()) entry = ordered_json{{"count", 0}, {"positions", ordered_json::array()}};
            entry["count"] = entry["count"].get<int>() + 1;
            entry["positions"].push_back(vec3(object.transform().position()));
        }
    }
    for (const engine::Transform* child : object.transform().children()) count_tags(child->object(), counts);
}

ordered_json ui_texts(const engine::Scene& scene) {
    ordered_json texts = ordered_json::object();
    for (const engine::UiText* text : scene.listed<engine::UiText>()) {
        if (text->is_active_and_enabled()) texts[text->object().name()] = text->text;
    }
    return texts;
}

// The handler names of the buttons a finger could press now, in draw order; buttons without a handler (a
// panel's backing that only stops taps) are left out.
ordered_json pressable_buttons(const engine::Scene& scene) {
    ordered_json handlers = ordered_json::array();
    for (const engine::UiButton* button : scene.ui().pressable_buttons(scene)) {
        if (!button->handler.empty()) handlers.push_back(button->handler);
    }
    return handlers;
}

// What the ad networks hold and show; null where the platform has none.
ordered_json ads_state(const engine::Scene& scene) {
    const std::optional<engine::AdsReport> report = scene.platform().ads_report();
    if (!report) return nullptr;
    return ordered_json{
        {"network1",
         {{"banner", report->banner}, {"interstitial", report->interstitial}, {"video", report->video}}},
        {"network2", {{"video", report->network2_video}}},
        {"showing", report->showing.empty() ? ordered_json(nullptr) : ordered_json(report->showing)}};
}

}  // namespace

ordered_json dump_state(engine::Scene& scene) {
    ordered_json out;
    out["game"] = game_fields();
    add_ranking(out);
    add_player(scene, out);
    add_level(scene, out);
    ordered_json tags = ordered_json::object();
    for (const engine::GameObject* root : scene.roots()) count_tags(*root, tags);
    out["objects"] = std::move(tags);
    out["ui"] = ui_texts(scene);
    out["ads"] = ads_state(scene);
    out["buttons"] = pressable_buttons(scene);
    out["time_scale"] = scene.time().time_scale();
    out["frame"] = scene.time().frame_count();
    return out;
}

bool write_dump(engine::Scene& scene, const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << dump_state(scene).dump(2) << '\n';
    file.close();
    if (!file) {
        error = "cannot write the dump file " + path;
        return false;
    }
    return true;
}

}  // namespace app
