#pragma once

#include <SDL.h>

namespace engine {
class AudioMixer;
}  // namespace engine

namespace sdl {

/// The sound output: SDL's audio thread pulls the mixer's stereo floats from the default device.
/// Without a device the game runs silent; nothing else changes.
class SdlAudio {
public:
    /// Opens the default output (44100 Hz or the mixer's rate, stereo, about 1024 frames a buffer) and starts
    /// playing. `mixer` is borrowed and must outlive this object. A missing device gives one log line.
    explicit SdlAudio(engine::AudioMixer& mixer);
    /// Stops the audio thread before the mixer can go away.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Paused (the app in the background): the mixer writes silence, keeps its voices' places, and the
    /// device stops asking.
    void set_paused(bool paused);
    /// Whether a device plays the mix.
    bool has_device() const { return device_ != 0; }

private:
    bool open_device();
    static void SDLCALL fill(void* mixer, Uint8* stream, int bytes);

    engine::AudioMixer& mixer_;
    bool subsystem_started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl
