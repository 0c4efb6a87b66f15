/*
 * Simulates two ad networks on the scene's unscaled clock, with latency, fill chance, viewer
 * behaviour and video length taken from settings. Load and show calls only change slots and the
 * single Show on screen; what the game should hear is queued as events. Each advance() sets the
 * time, ends a show that is over, resolves due loads, delivers the events and finally updates the
 * overlay. Callbacks therefore run from advance() and not inside the game's own load or show call,
 * and an ad they start is already on screen when that pass ends.
 */
#include "platform/sandbox/ad_sandbox.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace sandbox {
namespace {

constexpr int first_network = 1;
constexpr int second_network = 2;
constexpr std::string_view default_placement_id = "video";
constexpr std::string_view banner_placement = "banner";
constexpr std::string_view interstitial_placement = "interstitial";
constexpr std::string_view rewarded_placement = "rewarded_video";
// What the first network says a completed video earned: the game only logs it.
const engine::AdReward sandbox_reward{"Reward", 1.0};

std::string network_name(int network) { return "network" + std::to_string(network); }

}  // namespace

// One loadable ad: nothing, on its way, or arrived.
struct AdSandbox::Slot {
    // A load leads from empty through loading to loaded, or back to empty when there is no fill.
    // Starting the show empties the slot again.
    enum class State { empty, loading, loaded };
    State state = State::empty;
    // Unscaled time at which a load resolves, seconds.
    double due = 0;
    bool loaded() const { return state == State::loaded; }
};

// The ad on screen.
struct AdSandbox::Show {
    // Selects which events begin_show() and end_show() queue.
    enum class Kind { interstitial, rewarded, placement };
    Kind kind = Kind::interstitial;
    int network = first_network;
    std::string placement;
    Viewer viewer = Viewer::watch;
    // Seconds of unscaled time: how long the ad runs and when it began.
    double length = 0;
    double started = 0;

    // When the viewer is done with it, seconds after the start.
    double viewer_leaves_after() const {
        // A viewer who closes or fails leaves halfway: a 30 second ad ends after 15. One who
        // watches or hangs stays the full 30.
        return viewer == Viewer::close || viewer == Viewer::fail ? length / 2.0 : length;
    }
};

// A logged line plus an optional callback. With an empty deliver the event appears only in the
// log, as the banner's and the interstitial's events do.
struct AdSandbox::Event {
    int network = first_network;
    std::string name;
    std::string placement;
    std::function<void()> deliver;
};

struct AdSandbox::Placement {
    std::string name;
    Slot slot;
};

// Its slot is public because resolve_loads() settles it from outside; the object itself only
// starts loads and answers questions.
class AdSandbox::Banner final : public engine::BannerView {
public:
    explicit Banner(AdSandbox& owner) : owner_(owner) {}
    void load(const engine::AdRequest&) override {
        // A call while a load is on its way or an ad is waiting changes nothing, so repeated calls
        // do not push the due time back.
        if (slot.state == Slot::State::empty) owner_.start_load(slot, owner_.settings_.network1);
    }
    bool is_loaded() const override { return slot.loaded(); }
    Slot slot;

private:
    AdSandbox& owner_;
};

class AdSandbox::Interstitial final : public engine::InterstitialAd {
public:
    explicit Interstitial(AdSandbox& owner) : owner_(owner) {}
    void load(const engine::AdRequest&) override {
        if (slot.state == Slot::State::empty) owner_.start_load(slot, owner_.settings_.network1);
    }
    bool is_loaded() const override { return slot.loaded(); }
    void show() override {
        if (!slot.loaded()) return;
        const AdNetworkSettings& network = owner_.settings_.network1;
        // The slot is emptied only if the show really began. When another ad holds the screen,
        // begin_show() refuses and this one stays loaded for a later try.
        if (owner_.begin_show({Show::Kind::interstitial, first_network, std::string(interstitial_placement),
                               network.viewer, network.video, owner_.now_})) {
            slot.state = Slot::State::empty;
        }
    }
    Slot slot;

private:
    AdSandbox& owner_;
};

