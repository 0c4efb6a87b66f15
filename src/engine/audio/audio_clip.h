#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

/// Makes a clip on first need instead of up front, for sounds too costly to make before the first frame (the
/// music): the mixer has it made on its worker thread when a device first plays it. Thread-safe.
class ClipMaker {
public:
    /// `make` runs at most once, on whichever thread calls make() first, so it must not touch the scene.
    explicit ClipMaker(std::function<std::shared_ptr<const AudioClip>()> make);
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    /// Makes the clip unless it is made already; a caller that meets another one making it waits for it.
    void make();
    /// The made clip (owned by this maker), or nullptr until make() has finished; never waits.
    const AudioClip* made() const { return made_.load(std::memory_order_acquire); }

private:
    std::function<std::shared_ptr<const AudioClip>()> make_;
    std::once_flag once_;
    std::shared_ptr<const AudioClip> clip_;
    std::atomic<const AudioClip*> made_{nullptr};
};

/// A sound held in memory: mono samples at their own rate; shared by the sources that play it. A clip with a
/// maker stands for the clip its maker makes later and holds no samples of its own.
struct AudioClip {
    /// A name for logs and look-ups ("click", "missile", ...).
    std::string name;
    /// Samples per second, > 0.
    int sample_rate = 44100;
    /// The samples, mono, -1..1.
    std::vector<float> samples;
    /// Set on a clip made later (see made_later); shared by the copies of the clip.
    std::shared_ptr<ClipMaker> maker = nullptr;

    /// A clip named `name` that stands for the one `make` returns, made when a device first plays it.
    static std::shared_ptr<const AudioClip> made_later(
        std::string name, std::function<std::shared_ptr<const AudioClip>()> make);
    /// The clip whose samples sound: this one, or the made one of a clip made later (nullptr until it is).
    const AudioClip* ready() const { return maker ? maker->made() : this; }
    /// Seconds the clip lasts at its own rate (0 without samples, with no valid rate, or not made yet).
    float length_seconds() const;
};

}  // namespace engine
