#include "engine/audio/audio_clip.h"

namespace engine {

float AudioClip::length_seconds() const {
    if (sample_rate <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sample_rate);
}

}  // namespace engine
