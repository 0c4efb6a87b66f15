#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace web {
namespace {

constexpr int output_channels = 2;
// Four buffers of 1024 frames hold about 90 ms at 44100 Hz: a frame of 30 ms or a short stall never runs
// them dry, and a shot is still heard within a few frames.
constexpr int buffer_frames = 1024;
// OpenAL's float extension, which emscripten's OpenAL has.
constexpr ALenum stereo_float_format = 0x10011;

}  // namespace

// Emscripten's OpenAL keeps its Web Audio context in AL.currentCtx; its state tells whether sound plays.
EM_JS(char*, web_audio_state, (), {
    const state = (typeof AL != 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : 'off';
    const size = lengthBytesUTF8(state) + 1;
    const text = _malloc(size);
    stringToUTF8(state, text, size);
    return text;
});

// Suspending the context stops the page's sound at the browser's end too, the queued buffers included.
EM_JS(void, web_audio_suspend, (int suspended), {
    if (typeof AL == 'undefined' || !AL.currentCtx) return;
    if (suspended) {
        AL.currentCtx.audioCtx.suspend();
    } else {
        AL.currentCtx.audioCtx.resume();
    }
});

WebAudio::WebAudio(engine::AudioMixer& mixer)
    : mixer_(mixer), mix_(static_cast<std::size_t>(buffer_frames * output_channels), 0.0f) {}

WebAudio::~WebAudio() {
    mixer_.set_device_open(false);
    if (source_ != 0) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(buffer_count, buffers_.data());
    }
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

void WebAudio::start() {
    if (start_tried_) return;
    start_tried_ = true;
    if (!open_output()) {
        engine::log_warning("audio: this browser has no Web Audio output; the game runs silent");
        return;
    }
    // A page has no threads to make the music on: it is made here, once, as the first touch opens the sound.
    mixer_.set_device_open(true, engine::ClipMaking::in_place);
    for (ALuint buffer : buffers_) fill_and_queue(buffer);
    alSourcePlay(source_);
    engine::log_info("audio: started on the first touch");
}

bool WebAudio::open_output() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    const ALCint attributes[] = {ALC_FREQUENCY, mixer_.output_rate(), 0};
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    alGenSources(1, &source_);
    alGenBuffers(buffer_count, buffers_.data());
    return alGetError() == AL_NO_ERROR;
}

void WebAudio::fill_and_queue(ALuint buffer) {
    mixer_.mix(mix_.data(), buffer_frames);
    alBufferData(buffer, stereo_float_format, mix_.data(), static_cast<ALsizei>(mix_.size() * sizeof(float)),
                 mixer_.output_rate());
    alSourceQueueBuffers(source_, 1, &buffer);
    mixed_frames_ += buffer_frames;
}

void WebAudio::refill() {
    if (source_ == 0 || paused_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        fill_and_queue(buffer);
    }
    // A queue that ran dry (a long frame) stops the source; it plays on from the fresh buffers.
    ALint playing = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    if (playing != AL_PLAYING) alSourcePlay(source_);
}

void WebAudio::set_paused(bool paused) {
    paused_ = paused;
    mixer_.set_paused(paused);
    if (source_ != 0) web_audio_suspend(paused ? 1 : 0);
}

std::string WebAudio::state() const {
    char* text = web_audio_state();
    std::string state = text;
    std::free(text);
    return state;
}

}  // namespace web
