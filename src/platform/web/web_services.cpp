#include "platform/web/web_services.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "platform/locale/language_names.h"

namespace web {
namespace {

// Texts are a few kilobytes; the limit keeps a broken package from eating the memory.
constexpr std::size_t max_text_bytes = std::size_t{1} << 20;

// navigator.vibrate answers false where the device cannot (most desktops), and is missing in some browsers.
EM_JS(int, browser_vibrate, (int milliseconds),
      { return (typeof navigator.vibrate == 'function' && navigator.vibrate(milliseconds)) ? 1 : 0; });

// The browser's preferred languages, best first, one a line ("zh-CN\nen-US").
EM_JS(char*, browser_languages, (), {
    const list =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    const text = list.join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// A store's intent as the phone's store app takes it, and the same listing on the store's web site, which a
// browser can open.
constexpr std::string_view store_intent = "market://details?";
constexpr std::string_view store_web_page = "https://play.google.com/store/apps/details?";

// A new tab, cut off from this page (noopener), so a store page never steers the game's.
EM_JS(void, browser_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

}  // namespace

WebServices::WebServices() : DeviceServices([this](std::string_view link) { open_url(link); }) {}

void WebServices::vibrate() {
    ++vibrations_;
    if (browser_vibrate(engine::short_vibration_ms) != 0) return;
    engine::log_debug(engine::vibration_log_line);
}

std::string WebServices::device_language() const {
    char* languages = browser_languages();
    const std::string list = languages;
    std::free(languages);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        const std::string name =
            platform::language_name(std::string_view(list).substr(start, end - start), "");
        if (name != "Unknown") return name;
        start = end + 1;
    }
    return "Unknown";
}

void WebServices::open_url(std::string_view url) {
    last_url_ = url.starts_with(store_intent)
                    ? std::string(store_web_page) + std::string(url.substr(store_intent.size()))
                    : std::string(url);
    engine::log_info("open url: " + last_url_);
    browser_open_tab(last_url_.c_str());
}

std::optional<std::string> WebServices::load_text(std::string_view name) const {
    const engine::ReadResult file =
        platform::FileStorage().read("/assets/text/" + std::string(name), max_text_bytes);
    if (file.status != engine::ReadStatus::ok) return std::nullopt;
    return file.contents;
}

}  // namespace web
