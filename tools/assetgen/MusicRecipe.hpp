#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assetgen/SfxVoice.hpp"

namespace assetgen {

// A music loop from a small step sequencer: a tempo, a scale, four channels (lead, bass,
// arpeggio, noise drums) written as patterns, and the order the patterns play in.
// Rendered with every tail that runs past the end wrapped to the start, so the loop
// joins without a seam.
struct MusicRecipe {
    struct Instrument {
        SfxVoice voice;
        int octave = 0;                   // relative to the root note
        int rate = 2;                     // arpeggio notes per step
        std::vector<int> chord{0, 2, 4};  // arpeggio degrees above the written one
    };
    struct Note {
        int channel = 0;  // 0 lead, 1 bass, 2 arpeggio, 3 drums
        long step = 0;
        int steps = 1;
        int semitone = 0;  // from the root, for lead and bass
        int degree = 0;    // scale degree of the chord's root, for the arpeggio
        char drum = 0;     // the kit letter, for drums
    };

    std::string name;
    std::string file;
    double tempo = 120;
    int stepsPerBeat = 4;
    int rootMidi = 57;
    std::vector<int> scale;
    std::map<std::string, Instrument> instruments;  // lead, bass, arp
    std::map<char, SfxVoice> kit;
    std::vector<Note> notes;
    long totalSteps = 0;
    double gain = 1.0;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double length() const { return totalSteps * stepSeconds(); }
    long sampleCount() const;
    // Degrees past the scale's end climb into the next octave; negative ones go below.
    int degreeToSemitones(int degree) const;
    std::vector<int16_t> render() const;

    static MusicRecipe load(const std::filesystem::path& path, const std::string& displayName);
};

}  // namespace assetgen
