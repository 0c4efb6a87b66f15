#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace skyraid {

/// Number of sound ids with a clip: 0 button click, 1 victory jingle, 2 and 3 the music loops.
inline constexpr int sound_clip_count = 4;

/// The clip of a sound id, synthesised at its first request and shared from then on (any thread);
/// nullptr for ids outside 0..sound_clip_count - 1. The music loops (2, 3) end where they begin, so a
/// looping source repeats them without a seam.
std::shared_ptr<const engine::AudioClip> sound_clip(int id);

/// The clip of a sound id made later: synthesised on the mixer's worker the first time a device plays it, so
/// nothing is synthesised before the first frame, nor ever in a run without sound; nullptr outside the ids.
std::shared_ptr<const engine::AudioClip> sound_clip_made_later(int id);

}  // namespace skyraid
