#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}  // namespace engine

namespace web {

/// The sound output through emscripten's OpenAL on Web Audio: the page tops up a short queue of the
/// mixer's stereo floats every frame. Browsers start sound only from a user's gesture, so the output opens
/// at the first start() (the first lift of a finger); until then, and without an output, the game is silent
/// and nothing else changes.
class WebAudio {
public:
    /// `mixer` is borrowed and must outlive this object. Opens nothing yet.
    explicit WebAudio(engine::AudioMixer& mixer);
    /// Closes the output, if one was opened.
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    /// Opens the output and starts playing; call it inside a user's gesture. Later calls do nothing. A
    /// browser without Web Audio gives one log line.
    void start();
    /// Tops the queue up with freshly mixed sound; once a frame.
    void refill();
    /// Paused (the page hidden): the mixer writes silence and keeps its voices' places, and the output
    /// stops.
    void set_paused(bool paused);
    /// "off" before start() (or without Web Audio), else the browser's audio state: "running",
    /// "suspended", ...
    std::string state() const;
    /// Sound frames (one sample per channel) handed to the output since start().
    long long mixed_frames() const { return mixed_frames_; }

private:
    static constexpr int buffer_count = 4;
    bool open_output();
    void fill_and_queue(ALuint buffer);

    engine::AudioMixer& mixer_;
    bool start_tried_ = false;
    bool paused_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    std::array<ALuint, buffer_count> buffers_{};
    long long mixed_frames_ = 0;
    // One buffer's mix, reused: interleaved stereo floats.
    std::vector<float> mix_;
};

}  // namespace web
