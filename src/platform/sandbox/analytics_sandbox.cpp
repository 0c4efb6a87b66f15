/*
 * Turns the game's analytics calls into lines of a log file and plays the social SDK's callbacks a
 * frame later. Both SDK objects hold a reference to the owning sandbox and pass events through its
 * one write function, which stamps them with the time stored by the last advance(). Callbacks go
 * the other way: init() and cover_game() queue closures, and advance() runs them in the order
 * queued.
 */
#include "platform/sandbox/analytics_sandbox.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/sandbox/analytics_log.h"

namespace sandbox {
namespace {

std::string_view status_word(engine::ProgressionStatus status) {
    switch (status) {
        case engine::ProgressionStatus::start:
            return "Start";
        case engine::ProgressionStatus::complete:
            return "Complete";
        case engine::ProgressionStatus::fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "Start";
}

}  // namespace

AnalyticsSandbox::AnalyticsSandbox(std::function<std::string()> data_folder)
    : data_folder_(std::move(data_folder)) {}

void AnalyticsSandbox::advance(const engine::Scene& scene) {
    // Set before the callbacks run, so an event logged from inside one carries this frame's time.
    now_ = scene.time().unscaled_time();
    // A callback may queue another; that one waits for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop below off a vector that a callback could grow and reallocate.
    due.swap(queued_);
    for (const std::function<void()>& deliver : due) deliver();
}

void AnalyticsSandbox::cover_game(bool covered) {
    queued_.emplace_back([this, covered] {
        // The handler is looked up at delivery, so one set by init() after the call still hears
        // it. Its argument is inverted: covered = true arrives as false.
        if (social_.on_hide_) social_.on_hide_(!covered);
    });
}

std::string AnalyticsSandbox::file_path() const { return data_folder_() + "/" + std::string(file_name); }

void AnalyticsSandbox::write(std::string_view service, std::string_view kind, std::string_view name,
                             std::optional<double> value, std::string_view status, std::optional<int> score) {
    append_analytics_event(file_path(), {.time = now_,
                                         .service = std::string(service),
                                         .kind = std::string(kind),
                                         .name = std::string(name),
                                         .value = value,
                                         .status = std::string(status),
                                         .score = score});
}

void AnalyticsSandbox::Social::init(std::function<void()> on_initialized, std::function<void(bool)> on_hide) {
    on_hide_ = std::move(on_hide);
    owner_.queued_.emplace_back([this, done = std::move(on_initialized)] {
        // Set before done() runs, so the callback already sees is_initialized() return true.
        initialized_ = true;
        engine::log_info("analytics: social initialised");
        if (done) done();
    });
}

void AnalyticsSandbox::Social::activate_app() { engine::log_info("analytics: social app activated"); }

// The game sends no parameters; the sandbox's line has no place for them.
void AnalyticsSandbox::Social::log_app_event(std::string_view name, std::optional<float> value_to_sum,
                                             const std::map<std::string, std::string>* /*parameters*/) {
    owner_.write("social", "app_event", name,
                 value_to_sum ? std::optional<double>(*value_to_sum) : std::nullopt);
}

void AnalyticsSandbox::Progression::initialize() { engine::log_info("analytics: progression initialised"); }

void AnalyticsSandbox::Progression::add_progression_event(engine::ProgressionStatus status,
                                                          std::string_view progression, int score) {
    // The score fills two fields: 120 is written as value 120.0 and as score 120.
    owner_.write("progression", "progression", progression, score, status_word(status), score);
}

}  // namespace sandbox
