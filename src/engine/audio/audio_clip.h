#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono samples at their own rate; shared by the sources that play it.
struct AudioClip {
    /// A name for logs and look-ups ("click", "missile", ...).
    std::string name;
    /// Samples per second, > 0.
    int sample_rate = 44100;
    /// The samples, mono, -1..1.
    std::vector<float> samples;

    /// Seconds the clip lasts at its own rate (0 without samples or with no valid rate).
    float length_seconds() const;
};

}  // namespace engine
