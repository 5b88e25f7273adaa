#pragma once

#include <vector>

#include "assetgen/JsonCursor.hpp"
#include "assetgen/Rng.hpp"

namespace assetgen {

constexpr int kSampleRate = 22050;

// One sfxr-style voice: an oscillator with a frequency slide, vibrato, a pitch jump,
// duty sweep, an attack/sustain/decay envelope with punch, and low- and high-pass
// filters. Sounds layer several; music plays one per note.
struct SfxVoice {
    enum class Wave { Square, Saw, Triangle, Sine, Noise };

    Wave wave = Wave::Square;
    double freq = 440;        // Hz at the start
    double slide = 0;         // octaves per second
    double slideAccel = 0;    // octaves per second, per second
    double minFreq = 20;      // the slide stops here
    double vibratoDepth = 0;  // semitones
    double vibratoRate = 6;   // Hz
    double jumpAt = 0;        // seconds; 0 for none
    double jumpRatio = 1;     // frequency factor from jumpAt on
    double duty = 0.5;        // square only
    double dutySweep = 0;     // per second
    double attack = 0.005;    // seconds
    double sustain = 0.1;
    double decay = 0.1;
    double punch = 0;          // extra level at the start of the sustain, fading over it
    double lowpass = 0;        // cut-off Hz; 0 for none
    double lowpassSweep = 0;   // octaves per second
    double resonance = 0;      // 0..0.95
    double highpass = 0;       // cut-off Hz; 0 for none
    double highpassSweep = 0;  // octaves per second
    double volume = 0.5;
    double delay = 0;  // seconds before the voice starts

    // Seconds from the start of the sound to the end of this voice. Attack and decay
    // never go below a few samples, which keeps every edge free of clicks.
    double length() const;

    // Reads the voice keys of c (unknown keys are left for the caller's finish()).
    // withPitch false: the music sets freq per note and sustain from the note length.
    static SfxVoice parse(const JsonCursor& c, bool withPitch);

    // The voice played `ratio` times as fast, as a tape would: every frequency
    // and sweep up by the ratio, every time down by it.
    SfxVoice pitched(double ratio) const;

    // Adds the voice into out from sample `start`; with wrap, what runs past the end
    // comes in again at the beginning (seamless loops).
    void render(std::vector<float>& out, long start, Rng& rng, bool wrap) const;
};

}  // namespace assetgen
