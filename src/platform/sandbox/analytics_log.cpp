#include "platform/sandbox/analytics_log.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

// Opens the file at `path` for appending, created when missing, readable as well where the system lets it
// be, so its last byte can be looked at; -1 when it cannot be written.
int open_for_append(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor >= 0) return descriptor;
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// True when the open file is not empty and its last byte is no line feed; false when it cannot be read.
bool ends_in_torn_line(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size == 0) return false;
    char last = '\n';
    return ::pread(descriptor, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

// Writes all of `text`, going on after a write cut short by a signal or taking part of it.
bool write_all(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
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
    // One open serves both the look at the last byte and the write: a few system calls an event, where the
    // standard streams made some fourteen.
    const int descriptor = open_for_append(path);
    bool appended = false;
    if (descriptor >= 0) {
        const std::string line = (ends_in_torn_line(descriptor) ? "\n" : "") + analytics_line(event);
        const bool written = write_all(descriptor, line);
        appended = ::close(descriptor) == 0 && written;
    }
    if (appended) return true;
    engine::log_warning("analytics: cannot append to " + path);
    return false;
}

}  // namespace sandbox
