#include "game/state/use_player.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/state/game.h"

namespace skyraid {
namespace {

using Json = nlohmann::ordered_json;

// Calls visit(key, record field, Game field) for the thirteen saved fields, in the file's key order; the one
// list every conversion below walks.
template <class Record, class Visitor>
void visit_fields(Record& record, Visitor&& visit) {
    visit("music", record.music, Game::music);
    visit("gold", record.gold, Game::gold);
    visit("level", record.level, Game::level);
    visit("skin", record.skin, Game::skin);
    visit("is_use_skin", record.is_use_skin, Game::is_use_skin);
    visit("pingJia", record.pingJia, Game::pingJia);
    visit("help", record.help, Game::help);
    visit("noAds", record.noAds, Game::noAds);
    visit("day", record.day, Game::day);
    visit("day_time", record.day_time, Game::day_time);
    visit("mon_time", record.mon_time, Game::mon_time);
    visit("vibration", record.vibration, Game::vibration);
    visit("game_ads_click", record.game_ads_click, Game::game_ads_click);
}

bool is_int32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// Each reader leaves `field` alone when the value has another type, so it keeps the fresh record's value.
void read_field(const Json& value, bool& field) {
    if (value.is_boolean()) field = value.get<bool>();
}

void read_field(const Json& value, int& field) {
    if (is_int32(value)) field = value.get<int>();
}

void read_field(const Json& value, std::vector<int>& field) {
    if (!value.is_array()) return;
    for (const Json& element : value) {
        if (!is_int32(element)) return;
    }
    field = value.get<std::vector<int>>();
}

}  // namespace

UsePlayer UsePlayer::from_game() {
    UsePlayer record;
    visit_fields(record, [](const char*, auto& mine, const auto& game) { mine = game; });
    return record;
}

void UsePlayer::to_game() const {
    visit_fields(*this, [](const char*, const auto& mine, auto& game) { game = mine; });
}

std::string UsePlayer::to_json() const {
    Json json = Json::object();
    visit_fields(*this, [&json](const char* key, const auto& mine, const auto&) { json[key] = mine; });
    return json.dump();
}

std::optional<UsePlayer> UsePlayer::from_json(std::string_view text, std::string& error) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = std::string("a JSON ") + json.type_name() + ", not an object";
        return std::nullopt;
    }
    UsePlayer record;
    visit_fields(record, [&json](const char* key, auto& mine, const auto&) {
        const auto found = json.find(key);
        if (found != json.end()) read_field(*found, mine);
    });
    return record;
}

}  // namespace skyraid
