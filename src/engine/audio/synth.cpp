#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math/random.h"

namespace engine::synth {
namespace {

constexpr double two_pi = 6.283185307179586;
// A few milliseconds hide the jump at a note's ends without blunting the front of a click.
constexpr double attack_seconds = 0.004;
constexpr double release_seconds = 0.012;

// The wave's value at `phase` (0..1) of its cycle, within -1..1.
float wave_value(Wave wave, double phase, Random& noise) {
    switch (wave) {
        case Wave::sine:
            return static_cast<float>(std::sin(two_pi * phase));
        case Wave::square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::triangle:
            return static_cast<float>(phase < 0.25   ? 4.0 * phase
                                      : phase < 0.75 ? 2.0 - 4.0 * phase
                                                     : 4.0 * phase - 4.0);
        case Wave::saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Wave::noise:
            return noise.range(-1.0f, 1.0f);
    }
    return 0.0f;
}

// Gain at `t` seconds into a note of `duration`: a linear rise and fall at its ends, shortened together for
// notes too short to hold both.
float envelope(double t, double duration) {
    const double fit = std::min(1.0, duration / (attack_seconds + release_seconds));
    const double rise = t / (attack_seconds * fit);
    const double fall = (duration - t) / (release_seconds * fit);
    return static_cast<float>(std::clamp(std::min(rise, fall), 0.0, 1.0));
}

void add_note(const Note& note, std::uint64_t seed, std::vector<float>& samples, int sample_rate) {
    const double rate = sample_rate;
    const double duration = std::max(0.0f, note.duration_seconds);
    const auto first = static_cast<std::size_t>(std::llround(std::max(0.0f, note.start_seconds) * rate));
    const auto length = static_cast<std::size_t>(std::llround(duration * rate));
    const std::size_t last = std::min(samples.size(), first + length);
    // Seeded per note, so a rendered clip comes out the same every time on every platform.
    Random noise(seed);
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double cycles = note.frequency_hz * t;
        const double phase = cycles - std::floor(cycles);
        samples[i] += note.volume * envelope(t, duration) * wave_value(note.wave, phase, noise);
    }
}

void scale_into_full_scale(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak <= 1.0f) return;
    for (float& s : samples) s /= peak;
}

}  // namespace

AudioClip render(std::string name, const std::vector<Note>& notes, float total_seconds, int sample_rate) {
    if (sample_rate < 1) sample_rate = 44100;
    const auto count = static_cast<std::size_t>(std::llround(std::max(0.0f, total_seconds) * sample_rate));
    AudioClip clip{std::move(name), sample_rate, std::vector<float>(count, 0.0f)};
    for (std::size_t i = 0; i < notes.size(); ++i)
        add_note(notes[i], 0x5EED0000u + i, clip.samples, sample_rate);
    scale_into_full_scale(clip.samples);
    return clip;
}

float midi_to_hz(int midi_note) { return 440.0f * std::exp2(static_cast<float>(midi_note - 69) / 12.0f); }

AudioClip click() {
    // A high, bright tick with a breath of noise on its front edge, like a switch being flicked.
    return render(
        "click",
        {{midi_to_hz(96), 0.0f, 0.04f, 0.5f, Wave::triangle}, {0.0f, 0.0f, 0.012f, 0.3f, Wave::noise}},
        0.04f);
}

}  // namespace engine::synth
