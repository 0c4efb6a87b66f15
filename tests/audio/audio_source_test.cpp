/*
 * Tests AudioSource through the sound it produces: a source on a scene object plays a clip on a
 * voice of the scene's mixer, and the tests pull frames from that mixer and compare samples. No
 * audio device is involved, so playback moves on only when a test calls mix. Changes to a playing
 * source's settings travel separately, reaching the voice when the scene steps. The later tests
 * cover the voice's lifetime as objects are copied, deactivated and destroyed.
 */
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Scene;
using testing::Each;
using testing::ElementsAre;
using testing::FloatEq;

constexpr float frame_seconds = 1.0f / 60.0f;

// At the default rate one sample is used up per mixed frame, so the expected lists can be read
// straight off the samples. Other rates make the mixer resample.
std::shared_ptr<const AudioClip> make_clip(std::vector<float> samples, int sample_rate = 44100) {
    return std::make_shared<const AudioClip>(AudioClip{"test", sample_rate, std::move(samples)});
}

// One speaker object with a source on it, and the scene's mixer read back as left and right channels.
class AudioSourceTest : public testing::Test {
protected:
    // The initialisers depend on the order in which the members are declared: the scene must exist
    // before it can create the speaker, and the speaker before it can take the source.
    AudioSourceTest()
        : speaker(scene.create_object("speaker")), source(speaker.add_component<AudioSource>()) {
        source.clip = make_clip({0.1f, 0.2f, 0.3f, 0.4f});
    }

    // Mixes `frames` frames and returns the left channel, checking the right one matches it.
    std::vector<float> mix(int frames) {
        // Filled with -9, a value outside full scale, so that a frame the mixer failed to write
        // shows up instead of passing for silence.
        std::vector<float> stereo(2 * static_cast<std::size_t>(frames), -9.0f);
        scene.audio().mix(stereo.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
            left.push_back(stereo[2 * i]);
        }
        return left;
    }

    Scene scene;
    GameObject& speaker;
    AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysTheClipsSamplesOnBothChannelsAtItsVolumeThenEnds) {
    source.volume = 0.5f;
    source.play();
    EXPECT_TRUE(source.is_playing());
    // Half volume turns 0.1 into 0.05 and so on; the two frames past the fourth sample must be
    // exactly zero.
    EXPECT_THAT(mix(6),
                ElementsAre(FloatEq(0.05f), FloatEq(0.1f), FloatEq(0.15f), FloatEq(0.2f), 0.0f, 0.0f));
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, EndsInTheBufferThatTakesItsLastSample) {
    source.play();
    // Exactly as many frames as samples: the source must already count as ended here, without
    // another mix to notice it.
    mix(4);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
    source.loop = true;
    source.play();
    // Ten frames over four samples make two full passes and two samples of a third.
    EXPECT_THAT(mix(10),
                ElementsAre(FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f), FloatEq(0.4f), FloatEq(0.1f),
                            FloatEq(0.2f), FloatEq(0.3f), FloatEq(0.4f), FloatEq(0.1f), FloatEq(0.2f)));
    EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopSilences) {
    source.play();
    mix(3);
    source.play();
    // Three samples were already used, so carrying on would give 0.4 first; starting over gives
    // 0.1.
    EXPECT_THAT(mix(2), ElementsAre(FloatEq(0.1f), FloatEq(0.2f)));
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_THAT(mix(2), Each(0.0f));
}

TEST_F(AudioSourceTest, PausedMixerWritesSilenceAndResumesWhereItWas) {
    source.play();
    mix(2);
    scene.audio().set_paused(true);
    EXPECT_TRUE(scene.audio().paused());
    EXPECT_THAT(mix(3), Each(0.0f));
    // Pausing belongs to the mixer, not the source, so the source still counts as playing and
    // keeps its place after two samples.
    EXPECT_TRUE(source.is_playing());
    scene.audio().set_paused(false);
    EXPECT_THAT(mix(3), ElementsAre(FloatEq(0.3f), FloatEq(0.4f), 0.0f));
}

TEST_F(AudioSourceTest, AClipAtHalfTheOutputRateLastsTwiceAsManyFramesAndIsInterpolated) {
    source.clip = make_clip(std::vector<float>(100, 0.5f), 22050);
    source.play();
    // Each output frame moves half a sample, so 100 samples last 200 frames. Frame 199 falls at
    // position 99.5, where 0.5 blended evenly with silence gives 0.25.
    const std::vector<float> out = mix(300);
    // The last frame blends the last sample halfway into the silence after it.
    EXPECT_THAT(std::vector<float>(out.begin(), out.begin() + 199), Each(FloatEq(0.5f)));
    EXPECT_FLOAT_EQ(out[199], 0.25f);
    EXPECT_THAT(std::vector<float>(out.begin() + 200, out.end()), Each(0.0f));
    EXPECT_FALSE(source.is_playing());

    source.clip = make_clip({0.0f, 1.0f, 0.0f}, 22050);
    source.play();
    // The positions read are 0, 0.5, 1 and 1.5, so every second value is the midpoint of two
    // neighbours.
    EXPECT_THAT(mix(4), ElementsAre(0.0f, FloatEq(0.5f), FloatEq(1.0f), FloatEq(0.5f)));
}

