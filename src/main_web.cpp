// The browser's program: reads the page address's options (?seed=3&lang=Japanese&fixed-steps) as the
// desktop reads its command line, and plays the game's scene in the page's canvas. The page calls in through
// skyraid_dump() and skyraid_page() once the game is ready.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/dump.h"
#include "app/launch_settings.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/scene/game_scene.h"
#include "platform/web/console_log.h"
#include "platform/web/web_app.h"
#include "platform/web/web_services.h"

namespace {

// The page address's query without its '?', as the browser has it.
EM_JS(char*, page_query, (), {
    const query = location.search.startsWith('?') ? location.search.substring(1) : location.search;
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// Each "key=value" of the query becomes "--key value", a bare "key" the flag "--key"; values are decoded.
EM_JS(char*, decode_query_part, (const char* part), {
    let text = UTF8ToString(part);
    try {
        text = decodeURIComponent(text.split('+').join(' '));
    } catch (error) {
        // A broken escape stays as it was, and the option parser says what is wrong with it.
    }
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

std::string decoded(const std::string& part) {
    char* text = decode_query_part(part.c_str());
    std::string result = text;
    std::free(text);
    return result;
}

std::vector<std::string> query_arguments() {
    char* raw = page_query();
    const std::string query = raw;
    std::free(raw);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        arguments.push_back("--" + decoded(part.substr(0, equals)));
        if (equals != std::string::npos) arguments.push_back(decoded(part.substr(equals + 1)));
    }
    return arguments;
}

// The options of the page's address; a bad one is reported and the game plays with none.
app::Options page_options() {
    const std::vector<std::string> arguments = query_arguments();
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::string error;
    std::optional<app::Options> options = app::parse_options(views, error);
    if (options) return *options;
    engine::log_warning("page options: " + error + "; playing without them");
    return {};
}

// Options that name files, the demo or another platform mean nothing in a page: one warning says so.
void warn_about_desktop_options(const app::Options& options) {
    if (options.headless || options.frames || options.data_dir || options.input_path || options.record_path ||
        options.dump_path || options.screenshot_path || options.build_stats || options.demo) {
        engine::log_warning(
            "page options: files, frame counts, the demo and the headless platform are the desktop's; "
            "the page ignores them");
    }
}

// Everything the page's run keeps for the page's life.
struct PageGame {
    explicit PageGame(const app::Options& options)
        : scene(skyraid::game_scene()),
          autopilot(scene, {.take_revival = !options.no_revive, .report = &std::cout}) {}

    web::WebServices services;
    engine::Scene scene;
    app::Autopilot autopilot;
    std::string last_dump;
};

web::ConsoleLog console_log;
std::unique_ptr<PageGame> page_game;

}  // namespace

/// The game's state as the desktop's --dump writes it, as JSON text owned by the program until the next
/// call; "{}" before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyraid_dump() {
    if (!page_game || page_game->scene.build_count() == 0) return "{}";
    page_game->last_dump = app::dump_state(page_game->scene).dump();
    return page_game->last_dump.c_str();
}

/// The page's platform facts (web::describe_page) as JSON text owned by the program until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyraid_page() {
    static std::string description;
    description = web::describe_page();
    return description.c_str();
}

int main() {
    engine::set_log_sink(&console_log);
    const app::Options options = page_options();
    page_game = std::make_unique<PageGame>(options);
    warn_about_desktop_options(options);
    if (options.seed) engine::seed_shared_random(*options.seed);

    web::WebServices& services = page_game->services;
    if (options.language) services.set_language_override(*options.language);
    if (options.date) services.set_date_override(app::local_date(*options.date));
    app::configure_ads(services.ads(), options);

    web::RunOptions run;
    run.fixed_steps = options.fixed_steps;
    run.before_first_load = [options, &services] { app::apply_start_level(options, services); };
    return web::run_in_page(page_game->scene, services, options.autopilot ? &page_game->autopilot : nullptr,
                            std::move(run));
}
