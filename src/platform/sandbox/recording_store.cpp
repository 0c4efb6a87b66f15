/*
 * Answers store requests from memory, keeping a growing list of intents and searching a list of
 * package names that the caller fills.
 */
#include "platform/sandbox/recording_store.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace sandbox {

RecordingStore::RecordingStore(std::function<void(std::string_view)> open_link)
    : open_link_(std::move(open_link)) {}

void RecordingStore::start_view_intent(std::string_view uri, std::string_view app_package) {
    // Recorded before the opener runs, so intents() already holds this one during that call.
    intents_.push_back({std::string(uri), std::string(app_package)});
    engine::log_info("store: open " + std::string(uri));
    if (open_link_) open_link_(uri);
}

bool RecordingStore::has_installed_package(std::string_view package) {
    // Needs an exact, case-sensitive match; an empty list answers no.
    const bool found = std::find(installed_.begin(), installed_.end(), package) != installed_.end();
    engine::log_info("store: installed " + std::string(package) + (found ? " yes" : " no"));
    return found;
}

}  // namespace sandbox
