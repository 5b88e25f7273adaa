/*
 * Reads a step-sequenced tune from JSON and mixes it to 16-bit samples. Loading goes from
 * instruments and drums to patterns to the order, because each stage is checked against the one
 * before. The patterns are then strung together per channel and turned into one flat list of notes
 * with absolute steps, so rendering knows nothing of patterns. Rendering adds the voice of each
 * note into one float buffer and converts it at the end. It looks up instruments and drums without
 * testing, relying on the checks made while loading.
 */
#include "assetgen/MusicRecipe.hpp"

#include <cmath>
#include <sstream>

#include "assetgen/RecipeFile.hpp"
#include "assetgen/SoundRecipe.hpp"

namespace assetgen {
namespace {

// The position is the channel number stored in a Note: 0 to 2 are pitched, 3 is drums. render()
// relies on the same order.
constexpr const char* kChannels[] = {"lead", "bass", "arp", "drums"};

const std::map<std::string, std::vector<int>>& namedScales() {
    static const std::map<std::string, std::vector<int>> scales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},         {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}}, {"pentatonicMinor", {0, 3, 5, 7, 10}},
        {"pentatonicMajor", {0, 2, 4, 7, 9}},
    };
    return scales;
}

// Gives the MIDI note number, counting C4 as 60: A3 is 12 * 4 + 9 = 57, and Eb4 is 12 * 5 + 4 - 1
// = 63.
int parseNoteName(const JsonCursor& c) {
    auto text = c.string();
    size_t i = 0;
    auto bad = [&] { c.fail("a root note looks like \"A3\", \"C#2\" or \"Eb4\""); };
    if (text.empty() || text[0] < 'A' || text[0] > 'G') bad();
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int pc = classes[text[i++] - 'A'];
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) pc += text[i++] == '#' ? 1 : -1;
    // Exactly one digit has to be left. fail() throws, so the return is reached only with a valid
    // octave.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') bad();
    return 12 * (text[i] - '0' + 1) + pc;
}

// A scale step: an integer degree with an optional sharp or flat, "3", "-2", "4#".
bool parseDegree(const std::string& t, int& degree, int& accidental) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    size_t digits = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    // At least one digit is needed, so a bare - is no degree, and at most three are allowed, which
    // keeps stoi within the range of int.
    if (i == digits || i - digits > 3) return false;
    degree = std::stoi(t.substr(0, i));
    accidental = 0;
    if (i < t.size() && (t[i] == '#' || t[i] == 'b')) accidental = t[i++] == '#' ? 1 : -1;
    // Leftover characters make the token invalid, so 4## is refused.
    return i == t.size();
}

std::vector<std::string> tokens(const JsonCursor& c) {
    std::string text;
    if (c.isArray()) {
        for (size_t i = 0; i < c.size(); ++i) {
            // The space keeps the last step of one string apart from the first step of the next.
            text += ' ';
            text += c.at(i).string();
        }
    } else {
        text = c.string();
    }
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        // Bar lines take up no step. They need space around them, because 0|2 would stay one
        // token.
        if (t != "|") out.push_back(t);
    }
    return out;
}

}  // namespace

int MusicRecipe::degreeToSemitones(int degree) const {
    int size = static_cast<int>(scale.size());
    // Octaves round down, also below zero, so the index stays within the scale. In minor (7
    // notes), degree 9 is octave 1, index 2, giving 12 + 3 = 15; degree -1 is octave -1, index 6,
    // giving -12 + 10 = -2. An empty scale would divide by zero, which is why load() refuses one.
    int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    return octave * 12 + scale[static_cast<size_t>(degree - octave * size)];
}

long MusicRecipe::sampleCount() const {
    return std::lround(length() * kSampleRate);
}

