#include <atomic>
#include <future>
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

// A clip made later whose maker counts its runs and, when given a gate, waits for it before it finishes, so a
// test can mix while the clip is still being made.
struct LaterClip {
    std::atomic<int> runs{0};
    std::shared_future<void> gate;
    std::shared_ptr<const AudioClip> clip = AudioClip::made_later("later", [this] {
        ++runs;
        if (gate.valid()) gate.wait();
        return std::make_shared<const AudioClip>(AudioClip{"ramp", 44100, {0.1f, 0.2f, 0.3f, 0.4f}});
    });
};

std::vector<float> mixed(AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 1.0f);
    mixer.mix(out.data(), frames);
    return out;
}

// Waits, without a deadline of its own, until the mixer's worker has made the clip.
void wait_until_made(const AudioClip& clip) {
    while (!clip.ready()) std::this_thread::yield();
}

TEST(AudioMixer, NeverMakesAClipMadeLaterWithoutADevice) {
    AudioMixer mixer;
    LaterClip later;
    const VoiceId voice = mixer.add_voice();
    mixer.play(voice, later.clip, 1.0f, true);
    EXPECT_TRUE(mixer.is_playing(voice));
    mixer.update(voice, later.clip, 0.5f, true);
    EXPECT_THAT(mixed(mixer, 2), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(later.runs.load(), 0);
    EXPECT_EQ(later.clip->ready(), nullptr);
}

// The music may still be in the making when the level starts playing it: the mix goes on without waiting,
// silent, and the clip starts from its first sample once made, as a clip made up front would.
TEST(AudioMixer, AClipMadeLaterIsSilentUntilMadeThenStartsFromItsBeginning) {
    AudioMixer mixer;
    std::promise<void> release;
    LaterClip waiting;
    waiting.gate = release.get_future().share();
    const VoiceId music = mixer.add_voice();
    mixer.play(music, waiting.clip, 1.0f, true);
    // Opening the device has what already plays made.
    mixer.set_device_open(true);
    EXPECT_THAT(mixed(mixer, 2), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    release.set_value();
    wait_until_made(*waiting.clip);
    EXPECT_THAT(mixed(mixer, 5),
                ElementsAre(FloatEq(0.1f), FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.2f), FloatEq(0.3f),
                            FloatEq(0.3f), FloatEq(0.4f), FloatEq(0.4f), FloatEq(0.1f), FloatEq(0.1f)));

    // With the device open, playing is what has a clip made; it is made once however often it plays.
    LaterClip click;
    const VoiceId effect = mixer.add_voice();
    mixer.play(effect, click.clip, 1.0f, false);
    wait_until_made(*click.clip);
    mixer.play(effect, click.clip, 1.0f, false);
    mixer.stop(music);
    EXPECT_THAT(mixed(mixer, 1), ElementsAre(FloatEq(0.1f), FloatEq(0.1f)));
    EXPECT_EQ(click.runs.load(), 1);
    EXPECT_EQ(waiting.runs.load(), 1);
    EXPECT_FLOAT_EQ(click.clip->length_seconds(), 4.0f / 44100.0f);
}

// A page has no threads: its clips are made as they are first played, before the next mix needs them.
TEST(AudioMixer, MakesClipsInPlaceWhereThePlatformHasNoThreads) {
    AudioMixer mixer;
    LaterClip music;
    const VoiceId voice = mixer.add_voice();
    mixer.play(voice, music.clip, 1.0f, false);
    EXPECT_EQ(music.runs.load(), 0);
    mixer.set_device_open(true, engine::ClipMaking::in_place);
    ASSERT_NE(music.clip->ready(), nullptr);
    EXPECT_THAT(mixed(mixer, 1), ElementsAre(FloatEq(0.1f), FloatEq(0.1f)));

    LaterClip click;
    mixer.play(mixer.add_voice(), click.clip, 1.0f, false);
    EXPECT_NE(click.clip->ready(), nullptr);
    EXPECT_EQ(click.runs.load(), 1);
}

}  // namespace
