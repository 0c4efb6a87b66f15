#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// One event as the sandbox analytics SDKs record it.
struct AnalyticsEvent {
    /// Seconds of unscaled game time since the run started.
    double time = 0;
    /// "social" or "progression".
    std::string service;
    /// "app_event" or "progression".
    std::string kind;
    /// The event's name ("level3Start") or the progression's ("level03").
    std::string name;
    /// The value to sum of an app event, the score of a progression; absent for an app event without one.
    std::optional<double> value;
    /// "Start", "Complete" or "Fail"; progressions only (empty otherwise).
    std::string status;
    /// The progression's score; progressions only.
    std::optional<int> score;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

/// The event as one compact JSON object followed by a line feed; fields that do not apply are left out.
std::string analytics_line(const AnalyticsEvent& event);

/// The events of an analytics file, in order. A last line without its line feed (torn by a crash during
/// the write) and lines that are no event are skipped.
std::vector<AnalyticsEvent> read_analytics_log(std::string_view text);

/// Appends `event` as one line to the file at `path` (created when missing) with a single write, so a crash
/// leaves at most a torn last line; a torn line already at the end is closed with a line feed first, so
/// the event starts a fresh line. False (with a warning logged) when the file cannot be written.
bool append_analytics_event(const std::string& path, const AnalyticsEvent& event);

}  // namespace sandbox
