#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// A sound on a scene object, played through the scene's mixer (Scene::audio()) on a voice of its own.
/// It plays only while it is enabled and its object active: deactivating or disabling it stops the sound, and
/// destroying it removes its voice. Changes to clip, volume and loop after play() reach the playing voice at
/// the source's next per-frame step (play() itself sends them at once).
class AudioSource final : public Copyable<AudioSource> {
public:
    AudioSource() = default;
    /// Copies the settings; the copy gets a voice of its own when attached and is silent until it plays.
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    /// The sound, shared with whoever else plays it; null plays nothing.
    std::shared_ptr<const AudioClip> clip;
    /// Loudness, 0..1 (clamped by the mixer).
    float volume = 1.0f;
    /// Starts over at the end instead of stopping.
    bool loop = false;
    /// Plays when the source is created (on_created).
    bool play_on_awake = false;

    /// Plays the clip from its beginning, restarting it if it already plays; does nothing while the source
    /// is disabled or its object inactive.
    void play();
    /// Silences the source.
    void stop();
    /// True from play() until stop(), deactivation, or the end of a non-looping clip.
    bool is_playing() const;

    /// Plays the clip when play_on_awake is set.
    void on_created() override;
    /// Sends clip, volume and loop to the voice when any of them changed since they were last sent.
    void on_frame() override;
    /// Stops the sound.
    void on_deactivated() override;

protected:
    void on_attached() override;

private:
    AudioMixer& mixer() const;
    bool settings_changed() const;
    void note_sent();

    VoiceId voice_ = 0;
    // What the voice was last given; the clip is compared by address, which the voice keeps alive.
    const AudioClip* sent_clip_ = nullptr;
    float sent_volume_ = 1.0f;
    bool sent_loop_ = false;
};

}  // namespace engine
