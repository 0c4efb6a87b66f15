#include "platform/headless/headless_services.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "platform/storage/local_clock.h"

namespace headless {
namespace {

// Text resources are a few kilobytes; anything far larger is no text of ours.
constexpr std::size_t max_text_bytes = 1024 * 1024;

// The variable's value, or nullopt when it is unset or empty.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

HeadlessServices::HeadlessServices() : data_path_(default_data_path()) {}

void HeadlessServices::vibrate() {
    engine::log_debug(engine::vibration_log_line);
    ++vibrations_;
}

void HeadlessServices::open_url(std::string_view url) {
    last_url_ = std::string(url);
    engine::log_info("open url: " + last_url_);
}

std::optional<std::string> HeadlessServices::load_text(std::string_view name) const {
    return texts_read_.text(name, [this](std::string_view unread) {
        engine::ReadResult result =
            storage_.read(assets_dir_ + "/text/" + std::string(unread), max_text_bytes);
        if (result.status != engine::ReadStatus::ok) return std::optional<std::string>();
        return std::optional<std::string>(std::move(result.contents));
    });
}

engine::LocalDate HeadlessServices::local_date() const {
    return date_.value_or(platform::machine_local_date());
}

// The same folder the window platform's SDL pref path gives on Linux, so both runs share one save file.
std::string HeadlessServices::default_data_path() {
    if (const auto data_home = environment("XDG_DATA_HOME")) return *data_home + "/Skyraid/Skyraid";
    if (const auto home = environment("HOME")) return *home + "/.local/share/Skyraid/Skyraid";
    return "./skyraid-data";
}

}  // namespace headless
