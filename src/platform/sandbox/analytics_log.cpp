#include "platform/sandbox/analytics_log.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

// True when the file at `path` exists, is not empty and its last byte is no line feed.
bool ends_in_torn_line(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool torn = false;
    if (std::fseek(file, -1, SEEK_END) == 0) torn = std::fgetc(file) != '\n';
    std::fclose(file);
    return torn;
}

std::optional<AnalyticsEvent> event_from(const Json& json) {
    if (!json.is_object() || !json.contains("time") || !json["time"].is_number() || !json.contains("name") ||
        !json["name"].is_string())
        return std::nullopt;
    AnalyticsEvent event;
    event.time = json["time"].get<double>();
    event.name = json["name"].get<std::string>();
    event.service = json.value("service", "");
    event.kind = json.value("kind", "");
    event.status = json.value("status", "");
    if (json.contains("value") && json["value"].is_number()) event.value = json["value"].get<double>();
    if (json.contains("score") && json["score"].is_number_integer()) event.score = json["score"].get<int>();
    return event;
}

}  // namespace

std::string analytics_line(const AnalyticsEvent& event) {
    Json json;
    json["time"] = event.time;
    json["service"] = event.service;
    json["kind"] = event.kind;
    json["name"] = event.name;
    if (event.value) json["value"] = *event.value;
    if (!event.status.empty()) json["status"] = event.status;
    if (event.score) json["score"] = *event.score;
    // Names come from the game, but a stray byte must not make the line unreadable.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<AnalyticsEvent> read_analytics_log(std::string_view text) {
    std::vector<AnalyticsEvent> events;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n', start)) {
        const Json json = Json::parse(text.substr(start, feed - start), nullptr, false);
        if (std::optional<AnalyticsEvent> event = event_from(json)) events.push_back(std::move(*event));
        start = feed + 1;
    }
    return events;
}

bool append_analytics_event(const std::string& path, const AnalyticsEvent& event) {
    const std::string line = (ends_in_torn_line(path) ? "\n" : "") + analytics_line(event);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    const bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const bool closed = file && std::fclose(file) == 0;
    if (written && closed) return true;
    engine::log_warning("analytics: cannot append to " + path);
    return false;
}

}  // namespace sandbox
