#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

ClipMaker::ClipMaker(std::function<std::shared_ptr<const AudioClip>()> make) : make_(std::move(make)) {}

void ClipMaker::make() {
    std::call_once(once_, [this] {
        clip_ = make_ ? make_() : nullptr;
        // An empty clip stands in for a maker that gave nothing, so the voice ends instead of waiting on.
        if (!clip_) clip_ = std::make_shared<const AudioClip>();
        made_.store(clip_.get(), std::memory_order_release);
    });
}

std::shared_ptr<const AudioClip> AudioClip::made_later(
    std::string name, std::function<std::shared_ptr<const AudioClip>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->maker = std::make_shared<ClipMaker>(std::move(make));
    return clip;
}

float AudioClip::length_seconds() const {
    const AudioClip* sounding = ready();
    if (!sounding || sounding->sample_rate <= 0) return 0.0f;
    return static_cast<float>(sounding->samples.size()) / static_cast<float>(sounding->sample_rate);
}

}  // namespace engine