std::vector<int16_t> MusicRecipe::render() const {
    std::vector<float> mix(static_cast<size_t>(sampleCount()), 0.0f);
    const double stepSamples = stepSeconds() * kSampleRate;
    uint64_t seed = 0;
    // Seeds come from the tune's name and the note's index, so a note gets the same seed on each
    // run. Overflow wraps, as the type is unsigned.
    for (unsigned char ch : name) seed = seed * 131 + ch;
    static const char* names[] = {"lead", "bass", "arp"};
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        // Worked out from the absolute step rather than summed note by note, so rounding errors do
        // not build up over a long tune.
        long start = std::lround(n.step * stepSamples);
        Rng rng(seed * 7919ull + i);
        if (n.channel == 3) {
            kit.at(n.drum).render(mix, start, rng, true);
            continue;
        }
        const Instrument& inst = instruments.at(names[n.channel]);
        double seconds = n.steps * stepSeconds();
        SfxVoice v = inst.voice;
        if (n.channel == 2) {
            // The written note is the chord's root; play its tones in turn, `rate` per step.
            double sub = stepSeconds() / inst.rate;
            // A note held for 2 steps at rate 3 plays 6 tones; with a chord of 4 degrees they take
            // entries 0, 1, 2, 3, 0, 1.
            int count = n.steps * inst.rate;
            for (int k = 0; k < count; ++k) {
                // The chord offset is added in scale degrees, so the tones stay in the scale: in
                // minor, degree 1 with offsets 0, 2, 4 gives semitones 2, 5, 8.
                int semis = degreeToSemitones(
                    n.degree + inst.chord[static_cast<size_t>(k) % inst.chord.size()]);
                v.freq = 440.0 * std::exp2((rootMidi + inst.octave * 12 + semis - 69) / 12.0);
                // The attack is taken out of the tone's time slot. When it is longer than the
                // slot, the sustain becomes zero instead of negative.
                v.sustain = std::max(0.0, sub - v.attack);
                v.render(mix, start + std::lround(k * sub * kSampleRate), rng, true);
            }
            continue;
        }
        // MIDI note 69 is 440 Hz and 12 semitones double the frequency, so note 57 gives 220 Hz.
        v.freq = 440.0 * std::exp2((rootMidi + inst.octave * 12 + n.semitone - 69) / 12.0);
        v.sustain = std::max(0.0, seconds - v.attack);
        v.render(mix, start, rng, true);
    }
    return toPcm16(mix, gain);
}

