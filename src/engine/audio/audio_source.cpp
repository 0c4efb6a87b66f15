/*
 * Holds one mixer voice from attachment to destruction. Playing sends the settings at once, and
 * the per-frame step then resends them only when they differ from the last ones sent.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/scene.h"

namespace engine {

AudioSource::~AudioSource() {
    if (!is_attached()) return;
    mixer().remove_voice(voice_);
    scene().delist(this);
}

void AudioSource::on_attached() {
    // Replaces the id a copy took over from its original, so the two never drive one voice.
    voice_ = mixer().add_voice();
    scene().enlist(this);
}

void AudioSource::play() {
    if (!is_active_and_enabled()) return;
    mixer().play(voice_, clip, volume, loop);
    note_sent();
}

void AudioSource::stop() { mixer().stop(voice_); }

bool AudioSource::is_playing() const { return is_attached() && mixer().is_playing(voice_); }

void AudioSource::on_created() {
    if (play_on_awake) play();
}

void AudioSource::on_frame() {
    if (!settings_changed()) return;
    // Never restarts: a one-shot that has ended stays silent even when given a new clip.
    mixer().update(voice_, clip, volume, loop);
    note_sent();
}

void AudioSource::on_deactivated() { stop(); }

AudioMixer& AudioSource::mixer() const { return scene().audio(); }

bool AudioSource::settings_changed() const {
    return clip.get() != sent_clip_ || volume != sent_volume_ || loop != sent_loop_;
}

void AudioSource::note_sent() {
    sent_clip_ = clip.get();
    sent_volume_ = volume;
    sent_loop_ = loop;
}

}  // namespace engine
