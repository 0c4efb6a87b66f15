/*
 * Checks the link between a mixer and SDL's output device on two drivers: one that cannot open and
 * SDL's dummy. Each test sets the driver hint before building its SdlAudio, since the device is
 * opened during construction. Pausing goes through SdlAudio, and its effect is read back from the
 * mixer.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace {

class RecordingSink final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Each test picks SDL's audio driver by hint, so no test depends on the machine's sound hardware.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { engine::set_log_sink(&log_); }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        // Hints are process-wide, so a driver left set here would leak into later tests.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    // Waits up to two seconds of real time for the audio thread to play the voice to its end.
    bool plays_to_the_end(engine::VoiceId voice) const {
        for (int waited = 0; waited < 2000 && mixer_.is_playing(voice); waited += 10) SDL_Delay(10);
        // Asks again, so running out of time returns false.
        return !mixer_.is_playing(voice);
    }

    RecordingSink log_;
    engine::AudioMixer mixer_;
};

// The clip must be shorter than the 200 ms pause below, or a voice still playing would prove
// nothing.
std::shared_ptr<const engine::AudioClip> short_clip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "blip";
    clip->samples.assign(2205, 0.5f);
    return clip;
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no_such_driver");
    sdl::SdlAudio audio(mixer_);
    EXPECT_FALSE(audio.has_device());
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(log_.lines[0].starts_with("audio: no output device (")) << log_.lines[0];
    EXPECT_TRUE(log_.lines[0].ends_with("); the game runs silent")) << log_.lines[0];

    // Pausing must reach the mixer even with no device behind it.
    audio.set_paused(true);
    EXPECT_TRUE(mixer_.paused());
}

TEST_F(SdlAudioTest, TheDevicePullsTheMixUnlessPaused) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdl::SdlAudio audio(mixer_);
    ASSERT_TRUE(audio.has_device()) << (log_.lines.empty() ? "" : log_.lines[0]);
    const engine::VoiceId voice = mixer_.add_voice();

    // Paused before play, so the audio thread cannot consume any of the clip first.
    audio.set_paused(true);
    mixer_.play(voice, short_clip(), 1.0f, false);
    SDL_Delay(200);
    EXPECT_TRUE(mixer_.is_playing(voice));

    audio.set_paused(false);
    EXPECT_TRUE(plays_to_the_end(voice));
}

}  // namespace
