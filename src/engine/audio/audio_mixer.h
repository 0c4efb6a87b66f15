#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one voice of an AudioMixer; 0 names none.
using VoiceId = std::uint32_t;

/// Where the clips made later are made once a device plays them.
enum class ClipMaking {
    /// On the mixer's own worker thread, so the main thread never waits for one.
    on_worker,
    /// At once, on the thread that plays the clip: for platforms without threads (a browser page).
    in_place,
};

/// Mixes the scene's playing voices into the output. The platform's audio thread calls mix(); everything else
/// runs on the main thread. Every call is thread-safe: the voices sit behind one mutex, held by the main
/// thread only for a few assignments (clips a voice lets go of are released after the lock) and by mix() for
/// one buffer. mix() never allocates.
/// Clips made later (AudioClip::made_later) are made on the mixer's own worker thread from the first time a
/// voice plays them while a device is open, and never without one. Until its clip is made a voice is silent
/// and keeps its place at the start, so it starts cleanly once the clip is there.
class AudioMixer {
public:
    /// `output_rate` in frames per second (values below 1 mean 44100).
    explicit AudioMixer(int output_rate = 44100);
    /// Waits for a clip being made, if any.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Fills `frames` stereo frames (interleaved left, right floats, owned by the caller) with the sum of
    /// every playing voice, each clip resampled to the output rate (linearly) and the sum clamped to -1..1.
    void mix(float* interleaved_stereo, int frames);
    /// Paused: mix() writes silence and every voice keeps its place (the app in the background).
    void set_paused(bool paused);
    /// True while paused.
    bool paused() const;
    /// Output frames per second.
    int output_rate() const { return output_rate_; }
    /// Whether a device pulls the mix; the platform sets it once it opened one, saying where clips are to be
    /// made. Opening has the clips made later that voices already play made.
    void set_device_open(bool open, ClipMaking making = ClipMaking::on_worker);

    /// Adds a silent voice and returns its id (never 0). AudioSource owns one each.
    VoiceId add_voice();
    /// Removes a voice, silencing it from the next mix; unknown ids are ignored.
    void remove_voice(VoiceId id);
    /// Plays `clip` (shared with the caller) on the voice from its beginning at `volume` (clamped to 0..1);
    /// a null or empty clip plays nothing.
    void play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    /// Changes the clip, volume and loop of the voice from the next mix, keeping its place and whether it
    /// plays (a place beyond a new, shorter clip ends it, or wraps it when looping).
    void update(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    /// Silences the voice; play() starts it again from the beginning.
    void stop(VoiceId id);
    /// True while the voice plays: from play() until stop() or the end of a non-looping clip.
    bool is_playing(VoiceId id) const;
    /// Number of voices, playing or not.
    std::size_t voice_count() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        // Place in the clip, in the clip's own samples; fractional between output frames when resampling.
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void assign(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool restart);
    void mix_voice(Voice& voice, float* interleaved_stereo, int frames) const;
    void have_made(const std::shared_ptr<const AudioClip>& clip);
    void make_clips();

    const int output_rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_id_ = 1;
    bool paused_ = false;
    bool device_open_ = false;
    ClipMaking making_ = ClipMaking::on_worker;

    // The worker's queue of clips to make, behind a lock of its own so the audio thread never waits on it.
    std::mutex making_mutex_;
    std::condition_variable making_wanted_;
    std::vector<std::shared_ptr<ClipMaker>> to_make_;
    bool stop_making_ = false;
    std::thread maker_;
};

}  // namespace engine