MusicRecipe MusicRecipe::load(const std::filesystem::path& path, const std::string& displayName) {
    auto file = RecipeFile::read(path, displayName);
    JsonCursor c = file.root();
    MusicRecipe m;
    auto stem = path.filename().string();
    // Needs a file name that ends in .music.json, which Generator tests before calling:
    // night.music.json gives night.
    m.name = stem.substr(0, stem.size() - std::string(".music.json").size());
    m.file = displayName;
    m.tempo = c.at("tempo").number(30, 300);
    m.stepsPerBeat = c.integer("stepsPerBeat", 4);
    // The fallback of 4 passes this test, so at() runs only when the key is there and can name it
    // in the message.
    if (m.stepsPerBeat < 1 || m.stepsPerBeat > 16) c.at("stepsPerBeat").fail("is 1 to 16");
    m.rootMidi = parseNoteName(c.at("root"));
    auto scale = c.at("scale");
    if (scale.isString()) {
        auto it = namedScales().find(scale.string());
        if (it == namedScales().end()) {
            scale.fail(
                "unknown scale; use major, minor, dorian, phrygian, harmonicMinor, "
                "pentatonicMinor, "
                "pentatonicMajor or a list of semitones");
        }
        m.scale = it->second;
    } else {
        for (size_t i = 0; i < scale.size(); ++i) m.scale.push_back(scale.at(i).integer(0, 11));
        if (m.scale.empty()) scale.fail("a scale needs at least one note");
    }
    if (auto g = c.find("gain")) m.gain = g->number(0, 4);

    auto instruments = c.at("instruments");
    for (auto& [name, ic] : instruments.members()) {
        if (name != "lead" && name != "bass" && name != "arp")
            ic.fail("instruments are lead, bass and arp");
        Instrument inst;
        inst.voice = SfxVoice::parse(ic, false);
        inst.octave = ic.integer("octave", 0);
        if (name == "arp") {
            inst.rate = ic.integer("rate", 2);
            if (inst.rate < 1 || inst.rate > 8) ic.at("rate").fail("is 1 to 8");
            if (auto chord = ic.find("chord")) {
                // A given chord replaces the default one instead of extending it.
                inst.chord.clear();
                for (size_t i = 0; i < chord->size(); ++i)
                    inst.chord.push_back(chord->at(i).integer(-14, 14));
                if (inst.chord.empty()) chord->fail("a chord needs at least one degree");
            }
        }
        // Has to follow the last read from ic, or a valid key would count as unknown.
        ic.finish();
        m.instruments[name] = inst;
    }
    if (auto kit = c.find("drums")) {
        for (auto& [letter, vc] : kit->members()) {
            // The signs . and - are taken, as they mean rest and hold in a pattern.
            if (letter.size() != 1 || letter == "." || letter == "-")
                vc.fail("a drum is named by one letter");
            m.kit[letter[0]] = SfxVoice::parse(vc, true);
            vc.finish();
        }
    }

    // Patterns become runs of tokens per channel; the order strings them together.
    struct Pattern {
        std::vector<std::string> channels[4];
        size_t length = 0;
    };
    std::map<std::string, Pattern> patterns;
    std::map<std::string, std::string> patternPaths;
    for (auto& [pname, pc] : c.at("patterns").members()) {
        Pattern p;
        bool first = true;
        for (int ch = 0; ch < 4; ++ch) {
            auto chc = pc.find(kChannels[ch]);
            if (!chc) continue;
            if (ch < 3 && !m.instruments.count(kChannels[ch]))
                chc->fail("no instrument \"" + std::string(kChannels[ch]) + "\"");
            p.channels[ch] = tokens(*chc);
            for (auto& t : p.channels[ch]) {
                if (t == "." || t == "-") continue;
                if (ch == 3) {
                    // One step can hit several drums: ks needs both k and s in the kit.
                    for (char letter : t) {
                        if (!m.kit.count(letter))
                            chc->fail("no drum \"" + std::string(1, letter) + "\" in drums");
                    }
                } else if (int d, a; !parseDegree(t, d, a)) {
                    chc->fail("\"" + t +
                              "\" is not a step: use a scale degree (0, 4, -2, 3#), - to hold or . "
                              "to rest");
                }
            }
            // The first channel present sets the length that the others have to match.
            if (first) {
                p.length = p.channels[ch].size();
                first = false;
            } else if (p.channels[ch].size() != p.length) {
                chc->fail("has " + std::to_string(p.channels[ch].size()) +
                          " steps where the pattern's other channels have " +
                          std::to_string(p.length));
            }
        }
        if (p.length == 0) pc.fail("a pattern needs at least one step");
        pc.finish();
        patterns[pname] = std::move(p);
    }

    auto order = c.at("order");
    std::vector<std::string> flat[4];
    for (size_t i = 0; i < order.size(); ++i) {
        auto name = order.at(i).string();
        auto it = patterns.find(name);
        if (it == patterns.end()) order.at(i).fail("no pattern \"" + name + "\"");
        for (int ch = 0; ch < 4; ++ch) {
            auto& src = it->second.channels[ch];
            if (src.empty()) {
                // A channel that the pattern leaves out is filled with rests, so the next pattern
                // starts at the same step in all four channels.
                flat[ch].insert(flat[ch].end(), it->second.length, ".");
            } else {
                flat[ch].insert(flat[ch].end(), src.begin(), src.end());
            }
        }
        m.totalSteps += static_cast<long>(it->second.length);
    }
    if (m.totalSteps == 0) order.fail("the order needs at least one pattern");

    for (int ch = 0; ch < 4; ++ch) {
        const auto& steps = flat[ch];
        for (size_t s = 0; s < steps.size(); ++s) {
            const auto& t = steps[s];
            // A hold is counted by the pitched note before it, further down. One that follows a
            // rest or opens the tune has nothing to prolong and stays silent.
            if (t == "." || t == "-") continue;
            if (ch == 3) {
                for (char letter : t)
                    m.notes.push_back(Note{3, static_cast<long>(s), 1, 0, 0, letter});
                continue;
            }
            int held = 1;
            // The steps 0 - - 4 give a note of 3 steps at step 0 and another at step 3. The scan
            // runs over the joined steps, so a hold that opens a pattern prolongs a note that ends
            // the pattern before.
            while (s + static_cast<size_t>(held) < steps.size() &&
                   steps[s + static_cast<size_t>(held)] == "-")
                ++held;
            int d = 0, accidental = 0;
            parseDegree(t, d, accidental);
            // Lead and bass play the semitone, accidental included, while the arpeggio builds its
            // chord on the degree, so the note carries both. In major, 2# is 4 + 1 = 5 semitones.
            Note n{ch, static_cast<long>(s), held, m.degreeToSemitones(d) + accidental, d, 0};
            m.notes.push_back(n);
        }
    }
    c.finish();
    return m;
}

}  // namespace assetgen
