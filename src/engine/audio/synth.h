#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Sound made in code, so the repository holds no audio files: notes of simple waves rendered into clips.
namespace synth {

/// The shape of a note's wave; noise ignores the frequency.
enum class Wave { sine, square, triangle, saw, noise };

/// One note of a rendered clip.
struct Note {
    /// Pitch in Hz (see midi_to_hz).
    float frequency_hz;
    /// Seconds from the clip's start, >= 0.
    float start_seconds;
    /// Seconds the note sounds, attack and release included.
    float duration_seconds;
    /// Loudness, 0..1.
    float volume = 1.0f;
    /// The wave it sounds with.
    Wave wave = Wave::square;
};

/// Renders notes into one mono clip of `total_seconds` at `sample_rate` Hz (values below 1 mean 44100). Each
/// note fades in and out over a few milliseconds so nothing clicks; parts beyond the clip's end are cut, and
/// a mix that would pass full scale is scaled down as a whole to stay within -1..1.
AudioClip render(std::string name, const std::vector<Note>& notes, float total_seconds,
                 int sample_rate = 44100);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz, 12 numbers to the octave).
float midi_to_hz(int midi_note);

/// A short UI click (40 ms) for buttons.
AudioClip click();

}  // namespace synth
}  // namespace engine