class AdSandbox::RewardedVideo final : public engine::RewardedVideoAd {
public:
    explicit RewardedVideo(AdSandbox& owner) : owner_(owner) {}
    void load(const engine::AdRequest&, std::string_view) override {
        if (slot.state == Slot::State::empty) owner_.start_load(slot, owner_.settings_.network1);
    }
    bool is_loaded() const override { return slot.loaded(); }
    void show() override {
        if (!slot.loaded()) return;
        const AdNetworkSettings& network = owner_.settings_.network1;
        if (owner_.begin_show({Show::Kind::rewarded, first_network, std::string(rewarded_placement),
                               network.viewer, network.video, owner_.now_})) {
            slot.state = Slot::State::empty;
        }
    }
    Subscription subscribe(engine::RewardedVideoHandlers handlers) override {
        // Numbers start at 1 and are not handed out again after an unsubscribe, so an old number
        // cannot remove a newer subscription.
        subscriptions.emplace_back(++last_subscription_, std::move(handlers));
        return last_subscription_;
    }
    void unsubscribe(Subscription subscription) override {
        std::erase_if(subscriptions,
                      [subscription](const auto& entry) { return entry.first == subscription; });
    }
    Slot slot;
    std::vector<std::pair<Subscription, engine::RewardedVideoHandlers>> subscriptions;

private:
    AdSandbox& owner_;
    Subscription last_subscription_ = 0;
};

class AdSandbox::Sdk final : public engine::AdSdk {
public:
    explicit Sdk(AdSandbox& owner) : video(owner), owner_(owner) {}
    void initialize(std::function<void()> done) override {
        // The callback is queued, so it runs in the next delivery and not before initialize()
        // returns.
        owner_.queue(first_network, "initialized", "sdk", std::move(done));
    }
    std::shared_ptr<engine::BannerView> create_banner(std::string_view, engine::AdSize,
                                                      engine::AdPosition) override {
        // Shared with the game: this list keeps the banner alive for resolve_loads() even if the
        // caller drops its pointer.
        return banners.emplace_back(std::make_shared<Banner>(owner_));
    }
    std::shared_ptr<engine::InterstitialAd> create_interstitial(std::string_view) override {
        // Interstitials the game has let go of are of no more use.
        std::erase_if(interstitials, [](const auto& interstitial) { return interstitial.use_count() == 1; });
        // The newest interstitial is thus the last in the list, which report() relies on.
        return interstitials.emplace_back(std::make_shared<Interstitial>(owner_));
    }
    engine::RewardedVideoAd& rewarded_video() override { return video; }

    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    RewardedVideo video;

private:
    AdSandbox& owner_;
};

class AdSandbox::Network final : public engine::VideoAdNetwork {
public:
    explicit Network(AdSandbox& owner) : owner_(owner) {}
    ListenerId add_listener(engine::VideoAdListener listener) override {
        listeners.emplace_back(++last_listener_, std::move(listener));
        return last_listener_;
    }
    void remove_listener(ListenerId listener) override {
        std::erase_if(listeners, [listener](const auto& entry) { return entry.first == listener; });
    }
    void initialize(std::string_view) override {
        // Filled placements mark the network as initialized; a second call would otherwise add
        // every name again and restart the loads.
        if (!placements.empty()) return;
        placements.push_back({std::string(default_placement_id), {}});
        for (const std::string& name : owner_.settings_.network2_placements) placements.push_back({name, {}});
        // Unlike the first network, this one loads without being asked: all placements start here,
        // and later loads follow from end_show() or from a missed fill.
        for (Placement& placement : placements) owner_.start_load(placement.slot, owner_.settings_.network2);
    }
    std::string_view default_placement() const override { return default_placement_id; }
    bool is_ready(std::string_view name) const override {
        const Placement* placement = find(name);
        return placement && placement->slot.loaded();
    }
    void show(std::string_view name) override {
        Placement* placement = find(name);
        const AdNetworkSettings& network = owner_.settings_.network2;
        if (placement && placement->slot.loaded() &&
            owner_.begin_show({Show::Kind::placement, second_network, placement->name, network.viewer,
                               network.video, owner_.now_})) {
            // Emptied at the start of the show; end_show() sets it loading again.
            placement->slot.state = Slot::State::empty;
            return;
        }
        // Reached for an unknown name, for a placement that is not loaded, and when another ad
        // already holds the screen.
        const std::string message = "placement " + std::string(name) + " is not ready";
        // The message is copied into the callback because this call has returned by the time the
        // event is delivered.
        owner_.queue(second_network, "error", std::string(name), [this, message] {
            owner_.network_event([&message](const engine::VideoAdListener& listener) {
                if (listener.error) listener.error(message);
            });
        });
    }
    // The first placement of that name, or nullptr. The pointer aims into the vector, so queued
    // callbacks carry the name instead.
    const Placement* find(std::string_view name) const {
        const auto found =
            std::find_if(placements.begin(), placements.end(),
                         [name](const Placement& placement) { return placement.name == name; });
        return found == placements.end() ? nullptr : &*found;
    }
    // Reuses the const search; casting the const away is allowed because this overload is called
    // on a non-const object.
    Placement* find(std::string_view name) { return const_cast<Placement*>(std::as_const(*this).find(name)); }

