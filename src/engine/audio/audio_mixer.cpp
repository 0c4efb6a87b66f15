#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool has_samples(const AudioClip& clip) { return !clip.samples.empty() && clip.sample_rate > 0; }

// A clip made later counts as playable before it is made; it sounds once it is.
bool playable(const std::shared_ptr<const AudioClip>& clip) {
    return clip && (clip->maker || has_samples(*clip));
}

bool waits_to_be_made(const std::shared_ptr<const AudioClip>& clip) {
    return clip && clip->maker && !clip->maker->made();
}

}  // namespace

AudioMixer::AudioMixer(int output_rate) : output_rate_(output_rate < 1 ? 44100 : output_rate) {
    // Room for a busy scene's sources up front, so adding a voice rarely reallocates under the lock.
    voices_.reserve(64);
}

AudioMixer::~AudioMixer() {
    {
        const std::lock_guard lock(making_mutex_);
        stop_making_ = true;
    }
    making_wanted_.notify_one();
    if (maker_.joinable()) maker_.join();
}

void AudioMixer::mix(float* interleaved_stereo, int frames) {
    if (!interleaved_stereo || frames <= 0) return;
    float* const end = interleaved_stereo + 2 * static_cast<std::ptrdiff_t>(frames);
    std::fill(interleaved_stereo, end, 0.0f);
    {
        const std::lock_guard lock(mutex_);
        if (paused_) return;
        for (Voice& voice : voices_) {
            if (voice.playing) mix_voice(voice, interleaved_stereo, frames);
        }
    }
    std::transform(interleaved_stereo, end, interleaved_stereo,
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
}

void AudioMixer::mix_voice(Voice& voice, float* interleaved_stereo, int frames) const {
    const AudioClip* clip = voice.clip->ready();
    // Not made yet: silent, still at its start.
    if (!clip) return;
    if (!has_samples(*clip)) {
        voice.playing = false;
        return;
    }
    const std::vector<float>& samples = clip->samples;
    const double count = static_cast<double>(samples.size());
    const double step = static_cast<double>(clip->sample_rate) / static_cast<double>(output_rate_);
    // Brings the place back inside the clip; false once a one-shot has run off its end.
    const auto keep_inside = [&voice, count] {
        if (voice.position < count) return true;
        if (!voice.loop) {
            voice.playing = false;
            return false;
        }
        voice.position = std::fmod(voice.position, count);
        return true;
    };
    // An update may have swapped in a shorter clip since the last buffer.
    if (!keep_inside()) return;
    for (int frame = 0; frame < frames; ++frame) {
        const auto index = static_cast<std::size_t>(voice.position);
        const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // Past the last sample a looping clip blends into its start, a one-shot into silence.
        const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        const float value = (samples[index] + (next - samples[index]) * fraction) * voice.volume;
        interleaved_stereo[2 * frame] += value;
        interleaved_stereo[2 * frame + 1] += value;
        voice.position += step;
        if (!keep_inside()) return;
    }
}

void AudioMixer::set_paused(bool paused) {
    const std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    const std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::set_device_open(bool open, ClipMaking making) {
    std::vector<std::shared_ptr<const AudioClip>> waiting;
    {
        const std::lock_guard lock(mutex_);
        device_open_ = open;
        making_ = making;
        if (!open) return;
        for (const Voice& voice : voices_) {
            if (voice.playing && waits_to_be_made(voice.clip)) waiting.push_back(voice.clip);
        }
    }
    for (const auto& clip : waiting) have_made(clip);
}

void AudioMixer::have_made(const std::shared_ptr<const AudioClip>& clip) {
    if (making_ == ClipMaking::in_place) {
        clip->maker->make();
        return;
    }
    {
        const std::lock_guard lock(making_mutex_);
        to_make_.push_back(clip->maker);
        if (!maker_.joinable()) maker_ = std::thread(&AudioMixer::make_clips, this);
    }
    making_wanted_.notify_one();
}

void AudioMixer::make_clips() {
    std::unique_lock lock(making_mutex_);
    while (true) {
        making_wanted_.wait(lock, [this] { return stop_making_ || !to_make_.empty(); });
        if (stop_making_) return;
        const std::shared_ptr<ClipMaker> next = std::move(to_make_.front());
        to_make_.erase(to_make_.begin());
        // Made without the lock, so the main thread can queue more meanwhile.
        lock.unlock();
        next->make();
        lock.lock();
    }
}

VoiceId AudioMixer::add_voice() {
    const std::lock_guard lock(mutex_);
    Voice& voice = voices_.emplace_back();
    voice.id = next_id_++;
    return voice.id;
}

void AudioMixer::remove_voice(VoiceId id) {
    // The clip is let go of after the lock, so freeing it never holds up the audio thread.
    std::shared_ptr<const AudioClip> released;
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (!voice) return;
    released = std::move(voice->clip);
    if (voice != &voices_.back()) *voice = std::move(voices_.back());
    voices_.pop_back();
}

void AudioMixer::play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    assign(id, std::move(clip), volume, loop, true);
}

void AudioMixer::update(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    assign(id, std::move(clip), volume, loop, false);
}

void AudioMixer::assign(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                        bool restart) {
    std::shared_ptr<const AudioClip> to_make;
    {
        // `clip` leaves holding the voice's old clip, released after the lock when the parameter goes.
        const std::lock_guard lock(mutex_);
        Voice* voice = find(id);
        if (!voice) return;
        std::swap(voice->clip, clip);
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
        voice->loop = loop;
        if (restart) {
            voice->position = 0.0;
            voice->playing = true;
        }
        if (!playable(voice->clip)) voice->playing = false;
        if (device_open_ && voice->playing && waits_to_be_made(voice->clip)) to_make = voice->clip;
    }
    if (to_make) have_made(to_make);
}

void AudioMixer::stop(VoiceId id) {
    const std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->playing = false;
}

bool AudioMixer::is_playing(VoiceId id) const {
    const std::lock_guard lock(mutex_);
    const Voice* voice = find(id);
    return voice && voice->playing;
}

std::size_t AudioMixer::voice_count() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).find(id)); }

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    for (const Voice& voice : voices_) {
        if (voice.id == id) return &voice;
    }
    return nullptr;
}

}  // namespace engine
