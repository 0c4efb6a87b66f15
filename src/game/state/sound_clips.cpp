#include "game/state/sound_clips.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace skyraid {
namespace {

using engine::synth::midi_to_hz;
using engine::synth::Note;
using engine::synth::Wave;

constexpr int beats_per_bar = 4;
constexpr int bars_per_loop = 4;
constexpr int eighths_per_beat = 2;

// One bar's harmony: a triad on a root given in semitones above the key.
struct Chord {
    int root;
    bool minor;
};

// Everything that tells one music loop from the other; both are four bars of four beats.
struct Loop_style {
    const char* name;
    float bpm;
    // MIDI note of the key's root in the lead's octave; the bass plays two octaves lower, the pad one.
    int key;
    std::array<Chord, bars_per_loop> bars;
    // Per bar, evenly spaced: chord-tone indices of the lead (0 root, 1 third, 2 fifth, 3 octave).
    std::vector<int> lead_pattern;
    // Share of each lead step the note sounds: below 1 leaves air between notes.
    float lead_gate;
    Wave lead_wave;
    float lead_volume;
    // Per bar, evenly spaced: semitones above the chord root of each bass note.
    std::vector<int> bass_pattern;
    Wave bass_wave;
    float bass_volume;
    // A held triad under each bar; 0 leaves it out.
    float pad_volume;
    // Drums from noise (and a low sine thump for the kick): one bit per beat, or per eighth for the hats.
    unsigned kick_beats;
    unsigned snare_beats;
    unsigned hat_eighths;
    float drum_volume;
};

// The four tones of a chord from its root: root, third, fifth and octave.
std::array<int, 4> chord_tones(int root, bool minor) {
    return {root, root + (minor ? 3 : 4), root + 7, root + 12};
}

Note note(int midi, float start, float duration, float volume, Wave wave) {
    return {midi_to_hz(midi), start, duration, volume, wave};
}

bool bit(unsigned mask, int index) { return ((mask >> index) & 1u) != 0; }

void add_drums(const Loop_style& style, float bar_start, float beat, std::vector<Note>& notes) {
    const float eighth = beat / eighths_per_beat;
    for (int e = 0; e < beats_per_bar * eighths_per_beat; ++e) {
        const float at = bar_start + static_cast<float>(e) * eighth;
        const int b = e / eighths_per_beat;
        const bool on_beat = e % eighths_per_beat == 0;
        if (on_beat && bit(style.kick_beats, b)) {
            notes.push_back(note(33, at, 0.14f, style.drum_volume, Wave::sine));
            notes.push_back({0.0f, at, 0.015f, 0.5f * style.drum_volume, Wave::noise});
        }
        if (on_beat && bit(style.snare_beats, b)) {
            notes.push_back({0.0f, at, 0.12f, 0.45f * style.drum_volume, Wave::noise});
        }
        if (bit(style.hat_eighths, e))
            notes.push_back({0.0f, at, 0.03f, 0.2f * style.drum_volume, Wave::noise});
    }
}

void add_bar(const Loop_style& style, int bar, float beat, std::vector<Note>& notes) {
    const float bar_seconds = beat * beats_per_bar;
    const float start = static_cast<float>(bar) * bar_seconds;
    const Chord& chord = style.bars[static_cast<std::size_t>(bar)];
    const std::array<int, 4> tones = chord_tones(style.key + chord.root, chord.minor);

    const float lead_step = bar_seconds / static_cast<float>(style.lead_pattern.size());
    for (std::size_t i = 0; i < style.lead_pattern.size(); ++i) {
        const int tone = tones[static_cast<std::size_t>(style.lead_pattern[i])];
        notes.push_back(note(tone, start + static_cast<float>(i) * lead_step, lead_step * style.lead_gate,
                             style.lead_volume, style.lead_wave));
    }
    const float bass_step = bar_seconds / static_cast<float>(style.bass_pattern.size());
    for (std::size_t i = 0; i < style.bass_pattern.size(); ++i) {
        notes.push_back(note(tones[0] - 24 + style.bass_pattern[i], start + static_cast<float>(i) * bass_step,
                             bass_step * 0.9f, style.bass_volume, style.bass_wave));
    }
    if (style.pad_volume > 0.0f) {
        for (std::size_t t = 0; t < 3; ++t) {
            notes.push_back(note(tones[t] - 12, start, bar_seconds * 0.98f, style.pad_volume, Wave::sine));
        }
    }
    add_drums(style, start, beat, notes);
}

// Every note ends inside the loop, so its last sample is silence like its first and the repeat is seamless.
engine::AudioClip render_loop(const Loop_style& style) {
    const float beat = 60.0f / style.bpm;
    std::vector<Note> notes;
    for (int bar = 0; bar < bars_per_loop; ++bar) add_bar(style, bar, beat, notes);
    return engine::synth::render(style.name, notes, beat * beats_per_bar * bars_per_loop);
}

// Bright and driving: C major, I-V-vi-IV, eighth-note square lead over an octave-bouncing bass.
const Loop_style upbeat_loop{.name = "music_upbeat",
                             .bpm = 128.0f,
                             .key = 72,
                             .bars = {{{0, false}, {7, false}, {9, true}, {5, false}}},
                             .lead_pattern = {0, 2, 1, 2, 3, 2, 1, 2},
                             .lead_gate = 0.8f,
                             .lead_wave = Wave::square,
                             .lead_volume = 0.14f,
                             .bass_pattern = {0, 12, 0, 12, 0, 12, 0, 12},
                             .bass_wave = Wave::triangle,
                             .bass_volume = 0.45f,
                             .pad_volume = 0.0f,
                             .kick_beats = 0b0101u,
                             .snare_beats = 0b1010u,
                             .hat_eighths = 0b10101010u,
                             .drum_volume = 0.6f};

// Calm and wide: A minor, i-VI-III-VII, slow triangle lead over a held pad and a sparse beat.
const Loop_style calm_loop{.name = "music_calm",
                           .bpm = 96.0f,
                           .key = 69,
                           .bars = {{{0, true}, {8, false}, {3, false}, {10, false}}},
                           .lead_pattern = {0, 2, 3, 1},
                           .lead_gate = 0.95f,
                           .lead_wave = Wave::triangle,
                           .lead_volume = 0.3f,
                           .bass_pattern = {0, 7},
                           .bass_wave = Wave::sine,
                           .bass_volume = 0.5f,
                           .pad_volume = 0.08f,
                           .kick_beats = 0b0001u,
                           .snare_beats = 0b0100u,
                           .hat_eighths = 0b01010101u,
                           .drum_volume = 0.45f};

// A rising arpeggio that lands on a held major chord with its root in the bass: two seconds.
engine::AudioClip victory_jingle() {
    std::vector<Note> notes;
    const std::array<int, 6> rise{72, 76, 79, 84, 88, 91};
    for (std::size_t i = 0; i < rise.size(); ++i) {
        notes.push_back(note(rise[i], 0.09f * static_cast<float>(i), 0.14f, 0.3f, Wave::square));
    }
    constexpr float chord_start = 0.6f;
    constexpr float chord_length = 1.35f;
    for (int tone : {72, 76, 79, 84})
        notes.push_back(note(tone, chord_start, chord_length, 0.16f, Wave::saw));
    notes.push_back(note(48, chord_start, chord_length, 0.4f, Wave::triangle));
    notes.push_back({0.0f, chord_start, 0.05f, 0.25f, Wave::noise});
    return engine::synth::render("victory", notes, 2.0f);
}

engine::AudioClip make_clip(int id) {
    switch (id) {
        case 0:
            return engine::synth::click();
        case 1:
            return victory_jingle();
        case 2:
            return render_loop(upbeat_loop);
        default:
            return render_loop(calm_loop);
    }
}

}  // namespace

std::shared_ptr<const engine::AudioClip> sound_clip(int id) {
    static std::array<std::shared_ptr<const engine::AudioClip>, sound_clip_count> clips;
    static std::array<std::once_flag, sound_clip_count> made;
    if (id < 0 || id >= sound_clip_count) return nullptr;
    const auto index = static_cast<std::size_t>(id);
    std::call_once(made[index], [id, &clip = clips[index]] {
        clip = std::make_shared<const engine::AudioClip>(make_clip(id));
    });
    return clips[index];
}

std::shared_ptr<const engine::AudioClip> sound_clip_made_later(int id) {
    static std::array<std::shared_ptr<const engine::AudioClip>, sound_clip_count> clips;
    if (id < 0 || id >= sound_clip_count) return nullptr;
    std::shared_ptr<const engine::AudioClip>& clip = clips[static_cast<std::size_t>(id)];
    if (!clip)
        clip = engine::AudioClip::made_later("sound " + std::to_string(id), [id] { return sound_clip(id); });
    return clip;
}

}  // namespace skyraid