    std::vector<Placement> placements;
    std::vector<std::pair<ListenerId, engine::VideoAdListener>> listeners;

private:
    AdSandbox& owner_;
    ListenerId last_listener_ = 0;
};

// Both networks receive a reference to a sandbox still under construction, so their constructors
// may only store it.
AdSandbox::AdSandbox(AdSandboxSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)),
      random_(seed),
      sdk_(std::make_unique<Sdk>(*this)),
      network_(std::make_unique<Network>(*this)) {}

// Defined here because destroying the owned networks needs their complete types.
AdSandbox::~AdSandbox() = default;

engine::AdSdk& AdSandbox::network1() { return *sdk_; }
engine::VideoAdNetwork& AdSandbox::network2() { return *network_; }

// Takes the time of the latest advance(). With now_ at 10 and a latency of 2, the slot is due at
// 12.
void AdSandbox::start_load(Slot& slot, const AdNetworkSettings& network) {
    slot.state = Slot::State::loading;
    slot.due = now_ + network.latency;
}

// A draw in [0, 1) from the sandbox's own stream: a chance of 1 always fills, 0 never.
bool AdSandbox::fills(double chance) {
    // This is 2 to the power -53, and a double holds every 53-bit integer exactly, so scaling
    // loses nothing. The comparison is strict: at a chance of 0.5, a draw of exactly 0.5 does not
    // fill.
    constexpr double unit = 1.0 / 9007199254740992.0;
    return static_cast<double>(random_.next() >> 11) * unit < chance;
}

void AdSandbox::queue(int network, std::string event, std::string placement, std::function<void()> deliver) {
    events_.push_back({network, std::move(event), std::move(placement), std::move(deliver)});
}

// Only one ad of either network can be on screen. A refusal is logged and returned as false, and
// the caller must then leave its slot loaded.
bool AdSandbox::begin_show(Show show) {
    if (showing_) {
        engine::log_info("ads: " + network_name(show.network) + " busy " + show.placement);
        return false;
    }
    showing_ = std::make_unique<Show>(std::move(show));
    // Read from the stored Show, because the parameter has just been moved from.
    const std::string& placement = showing_->placement;
    switch (showing_->kind) {
        case Show::Kind::interstitial:
            queue(first_network, "opened", placement);
            break;
        case Show::Kind::rewarded:
            // Opening is queued ahead of started, and delivery keeps that order.
            queue(first_network, "opening", placement, [this] {
                rewarded_video_event([](const auto& handlers) {
                    if (handlers.opening) handlers.opening();
                });
            });
            queue(first_network, "started", placement, [this] {
                rewarded_video_event([](const auto& handlers) {
                    if (handlers.started) handlers.started();
                });
            });
            break;
        case Show::Kind::placement:
            // Holds its own copy of the placement name, since the Show may be gone when the event
            // is delivered.
            queue(second_network, "started", placement, [this, placement] {
                network_event([&placement](const auto& listener) {
                    if (listener.started) listener.started(placement);
                });
            });
            break;
    }
    return true;
}

// The order matters. Time comes first because the other steps compare against it. Shows end before
// loads resolve, so a reload with no latency can complete in the same pass. Delivery follows both,
// so their events go out at once, and the overlay comes last to reflect shows begun by callbacks.
void AdSandbox::advance(engine::Scene& scene) {
    now_ = scene.time().unscaled_time();
    run_show(scene);
    resolve_loads();
    deliver_events();
    update_overlay(scene);
}

void AdSandbox::run_show(engine::Scene&) {
    if (!showing_) return;
    // Checked before the clock, so a press counts as the player closing the ad even if its time
    // ran out in the same step.
    if (overlay_.take_close_press()) {
        end_show(true);
        return;
    }
    if (now_ - showing_->started >= showing_->viewer_leaves_after()) end_show(false);
}

