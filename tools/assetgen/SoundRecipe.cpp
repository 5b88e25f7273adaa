/*
 * Loads sounds from a recipe file and mixes each down to 16-bit samples. load works in file order,
 * so a sound can borrow the voices of an earlier one. render sizes a buffer by the longest voice,
 * lets the voices add themselves into it, and passes the sum to toPcm16, which bends peaks into
 * range.
 */
#include "assetgen/SoundRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "assetgen/RecipeFile.hpp"

namespace assetgen {

std::vector<int16_t> toPcm16(const std::vector<float>& samples, double gain) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double x = samples[i] * gain;
        double a = std::abs(x);
        constexpr double knee = 0.75;
        // Up to 0.75 samples pass unchanged; above that tanh bends them toward 1 with no kink at
        // the join. 1.0 becomes 0.75 + 0.25 * tanh(1), about 0.94.
        if (a > knee) {
            a = knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee));
            x = x < 0 ? -a : a;
        }
        out[i] = static_cast<int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    }
    return out;
}

double SoundRecipe::length() const {
    double len = 0;
    // Voices sound together, each after its own delay, so the longest decides. The default voice
    // lasts 0.205 s, or 4520 samples.
    for (auto& v : voices) len = std::max(len, v.length());
    return len;
}

long SoundRecipe::sampleCount() const {
    return std::lround(length() * kSampleRate);
}

std::vector<int16_t> SoundRecipe::render() const {
    std::vector<float> mix(static_cast<size_t>(sampleCount()), 0.0f);
    for (size_t i = 0; i < voices.size(); ++i) {
        // A generator per voice, so the draws of one voice do not shift the noise of the next.
        Rng rng(seed * 1000003ull + i);
        voices[i].render(mix, 0, rng, false);
    }
    return toPcm16(mix, 1.0);
}

std::vector<SoundRecipe> SoundRecipe::load(const std::filesystem::path& path,
                                           const std::string& displayName) {
    auto file = RecipeFile::read(path, displayName);
    JsonCursor c = file.root();
    auto list = c.at("sounds");
    std::vector<SoundRecipe> out;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        auto sc = list.named(i);
        SoundRecipe s;
        s.name = sc.at("name").string();
        if (s.name.empty() || s.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
                                  std::string::npos) {
            sc.at("name").fail("a sound name uses a-z, 0-9 and _ only");
        }
        if (!names.insert(s.name).second)
            sc.at("name").fail("sound \"" + s.name + "\" is defined twice");
        s.file = displayName;
        // The default seed is the sound's position, counted from 1, so inserting a sound changes
        // the noise of later ones that set no seed.
        s.seed = static_cast<uint64_t>(sc.integer("seed", static_cast<int>(i) + 1));
        if (auto like = sc.find("like")) {
            // Another sound of the file, played faster or slower: a family of voices.
            const std::string base = like->string();
            // Only finished sounds are searched, so a sound cannot refer to itself or form a
            // circle.
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const SoundRecipe& r) { return r.name == base; });
            if (it == out.end())
                like->fail("\"" + base + "\" is not a sound defined before this one in the file");
            double pitch = 1;
            if (auto p = sc.find("pitch")) pitch = p->number(0.25, 4);
            if (!sc.find("seed")) s.seed = it->seed;
            // The base's voices are already pitched, so ratios multiply along a chain: 2 and then
            // 1.5 gives 3.
            for (const SfxVoice& v : it->voices) s.voices.push_back(v.pitched(pitch));
            if (auto voices = sc.find("voices"))
                voices->fail("a sound made \"like\" another has no voices of its own");
        } else if (auto voices = sc.find("voices")) {
            for (size_t k = 0; k < voices->size(); ++k) {
                auto vc = voices->at(k);
                s.voices.push_back(SfxVoice::parse(vc, true));
                vc.finish();
            }
            if (s.voices.empty()) voices->fail("a sound needs at least one voice");
        } else {
            // Without a voices list the sound's own object is its single voice, and the finish
            // below covers the voice keys too.
            s.voices.push_back(SfxVoice::parse(sc, true));
        }
        sc.finish();
        out.push_back(std::move(s));
    }
    c.finish();
    return out;
}

}  // namespace assetgen
