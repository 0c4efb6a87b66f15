/*
 * Checks the clips that engine::synth computes from lists of notes, looking at their samples
 * directly without a mixer. Pitch conversion, note timing, length and sample rate are compared
 * with worked values, and a shared helper checks loudness and quiet ends for every waveform and
 * for the click.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"

namespace {

using engine::AudioClip;
namespace synth = engine::synth;

// Loudest sample in a stretch of the clip.
float peak(const AudioClip& clip, std::size_t from, std::size_t to) {
    // The range excludes `to`, which must not exceed the number of samples since nothing here
    // checks it. An empty range gives 0.
    float loudest = 0.0f;
    for (std::size_t i = from; i < to; ++i) loudest = std::max(loudest, std::abs(clip.samples[i]));
    return loudest;
}

void expect_clean(const AudioClip& clip) {
    // Must come first, because front and back below need samples to read. A failure here leaves
    // only this helper; the calling test carries on.
    ASSERT_GT(clip.samples.size(), 20u);
    EXPECT_LE(peak(clip, 0, clip.samples.size()), 1.0f);
    // Starting and ending near silence is what keeps a clip from clicking.
    EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.05f);
    // A silent clip would meet all the limits above, so this one demands something audible.
    EXPECT_GT(peak(clip, 0, clip.samples.size()), 0.1f);
}

TEST(Synth, MidiNotesMapToTheirPitches) {
    // Note 69 is the 440 Hz reference, and 12 notes up or down double or halve the pitch. Note 60
    // lies nine below, giving 440 * 2^(-9/12), about 261.63.
    EXPECT_FLOAT_EQ(synth::midi_to_hz(69), 440.0f);
    EXPECT_FLOAT_EQ(synth::midi_to_hz(81), 880.0f);
    EXPECT_FLOAT_EQ(synth::midi_to_hz(57), 220.0f);
    EXPECT_NEAR(synth::midi_to_hz(60), 261.6256f, 1e-3f);
}

class SynthWave : public testing::TestWithParam<synth::Wave> {};

TEST_P(SynthWave, ClipsHaveTheirLengthStayInFullScaleAndFadeInAndOut) {
    // Two loud notes on top of each other would pass full scale unless the mix is scaled down.
    const AudioClip clip = synth::render("chord",
                                         {{synth::midi_to_hz(60), 0.0f, 0.3f, 1.0f, GetParam()},
                                          {synth::midi_to_hz(64), 0.1f, 0.2f, 1.0f, GetParam()}},
                                         0.3f, 22050);
    EXPECT_EQ(clip.name, "chord");
    EXPECT_EQ(clip.sample_rate, 22050);
    // 0.3 seconds at 22050 samples per second is 6615 samples.
    EXPECT_EQ(clip.samples.size(), 6615u);
    EXPECT_FLOAT_EQ(clip.length_seconds(), 0.3f);
    expect_clean(clip);
}

std::string wave_name(const testing::TestParamInfo<synth::Wave>& info) {
    // Indexed by the enumerator's number, so the names must follow the order in which Wave
    // declares its values, and a new wave needs an entry here.
    constexpr const char* names[] = {"sine", "square", "triangle", "saw", "noise"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthWave,
                         testing::Values(synth::Wave::sine, synth::Wave::square, synth::Wave::triangle,
                                         synth::Wave::saw, synth::Wave::noise),
                         wave_name);

TEST(Synth, NotesSoundOnlyWithinTheirTimeAndAreCutAtTheEnd) {
    // The note runs from 0.5 to 1.5 seconds in a clip of one second. At 1000 samples per second it
    // starts at sample 500 and is cut at 1000, before it would have faded.
    const AudioClip clip =
        synth::render("late", {{440.0f, 0.5f, 1.0f, 0.5f, synth::Wave::square}}, 1.0f, 1000);
    ASSERT_EQ(clip.samples.size(), 1000u);
    EXPECT_EQ(peak(clip, 0, 500), 0.0f);
    EXPECT_FLOAT_EQ(peak(clip, 500, 1000), 0.5f);
    // Cut off mid-note: the clip ends where the note was still loud.
    EXPECT_FLOAT_EQ(std::abs(clip.samples.back()), 0.5f);

    EXPECT_TRUE(synth::render("nothing", {}, 0.0f).samples.empty());
    // A rate of 0 selects the default of 44100.
    EXPECT_EQ(synth::render("default rate", {}, 1.0f, 0).sample_rate, 44100);
}

TEST(Synth, ClickIsShortAndClean) {
    const AudioClip clip = synth::click();
    EXPECT_EQ(clip.name, "click");
    EXPECT_NEAR(clip.length_seconds(), 0.04f, 0.005f);
    expect_clean(clip);
    // Rendering twice must give identical samples, so the click may not depend on anything that
    // changes between calls.
    EXPECT_EQ(synth::click().samples, clip.samples);
}

}  // namespace