TEST_F(AudioSourceTest, ANullOrEmptyClipPlaysNothing) {
    for (std::shared_ptr<const AudioClip> clip : {std::shared_ptr<const AudioClip>(), make_clip({})}) {
        source.clip = clip;
        source.play();
        EXPECT_FALSE(source.is_playing());
        EXPECT_THAT(mix(2), Each(0.0f));
    }
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheVoiceAtTheNextFrame) {
    source.clip = make_clip(std::vector<float>(8, 0.8f));
    source.play();
    EXPECT_THAT(mix(1), ElementsAre(FloatEq(0.8f)));
    source.volume = 0.25f;
    source.loop = true;
    // The new volume and loop flag are not heard yet, because no scene step has passed them on to
    // the voice.
    EXPECT_THAT(mix(1), ElementsAre(FloatEq(0.8f)));
    scene.step(frame_seconds);
    // 0.8 at volume 0.25 is 0.2. Two samples were used before, so these ten frames run past the
    // end of the eight and need the new loop flag; they stop at 12 - 8 = 4.
    EXPECT_THAT(mix(10), Each(FloatEq(0.2f)));
    EXPECT_TRUE(source.is_playing());

    // A new clip carries on from the same place: 4 samples into the loop, the end of the new clip.
    source.clip = make_clip({0.1f, 0.2f, 0.3f, 0.4f});
    source.loop = false;
    scene.step(frame_seconds);
    EXPECT_THAT(mix(1), Each(0.0f));
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenCreated) {
    auto& templ = scene.create_template("boom");
    AudioSource& boom = templ.add_component<AudioSource>();
    boom.clip = make_clip({0.5f, 0.5f});
    boom.play_on_awake = true;
    EXPECT_FALSE(boom.is_playing());  // templates never run
    // The copy starts during instantiate itself, with no scene step in between, while the template
    // stays silent.
    AudioSource& copy = *scene.instantiate(templ).get_component<AudioSource>();
    EXPECT_TRUE(copy.is_playing());
    EXPECT_FALSE(boom.is_playing());
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsAndAnInactiveSourceDoesNotStart) {
    source.loop = true;
    source.play();
    speaker.set_active(false);
    EXPECT_FALSE(source.is_playing());
    EXPECT_THAT(mix(2), Each(0.0f));
    // Playing on an inactive object is dropped rather than remembered, so making the object active
    // again below does not start it.
    source.play();
    EXPECT_FALSE(source.is_playing());

    speaker.set_active(true);
    EXPECT_FALSE(source.is_playing());
    source.play();
    source.set_enabled(false);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceRemovesItsVoice) {
    GameObject& siren = scene.create_object("siren");
    AudioSource& loud = siren.add_component<AudioSource>();
    loud.clip = make_clip(std::vector<float>(64, 0.7f));
    loud.loop = true;
    loud.play();
    // One voice belongs to the fixture's source, which holds it even though it has never played,
    // and one to the siren.
    EXPECT_EQ(scene.audio().voice_count(), 2u);
    scene.destroy(siren);
    scene.step(frame_seconds);
    EXPECT_EQ(scene.audio().voice_count(), 1u);
    EXPECT_THAT(mix(4), Each(0.0f));
    EXPECT_THAT(scene.listed<AudioSource>(), ElementsAre(&source));
}

TEST_F(AudioSourceTest, CopiesPlayOnVoicesOfTheirOwn) {
    source.loop = true;
    GameObject& copy_object = scene.instantiate(speaker);
    AudioSource& copy = *copy_object.get_component<AudioSource>();
    // The copy must get a voice of its own. If it shared the original's, playing or stopping one
    // would do the same to the other.
    EXPECT_EQ(scene.audio().voice_count(), 2u);
    copy.play();
    EXPECT_TRUE(copy.is_playing());
    EXPECT_FALSE(source.is_playing());
    source.play();
    copy.stop();
    EXPECT_TRUE(source.is_playing());
    // Only the original is heard: with the copy still sounding, the samples would add up to more
    // than 0.1 and 0.2.
    EXPECT_THAT(mix(2), ElementsAre(FloatEq(0.1f), FloatEq(0.2f)));
}

}  // namespace
