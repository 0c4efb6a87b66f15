#include "platform/sdl/sdl_audio.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "platform/sdl/system_leak_scope.h"

namespace sdl {
namespace {

constexpr int output_channels = 2;
// Small enough that a shot is heard within a frame or two, large enough not to starve on phones.
constexpr Uint16 buffer_frames = 1024;

}  // namespace

SdlAudio::SdlAudio(engine::AudioMixer& mixer) : mixer_(mixer) {
    const SystemLeakScope system_libraries;
    if (open_device()) {
        // Only now are the clips made later worth making: a run without a device never makes them.
        mixer_.set_device_open(true);
        SDL_PauseAudioDevice(device_, 0);
        return;
    }
    engine::log_warning(std::string("audio: no output device (") + SDL_GetError() +
                        "); the game runs silent");
}

SdlAudio::~SdlAudio() {
    mixer_.set_device_open(false);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open_device() {
    subsystem_started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_started_) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = mixer_.output_rate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = output_channels;
    wanted.samples = buffer_frames;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = &mixer_;
    // No changes allowed: where the device differs, SDL converts, so the mixer always writes this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return device_ != 0;
}

void SdlAudio::set_paused(bool paused) {
    mixer_.set_paused(paused);
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SDLCALL SdlAudio::fill(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * output_channels);
    static_cast<engine::AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace sdl