// A video that hangs leaves the screen without a word; every other ad reports how it ended.
void AdSandbox::end_show(bool closed_by_player) {
    // Frees the screen before anything is reported, so a handler for the closing event can begin
    // another show.
    const std::unique_ptr<Show> show = std::move(showing_);
    const bool reports = show->viewer != Viewer::hang;
    switch (show->kind) {
        case Show::Kind::interstitial:
            if (reports) queue(first_network, "closed", show->placement);
            break;
        case Show::Kind::rewarded:
            // The reward needs both a viewer set to watch and no press of the close control;
            // otherwise only the closing is reported.
            if (reports) finish_rewarded(!closed_by_player && show->viewer == Viewer::watch);
            break;
        case Show::Kind::placement: {
            Placement* placement = network_->find(show->placement);
            if (!placement) break;
            // The player's press outranks the configured viewer: even one set to fail gives
            // skipped when the ad was closed by hand.
            const engine::ShowResult result = closed_by_player                ? engine::ShowResult::skipped
                                              : show->viewer == Viewer::watch ? engine::ShowResult::finished
                                              : show->viewer == Viewer::close ? engine::ShowResult::skipped
                                                                              : engine::ShowResult::failed;
            if (reports) finish_placement(*placement, result);
            // The network fetches the placement's next video by itself.
            start_load(placement->slot, settings_.network2);
            break;
        }
    }
}

// The reward is queued before the closing, so a game that acts on the closing already knows
// whether the video paid.
void AdSandbox::finish_rewarded(bool earned) {
    const std::string placement(rewarded_placement);
    if (earned) {
        queue(first_network, "rewarded", placement, [this] {
            rewarded_video_event([](const auto& handlers) {
                if (handlers.rewarded) handlers.rewarded(sandbox_reward);
            });
        });
    }
    queue(first_network, "closed", placement, [this] {
        rewarded_video_event([](const auto& handlers) {
            if (handlers.closed) handlers.closed();
        });
    });
}

void AdSandbox::finish_placement(Placement& placement, engine::ShowResult result) {
    // Indexed by the enum's value, so the names must stay in the order of ShowResult: failed,
    // skipped, finished.
    static constexpr const char* result_names[] = {"failed", "skipped", "finished"};
    const std::string name = placement.name;
    queue(second_network, result_names[static_cast<int>(result)], name, [this, name, result] {
        network_event([&name, result](const auto& listener) {
            if (listener.finished) listener.finished(name, result);
        });
    });
}

// Settles each load whose time has come with one draw from the shared random stream. The same seed
// therefore repeats the same outcomes only while loads resolve in the same order: banners,
// interstitials, the rewarded video, then placements.
void AdSandbox::resolve_loads() {
    // A load counts as due at its exact time, so one with no latency resolves the next time this
    // runs.
    auto due = [this](const Slot& slot) { return slot.state == Slot::State::loading && slot.due <= now_; };
    std::vector<std::shared_ptr<Banner>>& banners = sdk_->banners;
    for (std::size_t i = 0; i < banners.size(); ++i) {
        Slot& slot = banners[i]->slot;
        if (!due(slot)) continue;
        const bool filled = fills(settings_.network1.fill);
        slot.state = filled ? Slot::State::loaded : Slot::State::empty;
        queue(first_network, filled ? "loaded" : "failed_to_load", std::string(banner_placement));
        // The newest banner to arrive takes the bottom of the screen; the others are forgotten.
        const std::shared_ptr<Banner> kept = banners[i];
        // Compares with the copied pointer: erasing shifts the elements, so a reference to
        // banners[i] could change midway. The copy also keeps the banner alive.
        if (filled)
            std::erase_if(banners, [&kept](const auto& banner) { return banner != kept; });
        else
            banners.erase(banners.begin() + static_cast<std::ptrdiff_t>(i));
        // The list has changed, so the scan starts over: the loop's increment wraps this largest
        // value round to 0. It ends because each round leaves one loading banner fewer.
        i = static_cast<std::size_t>(-1);
    }
    for (const std::shared_ptr<Interstitial>& interstitial : sdk_->interstitials) {
        if (!due(interstitial->slot)) continue;
        const bool filled = fills(settings_.network1.fill);
        // Unlike a banner, an interstitial that got no fill stays in the list, and the game can
        // call load() on it again.
        interstitial->slot.state = filled ? Slot::State::loaded : Slot::State::empty;
        queue(first_network, filled ? "loaded" : "failed_to_load", std::string(interstitial_placement));
    }
    Slot& video = sdk_->video.slot;
    if (due(video)) {
        const bool filled = fills(settings_.network1.fill);
        video.state = filled ? Slot::State::loaded : Slot::State::empty;
        if (filled) {
            queue(first_network, "loaded", std::string(rewarded_placement), [this] {
                rewarded_video_event([](const auto& handlers) {
                    if (handlers.loaded) handlers.loaded();
                });
            });
        } else {
            queue(first_network, "failed_to_load", std::string(rewarded_placement), [this] {
                rewarded_video_event([](const auto& handlers) {
                    if (handlers.failed_to_load) handlers.failed_to_load("No fill");
                });
            });
        }
    }
    for (Placement& placement : network_->placements) {
        if (!due(placement.slot)) continue;
        // An unfilled placement keeps trying quietly, as the network does.
        if (!fills(settings_.network2.fill)) {
            // Tries again after another full latency: with 2 seconds, a miss at 12 leads to the
            // next draw at 14. No event is queued for the miss.
            start_load(placement.slot, settings_.network2);
            continue;
        }
        placement.slot.state = Slot::State::loaded;
        const std::string name = placement.name;
        queue(second_network, "ready", name, [this, name] {
            network_event([&name](const auto& listener) {
                if (listener.ready) listener.ready(name);
            });
        });
    }
}

void AdSandbox::deliver_events() {
    // Callbacks may queue more (a close asks for the next video); those are delivered in the same pass.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Moved out before the call, because a callback that queues more can make the vector
        // reallocate and would otherwise destroy the closure being run.
        Event event = std::move(events_[i]);
        engine::log_info("ads: " + network_name(event.network) + " " + event.name + " " + event.placement);
        if (event.deliver) event.deliver();
    }
    // Cleared only after the loop, which reads the size anew each round and so reaches the events
    // added by callbacks.
    events_.clear();
}

void AdSandbox::rewarded_video_event(const std::function<void(const engine::RewardedVideoHandlers&)>& call) {
    // A reference to the live list, walked by index: a handler may subscribe during delivery, and
    // the newcomer at the end then receives this event too.
    const auto& subscriptions = sdk_->video.subscriptions;
    // A copy of each set, so a handler may unsubscribe while its event is delivered.
    for (std::size_t i = 0; i < subscriptions.size(); ++i) {
        const engine::RewardedVideoHandlers handlers = subscriptions[i].second;
        call(handlers);
    }
}

void AdSandbox::network_event(const std::function<void(const engine::VideoAdListener&)>& call) {
    // Works as rewarded_video_event() does, with each listener copied before its call because the
    // list may change under it.
    const auto& listeners = network_->listeners;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const engine::VideoAdListener listener = listeners[i].second;
        call(listener);
    }
}

void AdSandbox::update_overlay(engine::Scene& scene) {
    const auto& banners = sdk_->banners;
    // Asked on each pass, which is what brings the banner back after a scene reload.
    if (std::any_of(banners.begin(), banners.end(), [](const auto& banner) { return banner->is_loaded(); })) {
        overlay_.show_banner(scene);
    }
    if (!showing_) {
        // Runs on every pass without a show, which also discards close presses left over from an
        // earlier one.
        overlay_.hide_video(scene);
        return;
    }
    // The remaining time falls with the clock: 12 seconds into a 30 second ad, 18 are left. It
    // also drops below 0 harmlessly, as the overlay clamps it.
    overlay_.show_video(scene, network_name(showing_->network) + " " + showing_->placement,
                        showing_->length - (now_ - showing_->started));
}

engine::AdsReport AdSandbox::report() const {
    engine::AdsReport report;
    const auto& banners = sdk_->banners;
    report.banner =
        std::any_of(banners.begin(), banners.end(), [](const auto& banner) { return banner->is_loaded(); });
    // Looks at the newest interstitial alone; an older one still loaded does not count.
    report.interstitial = !sdk_->interstitials.empty() && sdk_->interstitials.back()->is_loaded();
    report.video = sdk_->video.is_loaded();
    const auto& placements = network_->placements;
    // True when at least one placement is loaded, whichever it is.
    report.network2_video = std::any_of(placements.begin(), placements.end(),
                                        [](const Placement& placement) { return placement.slot.loaded(); });
    // The same text the overlay uses as its title, such as "network1 interstitial"; left as it was
    // constructed when no ad is showing.
    if (showing_) report.showing = network_name(showing_->network) + " " + showing_->placement;
    return report;
}

}  // namespace sandbox
