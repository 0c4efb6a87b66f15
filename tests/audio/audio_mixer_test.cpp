#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceId;
using testing::ElementsAre;
using testing::FloatEq;

std::shared_ptr<const AudioClip> constant_clip(float value, std::size_t samples) {
    return std::make_shared<const AudioClip>(
        AudioClip{"constant", 44100, std::vector<float>(samples, value)});
}

TEST(AudioMixer, SumsVoicesAndClampsTheSumToFullScale) {
    AudioMixer mixer;
    const VoiceId a = mixer.add_voice();
    const VoiceId b = mixer.add_voice();
    mixer.play(a, constant_clip(0.8f, 2), 1.0f, false);
    mixer.play(b, constant_clip(0.1f, 3), 1.0f, false);
    std::vector<float> out(6);
    mixer.mix(out.data(), 3);
    EXPECT_THAT(out, ElementsAre(FloatEq(0.9f), FloatEq(0.9f), FloatEq(0.9f), FloatEq(0.9f), FloatEq(0.1f),
                                 FloatEq(0.1f)));

    mixer.play(a, constant_clip(0.3f, 1), 2.0f, false);  // volume clamps to 1
    mixer.mix(out.data(), 1);
    EXPECT_THAT(std::vector<float>(out.begin(), out.begin() + 2), ElementsAre(FloatEq(0.3f), FloatEq(0.3f)));

    mixer.play(a, constant_clip(-0.6f, 1), 1.0f, false);
    mixer.play(b, constant_clip(-0.9f, 1), 1.0f, false);
    mixer.mix(out.data(), 1);
    EXPECT_THAT(std::vector<float>(out.begin(), out.begin() + 2), ElementsAre(-1.0f, -1.0f));
}

TEST(AudioMixer, RemovedAndUnknownVoicesAreIgnored) {
    AudioMixer mixer(0);
    EXPECT_EQ(mixer.output_rate(), 44100);
    const VoiceId first = mixer.add_voice();
    const VoiceId second = mixer.add_voice();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    mixer.play(first, constant_clip(0.5f, 8), 1.0f, true);
    mixer.remove_voice(first);
    mixer.remove_voice(first);
    mixer.play(first, constant_clip(0.5f, 8), 1.0f, true);
    EXPECT_FALSE(mixer.is_playing(first));
    EXPECT_EQ(mixer.voice_count(), 1u);
    std::vector<float> out(4, 1.0f);
    mixer.mix(out.data(), 2);
    EXPECT_THAT(out, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
}

// The audio thread mixes while the main thread adds, plays and removes voices; under the sanitizers this
// catches a clip freed while a buffer still reads it, or voices moved under the mixer's feet.
TEST(AudioMixer, MixesSafelyWhileTheMainThreadChangesVoices) {
    AudioMixer mixer;
    std::atomic<bool> done{false};
    std::thread audio_thread([&] {
        std::vector<float> buffer(2 * 256);
        while (!done.load()) mixer.mix(buffer.data(), 256);
    });
    for (int round = 0; round < 300; ++round) {
        const VoiceId id = mixer.add_voice();
        mixer.play(id, constant_clip(0.1f, 512), 1.0f, round % 2 == 0);
        mixer.update(id, constant_clip(0.2f, 64), 0.5f, true);
        if (round % 3 == 0) mixer.remove_voice(id);
    }
    done = true;
    audio_thread.join();
    EXPECT_EQ(mixer.voice_count(), 200u);
}

}  // namespace
