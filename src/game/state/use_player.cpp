#include "game/state/use_player.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

using Json = nlohmann::ordered_json;

// The values a saved number may take, both ends included. Booleans take any value.
struct Range {
    int low = 0;
    int high = 1;
};

constexpr int skin_count = 9;
constexpr Range any_boolean{};
constexpr Range gold_range{0, max_gold};
constexpr Range level_range{1, max_level};
constexpr Range skin_state_range{0, 3};
constexpr Range skin_index_range{0, skin_count - 1};
constexpr Range day_range{1, 8};
constexpr Range day_of_month_range{0, 31};
constexpr Range month_range{0, 12};

// Calls visit(key, record member, Game field, range) for the thirteen saved fields, in the file's key order;
// the one list every conversion below walks. A skin list's range is that of each of its entries.
template <class Visitor>
void visit_fields(Visitor&& visit) {
    visit("music", &UsePlayer::music, Game::music, any_boolean);
    visit("gold", &UsePlayer::gold, Game::gold, gold_range);
    visit("level", &UsePlayer::level, Game::level, level_range);
    visit("skin", &UsePlayer::skin, Game::skin, skin_state_range);
    visit("is_use_skin", &UsePlayer::is_use_skin, Game::is_use_skin, skin_index_range);
    visit("pingJia", &UsePlayer::pingJia, Game::pingJia, any_boolean);
    visit("help", &UsePlayer::help, Game::help, any_boolean);
    visit("noAds", &UsePlayer::noAds, Game::noAds, any_boolean);
    visit("day", &UsePlayer::day, Game::day, day_range);
    visit("day_time", &UsePlayer::day_time, Game::day_time, day_of_month_range);
    visit("mon_time", &UsePlayer::mon_time, Game::mon_time, month_range);
    visit("vibration", &UsePlayer::vibration, Game::vibration, any_boolean);
    visit("game_ads_click", &UsePlayer::game_ads_click, Game::game_ads_click, any_boolean);
}

// The record a fresh install saves first, taken during static initialisation after Game's own initialisers,
// so it holds Game's defaults before any game code changes them.
const UsePlayer first_save = UsePlayer::from_game();

// True when the arrays and objects in `text` nest no deeper than `limit`. Brackets inside strings do not
// count. Checked before parsing, so that no deep structure is ever built: the parse tree's copies and
// destruction recurse once per level and would run out of stack.
bool nests_at_most(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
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

bool within(int value, Range range) { return value >= range.low && value <= range.high; }

// Each mender puts a value outside its range back to the first save's value and says whether it had to.
bool mend_field(bool&, bool, Range) { return false; }

bool mend_field(int& field, int first, Range range) {
    if (within(field, range)) return false;
    field = first;
    return true;
}

// Entries past the first save's list are skins it holds as locked.
bool mend_field(std::vector<int>& field, const std::vector<int>& first, Range range) {
    bool mended = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (within(field[i], range)) continue;
        field[i] = i < first.size() ? first[i] : 0;
        mended = true;
    }
    return mended;
}

}  // namespace

UsePlayer UsePlayer::from_game() {
    UsePlayer record;
    visit_fields([&record](const char*, auto member, const auto& game, Range) { record.*member = game; });
    return record;
}

void UsePlayer::to_game() const {
    visit_fields([this](const char*, auto member, auto& game, Range) { game = this->*member; });
}

std::string UsePlayer::to_json() const {
    Json json = Json::object();
    visit_fields(
        [this, &json](const char* key, auto member, const auto&, Range) { json[key] = this->*member; });
    return json.dump();
}

std::optional<UsePlayer> UsePlayer::from_json(std::string_view text, std::string& error) {
    if (!nests_at_most(text, max_save_nesting)) {
        error = "nested deeper than " + std::to_string(max_save_nesting) + " levels";
        return std::nullopt;
    }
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
    visit_fields([&json, &record](const char* key, auto member, const auto&, Range range) {
        const auto found = json.find(key);
        if (found != json.end()) read_field(*found, record.*member);
        if (mend_field(record.*member, first_save.*member, range)) {
            engine::log_warning(std::string("save: \"") + key +
                                "\" is out of range; it takes the first save's value");
        }
    });
    return record;
}

}  // namespace skyraid
